// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's answer key as one self-contained XHTML page (inline SVG,
// print styles), written from the figures of computeSensorKey().

#include "AnswerKey.h"
#include "BenchAnswers.h"

#include <string>
#include <vector>

namespace barosim {

// Writes a number the French way, rounded half away from zero: decimal comma,
// U+2212 minus, and a plus sign when `sign` is set and the value is positive;
// never "−0,000".
std::string frenchNumber(long double value, int decimals, bool sign = false);

// A value rounded towards −∞ or +∞ to `decimals` decimals.
long double roundedDown(long double value, int decimals);
long double roundedUp(long double value, int decimals);

// "1,74 à 2,61": the range widened outwards to `decimals` decimals, so that
// it holds every value of the range; one number when both ends meet.
std::string rangeText(const Range& range, int decimals, bool sign = false);

std::string answerKeyPage(const std::vector<SensorKey>& sensors, const BenchShares& shares);

} // namespace barosim
