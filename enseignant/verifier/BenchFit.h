// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which benches could have shown a pair's readings of one sensor, and how
// the class life in between explains them.
//
// A bench is an atmosphere, drawn at each launch of the program, and a gain
// error, drawn at every arrival at the atmosphere: at each row labelled
// "P.at", and wherever the pair went back up to the atmosphere without
// saying so. For every atmosphere the model can draw, each reading gets the
// gain errors with which the bench shows that voltage at the pressure
// written: the true pressure lies anywhere the tester rounds to the written
// one, and the multimeter rounds the voltage to the millivolt, both as the
// bench's displays do. A reading may also be a slip: the target pressure
// written instead of the one shown, the voltage in millivolts, the pressure
// and the voltage each in the other's column.
//
// The readings, in row order, are then explained at the least cost: a new
// launch anywhere (a new atmosphere and gain), a return to the atmosphere
// anywhere (a new gain; free at a "P.at" row), a slip, and last a reading
// no bench shows. One return explains a reading alone at either end of a
// series; a reading alone in the middle would need two, and is flagged, as
// are two readings between two returns that give back the gain before them.
//
// The ways to read a reading are in ReadingCandidates, the least-cost search
// in BenchCostSearch, the fit's description in BenchFit.cpp and what it says
// of a stretch or a series in BenchFitQueries.cpp.

#include "ClassFile.h"
#include "ShownReadouts.h"

#include <cstddef>
#include <vector>

namespace barosim::verifier {

// What is wrong with a reading as written. Slips are the bench's own reading
// written down otherwise than shown; anomalies are readings no bench shows.
enum class Flaw {
    // Slips
    TargetNoted, // the target pressure (900) written instead of the one shown (899,96)
    Millivolts, // the voltage in millivolts
    ColumnsSwapped, // the pressure in the voltage's column and the voltage in the pressure's
    // Anomalies
    PressureDecimals, // more decimals than the tester shows
    VoltageDecimals, // more decimals than the multimeter shows
    PressureOutOfRange, // below the tester's floor or above every atmosphere
    PressureAboveAtmosphere, // above the atmosphere of the readings around it
    AtmosphereNotDrawn, // a "P.at" row that no drawn atmosphere shows
    AtmosphereOffLaunch, // a "P.at" row showing another atmosphere than the readings around it
    VoltageImpossible, // no bench shows it at that pressure, whatever its atmosphere and gain
    VoltageOffSeries, // some bench shows it, not the one of the readings around it
};

enum class FlawKind { Slip, Anomaly };
FlawKind kindOf(Flaw flaw);

struct FlaggedReading {
    std::size_t index = 0; // into the sensor's readings
    Flaw flaw = Flaw::VoltageImpossible;
    // What the bench shows there (mV): with the gain of the readings around
    // it for VoltageOffSeries, over every gain otherwise; low > high when
    // nothing.
    long long lowestMillivolts = 1;
    long long highestMillivolts = 0;
};

// Gain-error draws a, low…high (both included); empty when low > high.
struct DrawRange {
    int low = 1;
    int high = 0;
    bool empty() const { return low > high; }
};

// One launch of the program: readings first…last (indices, both included),
// read at one atmosphere, which is one of `atmosphereDraws` (every draw at
// which its readings are explained as the fit explains them).
struct Launch {
    std::size_t first = 0;
    std::size_t last = 0;
    std::vector<int> atmosphereDraws;
};

// Readings first…last of one series, read with one gain error. A run starts
// at each series, launch and return to the atmosphere.
struct GainRun {
    std::size_t first = 0;
    std::size_t last = 0;
    std::size_t launch = 0; // index into BenchFit::launches
    // The run's gain draws at each of its launch's atmospheres (same order
    // as Launch::atmosphereDraws), and their union lowDraw…highDraw.
    std::vector<DrawRange> gainsAt;
    int lowDraw = 0;
    int highDraw = 0;
    bool fixed = false; // false when no reading of the run depends on the gain
};

struct SeriesFit {
    int series = 0;
    std::vector<GainRun> runs; // more than one: a return or a launch part-way
};

struct BenchFit {
    std::vector<Launch> launches; // in reading order; empty when there is no reading
    std::vector<SeriesFit> series; // in reading order
    std::vector<FlaggedReading> flagged; // slips and anomalies, in reading order
};

BenchFit fitBench(int sensor, const std::vector<Reading>& readings);

// The run that holds readings first…last, with one gain error over them
// all; nullptr when a return or a launch falls between them. Its benches are
// the launch's atmospheres, each with the run's gains there (gainsAt).
const GainRun* runHolding(const BenchFit& fit, std::size_t first, std::size_t last);

// Whether each series (by its number) reads as the rest of its sensor's
// readings: no anomaly in it, no launch starting inside it, and not a
// launch of its own between two that could be one. A series copied from
// another bench often does not.
std::vector<bool> seriesFittingBench(const BenchFit& fit, const std::vector<Reading>& readings);

// How far from the written target a pair that notes the target instead of
// the displayed pressure may have stopped (mbar).
inline constexpr long double targetTolerance = 0.5L;

} // namespace barosim::verifier
