// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadingCandidates.h"

#include "SensorLaw.h"
#include "ShownReadouts.h"

#include <cmath>
#include <tuple>

namespace barosim::verifier::fitting {

using population::drawCount;
using population::drawHigh;
using population::drawLow;

SensorDisplays::SensorDisplays(int sensor) : sensor_(sensor)
{
    const SensorError error = sensorError(sensor);
    hasGain_ = error.factor != 0;
    band_ = error.band;
}

Prepared SensorDisplays::prepare(const Reading& r) const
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
    const auto add = [&](long long hundredths, long long mv, bool asWritten, Flaw slip, long double half, int cost) {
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

std::array<Draws, maxCandidates> SensorDisplays::gainsOf(const std::vector<Candidate>& candidates,
                                                         int atmosphereDraw) const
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
std::vector<long double> SensorDisplays::pressures(const Candidate& c, int atmosphereDraw) const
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
std::pair<long double, long double> SensorDisplays::voltageRange(const std::vector<long double>& ps,
                                                                 long double atmosphere, int a) const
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
std::pair<long long, long long> SensorDisplays::shownRange(const std::vector<long double>& ps, int atmosphereDraw,
                                                           int a) const
{
    const auto [lo, hi] = voltageRange(ps, population::atmosphere(atmosphereDraw), a);
    return {shownVoltage(lo), shownVoltage(hi)};
}

// The gain draws with which the bench shows the candidate. The reading
// grows with the gain error, so they form one interval.
Draws SensorDisplays::gains(const Candidate& c, int atmosphereDraw) const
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

int SensorDisplays::cheapest(const Prepared& p, int atmosphereDraw, int gain) const
{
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

} // namespace barosim::verifier::fitting
