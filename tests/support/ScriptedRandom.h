// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scripted draws for tests: a random source to hand to a bench, which hands
// out the queued values of `a` in order and counts the re-seeds.

#include "Random.h"

#include <deque>
#include <initializer_list>
#include <memory>

class ScriptedRandom final : public barosim::RandomSource {
public:
    explicit ScriptedRandom(std::initializer_list<int> draws = {}) : draws(draws) {}

    void randomize() override { ++reseeds; }

    // An exhausted script answers 0 and counts the miss, so a test can tell
    // that more draws were taken than it expected.
    int randomRange(int from, int to) override
    {
        lastRange = {from, to};
        ++taken;
        if (draws.empty()) {
            ++missing;
            return 0;
        }
        const int a = draws.front();
        draws.pop_front();
        return a;
    }

    std::deque<int> draws;
    int reseeds = 0;
    int taken = 0;
    int missing = 0;
    struct {
        int from = 0, to = 0;
    } lastRange;
};

// For a window, which shares its source with the test that reads the counts.
inline std::shared_ptr<ScriptedRandom> scriptedDraws(std::initializer_list<int> draws = {})
{
    return std::make_shared<ScriptedRandom>(draws);
}
