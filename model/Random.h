// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The random source of a bench, handed to it at construction.
//
// Every random value of the simulation is one draw of randomRange(-100, 100).
// The bench re-seeds its source (randomize) at creation, at every gain-error
// draw and at the start of every hold of a step button. Each bench has a
// source of its own: in production a ClockRandom, in tests scripted or seeded
// draws.

#include <random>

namespace barosim {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void randomize() = 0;
    // Uniform integer in [from, to): the upper bound is excluded.
    virtual int randomRange(int from, int to) = 0;
};

// Seeded with the milliseconds elapsed since midnight, UTC.
class ClockRandom final : public RandomSource {
public:
    void randomize() override;
    int randomRange(int from, int to) override;

private:
    std::mt19937 engine_;
};

} // namespace barosim
