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
//
// Its state changes only through these operations and the draws of the
// random source it is handed, which it never shares: a bench cannot be
// copied.

#include "Population.h"
#include "Random.h"
#include "Real.h"

namespace barosim {

class Bench {
public:
    // Re-seeds the source and draws the atmospheric pressure of the run. The
    // source must outlive the bench.
    explicit Bench(RandomSource& random);
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    // A step button held down starts its repetitions on a fresh seed.
    void startHold();
    void stepPressure(StepKind kind);
    // Returns true when it drew a new gain error.
    bool clampPressure();
    void resetToAtmosphere();
    // n from 1 to sensorCount; any other number throws std::out_of_range and
    // changes nothing.
    void selectSensor(int n);
    // Nothing changes while no sensor is chosen.
    void computeVoltage();

    Real atmosphere() const { return atmosphere_; }
    Real pressure() const { return pressure_; }
    Real voltage() const { return voltage_; }
    Real idealVoltage() const { return idealVoltage_; }
    Real gainError() const { return gainError_; }
    int sensor() const { return sensor_; } // 0 until a sensor is chosen

private:
    int draw();
    void drawGainError();

    RandomSource& random_;
    Real atmosphere_;
    Real pressure_;
    Real voltage_ = 0;
    Real idealVoltage_ = 0;
    Real gainError_ = 0;
    int sensor_ = 0;
};

} // namespace barosim
