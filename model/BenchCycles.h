// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The update cycles of the bench, as any front end runs them: which bench
// operation, when the clamp runs, which displays change, in which order and
// with which text. A front end calls one cycle per user action and writes the
// texts it gets back, in order, to its displays; it decides no number.
//
// Step cycle:      stepPressure, clamp, pressure, compute, voltages.
// "P.at" cycle:    resetToAtmosphere, pressure, clamp, compute, voltages.
// Sensor cycle:    selectSensor, sensor name, clamp, pressure, compute,
//                  voltages.
// Whenever the clamp draws a new gain error, the gain display is written at
// that moment of the cycle.

#include "Bench.h"

#include <string>
#include <vector>

namespace barosim {

enum class Display {
    SensorName, // "capteur non choisi", "capteur n°1" …
    Pressure, // mbar, 2 decimals, 6 significant digits
    Voltage, // V, 3 decimals, 5 significant digits
    IdealVoltage, // V, 3 decimals, 5 significant digits
    GainError, // percent, 2 decimals, 6 significant digits
};

// The readouts' formats (formatFixed): significant digits and decimals.
struct ReadoutFormat {
    int precision;
    int digits;
};
inline constexpr ReadoutFormat pressureFormat{6, 2};
inline constexpr ReadoutFormat voltageFormat{5, 3};
inline constexpr ReadoutFormat gainErrorFormat{6, 2};

struct DisplayText {
    Display display;
    std::string text; // UTF-8

    bool operator==(const DisplayText&) const = default;
};

using DisplayTexts = std::vector<DisplayText>;

class BenchCycles {
public:
    // Creates the bench on its random source (a re-seed and the atmosphere's
    // draw). The readouts use this decimal separator.
    BenchCycles(RandomSource& random, char decimalSeparator);

    // What the displays show at creation: no sensor, the atmosphere.
    DisplayTexts start() const;
    // A press on a step button: the repetitions start on a fresh seed.
    void startHold();
    DisplayTexts step(StepKind kind);
    DisplayTexts returnToAtmosphere();
    // n from 1 to sensorCount; any other number throws std::out_of_range
    // and changes nothing.
    DisplayTexts chooseSensor(int n);

    const Bench& bench() const { return bench_; }

private:
    enum class PressureShown { BeforeClamp, AfterClamp };
    void clampAndCompute(DisplayTexts& out, PressureShown when);
    DisplayText pressureText() const;
    std::string readout(Real value, ReadoutFormat format) const;

    char separator_;
    Bench bench_;
};

} // namespace barosim
