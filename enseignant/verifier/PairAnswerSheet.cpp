// SPDX-License-Identifier: GPL-3.0-or-later
#include "PairAnswerSheet.h"

#include "Datasheet.h"
#include "Population.h"
#include "SensorLaw.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace barosim::verifier {
namespace {

long double valueOf(WrittenNumber n)
{
    long double v = static_cast<long double>(n.scaled);
    for (int i = 0; i < n.decimals; ++i)
        v /= 10;
    return v;
}

long double maxAbs(const std::vector<long double>& v)
{
    long double m = 0;
    for (const long double x : v)
        m = std::max(m, std::fabs(x));
    return m;
}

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

// The gain draws of the run that holds all the points, at one atmosphere
// of the fit; nothing when the gain changed within them.
std::optional<std::pair<int, int>> gainOf(const std::vector<SeriesFit>& fitted, int series,
                                          const std::vector<std::size_t>& points)
{
    const auto s = std::find_if(fitted.begin(), fitted.end(), [&](const SeriesFit& f) { return f.series == series; });
    if (s == fitted.end() || points.empty())
        return std::nullopt;
    for (const GainRun& run : s->runs)
        if (run.first <= points.front() && points.back() <= run.last)
            return std::make_pair(run.lowDraw, run.highDraw);
    return std::nullopt;
}

// What the model shows (V) at a written pressure on one bench.
long double benchVoltage(int sensor, long double written, long double atmosphere, int gainDraw)
{
    const long double held = std::clamp(written, population::floorPressure, atmosphere);
    return shownVoltage(readSensor(sensor, held, atmosphere, population::gainError(gainDraw)).voltage) / 1000.0L;
}

// At most this many atmospheres and gain errors of one series are tried:
// the readings pin a bench down to a few; the ends are always among them.
constexpr int kMostAtmospheres = 17;
constexpr int kMostGains = 17;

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

std::vector<int> rankedBy(const std::array<SensorSheet, tableSensorCount>& sheets,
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
    const long double fullScale = datasheet::fullScale();
    const long double sensitivity = datasheet::sensitivity();
    SeriesAnswers out;
    out.slope = a.fit.slope;
    out.intercept = a.fit.offset;
    out.slopeRelative = (a.fit.slope - sensitivity) / sensitivity * 100;
    const long double largest = maxAbs(a.deviations);
    out.precision = largest / fullScale * 100;
    out.linearity = maxAbs(a.fitGaps) / fullScale * 100;
    out.linearityEnds = maxAbs(a.endsGaps) / fullScale * 100;
    out.relative = maxAbs(a.relatives);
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

    // The answers of every bench the inference leaves.
    const std::vector<int> atmospheres = spread(0, static_cast<int>(fit.atmosphereDraws.size()) - 1, kMostAtmospheres);
    BenchAnswerRange range;
    for (const int k : atmospheres) {
        const long double atmosphere = population::atmosphere(fit.atmosphereDraws[k]);
        const auto gain = gainOf(fit.seriesAt[k], descentSeries.front(), sheet.descent);
        if (!gain)
            continue;
        for (const int g : gainMatters ? spread(gain->first, gain->second, kMostGains) : std::vector<int>{0}) {
            std::vector<long double> model;
            for (const long double p : pressures)
                model.push_back(benchVoltage(sensor, p, atmosphere, g));
            widen(range, seriesAnswers(pressures, model));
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
    sheet.pairRepeatability = widestSpread(written) / datasheet::fullScale() * 100;

    // The same on the bench: each series with a gain of its own run. A
    // reading grows with the gain, so each series' reading at a target lies
    // between those of the ends of its run. At one target the spread is at
    // most the highest reading of one series less the lowest of another,
    // and at least the lowest of one less the highest of another.
    Range benchSpread;
    for (const int k : atmospheres) {
        const long double atmosphere = population::atmosphere(fit.atmosphereDraws[k]);
        // target → series → (low, high); a series' last reading at a target counts, as for the pair
        std::map<long double, std::map<std::size_t, std::pair<long double, long double>>> byTarget;
        bool allRuns = true;
        for (std::size_t s = 0; s < descents.size() && allRuns; ++s) {
            const auto gain = gainOf(fit.seriesAt[k], descentSeries[s], descents[s]);
            allRuns = gain.has_value();
            if (!gain)
                break;
            const int low = gainMatters ? gain->first : 0, high = gainMatters ? gain->second : 0;
            for (const std::size_t i : descents[s]) {
                const long double p = valueOf(readings[i].pressure);
                if (const auto t = targetOf(p))
                    byTarget[*t][s]
                        = {benchVoltage(sensor, p, atmosphere, low), benchVoltage(sensor, p, atmosphere, high)};
            }
        }
        if (!allRuns)
            continue;
        long double most = 0, least = 0;
        for (const auto& [target, series] : byTarget)
            for (const auto& [a, one] : series)
                for (const auto& [b, other] : series)
                    if (a != b) {
                        most = std::max(most, one.second - other.first);
                        least = std::max(least, one.first - other.second);
                    }
        benchSpread.add(least / datasheet::fullScale() * 100);
        benchSpread.add(most / datasheet::fullScale() * 100);
    }
    if (!benchSpread.empty())
        sheet.benchRepeatability = benchSpread;
    return sheet;
}

std::vector<int> pairRanking(const std::array<SensorSheet, tableSensorCount>& sheets)
{
    return rankedBy(sheets, [](const SensorSheet& s) -> std::optional<long double> {
        if (!s.pair)
            return std::nullopt;
        return s.pair->precision;
    });
}

std::vector<int> benchRanking(const std::array<SensorSheet, tableSensorCount>& sheets)
{
    return rankedBy(sheets, [](const SensorSheet& s) -> std::optional<long double> {
        if (!s.bench)
            return std::nullopt;
        return middle(s.bench->precision);
    });
}

bool benchRankingSettled(const std::array<SensorSheet, tableSensorCount>& sheets)
{
    const std::vector<int> order = benchRanking(sheets);
    for (std::size_t i = 1; i < order.size(); ++i)
        if (sheets[order[i - 1] - 1].bench->precision.high >= sheets[order[i] - 1].bench->precision.low)
            return false;
    return !order.empty();
}

} // namespace barosim::verifier
