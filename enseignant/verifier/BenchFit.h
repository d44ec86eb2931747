// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which benches could have shown a pair's readings of one sensor.
//
// A bench is an atmosphere (drawn once per run) and a gain error (drawn at
// every arrival at the atmosphere, so once per series unless the pressure
// went back up part-way). For every atmosphere the model can draw, each
// reading gets the gain errors with which the bench shows that voltage at the
// pressure written: the true pressure lies anywhere the tester rounds to the
// written one, and the multimeter rounds the voltage to the millivolt, both
// as the bench's displays do. A series is then cut into the fewest runs of
// one gain each. The atmospheres that leave the fewest readings unexplained,
// then the fewest gain changes, are the pair's bench.

#include "ClassFile.h"

#include <cstddef>
#include <vector>

namespace barosim::verifier {

enum class Flaw {
    PressureDecimals, // more decimals than the tester shows
    PressureOutOfRange, // below the tester's floor or above the atmosphere
    VoltageDecimals, // more decimals than the multimeter shows
    VoltageImpossible, // no gain error shows it at that pressure
    VoltageOffSeries, // shown by some gain error, but not by the one of its series
};

struct FlaggedReading {
    std::size_t index = 0; // into the sensor's readings
    Flaw flaw = Flaw::VoltageImpossible;
    // What the bench can show there (mV): over every gain error, or over
    // those of its series for VoltageOffSeries; low > high when nothing.
    long long lowestMillivolts = 1;
    long long highestMillivolts = 0;
};

// Readings first…last (indices, both included) of one series, read with one
// gain error: its draws a lie in lowDraw…highDraw.
struct GainRun {
    std::size_t first = 0;
    std::size_t last = 0;
    int lowDraw = 0;
    int highDraw = 0;
    bool fixed = false; // false when no reading of the run depends on the gain
};

struct SeriesFit {
    int series = 0;
    std::vector<GainRun> runs; // more than one: the gain changed part-way
};

struct BenchFit {
    // The draws a of the atmospheres that explain the readings best, and the
    // series fitted at each of them; empty when there is no reading.
    std::vector<int> atmosphereDraws;
    std::vector<std::vector<SeriesFit>> seriesAt;
    std::vector<FlaggedReading> flagged; // at the first atmosphere, in reading order
};

BenchFit fitBench(int sensor, const std::vector<Reading>& readings);

// The readouts' formats (significant digits, decimals), as the bench shows
// them: pressure in mbar, voltage in V.
inline constexpr int pressurePrecision = 6, pressureDecimals = 2;
inline constexpr int voltagePrecision = 5, voltageDecimals = 3;

// A value as its display shows it, in units of its last decimal: 1013.2512
// mbar → 101325 hundredths.
long long shownPressure(long double mbar);
long long shownVoltage(long double volts);

} // namespace barosim::verifier
