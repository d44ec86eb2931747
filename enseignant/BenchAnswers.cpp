// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchAnswers.h"

#include "AnswerKey.h"
#include "BenchCycles.h"
#include "FloatFormat.h"
#include "Population.h"
#include "SensorLaw.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>

namespace barosim {
namespace {

long double shown(long double volts)
{
    return std::stold(formatFixed(volts, voltageFormat.precision, voltageFormat.digits, '.'));
}

// The gain draws of a sensor: all of them, or one when it has no gain error.
std::vector<int> gainDraws(int sensor)
{
    std::vector<int> draws;
    for (int a = population::drawLow; a <= population::drawHigh; ++a)
        if (sensorError(sensor).factor != 0 || a == 0)
            draws.push_back(a);
    return draws;
}

// The value at which the cumulated weight of (value, weight) pairs reaches
// `share` of the total.
long double quantile(std::vector<std::pair<long double, long double>> weighted, long double share)
{
    std::sort(weighted.begin(), weighted.end());
    long double total = 0;
    for (const auto& [v, w] : weighted)
        total += w;
    long double cumulated = 0;
    for (const auto& [v, w] : weighted) {
        cumulated += w;
        if (cumulated >= share * total - 1e-15L)
            return v;
    }
    return weighted.empty() ? 0 : weighted.back().first;
}

// Three gain draws, independent and uniform over n values: how many of the
// n³ ordered triples have max − min = r. r = 0: the n triples of one value;
// r ≥ 1: n − r places for the minimum, and 6r triples within [m, m + r] that
// hold both ends, (r + 1)³ − 2r³ + (r − 1)³.
long double triplesWithRange(int r, int n) { return r == 0 ? n : 6.0L * r * (n - r); }

// The probability of one order of independent variables, given as sorted
// (key, probability) lists with no key shared between them: P(X₁ < X₂ < …).
long double orderProbability(const std::vector<const std::vector<std::pair<long, long double>>*>& ordered)
{
    // Backwards: weight of each key of variable j, times the chance that the
    // variables after it follow in order above it.
    std::vector<std::pair<long, long double>> after = *ordered.back();
    for (std::size_t j = ordered.size() - 1; j-- > 0;) {
        std::vector<long double> suffix(after.size() + 1, 0);
        for (std::size_t i = after.size(); i-- > 0;)
            suffix[i] = suffix[i + 1] + after[i].second;
        std::vector<std::pair<long, long double>> here;
        for (const auto& [key, p] : *ordered[j]) {
            const auto above = std::upper_bound(after.begin(), after.end(), std::pair<long, long double>{key, 2.0L});
            here.push_back({key, p * suffix[above - after.begin()]});
        }
        after = std::move(here);
    }
    long double total = 0;
    for (const auto& [key, p] : after)
        total += p;
    return total;
}

} // namespace

std::vector<long double> shownSeries(int sensor, long double atmosphere, long double gainError)
{
    std::vector<long double> u;
    for (const long double p : seriesTargets(atmosphere))
        u.push_back(shown(readSensor(sensor, p, atmosphere, gainError).voltage));
    return u;
}

long double BenchShares::rankingShare(const std::vector<int>& order) const
{
    for (const Ranking& r : rankings)
        if (r.sensors == order)
            return r.share;
    return 0;
}

BenchShares computeBenchShares()
{
    BenchShares shares;
    const long double atmospheres = population::drawCount;
    std::map<std::vector<int>, long double> orders;
    std::vector<std::map<std::vector<long double>, long double>> largest(sensorCount);
    std::vector<long double> inverseFull(sensorCount), inverseShort(sensorCount), negligible(sensorCount);
    std::vector<std::vector<std::pair<long double, long double>>> repeatability(sensorCount);
    long double fullBenches = 0, shortBenches = 0;

    for (int a = population::drawLow; a <= population::drawHigh; ++a) {
        const long double atmosphere = population::atmosphere(a);
        const std::vector<long double> targets = seriesTargets(atmosphere);
        const bool full = targets.size() == allTargets().size();
        (full ? fullBenches : shortBenches) += 1;
        // Each sensor's precision error on this atmosphere, as a key that
        // sorts by the error in millivolts, then by the sensor's number.
        std::vector<std::vector<std::pair<long, long double>>> precisions(sensorCount);
        for (int sensor = 1; sensor <= sensorCount; ++sensor) {
            const std::vector<int> draws = gainDraws(sensor);
            const long double weight = 1.0L / draws.size();
            std::map<long, long double> keys;
            for (const int g : draws) {
                const SeriesAnalysis series
                    = analyseSeries(targets, shownSeries(sensor, atmosphere, population::gainError(g)));
                const long double precision = largestMagnitude(series.deviations);
                const long double linearity = largestMagnitude(series.fitGaps);
                keys[std::lround(precision * 1000) * 8 + sensor] += weight;
                if (linearity > precision + 1e-9L)
                    (full ? inverseFull : inverseShort)[sensor - 1] += weight;
                if (percentOfFullScale(linearity) < negligibleLinearityPercent)
                    negligible[sensor - 1] += weight / atmospheres;
                std::vector<long double> at;
                for (std::size_t i = 0; i < targets.size(); ++i)
                    if (std::fabs(series.deviations[i]) > precision - 0.0005L)
                        at.push_back(targets[i]);
                largest[sensor - 1][at] += weight / atmospheres;
            }
            precisions[sensor - 1].assign(keys.begin(), keys.end());

            // Three series: the spread at a point is k·w·U times the range
            // of the three gain draws (exact voltages, at the targets).
            long double perDraw = 0;
            for (const long double p : targets)
                perDraw = std::max(perDraw,
                                   readSensor(sensor, p, atmosphere, population::gainError(1)).voltage
                                       - readSensor(sensor, p, atmosphere, 0).voltage);
            for (int r = 0; r < population::drawCount; ++r)
                repeatability[sensor - 1].push_back(
                    {percentOfFullScale(perDraw * r),
                     triplesWithRange(r, population::drawCount) / std::pow(atmospheres, 3.0L) / atmospheres});
        }

        std::vector<int> order(sensorCount);
        std::iota(order.begin(), order.end(), 1);
        do {
            std::vector<const std::vector<std::pair<long, long double>>*> ordered;
            for (const int s : order)
                ordered.push_back(&precisions[s - 1]);
            const long double p = orderProbability(ordered);
            if (p > 0)
                orders[order] += p / atmospheres;
        } while (std::next_permutation(order.begin(), order.end()));
    }

    for (int sensor = 1; sensor <= sensorCount; ++sensor) {
        SensorShares s;
        s.sensor = sensor;
        for (const auto& [at, share] : largest[sensor - 1]) {
            std::vector<long double> highestFirst = at;
            std::sort(highestFirst.rbegin(), highestFirst.rend());
            s.largestDeviation.push_back({highestFirst, share});
        }
        std::stable_sort(s.largestDeviation.begin(), s.largestDeviation.end(),
                         [](const PressureShare& x, const PressureShare& y) { return x.share > y.share; });
        s.inverseFull = fullBenches > 0 ? inverseFull[sensor - 1] / fullBenches : 0;
        s.inverseShort = shortBenches > 0 ? inverseShort[sensor - 1] / shortBenches : 0;
        s.negligibleLinearity = negligible[sensor - 1];
        s.typicalRepeatability = quantile(repeatability[sensor - 1], 0.5L);
        s.nineTenthsRepeatability = quantile(repeatability[sensor - 1], 0.9L);
        shares.sensors.push_back(s);
    }
    for (const auto& [order, share] : orders)
        shares.rankings.push_back({order, share});
    std::stable_sort(shares.rankings.begin(), shares.rankings.end(),
                     [](const Ranking& x, const Ranking& y) { return x.share > y.share; });
    return shares;
}

} // namespace barosim
