// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bench's displays as the checker reads them: a value as the tester or
// the multimeter shows it, and a written number in a display's units.

#include "BenchCycles.h"
#include "ClassFile.h"

#include <optional>

namespace barosim::verifier {

// A value as its display shows it (pressureFormat, voltageFormat), in units
// of its last decimal: 1013.2512 mbar → 101325 hundredths.
long long shownPressure(long double mbar);
long long shownVoltage(long double volts);

// A written number in units of `decimals` decimals (hundredths of mbar for
// 2), when it has no more significant decimals than that.
std::optional<long long> inUnits(WrittenNumber n, int decimals);

namespace fitting {

// Units of a display's last decimal in one unit: 100 for two decimals.
constexpr long double unitsOf(int decimals) { return decimals > 0 ? 10 * unitsOf(decimals - 1) : 1; }
inline constexpr long double pressureUnits = unitsOf(pressureFormat.digits);
inline constexpr long double voltageUnits = unitsOf(voltageFormat.digits);

// Whether the multimeter may show v (V) as at least, or at most, mv
// millivolts.
bool shownAtLeast(long double v, long long mv);
bool shownAtMost(long double v, long long mv);

// The tester's display at the atmosphere the model draws as `draw`.
long long shownAtmosphere(int draw);

} // namespace fitting
} // namespace barosim::verifier
