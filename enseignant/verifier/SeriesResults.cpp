// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeriesResults.h"

#include "Datasheet.h"
#include "Population.h"
#include "SensorLaw.h"

#include <algorithm>
#include <cmath>

namespace barosim::verifier {
namespace {

// Divides `scaled` by ten once per decimal, so scaled 101325 with 2 decimals gives 1013.25 and a
// number with no decimals is `scaled` itself.
long double valueOf(WrittenNumber n)
{
    long double v = static_cast<long double>(n.scaled);
    for (int i = 0; i < n.decimals; ++i)
        v /= 10;
    return v;
}

// low … high, every value when there are few, else evenly spread values
// with both ends: a bench the readings barely pin down needs no more.
std::vector<int> spread(int low, int high)
{
    // Up to 41 values are every integer; past that, the k-th value is low + (count − 1)·k / 40, so
    // 0…99 gives 0, 2, 4, … 99, both ends kept. The product is taken in long long so a wide range
    // cannot overflow int. When high < low, count ≤ 0 and the result is empty.
    constexpr int most = 41;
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

// The first fit sets both bounds; later fits widen each field on its own. The lowest slope and the
// lowest linearity may therefore come from different benches.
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
    // The loop stops at the first reading of another series. On empty readings the size test fails
    // first, so front() is never read.
    for (std::size_t i = 0; i < readings.size() && readings[i].series == readings.front().series; ++i) {
        if (readings[i].atmosphereRow)
            continue;
        // An equal pressure also ends the series, because each kept point must be strictly lower
        // than the previous one.
        if (!points.empty() && !(valueOf(readings[i].pressure) < valueOf(readings[points.back()].pressure)))
            break;
        points.push_back(i);
    }
    return points;
}

// Ordinary least squares: slope = Σ(p−p̄)(u−ū) / Σ(p−p̄)². With p = {1000, 500} and u = {4.5,
// 2.25}, the means are 750 and 3.375, so slope = 562.5 / 125000 = 0.0045 and intercept = 0. Only
// p.size() is read, so u needs at least as many entries.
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
    // All pressures equal leaves no line to fit.
    if (spp == 0)
        return std::nullopt;
    SeriesResults r;
    r.slope = spu / spp;
    r.intercept = meanU - r.slope * meanP;
    long double line = 0, nominal = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Both errors are the largest absolute gap over the points: one to the fitted line, the
        // other to the datasheet's nominal voltage.
        line = std::max(line, std::fabs(u[i] - (r.slope * p[i] + r.intercept)));
        nominal = std::max(nominal, std::fabs(u[i] - datasheet::nominalVoltage(p[i])));
    }
    r.linearityPercent = line / datasheet::fullScale() * 100;
    r.precisionPercent = nominal / datasheet::fullScale() * 100;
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
    // Points read with two gain errors belong to no single bench.
    const GainRun* run = runHolding(fit, points.front(), points.back());
    if (!run)
        return std::nullopt;
    const std::vector<int>& atmospheres = fit.launches[run->launch].atmosphereDraws;
    // With a zero error factor, the gain draw cannot move the voltage, so the single draw 0 stands
    // for every gain.
    const bool gainMatters = sensorError(sensor).factor != 0;
    ResultsRange range;
    bool first = true;
    // At most 41 atmospheres and, for each, at most 41 gains are fitted, so there are up to 1681
    // fits. Gains are indexed by the same k as the atmosphere.
    for (const std::size_t k : spread(0, static_cast<int>(atmospheres.size()) - 1)) {
        const long double atmosphere = population::atmosphere(atmospheres[k]);
        const DrawRange gains = run->gainsAt[k];
        for (const int draw : gainMatters ? spread(gains.low, gains.high) : std::vector<int>{0}) {
            std::vector<long double> p, u;
            for (const std::size_t i : points) {
                const long double written = valueOf(readings[i].pressure);
                // The sensor is read at the pressure the bench could hold, between the floor and
                // the atmosphere. The fit still uses the written pressure, as the pair's own fit
                // does.
                const long double held = std::clamp(written, population::floorPressure, atmosphere);
                p.push_back(written);
                u.push_back(shownVoltage(readSensor(sensor, held, atmosphere, population::gainError(draw)).voltage)
                            / 1000.0L);
            }
            if (const auto r = seriesResults(p, u)) {
                widen(range, *r, first);
                first = false;
            }
        }
    }
    // Still first when no atmosphere was drawn or every fit failed.
    if (first)
        return std::nullopt;
    return range;
}

} // namespace barosim::verifier
