// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scripted draws for tests: replaces the process-wide generator while alive,
// hands out the queued values of `a` in order and counts the re-seeds.

#include "Random.h"

#include <deque>
#include <initializer_list>

class ScriptedRandom final : public barosim::RandomSource {
public:
    explicit ScriptedRandom(std::initializer_list<int> draws = {})
        : draws(draws), previous_(barosim::setRandomSource(this))
    {}
    ~ScriptedRandom() override { barosim::setRandomSource(previous_); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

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

private:
    barosim::RandomSource* previous_;
};
