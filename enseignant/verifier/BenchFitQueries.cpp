// SPDX-License-Identifier: GPL-3.0-or-later
// What a bench fit says of a stretch of readings (the run holding it) and of
// each series (whether it reads as the rest of its sensor's readings).
#include "BenchFit.h"

#include <algorithm>
#include <iterator>

namespace barosim::verifier {

const GainRun* runHolding(const BenchFit& fit, std::size_t first, std::size_t last)
{
    for (const SeriesFit& s : fit.series)
        for (const GainRun& r : s.runs)
            if (r.first <= first && last <= r.last)
                return &r;
    return nullptr;
}

std::vector<bool> seriesFittingBench(const BenchFit& fit, const std::vector<Reading>& readings)
{
    if (readings.empty())
        return {};
    std::vector<bool> fits(static_cast<std::size_t>(readings.back().series) + 1, true);
    for (const FlaggedReading& f : fit.flagged)
        if (kindOf(f.flaw) == FlawKind::Anomaly)
            fits[readings[f.index].series] = false;
    for (std::size_t l = 0; l < fit.launches.size(); ++l) {
        const Launch& launch = fit.launches[l];
        const int series = readings[launch.first].series;
        // A launch starting inside a series.
        if (launch.first > 0 && readings[launch.first - 1].series == series)
            fits[series] = false;
        // A launch of its own, between two launches that could be one.
        const bool alone = readings[launch.last].series == series
            && (launch.last + 1 == readings.size() || readings[launch.last + 1].series != series);
        if (alone && l > 0 && l + 1 < fit.launches.size()) {
            const auto& before = fit.launches[l - 1].atmosphereDraws;
            const auto& after = fit.launches[l + 1].atmosphereDraws;
            std::vector<int> shared;
            std::set_intersection(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(shared));
            if (!shared.empty())
                fits[series] = false;
        }
    }
    return fits;
}

} // namespace barosim::verifier
