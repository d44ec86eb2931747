// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeriesResults.h"

#include "Population.h"
#include "SensorLaw.h"

#include <algorithm>
#include <cmath>

namespace barosim::verifier {
namespace {

long double valueOf(WrittenNumber n)
{
    long double v = static_cast<long double>(n.scaled);
    for (int i = 0; i < n.decimals; ++i)
        v /= 10;
    return v;
}

// The sensor under study's nominal characteristic is sensor 1's law without
// gain error; its notice gives the measuring range 200 … 1050 mbar, whose
// voltages span the full scale.
long double nominalVoltage(long double p) { return readSensor(1, p, p, 0).idealVoltage; }
long double fullScale() { return nominalVoltage(1050) - nominalVoltage(200); }

void widen(ResultsRange& range, const SeriesResults& r, bool first)
{
    const auto span = [&](long double SeriesResults::*m) {
        range.lowest.*m = first ? r.*m : std::min(range.lowest.*m, r.*m);
        range.highest.*m = first ? r.*m : std::max(range.highest.*m, r.*m);
    };
    span(&SeriesResults::slope);
    span(&SeriesResults::intercept);
    span(&SeriesResults::linearityPercent);
    span(&SeriesResults::precisionPercent);
}

} // namespace

std::vector<std::size_t> descendingSeries(const std::vector<Reading>& readings)
{
    std::vector<std::size_t> points;
    for (std::size_t i = 0; i < readings.size() && readings[i].series == readings.front().series; ++i) {
        if (readings[i].atmosphereRow)
            continue;
        if (!points.empty() && !(valueOf(readings[i].pressure) < valueOf(readings[points.back()].pressure)))
            break;
        points.push_back(i);
    }
    return points;
}

std::optional<SeriesResults> seriesResults(const std::vector<long double>& p, const std::vector<long double>& u)
{
    const std::size_t n = p.size();
    if (n < 2)
        return std::nullopt;
    long double meanP = 0, meanU = 0;
    for (std::size_t i = 0; i < n; ++i) {
        meanP += p[i] / n;
        meanU += u[i] / n;
    }
    long double spp = 0, spu = 0;
    for (std::size_t i = 0; i < n; ++i) {
        spp += (p[i] - meanP) * (p[i] - meanP);
        spu += (p[i] - meanP) * (u[i] - meanU);
    }
    if (spp == 0)
        return std::nullopt;
    SeriesResults r;
    r.slope = spu / spp;
    r.intercept = meanU - r.slope * meanP;
    long double line = 0, nominal = 0;
    for (std::size_t i = 0; i < n; ++i) {
        line = std::max(line, std::fabs(u[i] - (r.slope * p[i] + r.intercept)));
        nominal = std::max(nominal, std::fabs(u[i] - nominalVoltage(p[i])));
    }
    r.linearityPercent = line / fullScale() * 100;
    r.precisionPercent = nominal / fullScale() * 100;
    return r;
}

std::optional<SeriesResults> pairResults(const std::vector<Reading>& readings, const std::vector<std::size_t>& points)
{
    std::vector<long double> p, u;
    for (const std::size_t i : points) {
        p.push_back(valueOf(readings[i].pressure));
        u.push_back(valueOf(readings[i].voltage));
    }
    return seriesResults(p, u);
}

std::optional<ResultsRange> modelResults(int sensor, const std::vector<Reading>& readings,
                                         const std::vector<std::size_t>& points, const BenchFit& fit)
{
    if (points.empty())
        return std::nullopt;
    const bool gainMatters = sensorError(sensor).factor != 0;
    ResultsRange range;
    bool first = true;
    for (std::size_t k = 0; k < fit.atmosphereDraws.size(); ++k) {
        const long double atmosphere = population::atmosphere(fit.atmosphereDraws[k]);
        const auto series = std::find_if(fit.seriesAt[k].begin(), fit.seriesAt[k].end(), [&](const SeriesFit& s) {
            return s.series == readings[points.front()].series;
        });
        if (series == fit.seriesAt[k].end() || series->runs.empty())
            continue;
        // Each point takes the gain of the run it lies in (a flagged point
        // between runs, the one before it).
        std::vector<std::size_t> runOf;
        for (const std::size_t i : points) {
            std::size_t run = 0;
            while (run + 1 < series->runs.size() && series->runs[run + 1].first <= i)
                ++run;
            runOf.push_back(run);
        }
        const std::size_t runCount = series->runs.size();
        std::vector<bool> varies(runCount, false);
        for (const std::size_t run : runOf)
            varies[run] = gainMatters;
        std::vector<int> draw(runCount);
        for (std::size_t r = 0; r < runCount; ++r)
            draw[r] = varies[r] ? series->runs[r].lowDraw : 0;
        for (;;) {
            std::vector<long double> p, u;
            for (std::size_t j = 0; j < points.size(); ++j) {
                const long double written = valueOf(readings[points[j]].pressure);
                const long double held = std::clamp(written, population::floorPressure, atmosphere);
                const long double g = population::gainError(draw[runOf[j]]);
                p.push_back(written);
                u.push_back(shownVoltage(readSensor(sensor, held, atmosphere, g).voltage) / 1000.0L);
            }
            if (const auto r = seriesResults(p, u)) {
                widen(range, *r, first);
                first = false;
            }
            // Next combination of the runs' gain draws.
            std::size_t r = 0;
            while (r < runCount && (!varies[r] || draw[r] == series->runs[r].highDraw)) {
                draw[r] = varies[r] ? series->runs[r].lowDraw : 0;
                ++r;
            }
            if (r == runCount)
                break;
            ++draw[r];
        }
    }
    if (first)
        return std::nullopt;
    return range;
}

} // namespace barosim::verifier
