// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated test bench: a depression tester, one sensor unit and a
// multimeter.
//
// A front end drives it in update cycles (BenchCycles.h): an operation
// (stepPressure, resetToAtmosphere or selectSensor), then clampPressure,
// which keeps the pressure between the floor and the atmosphere and may draw
// a new gain error, then computeVoltage, which turns the pressure into the
// two voltages. Pressures are in mbar, voltages in volts, all in extended
// precision.

#include "Population.h"
#include "Real.h"

namespace barosim {

class Bench {
public:
    // Re-seeds the generator and draws the atmospheric pressure of the run.
    Bench();

    // A step button held down starts its repetitions on a fresh seed.
    void startHold();
    void stepPressure(StepKind kind);
    // Returns true when it drew a new gain error.
    bool clampPressure();
    void drawGainError();
    void resetToAtmosphere();
    void selectSensor(int n);
    // Nothing changes while no sensor is chosen.
    void computeVoltage();

    Real atmosphere;
    Real pressure;
    Real voltage = 0;
    Real idealVoltage = 0;
    Real gainError = 0;
    int sensor = 0; // 0 until a sensor is chosen, then 1 to 5
};

} // namespace barosim
