// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The least-cost explanation of a piece of one sensor's readings, over the
// benches' states (atmosphere, gain): which state read each reading, and
// whether a launch or a return to the atmosphere came before it.

#include "ReadingCandidates.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace barosim::verifier::fitting {

// Costs of the explanations, in tenths of a return to the atmosphere. A
// launch costs more than a return (it changes the atmosphere too) and less
// than a reading no bench shows; two returns cost more than such a reading.
// A launch is a little cheaper at a series' start row, where a pair starting
// the program again writes the atmosphere it shows. A slip costs slipCost.
inline constexpr int returnCost = 10;
inline constexpr int launchCost = 15;
inline constexpr int launchInSeriesCost = 16;
inline constexpr int anomalyCost = 18;

// Readings are fitted in pieces of at most this many, cut at a series
// where one can be, so that the memory of the pass back stays bounded.
inline constexpr std::size_t pieceSize = 400;
static_assert(pieceSize * (launchInSeriesCost + anomalyCost) < 30000, "a piece's costs fit in 16 bits");

// What each reading of a state came from.
enum class Step : std::uint8_t { Stay, Return, Launch };

struct Path {
    std::vector<int> atmosphere; // per reading, the draw
    std::vector<int> gain;
    std::vector<Step> step;
    std::vector<int> candidate; // -1: no way to read it
};

// The cheapest path through the prepared readings; seriesStarts[i] tells
// whether reading i starts a series (a free return there).
Path bestPath(const SensorDisplays& displays, const std::vector<Prepared>& prepared,
              const std::vector<bool>& seriesStarts);

} // namespace barosim::verifier::fitting
