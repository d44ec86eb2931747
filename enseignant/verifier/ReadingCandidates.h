// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ways to read one reading (as written, or as one of the slips), and for
// each the gain draws with which a sensor's bench shows it at every
// atmosphere the model draws.

#include "BenchFit.h"
#include "Population.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace barosim::verifier::fitting {

// Draws low…high (both included), all of them by default.
struct Draws {
    int low = population::drawLow;
    int high = population::drawHigh;
    bool empty() const { return low > high; }
    bool all() const { return low == population::drawLow && high == population::drawHigh; }
    Draws operator&(Draws o) const { return {std::max(low, o.low), std::min(high, o.high)}; }
};
inline constexpr Draws noDraw{1, 0};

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

inline constexpr std::size_t maxCandidates = 4;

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
        return gains.size() == 1 ? gains.front() : gains[atmosphereDraw - population::drawLow];
    }
};

// A slip's cost, in the units of the cost search (tenths of a return to the
// atmosphere).
inline constexpr int slipCost = 2;

// What one sensor's bench shows, against the readings written.
class SensorDisplays {
public:
    explicit SensorDisplays(int sensor);

    bool hasGain() const { return hasGain_; }

    Prepared prepare(const Reading& r) const;

    // The true pressures worth trying for a candidate at an atmosphere;
    // empty when the tester cannot show it.
    std::vector<long double> pressures(const Candidate& c, int atmosphereDraw) const;

    // Lowest and highest voltages the multimeter shows (mV) over the
    // pressures, with gain error draw a.
    std::pair<long long, long long> shownRange(const std::vector<long double>& ps, int atmosphereDraw, int a) const;

    // The cheapest way to read a prepared reading at (atmosphere, gain), as
    // the index of its candidate, or −1.
    int cheapest(const Prepared& p, int atmosphereDraw, int gain) const;

private:
    std::array<Draws, maxCandidates> gainsOf(const std::vector<Candidate>& candidates, int atmosphereDraw) const;
    std::pair<long double, long double> voltageRange(const std::vector<long double>& ps, long double atmosphere,
                                                     int a) const;
    Draws gains(const Candidate& c, int atmosphereDraw) const;

    int sensor_;
    bool hasGain_ = true;
    long double band_ = 0;
};

} // namespace barosim::verifier::fitting
