// SPDX-License-Identifier: GPL-3.0-or-later
// The fit of one sensor's readings: the least-cost path through them, its
// launches moved to series' start rows and its short excursions flagged,
// then described as launches, runs of one gain, slips and anomalies.
#include "BenchFit.h"

#include "BenchCostSearch.h"
#include "Population.h"
#include "ReadingCandidates.h"
#include "ShownReadouts.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace barosim::verifier {
namespace {

using namespace fitting;
using population::drawHigh;
using population::drawLow;

// Fits readings[begin, end) of one sensor. Indices inside the class are relative to begin. fit
// runs the cost search, then launchAtStartRows before flagExcursions, because the second cuts runs
// by the steps that the first rewrites. describe then turns the path into launches, runs and
// flags.
class SensorFitter {
public:
    SensorFitter(int sensor, const std::vector<Reading>& readings, std::size_t begin, std::size_t end)
        : displays_(sensor), readings_(readings), begin_(begin), hasGain_(displays_.hasGain())
    {
        for (std::size_t i = begin; i < end; ++i) {
            prepared_.push_back(displays_.prepare(readings[i]));
            // The piece's first reading is never marked as a series start, even if it begins a
            // series.
            starts_.push_back(i > begin && readings[i].series != readings[i - 1].series);
        }
    }

    BenchFit fit()
    {
        Path path = bestPath(displays_, prepared_, starts_);
        launchAtStartRows(path);
        flagExcursions(path);
        return describe(path);
    }

private:
    std::size_t size() const { return prepared_.size(); }
    const Reading& reading(std::size_t i) const { return readings_[begin_ + i]; }
    bool seriesStarts(std::size_t i) const { return starts_[i]; }

    // A launch inside a series moves to the next series' start row when
    // the readings in between read as well at the atmosphere before it,
    // after a return: a pair starting the program again begins there, and a
    // return explains a gain change as well as a launch does.
    void launchAtStartRows(Path& path) const
    {
        const std::size_t n = size();
        // Starts at 1 because the atmosphere of reading i - 1 is read. bestPath makes reading 0 a
        // launch, and that launch is left in place.
        for (std::size_t i = 1; i < n; ++i) {
            if (path.step[i] != Step::Launch || seriesStarts(i))
                continue;
            std::size_t j = i + 1;
            while (j < n && !seriesStarts(j) && path.step[j] != Step::Launch)
                ++j;
            // Nothing moves when the piece ends, or another launch comes, before the next series
            // start.
            if (j == n || path.step[j] == Step::Launch)
                continue;
            const int before = path.atmosphere[i - 1];
            // For example, a launch at i = 5 with the next series starting at j = 9: readings 5 to
            // 8 must read at the earlier atmosphere with one shared gain. They take the lowest
            // such gain, reading 5 becomes a return and reading 9 becomes the launch.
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
        // Runs are cut at reading 0, at each return or launch, and at each series start, the same
        // cuts that describe makes.
        const auto startsRun = [&](std::size_t i) { return i == 0 || path.step[i] != Step::Stay || seriesStarts(i); };
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < n; ++i)
            if (startsRun(i))
                starts.push_back(i);
        // n is appended as an end marker, so that starts[r + 1] and starts[r + 2] always exist.
        starts.push_back(n);
        // r starts at 1 and stops before the last run, so each candidate run has a run before it
        // and a run after it to compare.
        for (std::size_t r = 1; r + 2 < starts.size(); ++r) {
            const std::size_t first = starts[r], next = starts[r + 1];
            const bool inside = path.step[first] == Step::Return && path.step[next] == Step::Return
                && !seriesStarts(first) && !seriesStarts(next);
            // An excursion is at most two readings: returns at 10 and 12 qualify, returns at 10
            // and 13 do not.
            if (!inside || next - first > 2)
                continue;
            const std::size_t previous = starts[r - 1], after = starts[r + 2];
            const int a = path.atmosphere[first];
            const Draws before = runGains(path, previous, first - 1, a);
            const Draws later = runGains(path, next, after - 1, a);
            // The excursion is kept when a neighbouring run fits every gain, since it then says
            // nothing about the gain, or when the runs before and after share no gain, since the
            // gain really changed.
            if (before.all() || later.all() || (before & later).empty())
                continue;
            for (std::size_t k = first; k < next; ++k)
                path.candidate[k] = -1;
            // The excursion's readings lose their candidate, and both returns become stays, so
            // describe sees one run across them.
            path.step[first] = path.step[next] = Step::Stay;
        }
    }

    // The draws of run first…last at an atmosphere: the gains that read
    // every reading of it the way the path reads it.
    Draws runGains(const Path& path, std::size_t first, std::size_t last, int atmosphereDraw) const
    {
        // Intersects, over the run's readable readings, the draws of the candidate the path chose.
        // A reading with candidate -1 adds no constraint.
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
        // Reading 0 is always a launch step, so fit.launches.back() exists before it is first
        // used.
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
            // A launch keeps only the atmospheres at which none of its runs is left without a
            // gain.
            for (int a = drawLow; a <= drawHigh; ++a) {
                bool holds = true;
                for (const GainRun& run : runs)
                    if (run.launch == l && runGains(path, run.first, run.last, a).empty())
                        holds = false;
                if (holds)
                    launch.atmosphereDraws.push_back(a);
            }
        }
        // gainsAt follows launch.atmosphereDraws entry by entry. lowDraw and highDraw span the
        // gains over all of them.
        for (GainRun& run : runs) {
            const Launch& launch = fit.launches[run.launch];
            bool first = true;
            for (const int a : launch.atmosphereDraws) {
                const Draws d = runGains(path, run.first, run.last, a);
                run.gainsAt.push_back({d.low, d.high});
                run.lowDraw = first ? d.low : std::min(run.lowDraw, d.low);
                run.highDraw = first ? d.high : std::max(run.highDraw, d.high);
                first = false;
                // A run is fixed when the sensor has a gain and, at some atmosphere, the run rules
                // some gains out.
                run.fixed = run.fixed || (hasGain_ && !d.all());
            }
            // Consecutive runs of the same series are gathered into one SeriesFit.
            if (!fit.series.empty() && fit.series.back().series == reading(run.first).series)
                fit.series.back().runs.push_back(run);
            else
                fit.series.push_back({reading(run.first).series, {run}});
        }
        // A reading read as written is not flagged. One read through another candidate is flagged
        // with that candidate's slip. One with no candidate is diagnosed by anomaly.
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
        // Tries the causes in order and returns at the first that holds: pressure decimals,
        // pressure shown at no atmosphere, pressure not shown at this launch's atmospheres,
        // voltage decimals, voltage shown nowhere, then voltage off the series.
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
        // A candidate for the pressure as written keeps the first candidate's pressure range. With
        // no candidates, both ends are the written pressure divided by pressureUnits.
        asWritten.lowest = p.candidates.empty() ? *p.hundredths / pressureUnits : p.candidates.front().lowest;
        asWritten.highest = p.candidates.empty() ? *p.hundredths / pressureUnits : p.candidates.front().highest;
        bool anyAtmosphere = false;
        for (int a = drawLow; a <= drawHigh && !anyAtmosphere; ++a)
            anyAtmosphere = !displays_.pressures(asWritten, a).empty();
        if (!anyAtmosphere) {
            f.flaw = r.atmosphereRow ? Flaw::AtmosphereNotDrawn : Flaw::PressureOutOfRange;
            return f;
        }
        // The first atmosphere of its launch at which the tester shows it.
        int atmosphere = path.atmosphere[i];
        std::vector<long double> ps;
        for (const int a : launch.atmosphereDraws)
            if (ps.empty()) {
                ps = displays_.pressures(asWritten, a);
                atmosphere = a;
            }
        if (ps.empty()) {
            f.flaw = r.atmosphereRow ? Flaw::AtmosphereOffLaunch : Flaw::PressureAboveAtmosphere;
            return f;
        }
        // The range shown spans the lowest gain's low end to the highest gain's high end; gain 0
        // is used when the sensor has no gain.
        f.lowestMillivolts = displays_.shownRange(ps, atmosphere, hasGain_ ? drawLow : 0).first;
        f.highestMillivolts = displays_.shownRange(ps, atmosphere, hasGain_ ? drawHigh : 0).second;
        if (!p.millivolts) {
            f.flaw = Flaw::VoltageDecimals;
            return f;
        }
        bool shownSomewhere = false;
        for (int a = drawLow; a <= drawHigh && !shownSomewhere; ++a)
            shownSomewhere = !p.at(a)[0].empty();
        // The flaw stays VoltageImpossible when the first candidate has draws at no atmosphere,
        // but the range computed above is kept.
        if (!shownSomewhere)
            return f;
        f.flaw = Flaw::VoltageOffSeries;
        const std::size_t at = static_cast<std::size_t>(
            std::find(launch.atmosphereDraws.begin(), launch.atmosphereDraws.end(), atmosphere)
            - launch.atmosphereDraws.begin());
        // When the reading's run pins its gains at that atmosphere, the range narrows to those
        // gains.
        if (hasGain_ && at < run->gainsAt.size() && !run->gainsAt[at].empty()) {
            f.lowestMillivolts = displays_.shownRange(ps, atmosphere, run->gainsAt[at].low).first;
            f.highestMillivolts = displays_.shownRange(ps, atmosphere, run->gainsAt[at].high).second;
        }
        return f;
    }

    SensorDisplays displays_;
    const std::vector<Reading>& readings_;
    std::size_t begin_;
    bool hasGain_;
    std::vector<Prepared> prepared_;
    std::vector<bool> starts_; // whether each reading starts a series
};

// Shifts a piece's reading indices by offset and its launch numbers by the launches already held,
// so each run still points to its own launch. A series split across two pieces is rejoined into
// one SeriesFit.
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

// Only noting the target, a value in millivolts, and swapped columns count as slips; every other
// flaw is an anomaly.
FlawKind kindOf(Flaw flaw)
{
    switch (flaw) {
    case Flaw::TargetNoted:
    case Flaw::Millivolts:
    case Flaw::ColumnsSwapped: return FlawKind::Slip;
    default: return FlawKind::Anomaly;
    }
}

// Fits in pieces of at most pieceSize readings, pulled back to the last series change inside the
// piece. For example, from begin 0, a change at 350 ends the piece at 350. If no change lies above
// begin + 1, the piece keeps all 400 readings.
BenchFit fitBench(int sensor, const std::vector<Reading>& readings)
{
    BenchFit fit;
    for (std::size_t begin = 0; begin < readings.size();) {
        std::size_t end = std::min(readings.size(), begin + pieceSize);
        if (end < readings.size()) {
            std::size_t cut = end;
            // readings[cut] is valid here because cut starts at end, which is below
            // readings.size().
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

} // namespace barosim::verifier
