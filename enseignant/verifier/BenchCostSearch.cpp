// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchCostSearch.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace barosim::verifier::fitting {
namespace {

using population::drawCount;
using population::drawLow;

using Cost = std::int16_t;

// One atmosphere's states after a reading: each stays or changes to
// the cheapest change, then pays the reading's cost at its gain. Returns
// the cheapest. Count is known when compiling, so that the loops
// vectorise.
template <int Count>
Cost advance(const Cost* before, Cost* after, Step* from, const Cost* row, Cost changed, Step how)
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

} // namespace

// One pass forward keeping what each state came from, one pass back.
Path bestPath(const SensorDisplays& displays, const std::vector<Prepared>& prepared,
              const std::vector<bool>& seriesStarts)
{
    const bool hasGain = displays.hasGain();
    const int gainCount = hasGain ? drawCount : 1;
    const std::size_t states = static_cast<std::size_t>(drawCount) * gainCount;
    const std::size_t n = prepared.size();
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
        const Prepared& p = prepared[i];
        int overall = i > 0 ? unreached : 0;
        if (i > 0)
            for (int a = 0; a < drawCount; ++a) {
                bestGainBefore[i][a] = bestGain[a];
                if (perAtmosphere[a] < overall) {
                    overall = perAtmosphere[a];
                    bestBefore[i] = {a, bestGain[a]};
                }
            }
        const int change = seriesStarts[i] ? 0 : returnCost;
        const int relaunch = seriesStarts[i] ? launchCost : launchInSeriesCost;
        // What reading i costs at each gain, for one atmosphere.
        const auto fillRow = [&](int a) {
            const auto& draws = p.at(a + drawLow);
            std::fill(row.begin(), row.end(), anomalyCost);
            for (std::size_t k = 0; k < p.candidates.size(); ++k) {
                const Draws d = draws[k];
                if (d.empty())
                    continue;
                const int from = hasGain ? d.low - drawLow : 0, to = hasGain ? d.high - drawLow : 0;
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
            const Cost lowest = hasGain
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
        path.candidate[i] = displays.cheapest(prepared[i], a + drawLow, g + drawLow);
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

} // namespace barosim::verifier::fitting
