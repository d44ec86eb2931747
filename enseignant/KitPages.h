// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's guide, marking grid and index are written as templates whose
// every number and model fact is a @NAME@ field, filled here from the model
// and from the answer key's own computations.

#include "AnswerKey.h"
#include "BenchAnswers.h"

#include <map>
#include <string>
#include <vector>

namespace barosim {

using KitValues = std::map<std::string, std::string>;

KitValues kitValues(const std::vector<SensorKey>& sensors, const BenchShares& shares);

// Replaces every @NAME@ (capitals, digits, underscores) by its value. A field
// with no value is an error: `missing` receives its name and the result is
// empty.
std::string fillTemplate(const std::string& text, const KitValues& values, std::string& missing);

} // namespace barosim
