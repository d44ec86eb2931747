// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Series copied from another series, in the same file or another one.
//
// Every run of `copyWindow` readings of a series (start rows left out) is
// hashed by the steps between its pressures and by its voltages, so that a
// copy with every pressure moved by the same amount hashes alike. The first
// series to show a window is where later ones are matched: each window is
// looked up once, and the work and memory grow with the number of readings,
// not with the number of pairs of places. Matched windows of two series on
// one alignment count the readings they cover; a few cells changed break a
// few windows only. Windows whose pressures are whole millibars (targets
// noted) say too little to tell a copy from chance and are left out.

#include "ClassFile.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace barosim::verifier {

// One series of one sensor of one file.
struct SeriesPlace {
    std::size_t file = 0;
    int sensor = 0; // 1 … 5
    int series = 0;
};

enum class CopyOrder {
    Told, // `copy` does not read as its own file's bench, `source` does
    SameFile, // one file repeats a series: `copy` is the later one
    Unknown, // both read as their own file's bench, or neither: nothing tells which pair copied
};

struct CopiedSeries {
    SeriesPlace copy; // for CopyOrder::Unknown, merely the later of the two in the class
    SeriesPlace source;
    CopyOrder order = CopyOrder::Unknown;
    bool copyFitsOwnBench = true; // between files: how each series reads in its own file
    bool sourceFitsOwnBench = true;
    std::size_t readings = 0; // readings of `copy` equal to those of `source`
    int copyFirstLine = 0; // the stretch found equal, in each file
    int copyLastLine = 0;
    int sourceFirstLine = 0;
    int sourceLastLine = 0;
    long long pressureShift = 0; // hundredths of mbar added to every pressure; 0 for a plain copy
};

// A copy is this many readings found equal. A sensor without gain error
// shows the same voltage at the same pressure on every bench, and pairs
// stop near the same targets: its readings need a longer stretch to stand
// apart from chance.
inline constexpr std::size_t copyWindow = 3;
inline constexpr std::size_t minimumCopiedReadings = 6;
inline constexpr std::size_t minimumCopiedReadingsWithoutGain = 8;

// Whether a series reads as its own file's bench (see seriesFitsBench).
using FitsOwnBench = std::function<bool(const SeriesPlace&)>;

// Each pair of places once, in the order of the copy's place in the class.
std::vector<CopiedSeries> findCopies(const std::vector<ClassFile>& files, const FitsOwnBench& fitsOwnBench);

// What a copy says of one file of it, for the file's verdict: the copier
// has an anomaly, an undetermined copy is to be looked at in both files, a
// source has nothing to answer for.
enum class CopyStanding { Copier, Undetermined, Source };
CopyStanding standingOf(const CopiedSeries& copy, std::size_t file);

// At most this many copies are listed for one file; the rest are counted.
inline constexpr std::size_t copiesListedPerFile = 10;

} // namespace barosim::verifier
