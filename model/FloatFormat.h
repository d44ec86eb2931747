// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed-point formatting of the readouts: formatFixed(1002.374L, 6, 2, ',')
// gives "1002,37".

#include <string>

namespace barosim {

// Rounds half away from zero to `digits` decimals and at most `precision`
// significant digits, and writes at least one integer digit and exactly
// `digits` decimals, never grouping thousands. A value whose integer part has
// more than `precision` digits is written in scientific notation instead
// ("1,2346E+06"). precision: 1…18, digits: 0…18.
std::string formatFixed(long double value, int precision, int digits, char decimalSeparator);

} // namespace barosim
