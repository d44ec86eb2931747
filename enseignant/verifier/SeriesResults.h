// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a pair computes from its descending series of one sensor, as the
// method sheets teach it: the least-squares line U = slope × P + intercept,
// the linearity error (largest distance to that line) and the precision
// error (largest distance to the nominal characteristic of the sensor under
// study), both in % of the full scale; and the same results over the benches
// that could have given their readings, from what the model shows there.

#include "BenchFit.h"
#include "ClassFile.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace barosim::verifier {

struct SeriesResults {
    long double slope = 0; // V/mbar
    long double intercept = 0; // V
    long double linearityPercent = 0; // % of full scale
    long double precisionPercent = 0; // % of full scale
};

struct ResultsRange {
    SeriesResults lowest;
    SeriesResults highest;
};

// The readings of the first series going down from the atmosphere: after
// its start row, while the pressure falls.
std::vector<std::size_t> descendingSeries(const std::vector<Reading>& readings);

// From the points (P in mbar, U in V); nothing for fewer than two pressures.
std::optional<SeriesResults> seriesResults(const std::vector<long double>& pressures,
                                           const std::vector<long double>& voltages);

// The pair's results from their readings as written.
std::optional<SeriesResults> pairResults(const std::vector<Reading>& readings, const std::vector<std::size_t>& points);

// The same results from the voltages the model shows at the pressures
// written, over the benches of the fit (each atmosphere, with the gain
// errors of the run that holds the points); nothing when the gain changed
// within the points.
std::optional<ResultsRange> modelResults(int sensor, const std::vector<Reading>& readings,
                                         const std::vector<std::size_t>& points, const BenchFit& fit);

} // namespace barosim::verifier
