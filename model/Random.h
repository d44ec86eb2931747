// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process-wide random generator of the bench.
//
// Every random value of the simulation is one draw of randomRange(-100, 100).
// The generator is re-seeded from the clock (randomize) at bench creation, at
// every gain-error draw and at the start of every hold of a step button.
// Tests swap the source for scripted draws through setRandomSource.

namespace barosim {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void randomize() = 0;
    // Uniform integer in [from, to): the upper bound is excluded.
    virtual int randomRange(int from, int to) = 0;
};

void randomize();
int randomRange(int from, int to);

// Replaces the process-wide source (nullptr restores the clock-seeded one)
// and returns the one in use before.
RandomSource* setRandomSource(RandomSource* source);

} // namespace barosim
