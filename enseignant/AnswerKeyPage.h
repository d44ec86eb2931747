// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's answer key as one self-contained XHTML page (inline SVG,
// print styles), written from the figures of computeSensorKey().

#include "AnswerKey.h"

#include <string>
#include <vector>

namespace barosim {

// Writes a number the French way: decimal comma, U+2212 minus, and a plus
// sign when `sign` is set and the value is positive; never "−0,000".
std::string frenchNumber(long double value, int decimals, bool sign = false);

std::string answerKeyPage(const std::vector<SensorKey>& sensors, long double atmosphere);

} // namespace barosim
