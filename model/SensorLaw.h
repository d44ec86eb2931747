// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five sensor laws and the reading of the unit on the bench.
//
// Each sensor has a nominal law U(P) made of segments (lower bound included,
// upper bound excluded), an error factor k and a fade band B: the gain error
// weighs k × g in full below PAtm − B and fades linearly to nothing at PAtm.

#include "Real.h"

namespace barosim {

// The sensors are numbered 1 … sensorCount, everywhere: menus, the page, the
// teacher's kit, the pairs' tables.
inline constexpr int sensorCount = 5;

constexpr bool isSensor(int n) { return n >= 1 && n <= sensorCount; }
// Throws std::out_of_range for a number that is no sensor.
void requireSensor(int n);

struct SensorReading {
    Real voltage = 0; // what the multimeter reads (V)
    Real idealVoltage = 0; // the nominal law, without gain error (V)
};

// Sensor 1 … 5 at pressure p (mbar), with the run's atmosphere and the gain
// error g of the unit on the bench. Any other number throws std::out_of_range.
SensorReading readSensor(int sensor, Real pressure, Real atmosphere, Real gainError);

// The error factor k and the fade band B (mbar) of a sensor; B = 0 for a
// sensor without error. Any other number throws std::out_of_range.
struct SensorError {
    Real factor = 0;
    Real band = 0;
};
SensorError sensorError(int sensor);

} // namespace barosim
