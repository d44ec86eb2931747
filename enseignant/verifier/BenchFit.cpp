// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchFit.h"

#include "FloatFormat.h"
#include "Population.h"
#include "SensorLaw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <tuple>

namespace barosim::verifier {
namespace {

using population::drawCount;
using population::drawHigh;
using population::drawLow;

long long shown(long double value, int precision, int decimals)
{
    std::string text = formatFixed(value, precision, decimals, '.');
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    return std::stoll(text);
}

// Units of a display's last decimal in one unit: 100 for two decimals.
constexpr long double unitsOf(int decimals) { return decimals > 0 ? 10 * unitsOf(decimals - 1) : 1; }
constexpr long double pressureUnits = unitsOf(pressureFormat.digits);
constexpr long double voltageUnits = unitsOf(voltageFormat.digits);

struct Draws {
    int low = drawLow;
    int high = drawHigh;
    bool empty() const { return low > high; }
    bool all() const { return low == drawLow && high == drawHigh; }
    Draws operator&(Draws o) const { return {std::max(low, o.low), std::min(high, o.high)}; }
};
constexpr Draws noDraw{1, 0};

// Whether the multimeter may show v (V) as at least, or at most, mv
// millivolts. A value on a rounding boundary (4.7005 V at 1020.10 mbar
// with sensor 2) shows one way or the other as the last bits of its
// arithmetic fall: both are taken.
constexpr long double nearBoundary = 1e-12L;

bool shownAtLeast(long double v, long long mv)
{
    const long double boundary = (mv - 0.5L) / voltageUnits;
    return v > boundary - nearBoundary;
}

bool shownAtMost(long double v, long long mv)
{
    const long double boundary = (mv + 0.5L) / voltageUnits;
    return v < boundary + nearBoundary;
}

// The tester's display at each atmosphere the model draws, worked out once.
long long shownAtmosphere(int draw)
{
    static const auto table = [] {
        std::array<long long, drawCount> shownAt{};
        for (int a = drawLow; a <= drawHigh; ++a)
            shownAt[a - drawLow] = shownPressure(population::atmosphere(a));
        return shownAt;
    }();
    return table[draw - drawLow];
}

// Costs of the explanations, in tenths of a return to the atmosphere. A
// launch costs more than a return (it changes the atmosphere too) and less
// than a reading no bench shows; two returns cost more than such a reading.
// A launch is a little cheaper at a series' start row, where a pair starting
// the program again writes the atmosphere it shows.
constexpr int returnCost = 10;
constexpr int launchCost = 15;
constexpr int launchInSeriesCost = 16;
constexpr int anomalyCost = 18;
constexpr int slipCost = 2;

// One way to read a reading: the pressure the tester showed lay in
// lowest…highest (mbar) or, on a "P.at" row, was the atmosphere; the
// multimeter showed `millivolts`.
struct Candidate {
    Flaw slip = Flaw::TargetNoted; // meaningless for the reading as written
    bool asWritten = true;
    bool atmosphereRow = false;
    long long hundredths = 0; // the pressure on a "P.at" row
    long double lowest = 0;
    long double highest = 0;
    long long millivolts = 0;
    int cost = 0;
};

constexpr std::size_t maxCandidates = 4;

// A reading made ready: its ways to be read, and for each the gain draws
// with which the bench shows it, once for every atmosphere when they
// depend on it, once for all otherwise.
struct Prepared {
    std::optional<long long> hundredths; // pressure as written, in the display's units
    std::optional<long long> millivolts;
    std::vector<Candidate> candidates;
    std::vector<std::array<Draws, maxCandidates>> gains; // 1 or drawCount entries

    const std::array<Draws, maxCandidates>& at(int atmosphereDraw) const
    {
        return gains.size() == 1 ? gains.front() : gains[atmosphereDraw - drawLow];
    }
};

// What each reading of a state came from.
enum class Step : std::uint8_t { Stay, Return, Launch };

struct Path {
    std::vector<int> atmosphere; // per reading, the draw
    std::vector<int> gain;
    std::vector<Step> step;
    std::vector<int> candidate; // -1: no way to read it
};

class SensorFitter {
public:
    SensorFitter(int sensor, const std::vector<Reading>& readings, std::size_t begin, std::size_t end)
        : sensor_(sensor), readings_(readings), begin_(begin)
    {
        const SensorError error = sensorError(sensor);
        hasGain_ = error.factor != 0;
        band_ = error.band;
        for (std::size_t i = begin; i < end; ++i)
            prepared_.push_back(prepare(readings[i]));
    }

    BenchFit fit()
    {
        Path path = bestPath();
        launchAtStartRows(path);
        flagExcursions(path);
        return describe(path);
    }

private:
    Prepared prepare(const Reading& r) const
    {
        Prepared p;
        p.hundredths = inUnits(r.pressure, pressureFormat.digits);
        p.millivolts = inUnits(r.voltage, voltageFormat.digits);
        const auto window = [&](long long hundredths, long double half) {
            const long double centre = hundredths / pressureUnits;
            // Everything in [centre − half a unit, centre + half a unit]
            // may show as the centre, the ends as the last bits fall.
            return std::pair{centre - half - 1e-9L, centre + half + 1e-9L};
        };
        const auto add
            = [&](long long hundredths, long long mv, bool asWritten, Flaw slip, long double half, int cost) {
                  Candidate c;
                  c.asWritten = asWritten;
                  c.slip = slip;
                  c.atmosphereRow = r.atmosphereRow;
                  c.hundredths = hundredths;
                  std::tie(c.lowest, c.highest) = window(hundredths, half);
                  c.millivolts = mv;
                  c.cost = cost;
                  p.candidates.push_back(c);
              };
        const long double half = 0.5L / pressureUnits;
        if (p.hundredths && p.millivolts) {
            add(*p.hundredths, *p.millivolts, true, Flaw::TargetNoted, half, 0);
            // A whole number of millibars is most often the target noted:
            // the tester shows one only once in a hundred readings.
            if (!r.atmosphereRow && *p.hundredths % 100 == 0)
                add(*p.hundredths, *p.millivolts, false, Flaw::TargetNoted, targetTolerance, 0);
        }
        const long double pressure = valueOf(r.pressure);
        const long double voltage = valueOf(r.voltage);
        // No bench shows 10 V: such a voltage was written in millivolts.
        if (p.hundredths && voltage >= 10)
            if (const auto mv = inUnits(r.voltage, 0))
                add(*p.hundredths, *mv, false, Flaw::Millivolts, half, slipCost);
        if (pressure < 10 && voltage >= 100) {
            const auto hundredths = inUnits(r.voltage, pressureFormat.digits);
            const auto mv = inUnits(r.pressure, voltageFormat.digits);
            if (hundredths && mv)
                add(*hundredths, *mv, false, Flaw::ColumnsSwapped, half, slipCost);
        }

        // Below every atmosphere's fade band, and on no "P.at" row, the
        // reading does not depend on the atmosphere.
        const long double lowestAtmosphere = population::atmosphere(drawLow);
        bool depends = false;
        for (const Candidate& c : p.candidates)
            depends = depends || c.atmosphereRow || c.highest > lowestAtmosphere - band_;
        if (!depends) {
            p.gains.push_back(gainsOf(p.candidates, drawLow));
        } else {
            p.gains.reserve(drawCount);
            for (int a = drawLow; a <= drawHigh; ++a)
                p.gains.push_back(gainsOf(p.candidates, a));
        }
        return p;
    }

    std::array<Draws, maxCandidates> gainsOf(const std::vector<Candidate>& candidates, int atmosphereDraw) const
    {
        std::array<Draws, maxCandidates> out;
        out.fill(noDraw);
        for (std::size_t k = 0; k < candidates.size(); ++k)
            out[k] = gains(candidates[k], atmosphereDraw);
        return out;
    }

    // The true pressures worth trying for a candidate at an atmosphere: the
    // ends of the window and the laws' joints inside it, which lie on whole
    // millibars (the voltage grows with the pressure between them); empty
    // when the tester cannot show it.
    std::vector<long double> pressures(const Candidate& c, int atmosphereDraw) const
    {
        const long double atmosphere = population::atmosphere(atmosphereDraw);
        if (c.atmosphereRow) {
            // At the atmosphere the display shows the atmosphere itself.
            if (shownAtmosphere(atmosphereDraw) != c.hundredths)
                return {};
            return {atmosphere};
        }
        const long double lo = std::max(c.lowest, static_cast<long double>(population::floorPressure));
        const long double hi = std::min(c.highest, atmosphere);
        if (lo > hi)
            return {};
        std::vector<long double> ps{lo, hi};
        for (long double joint = std::ceil(lo); joint <= hi; joint += 1) {
            ps.push_back(joint);
            if (joint - 1e-9L >= lo)
                ps.push_back(joint - 1e-9L);
        }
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
    std::pair<long long, long long> shownRange(const std::vector<long double>& ps, int atmosphereDraw, int a) const
    {
        const auto [lo, hi] = voltageRange(ps, population::atmosphere(atmosphereDraw), a);
        return {shownVoltage(lo), shownVoltage(hi)};
    }

    // The gain draws with which the bench shows the candidate. The reading
    // grows with the gain error, so they form one interval.
    Draws gains(const Candidate& c, int atmosphereDraw) const
    {
        const std::vector<long double> ps = pressures(c, atmosphereDraw);
        if (ps.empty())
            return noDraw;
        const long double atmosphere = population::atmosphere(atmosphereDraw);
        const long long mv = c.millivolts;
        if (!hasGain_) {
            const auto [lo, hi] = voltageRange(ps, atmosphere, 0);
            return shownAtLeast(hi, mv) && shownAtMost(lo, mv) ? Draws{} : noDraw;
        }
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

    std::size_t size() const { return prepared_.size(); }
    const Reading& reading(std::size_t i) const { return readings_[begin_ + i]; }
    bool seriesStarts(std::size_t i) const { return i > 0 && reading(i).series != reading(i - 1).series; }

    // The cheapest way to read reading i at (atmosphere, gain), as the
    // index of its candidate, or −1.
    int cheapest(std::size_t i, int atmosphereDraw, int gain) const
    {
        const Prepared& p = prepared_[i];
        const auto& draws = p.at(atmosphereDraw);
        int best = -1;
        for (std::size_t k = 0; k < p.candidates.size(); ++k) {
            const Draws d = draws[k];
            const bool holds = hasGain_ ? d.low <= gain && gain <= d.high : !d.empty();
            if (holds && (best < 0 || p.candidates[k].cost < p.candidates[best].cost))
                best = static_cast<int>(k);
        }
        return best;
    }

    using Cost = std::int16_t;

    // One atmosphere's states after a reading: each stays or changes to
    // the cheapest change, then pays the reading's cost at its gain. Returns
    // the cheapest. Count is known when compiling, so that the loops
    // vectorise.
    template <int Count>
    static Cost advance(const Cost* before, Cost* after, Step* from, const Cost* row, Cost changed, Step how)
    {
        for (int g = 0; g < Count; ++g) {
            const bool stay = before[g] <= changed;
            after[g] = static_cast<Cost>((stay ? before[g] : changed) + row[g]);
            from[g] = stay ? Step::Stay : how;
        }
        Cost lowest = after[0];
        for (int g = 0; g < Count; ++g)
            lowest = std::min(lowest, after[g]);
        return lowest;
    }

    // The least-cost explanation of all the readings, over the states
    // (atmosphere, gain): one pass forward keeping what each state came
    // from, one pass back.
    Path bestPath() const
    {
        const int gainCount = hasGain_ ? drawCount : 1;
        const std::size_t states = static_cast<std::size_t>(drawCount) * gainCount;
        const std::size_t n = size();
        // 16-bit costs, which the compiler's vector instructions handle on
        // any x86-64: a piece of `pieceSize` readings costs at most
        // pieceSize × (launch + anomaly), well below their limit.
        constexpr int unreached = 30000;
        std::vector<Cost> cost(states, unreached), next(states);
        std::vector<std::vector<Step>> came(n, std::vector<Step>(states, Step::Launch));
        std::vector<std::vector<std::uint8_t>> bestGainBefore(n, std::vector<std::uint8_t>(drawCount, 0));
        std::vector<std::pair<int, int>> bestBefore(n, {0, 0});
        std::vector<Cost> row(gainCount);

        // The cheapest state of each atmosphere, and of all, before reading i.
        std::vector<int> perAtmosphere(drawCount, unreached), nextPerAtmosphere(drawCount);
        std::vector<std::uint8_t> bestGain(drawCount, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const Prepared& p = prepared_[i];
            int overall = i > 0 ? unreached : 0;
            if (i > 0)
                for (int a = 0; a < drawCount; ++a) {
                    bestGainBefore[i][a] = bestGain[a];
                    if (perAtmosphere[a] < overall) {
                        overall = perAtmosphere[a];
                        bestBefore[i] = {a, bestGain[a]};
                    }
                }
            const int change = seriesStarts(i) ? 0 : returnCost;
            const int relaunch = seriesStarts(i) ? launchCost : launchInSeriesCost;
            // What reading i costs at each gain, for one atmosphere.
            const auto fillRow = [&](int a) {
                const auto& draws = p.at(a + drawLow);
                std::fill(row.begin(), row.end(), anomalyCost);
                for (std::size_t k = 0; k < p.candidates.size(); ++k) {
                    const Draws d = draws[k];
                    if (d.empty())
                        continue;
                    const int from = hasGain_ ? d.low - drawLow : 0, to = hasGain_ ? d.high - drawLow : 0;
                    for (int g = from; g <= to; ++g)
                        row[g] = std::min<Cost>(row[g], static_cast<Cost>(p.candidates[k].cost));
                }
            };
            const bool sameRow = p.gains.size() == 1;
            if (sameRow)
                fillRow(0);
            for (int a = 0; a < drawCount; ++a) {
                if (!sameRow)
                    fillRow(a);
                const std::size_t base = static_cast<std::size_t>(a) * gainCount;
                const int returned = i > 0 ? perAtmosphere[a] + change : unreached;
                const int launched = overall + (i > 0 ? relaunch : 0);
                // Staying wins ties, then a return.
                const Cost changed = static_cast<Cost>(std::min({returned, launched, unreached}));
                const Step how = returned <= launched ? Step::Return : Step::Launch;
                Cost* after = &next[base];
                const Cost lowest = hasGain_
                    ? advance<drawCount>(&cost[base], after, &came[i][base], row.data(), changed, how)
                    : advance<1>(&cost[base], after, &came[i][base], row.data(), changed, how);
                nextPerAtmosphere[a] = lowest;
                bestGain[a] = static_cast<std::uint8_t>(std::find(after, after + gainCount, lowest) - after);
            }
            std::swap(perAtmosphere, nextPerAtmosphere);
            std::swap(cost, next);
        }

        Path path;
        path.atmosphere.resize(n);
        path.gain.resize(n);
        path.step.resize(n);
        path.candidate.resize(n);
        std::size_t state = static_cast<std::size_t>(std::min_element(cost.begin(), cost.end()) - cost.begin());
        for (std::size_t i = n; i-- > 0;) {
            int a = static_cast<int>(state / gainCount), g = static_cast<int>(state % gainCount);
            path.atmosphere[i] = a + drawLow;
            path.gain[i] = g + drawLow;
            path.step[i] = i == 0 ? Step::Launch : came[i][state];
            path.candidate[i] = cheapest(i, a + drawLow, g + drawLow);
            if (i == 0)
                break;
            if (path.step[i] == Step::Return)
                g = bestGainBefore[i][a];
            else if (path.step[i] == Step::Launch)
                std::tie(a, g) = bestBefore[i];
            state = static_cast<std::size_t>(a) * gainCount + g;
        }
        return path;
    }

    // A launch inside a series moves to the next series' start row when
    // the readings in between read as well at the atmosphere before it,
    // after a return: a pair starting the program again begins there, and a
    // return explains a gain change as well as a launch does.
    void launchAtStartRows(Path& path) const
    {
        const std::size_t n = size();
        for (std::size_t i = 1; i < n; ++i) {
            if (path.step[i] != Step::Launch || seriesStarts(i))
                continue;
            std::size_t j = i + 1;
            while (j < n && !seriesStarts(j) && path.step[j] != Step::Launch)
                ++j;
            if (j == n || path.step[j] == Step::Launch)
                continue;
            const int before = path.atmosphere[i - 1];
            const Draws gains = runGains(path, i, j - 1, before);
            if (gains.empty())
                continue;
            for (std::size_t k = i; k < j; ++k) {
                path.atmosphere[k] = before;
                path.gain[k] = gains.low;
            }
            path.step[i] = Step::Return;
            path.step[j] = Step::Launch;
        }
    }

    // One or two readings between two returns, when the gain after them is
    // the one before: a return draws a new gain, and drawing the old one
    // back is too rare to believe. Those readings are flagged and the
    // returns dropped.
    void flagExcursions(Path& path) const
    {
        if (!hasGain_)
            return;
        const std::size_t n = size();
        const auto startsRun = [&](std::size_t i) { return i == 0 || path.step[i] != Step::Stay || seriesStarts(i); };
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < n; ++i)
            if (startsRun(i))
                starts.push_back(i);
        starts.push_back(n);
        for (std::size_t r = 1; r + 2 < starts.size(); ++r) {
            const std::size_t first = starts[r], next = starts[r + 1];
            const bool inside = path.step[first] == Step::Return && path.step[next] == Step::Return
                && !seriesStarts(first) && !seriesStarts(next);
            if (!inside || next - first > 2)
                continue;
            const std::size_t previous = starts[r - 1], after = starts[r + 2];
            const int a = path.atmosphere[first];
            const Draws before = runGains(path, previous, first - 1, a);
            const Draws later = runGains(path, next, after - 1, a);
            if (before.all() || later.all() || (before & later).empty())
                continue;
            for (std::size_t k = first; k < next; ++k)
                path.candidate[k] = -1;
            path.step[first] = path.step[next] = Step::Stay;
        }
    }

    // The draws of run first…last at an atmosphere: the gains that read
    // every reading of it the way the path reads it.
    Draws runGains(const Path& path, std::size_t first, std::size_t last, int atmosphereDraw) const
    {
        Draws d;
        for (std::size_t i = first; i <= last; ++i)
            if (path.candidate[i] >= 0)
                d = d & prepared_[i].at(atmosphereDraw)[path.candidate[i]];
        return d;
    }

    BenchFit describe(const Path& path) const
    {
        BenchFit fit;
        const std::size_t n = size();
        // Launches and runs, as the path cuts the readings.
        std::vector<GainRun> runs;
        for (std::size_t i = 0; i < n; ++i) {
            if (path.step[i] == Step::Launch)
                fit.launches.push_back({i, i, {}});
            fit.launches.back().last = i;
            if (path.step[i] != Step::Stay || seriesStarts(i) || i == 0)
                runs.push_back({i, i, fit.launches.size() - 1, {}, 0, 0, false});
            runs.back().last = i;
        }
        // Each launch's atmospheres: those at which every run of it still
        // has a gain.
        for (std::size_t l = 0; l < fit.launches.size(); ++l) {
            Launch& launch = fit.launches[l];
            for (int a = drawLow; a <= drawHigh; ++a) {
                bool holds = true;
                for (const GainRun& run : runs)
                    if (run.launch == l && runGains(path, run.first, run.last, a).empty())
                        holds = false;
                if (holds)
                    launch.atmosphereDraws.push_back(a);
            }
        }
        for (GainRun& run : runs) {
            const Launch& launch = fit.launches[run.launch];
            bool first = true;
            for (const int a : launch.atmosphereDraws) {
                const Draws d = runGains(path, run.first, run.last, a);
                run.gainsAt.push_back({d.low, d.high});
                run.lowDraw = first ? d.low : std::min(run.lowDraw, d.low);
                run.highDraw = first ? d.high : std::max(run.highDraw, d.high);
                first = false;
                run.fixed = run.fixed || (hasGain_ && !d.all());
            }
            if (!fit.series.empty() && fit.series.back().series == reading(run.first).series)
                fit.series.back().runs.push_back(run);
            else
                fit.series.push_back({reading(run.first).series, {run}});
        }
        for (std::size_t i = 0; i < n; ++i) {
            const int k = path.candidate[i];
            if (k >= 0 && prepared_[i].candidates[k].asWritten)
                continue;
            if (k >= 0) {
                fit.flagged.push_back({i, prepared_[i].candidates[k].slip, 1, 0});
                continue;
            }
            fit.flagged.push_back(anomaly(path, fit, runs, i));
        }
        return fit;
    }

    // Why no way of reading reading i fits, and what the bench shows there.
    FlaggedReading anomaly(const Path& path, const BenchFit& fit, const std::vector<GainRun>& runs, std::size_t i) const
    {
        const Prepared& p = prepared_[i];
        const Reading& r = reading(i);
        FlaggedReading f{i, Flaw::VoltageImpossible, 1, 0};
        const auto run
            = std::find_if(runs.begin(), runs.end(), [&](const GainRun& g) { return g.first <= i && i <= g.last; });
        const Launch& launch = fit.launches[run->launch];
        if (!p.hundredths) {
            f.flaw = Flaw::PressureDecimals;
            return f;
        }
        Candidate asWritten;
        asWritten.atmosphereRow = r.atmosphereRow;
        asWritten.hundredths = *p.hundredths;
        asWritten.lowest = p.candidates.empty() ? *p.hundredths / pressureUnits : p.candidates.front().lowest;
        asWritten.highest = p.candidates.empty() ? *p.hundredths / pressureUnits : p.candidates.front().highest;
        bool anyAtmosphere = false;
        for (int a = drawLow; a <= drawHigh && !anyAtmosphere; ++a)
            anyAtmosphere = !pressures(asWritten, a).empty();
        if (!anyAtmosphere) {
            f.flaw = r.atmosphereRow ? Flaw::AtmosphereNotDrawn : Flaw::PressureOutOfRange;
            return f;
        }
        // The first atmosphere of its launch at which the tester shows it.
        int atmosphere = path.atmosphere[i];
        std::vector<long double> ps;
        for (const int a : launch.atmosphereDraws)
            if (ps.empty()) {
                ps = pressures(asWritten, a);
                atmosphere = a;
            }
        if (ps.empty()) {
            f.flaw = r.atmosphereRow ? Flaw::AtmosphereOffLaunch : Flaw::PressureAboveAtmosphere;
            return f;
        }
        f.lowestMillivolts = shownRange(ps, atmosphere, hasGain_ ? drawLow : 0).first;
        f.highestMillivolts = shownRange(ps, atmosphere, hasGain_ ? drawHigh : 0).second;
        if (!p.millivolts) {
            f.flaw = Flaw::VoltageDecimals;
            return f;
        }
        bool shownSomewhere = false;
        for (int a = drawLow; a <= drawHigh && !shownSomewhere; ++a)
            shownSomewhere = !p.at(a)[0].empty();
        if (!shownSomewhere)
            return f;
        f.flaw = Flaw::VoltageOffSeries;
        const std::size_t at = static_cast<std::size_t>(
            std::find(launch.atmosphereDraws.begin(), launch.atmosphereDraws.end(), atmosphere)
            - launch.atmosphereDraws.begin());
        if (hasGain_ && at < run->gainsAt.size() && !run->gainsAt[at].empty()) {
            f.lowestMillivolts = shownRange(ps, atmosphere, run->gainsAt[at].low).first;
            f.highestMillivolts = shownRange(ps, atmosphere, run->gainsAt[at].high).second;
        }
        return f;
    }

    int sensor_;
    const std::vector<Reading>& readings_;
    std::size_t begin_;
    bool hasGain_ = true;
    long double band_ = 0;
    std::vector<Prepared> prepared_;
};

// Readings are fitted in pieces of at most this many, cut at a series
// where one can be, so that the memory of the pass back stays bounded.
constexpr std::size_t pieceSize = 400;
static_assert(pieceSize * (launchInSeriesCost + anomalyCost) < 30000, "a piece's costs fit in 16 bits");

void append(BenchFit& whole, BenchFit&& piece, std::size_t offset)
{
    const std::size_t launchOffset = whole.launches.size();
    for (Launch& l : piece.launches) {
        l.first += offset;
        l.last += offset;
        whole.launches.push_back(std::move(l));
    }
    for (SeriesFit& s : piece.series) {
        for (GainRun& run : s.runs) {
            run.first += offset;
            run.last += offset;
            run.launch += launchOffset;
        }
        if (!whole.series.empty() && whole.series.back().series == s.series)
            whole.series.back().runs.insert(whole.series.back().runs.end(), s.runs.begin(), s.runs.end());
        else
            whole.series.push_back(std::move(s));
    }
    for (FlaggedReading& f : piece.flagged) {
        f.index += offset;
        whole.flagged.push_back(f);
    }
}

} // namespace

FlawKind kindOf(Flaw flaw)
{
    switch (flaw) {
    case Flaw::TargetNoted:
    case Flaw::Millivolts:
    case Flaw::ColumnsSwapped: return FlawKind::Slip;
    default: return FlawKind::Anomaly;
    }
}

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

long long shownPressure(long double mbar) { return shown(mbar, pressureFormat.precision, pressureFormat.digits); }
long long shownVoltage(long double volts) { return shown(volts, voltageFormat.precision, voltageFormat.digits); }

BenchFit fitBench(int sensor, const std::vector<Reading>& readings)
{
    BenchFit fit;
    for (std::size_t begin = 0; begin < readings.size();) {
        std::size_t end = std::min(readings.size(), begin + pieceSize);
        if (end < readings.size()) {
            std::size_t cut = end;
            while (cut > begin + 1 && readings[cut].series == readings[cut - 1].series)
                --cut;
            if (cut > begin + 1)
                end = cut;
        }
        append(fit, SensorFitter(sensor, readings, begin, end).fit(), begin);
        begin = end;
    }
    return fit;
}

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
