// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sensor's law as the answer key states it: its straight pieces or its
// parabola, and its faults against the datasheet's line.

#include "AnswerKey.h"

#include <string>
#include <vector>

namespace barosim {

// "2 segments, de 190 à 500 mbar : U = 0,0058000 × P − 0,800 ; …".
std::string lawText(const SensorKey& key);

// The faults of a law against the datasheet's line: pieces parallel to it but
// shifted (a fault of trueness, "+0,200 V au-dessus de 500 mbar"), changes of
// slope ("500 mbar"), curvature.
struct LawFaults {
    std::vector<std::string> offsets;
    std::vector<std::string> slopes;
    bool curved = false;
};
LawFaults lawFaults(const SensorKey& key);

} // namespace barosim
