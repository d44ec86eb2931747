// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the sensor's datasheet (the students' notice) announces: its measuring
// range, its supply, its accuracy and its nominal characteristic, which is
// the law of sensor 1 without gain error. The teacher's kit judges the five
// sensors against these figures.

#include "SensorLaw.h"

namespace barosim::datasheet {

inline constexpr int referenceSensor = 1; // follows the nominal characteristic
inline constexpr long double rangeLow = 200; // mbar
inline constexpr long double rangeHigh = 1050; // mbar
inline constexpr long double supplyVoltage = 5.00L; // V
inline constexpr long double accuracyPercent = 3; // ± % of the nominal voltage

// The nominal output at p (mbar), in volts.
inline long double nominalVoltage(long double p) { return readSensor(referenceSensor, p, p, 0).idealVoltage; }

inline long double fullScale() { return nominalVoltage(rangeHigh) - nominalVoltage(rangeLow); }

// V/mbar
inline long double sensitivity() { return fullScale() / (rangeHigh - rangeLow); }

} // namespace barosim::datasheet
