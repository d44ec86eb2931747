// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchFit.h"

#include "FloatFormat.h"
#include "Population.h"
#include "SensorLaw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace barosim::verifier {
namespace {

using population::drawHigh;
using population::drawLow;

long long shown(long double value, int precision, int decimals)
{
    std::string text = formatFixed(value, precision, decimals, '.');
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    return std::stoll(text);
}

// The written number in units of `decimals` decimals, when it has no more
// significant decimals than that.
std::optional<long long> inUnits(WrittenNumber n, int decimals)
{
    while (n.decimals > decimals && n.scaled % 10 == 0) {
        n.scaled /= 10;
        --n.decimals;
    }
    if (n.decimals > decimals)
        return std::nullopt;
    // Beyond this a cell is far off any display: saturating keeps it so.
    constexpr long long limit = std::numeric_limits<long long>::max() / 10;
    for (; n.decimals < decimals; ++n.decimals)
        n.scaled = std::clamp(n.scaled, -limit, limit) * 10;
    return n.scaled;
}

// Units of a display's last decimal in one unit: 100 for two decimals.
constexpr long double unitsOf(int decimals) { return decimals > 0 ? 10 * unitsOf(decimals - 1) : 1; }

// Gain-error draws a, lowDraw…highDraw.
struct Draws {
    int low = drawLow;
    int high = drawHigh;
    bool empty() const { return low > high; }
    bool all() const { return low == drawLow && high == drawHigh; }
    Draws operator&(Draws o) const { return {std::max(low, o.low), std::min(high, o.high)}; }
};

constexpr Draws noDraw{1, 0};

// Units of the pressure display's last decimal in one millibar.
constexpr long double pressureUnits = unitsOf(pressureDecimals);

// Whether the multimeter shows v (V) as at least, or at most, mv
// millivolts: decided by the value away from a rounding boundary, by the
// display's own formatting near one.
constexpr long double voltageUnits = unitsOf(voltageDecimals);
constexpr long double nearBoundary = 1e-12L;

bool shownAtLeast(long double v, long long mv)
{
    const long double boundary = (mv - 0.5L) / voltageUnits;
    if (std::fabs(v - boundary) > nearBoundary)
        return v > boundary;
    return shownVoltage(v) >= mv;
}

bool shownAtMost(long double v, long long mv)
{
    const long double boundary = (mv + 0.5L) / voltageUnits;
    if (std::fabs(v - boundary) > nearBoundary)
        return v < boundary;
    return shownVoltage(v) <= mv;
}

// The tester's display at each atmosphere the model draws, worked out once.
long long shownAtmosphere(int draw)
{
    static const auto shown = [] {
        std::array<long long, population::drawCount> table{};
        for (int a = drawLow; a <= drawHigh; ++a)
            table[a - drawLow] = shownPressure(population::atmosphere(a));
        return table;
    }();
    return shown[draw - drawLow];
}

// One reading made ready: its displayed values in the displays' units.
struct Prepared {
    std::optional<long long> hundredths; // pressure, in units of its display's last decimal
    std::optional<long long> millivolts;
    bool atmosphereRow = false;
    bool dependsOnAtmosphere = true;
};

class SensorFitter {
public:
    SensorFitter(int sensor, const std::vector<Reading>& readings) : sensor_(sensor), readings_(readings)
    {
        const long double lowestAtmosphere = population::atmosphere(drawLow);
        const long double band = sensorError(sensor).band;
        for (const Reading& r : readings) {
            Prepared p;
            p.hundredths = inUnits(r.pressure, pressureDecimals);
            p.millivolts = inUnits(r.voltage, voltageDecimals);
            p.atmosphereRow = r.atmosphereRow;
            // Below every atmosphere's fade band the reading does not depend
            // on the atmosphere.
            if (p.hundredths && !p.atmosphereRow)
                p.dependsOnAtmosphere = (*p.hundredths + 1) / pressureUnits > lowestAtmosphere - band;
            prepared_.push_back(p);
        }
        cache_.resize(readings.size());
    }

    // The true pressures the tester could have held while showing the
    // reading's pressure; empty when none.
    std::vector<long double> pressures(std::size_t i, int atmosphereDraw) const
    {
        const Prepared& p = prepared_[i];
        const long double atmosphere = population::atmosphere(atmosphereDraw);
        if (p.atmosphereRow) {
            // At the atmosphere the display shows the atmosphere itself.
            if (shownAtmosphere(atmosphereDraw) != *p.hundredths)
                return {};
            return {atmosphere};
        }
        const long double centre = *p.hundredths / pressureUnits;
        // Everything in [centre − half a unit, centre + half a unit) rounds
        // to the centre.
        const long double half = 0.5L / pressureUnits;
        const long double lo = std::max(centre - half, population::floorPressure);
        const long double hi = std::min(centre + half - 1e-9L, atmosphere);
        if (lo > hi)
            return {};
        // The voltage is monotonic in P except at a law's joints, which lie
        // on whole millibars: the ends, the centre and points between cover
        // the window.
        std::vector<long double> ps;
        for (int k = 0; k <= 4; ++k)
            ps.push_back(lo + (hi - lo) * k / 4);
        if (centre > lo && centre < hi)
            ps.push_back(centre);
        return ps;
    }

    // Lowest and highest voltages over the pressures, with gain error draw a.
    std::pair<long double, long double> voltageRange(const std::vector<long double>& ps, long double atmosphere,
                                                     int a) const
    {
        long double lo = 0, hi = 0;
        bool first = true;
        for (const long double p : ps) {
            const long double v = readSensor(sensor_, p, atmosphere, population::gainError(a)).voltage;
            lo = first ? v : std::min(lo, v);
            hi = first ? v : std::max(hi, v);
            first = false;
        }
        return {lo, hi};
    }

    // The same as the multimeter shows them (mV).
    std::pair<long long, long long> shownRange(const std::vector<long double>& ps, long double atmosphere, int a) const
    {
        const auto [lo, hi] = voltageRange(ps, atmosphere, a);
        return {shownVoltage(lo), shownVoltage(hi)};
    }

    // The gain draws with which the bench shows the reading's voltage. The
    // reading grows with the gain error, so they form one interval.
    Draws gains(std::size_t i, const std::vector<long double>& ps, long double atmosphere) const
    {
        const long long mv = *prepared_[i].millivolts;
        int lo = drawLow, hi = drawHigh + 1; // first a whose highest reading reaches mv
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (shownAtLeast(voltageRange(ps, atmosphere, mid).second, mv))
                hi = mid;
            else
                lo = mid + 1;
        }
        const int low = lo;
        lo = drawLow - 1, hi = drawHigh; // last a whose lowest reading stays at or below mv
        while (lo < hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (shownAtMost(voltageRange(ps, atmosphere, mid).first, mv))
                lo = mid;
            else
                hi = mid - 1;
        }
        return {low, lo};
    }

    // The reading's gain draws at this atmosphere, or why it has none.
    struct Verdict {
        Draws draws = noDraw;
        std::optional<Flaw> flaw;
        long long lowest = 1, highest = 0; // what any gain shows there (mV)
    };

    Verdict verdict(std::size_t i, int atmosphereDraw)
    {
        const long double atmosphere = population::atmosphere(atmosphereDraw);
        const Prepared& p = prepared_[i];
        if (!p.dependsOnAtmosphere && cache_[i])
            return *cache_[i];
        Verdict v;
        if (!p.hundredths) {
            v.flaw = Flaw::PressureDecimals;
        } else if (const auto ps = pressures(i, atmosphereDraw); ps.empty()) {
            v.flaw = Flaw::PressureOutOfRange;
        } else {
            v.lowest = shownRange(ps, atmosphere, drawLow).first;
            v.highest = shownRange(ps, atmosphere, drawHigh).second;
            if (!p.millivolts) {
                v.flaw = Flaw::VoltageDecimals;
            } else {
                v.draws = gains(i, ps, atmosphere);
                if (v.draws.empty())
                    v.flaw = Flaw::VoltageImpossible;
            }
        }
        if (!p.dependsOnAtmosphere)
            cache_[i] = v;
        return v;
    }

    struct Attempt {
        std::vector<FlaggedReading> flagged;
        std::vector<SeriesFit> series;
        int changes = 0;
    };

    Attempt attempt(int atmosphereDraw)
    {
        Attempt out;
        std::vector<Draws> draws(readings_.size(), noDraw);
        std::vector<bool> usable(readings_.size(), false);
        for (std::size_t i = 0; i < readings_.size(); ++i) {
            const Verdict v = verdict(i, atmosphereDraw);
            if (v.flaw) {
                out.flagged.push_back({i, *v.flaw, v.lowest, v.highest});
            } else {
                draws[i] = v.draws;
                usable[i] = true;
            }
        }
        for (std::size_t start = 0; start < readings_.size();) {
            std::size_t end = start;
            while (end < readings_.size() && readings_[end].series == readings_[start].series)
                ++end;
            out.series.push_back(fitSeries(start, end, draws, usable, atmosphereDraw, out.flagged));
            out.changes += static_cast<int>(out.series.back().runs.size()) - 1;
            start = end;
        }
        std::sort(out.flagged.begin(), out.flagged.end(),
                  [](const FlaggedReading& x, const FlaggedReading& y) { return x.index < y.index; });
        return out;
    }

private:
    // Cuts readings start…end − 1 into the fewest runs of one gain. A
    // return to the atmosphere draws a new gain for all the readings after
    // it, so a change is believed only when at least two readings on each
    // side contradict the other side's gain; otherwise the few readings that
    // do are flagged and the series cut again.
    SeriesFit fitSeries(std::size_t start, std::size_t end, const std::vector<Draws>& draws, std::vector<bool>& usable,
                        int atmosphereDraw, std::vector<FlaggedReading>& flagged)
    {
        SeriesFit fit;
        fit.series = readings_[start].series;
        for (;;) {
            std::vector<GainRun> runs;
            Draws current;
            for (std::size_t i = start; i < end; ++i) {
                if (!usable[i])
                    continue;
                const Draws joint = current & draws[i];
                if (runs.empty() || joint.empty()) {
                    runs.push_back({i, i, 0, 0, false});
                    current = draws[i];
                } else {
                    current = joint;
                }
                runs.back().last = i;
                runs.back().lowDraw = current.low;
                runs.back().highDraw = current.high;
                runs.back().fixed = runs.back().fixed || !draws[i].all();
            }
            const auto contradicting = [&](const GainRun& run, const GainRun& other) {
                std::vector<std::size_t> found;
                for (std::size_t i = run.first; i <= run.last; ++i)
                    if (usable[i] && (draws[i] & Draws{other.lowDraw, other.highDraw}).empty())
                        found.push_back(i);
                return found;
            };
            std::vector<std::size_t> suspects;
            const GainRun* other = nullptr;
            for (std::size_t r = 0; r + 1 < runs.size() && suspects.empty(); ++r) {
                const auto before = contradicting(runs[r], runs[r + 1]);
                const auto after = contradicting(runs[r + 1], runs[r]);
                if (before.size() >= 2 && after.size() >= 2)
                    continue;
                const bool earlier = before.size() < after.size();
                suspects = earlier ? before : after;
                other = &runs[earlier ? r + 1 : r];
            }
            if (suspects.empty()) {
                fit.runs = std::move(runs);
                return fit;
            }
            // What the bench shows there with the gain of the rest.
            for (const std::size_t i : suspects) {
                usable[i] = false;
                const auto ps = pressures(i, atmosphereDraw);
                const long double atmosphere = population::atmosphere(atmosphereDraw);
                flagged.push_back({i, Flaw::VoltageOffSeries, shownRange(ps, atmosphere, other->lowDraw).first,
                                   shownRange(ps, atmosphere, other->highDraw).second});
            }
        }
    }

    int sensor_;
    const std::vector<Reading>& readings_;
    std::vector<Prepared> prepared_;
    std::vector<std::optional<Verdict>> cache_;
};

} // namespace

long long shownPressure(long double mbar) { return shown(mbar, pressurePrecision, pressureDecimals); }
long long shownVoltage(long double volts) { return shown(volts, voltagePrecision, voltageDecimals); }

BenchFit fitBench(int sensor, const std::vector<Reading>& readings)
{
    BenchFit fit;
    if (readings.empty())
        return fit;
    SensorFitter fitter(sensor, readings);
    std::size_t bestFlagged = readings.size() + 1;
    int bestChanges = 0;
    for (int a = drawLow; a <= drawHigh; ++a) {
        auto attempt = fitter.attempt(a);
        const bool better = attempt.flagged.size() < bestFlagged
            || (attempt.flagged.size() == bestFlagged && attempt.changes < bestChanges);
        const bool equal = attempt.flagged.size() == bestFlagged && attempt.changes == bestChanges;
        if (better) {
            bestFlagged = attempt.flagged.size();
            bestChanges = attempt.changes;
            fit.atmosphereDraws.clear();
            fit.seriesAt.clear();
            fit.flagged = std::move(attempt.flagged);
        }
        if (better || equal) {
            fit.atmosphereDraws.push_back(a);
            fit.seriesAt.push_back(std::move(attempt.series));
        }
    }
    return fit;
}

} // namespace barosim::verifier
