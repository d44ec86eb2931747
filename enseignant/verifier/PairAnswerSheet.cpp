// SPDX-License-Identifier: GPL-3.0-or-later
#include "PairAnswerSheet.h"

#include "Population.h"
#include "SensorLaw.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace barosim::verifier {
namespace {

// low … high, every value when there are few, else evenly spread values
// with both ends: a bench the readings barely pin down needs no more.
std::vector<int> spread(int low, int high, int most)
{
    std::vector<int> values;
    const int count = high - low + 1;
    if (count <= most) {
        for (int v = low; v <= high; ++v)
            values.push_back(v);
        return values;
    }
    for (int k = 0; k < most; ++k)
        values.push_back(low + static_cast<int>(static_cast<long long>(count - 1) * k / (most - 1)));
    return values;
}

// The readings of one series going down from its start: after its start
// row, while the pressure falls.
std::vector<std::size_t> descentOf(const std::vector<Reading>& readings, int series)
{
    std::vector<std::size_t> points;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        if (readings[i].series != series || readings[i].atmosphereRow)
            continue;
        if (!points.empty() && !(valueOf(readings[i].pressure) < valueOf(readings[points.back()].pressure)))
            break;
        points.push_back(i);
    }
    return points;
}

// What the model shows (V) at a written pressure on one bench.
long double benchVoltage(int sensor, long double written, long double atmosphere, int gainDraw)
{
    const long double held = std::clamp(written, population::floorPressure, atmosphere);
    return shownVoltage(readSensor(sensor, held, atmosphere, population::gainError(gainDraw)).voltage) / 1000.0L;
}

// At most this many atmospheres and gain errors of one series are tried:
// the readings pin a bench down to a few; the ends are always among them.
constexpr int mostAtmospheres = 17;
constexpr int mostGains = 17;

// The widest spread (V) between the series at the targets they share.
long double widestSpread(const std::vector<std::map<long double, long double>>& byTarget)
{
    long double widest = 0;
    for (const auto& [target, first] : byTarget.front()) {
        long double low = first, high = first;
        int seen = 1;
        for (std::size_t s = 1; s < byTarget.size(); ++s) {
            const auto at = byTarget[s].find(target);
            if (at == byTarget[s].end())
                continue;
            low = std::min(low, at->second);
            high = std::max(high, at->second);
            ++seen;
        }
        if (seen >= 2)
            widest = std::max(widest, high - low);
    }
    return widest;
}

void widen(BenchAnswerRange& range, const SeriesAnswers& a)
{
    range.slope.add(a.slope);
    range.intercept.add(a.intercept);
    range.slopeRelative.add(a.slopeRelative);
    range.precision.add(a.precision);
    range.linearity.add(a.linearity);
    range.linearityEnds.add(a.linearityEnds);
    range.relative.add(a.relative);
    if (std::find(range.largestAt.begin(), range.largestAt.end(), a.largestAt) == range.largestAt.end())
        range.largestAt.push_back(a.largestAt);
    range.inverse += a.linearity > a.precision + 1e-9L ? 1 : 0;
    ++range.benches;
}

long double middle(const Range& r) { return (r.low + r.high) / 2; }

std::vector<int> rankedBy(const std::array<SensorSheet, sensorCount>& sheets,
                          const std::function<std::optional<long double>(const SensorSheet&)>& precision)
{
    std::vector<std::pair<long double, int>> found;
    for (const SensorSheet& s : sheets)
        if (const auto p = precision(s))
            found.push_back({*p, s.sensor});
    std::sort(found.begin(), found.end());
    std::vector<int> order;
    for (const auto& [p, sensor] : found)
        order.push_back(sensor);
    return order;
}

} // namespace

std::optional<long double> targetOf(long double pressure)
{
    const long double reach = std::fabs(population::stepSize(StepKind::FastDown));
    for (const long double t : allTargets())
        if (std::fabs(pressure - t) <= reach)
            return t;
    return std::nullopt;
}

SeriesAnswers seriesAnswers(const std::vector<long double>& pressures, const std::vector<long double>& voltages)
{
    const SeriesAnalysis a = analyseSeries(pressures, voltages);
    const SeriesErrors errors = seriesErrors(a);
    SeriesAnswers out;
    out.slope = a.fit.slope;
    out.intercept = a.fit.offset;
    out.slopeRelative = slopeGapPercent(a.fit.slope);
    const long double largest = largestMagnitude(a.deviations);
    out.precision = errors.precision;
    out.linearity = errors.linearity;
    out.linearityEnds = errors.linearityEnds;
    out.relative = largestMagnitude(a.relatives);
    // Within half a millivolt: the display cannot tell them apart.
    for (std::size_t i = 0; i < pressures.size(); ++i)
        if (std::fabs(a.deviations[i]) > largest - 0.0005L)
            out.largestAt.push_back(targetOf(pressures[i]).value_or(pressures[i]));
    return out;
}

SensorSheet sensorSheet(int sensor, const std::vector<Reading>& readings, const BenchFit& fit)
{
    SensorSheet sheet;
    sheet.sensor = sensor;
    if (readings.empty())
        return sheet;
    const bool gainMatters = sensorError(sensor).factor != 0;

    // The descents of the series, in order: the first is the pair's
    // descending series, the others their repetitions.
    std::vector<int> seriesNumbers;
    for (const Reading& r : readings)
        if (std::find(seriesNumbers.begin(), seriesNumbers.end(), r.series) == seriesNumbers.end())
            seriesNumbers.push_back(r.series);
    std::vector<std::vector<std::size_t>> descents;
    std::vector<int> descentSeries;
    for (const int s : seriesNumbers) {
        auto points = descentOf(readings, s);
        if (points.size() >= 2) {
            descents.push_back(std::move(points));
            descentSeries.push_back(s);
        }
    }
    if (descents.empty())
        return sheet;
    sheet.descent = descents.front();

    std::vector<long double> pressures, voltages;
    for (const std::size_t i : sheet.descent) {
        pressures.push_back(valueOf(readings[i].pressure));
        voltages.push_back(valueOf(readings[i].voltage));
    }
    sheet.pair = seriesAnswers(pressures, voltages);

    // The answers of every bench the inference leaves: the atmospheres of
    // the launch of the run that holds the descent, each with the run's
    // gains there.
    BenchAnswerRange range;
    if (const GainRun* run = runHolding(fit, sheet.descent.front(), sheet.descent.back())) {
        const std::vector<int>& draws = fit.launches[run->launch].atmosphereDraws;
        for (const int k : spread(0, static_cast<int>(draws.size()) - 1, mostAtmospheres)) {
            const long double atmosphere = population::atmosphere(draws[k]);
            const DrawRange gains = run->gainsAt[k];
            if (gains.empty())
                continue;
            for (const int g : gainMatters ? spread(gains.low, gains.high, mostGains) : std::vector<int>{0}) {
                std::vector<long double> model;
                for (const long double p : pressures)
                    model.push_back(benchVoltage(sensor, p, atmosphere, g));
                widen(range, seriesAnswers(pressures, model));
            }
        }
    }
    if (range.benches > 0)
        sheet.bench = range;

    // F1: the descents compared target by target.
    sheet.repeatSeries = descents.size();
    if (descents.size() < 2)
        return sheet;
    std::vector<std::map<long double, long double>> written(descents.size());
    for (std::size_t s = 0; s < descents.size(); ++s)
        for (const std::size_t i : descents[s])
            if (const auto t = targetOf(valueOf(readings[i].pressure)))
                written[s][*t] = valueOf(readings[i].voltage);
    sheet.pairRepeatability = percentOfFullScale(widestSpread(written));

    // The same on the bench: each series with a gain of its own run, at an
    // atmosphere of its own launch. A reading grows with the gain, so each
    // series' reading at a target lies between those of the ends of its
    // run. At one target the spread is at most the highest reading of one
    // series less the lowest of another, and at least the lowest of one
    // less the highest of another. Series of one launch share its
    // atmosphere, tried in turn; a series of another launch (a second
    // session) takes its bounds over all of its own launch's atmospheres.
    std::vector<const GainRun*> runs;
    for (const auto& points : descents) {
        runs.push_back(runHolding(fit, points.front(), points.back()));
        if (!runs.back())
            return sheet;
    }
    const bool oneLaunch
        = std::all_of(runs.begin(), runs.end(), [&](const GainRun* r) { return r->launch == runs.front()->launch; });
    // target → series → (low, high) at the atmospheres `at` of each series'
    // launch (indices into its draws; all of them when empty); a series'
    // last reading at a target counts, as for the pair
    using Bounds = std::map<long double, std::map<std::size_t, std::pair<long double, long double>>>;
    const auto boundsAt = [&](std::optional<int> shared) {
        Bounds byTarget;
        for (std::size_t s = 0; s < descents.size(); ++s) {
            const std::vector<int>& draws = fit.launches[runs[s]->launch].atmosphereDraws;
            const std::vector<int> at
                = shared ? std::vector<int>{*shared} : spread(0, static_cast<int>(draws.size()) - 1, mostAtmospheres);
            for (const std::size_t i : descents[s]) {
                const long double p = valueOf(readings[i].pressure);
                const auto t = targetOf(p);
                if (!t)
                    continue;
                bool seen = false;
                std::pair<long double, long double> bounds;
                for (const int k : at) {
                    const DrawRange gains = runs[s]->gainsAt[k];
                    if (gains.empty())
                        continue;
                    const long double atmosphere = population::atmosphere(draws[k]);
                    const int low = gainMatters ? gains.low : 0, high = gainMatters ? gains.high : 0;
                    const long double lowV = benchVoltage(sensor, p, atmosphere, low);
                    const long double highV = benchVoltage(sensor, p, atmosphere, high);
                    bounds = seen ? std::pair{std::min(bounds.first, lowV), std::max(bounds.second, highV)}
                                  : std::pair{lowV, highV};
                    seen = true;
                }
                if (!seen)
                    return std::optional<Bounds>{};
                byTarget[*t][s] = bounds;
            }
        }
        return std::optional<Bounds>{byTarget};
    };
    Range benchSpread;
    const auto addSpread = [&](const Bounds& byTarget) {
        long double most = 0, least = 0;
        for (const auto& [target, series] : byTarget)
            for (const auto& [a, one] : series)
                for (const auto& [b, other] : series)
                    if (a != b) {
                        most = std::max(most, one.second - other.first);
                        least = std::max(least, one.first - other.second);
                    }
        benchSpread.add(percentOfFullScale(least));
        benchSpread.add(percentOfFullScale(most));
    };
    if (oneLaunch) {
        const int count = static_cast<int>(fit.launches[runs.front()->launch].atmosphereDraws.size());
        for (const int k : spread(0, count - 1, mostAtmospheres))
            if (const auto byTarget = boundsAt(k))
                addSpread(*byTarget);
    } else if (const auto byTarget = boundsAt(std::nullopt)) {
        addSpread(*byTarget);
    }
    if (!benchSpread.empty())
        sheet.benchRepeatability = benchSpread;
    return sheet;
}

std::vector<int> pairRanking(const std::array<SensorSheet, sensorCount>& sheets)
{
    return rankedBy(sheets, [](const SensorSheet& s) -> std::optional<long double> {
        if (!s.pair)
            return std::nullopt;
        return s.pair->precision;
    });
}

std::vector<int> benchRanking(const std::array<SensorSheet, sensorCount>& sheets)
{
    return rankedBy(sheets, [](const SensorSheet& s) -> std::optional<long double> {
        if (!s.bench)
            return std::nullopt;
        return middle(s.bench->precision);
    });
}

bool benchRankingSettled(const std::array<SensorSheet, sensorCount>& sheets)
{
    const std::vector<int> order = benchRanking(sheets);
    for (std::size_t i = 1; i < order.size(); ++i)
        if (sheets[order[i - 1] - 1].bench->precision.high >= sheets[order[i] - 1].bench->precision.low)
            return false;
    return !order.empty();
}

} // namespace barosim::verifier
