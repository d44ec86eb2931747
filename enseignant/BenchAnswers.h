// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How often each answer of the assignment occurs over the benches the model
// can draw. A pair measures one bench: an atmosphere and, for each sensor, a
// gain error. Some answers hold on every bench; others (the ranking of the
// sensors, where the deviation is largest, whether the linearity error
// exceeds the precision error) depend on the bench, and the key gives each
// of them with its share. Every bench is weighed alike: each atmosphere draw,
// and for each sensor each gain draw, as likely as any other. The readings
// are taken at the targets and shown as the multimeter shows them.

#include <vector>

namespace barosim {

// A linearity error a pair reads as nil: under this share of the full scale.
inline constexpr long double negligibleLinearityPercent = 0.10L;

// An answer that is a set of pressures (a tie gives several) and its share.
struct PressureShare {
    std::vector<long double> pressures; // mbar, highest first
    long double share = 0; // 0 … 1
};

struct SensorShares {
    int sensor = 0;
    std::vector<PressureShare> largestDeviation; // where |U − Unom| is largest, most frequent first
    // Share of the benches where the regression's linearity error exceeds
    // the precision error, over the series of each length.
    long double inverseFull = 0;
    long double inverseShort = 0;
    long double negligibleLinearity = 0; // share with a linearity error under the threshold above
    // The repeatability three series give (% PE): its median and the value
    // nine sets of three series in ten stay under.
    long double typicalRepeatability = 0;
    long double nineTenthsRepeatability = 0;
};

// An order of the sensors from the smallest precision error to the largest
// (a tie puts the smaller number first), and its share.
struct Ranking {
    std::vector<int> sensors;
    long double share = 0;
};

struct BenchShares {
    std::vector<SensorShares> sensors; // n°1 first
    std::vector<Ranking> rankings; // every order that occurs, most frequent first
    long double rankingShare(const std::vector<int>& sensors) const;
};

BenchShares computeBenchShares();

// The multimeter's readings of a descending series at the targets below
// this atmosphere, with this gain error (V).
std::vector<long double> shownSeries(int sensor, long double atmosphere, long double gainError);

} // namespace barosim
