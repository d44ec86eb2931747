// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reproducible draws for tests: a random source seeded once. Re-seeds do not
// read the clock, so the draws depend on the seed alone; values queued in
// `forced` (an atmosphere, a gain) come first.

#include "Random.h"

#include <deque>
#include <random>

class SeededRandom final : public barosim::RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}

    void randomize() override {}
    int randomRange(int from, int to) override
    {
        if (!forced.empty()) {
            const int a = forced.front();
            forced.pop_front();
            return a;
        }
        return std::uniform_int_distribution<int>(from, to - 1)(engine_);
    }

    // The generator itself, for a test's own choices from the same seed.
    std::mt19937& engine() { return engine_; }

    std::deque<int> forced;

private:
    std::mt19937 engine_;
};
