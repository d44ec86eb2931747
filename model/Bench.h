// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated test bench: a depression tester, one sensor unit and a
// multimeter.
//
// The window drives it in update cycles: an operation (StepPressure,
// ResetToAtmosphere or SelectSensor), then ClampPressure, which keeps the
// pressure between 190 mbar and the atmosphere and may draw a new gain error,
// then ComputeVoltage, which turns the pressure into the two voltages.
// Pressures are in mbar, voltages in volts, all in extended precision.

#include <cstdint>

namespace barosim {

enum class StepKind { FastDown, FastUp, FineDown, FineUp };

class TBench {
public:
    // Re-seeds the generator and draws the atmospheric pressure of the run.
    TBench();

    // A step button held down starts its repetitions on a fresh seed.
    void StartHold();
    void StepPressure(StepKind kind);
    // Returns true when it drew a new gain error.
    bool ClampPressure();
    void DrawGainError();
    void ResetToAtmosphere();
    void SelectSensor(std::int32_t n);
    void ComputeVoltage();

    long double PAtm;
    long double Pressure;
    long double Voltage = 0;
    long double IdealVoltage = 0;
    long double GainError = 0;
    std::int32_t SensorNo = 0; // 0 until a sensor is chosen, then 1 to 5

    static constexpr long double MinPressure = 190; // the tester's floor
};

} // namespace barosim
