// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The population of benches: every value the random draws can give, and the
// tester's steps and floor. Each random value is one draw of an integer a,
// uniform over [drawLow, drawHigh]; a run draws its atmosphere once, a gain
// error at every arrival at the atmosphere and a jitter at every step.
// The answer key enumerates these draws; the bench, the windows and the web
// page use them, so that none of them restates a range or a formula.

#include "Real.h"

namespace barosim {

enum class StepKind { FastDown, FastUp, FineDown, FineUp };

namespace population {

// a = RandomRange(drawLow, drawHigh + 1): 200 values.
inline constexpr int drawLow = -100;
inline constexpr int drawHigh = 99;
inline constexpr int drawCount = drawHigh - drawLow + 1;

// PAtm = (a / 5000 + 1) × 1010  (mbar): 989.8 … 1029.998
constexpr Real atmosphere(int a) { return (Real(a) / 5000 + 1) * 1010; }

// g = a / 10000: −0.0100 … +0.0099
constexpr Real gainError(int a) { return Real(a) / 10000; }

// The tester's floor (mbar); its ceiling is the atmosphere.
inline constexpr Real floorPressure = 190;

// Nominal size of each step (mbar, signed) and its jitter: a / 100 for the
// coarse steps (−1.00 … +0.99 mbar), a / 5000 for the fine ones
// (−0.0200 … +0.0198 mbar).
constexpr Real stepSize(StepKind kind)
{
    switch (kind) {
    case StepKind::FastDown: return -10;
    case StepKind::FastUp: return 10;
    case StepKind::FineDown: return -0.1L;
    case StepKind::FineUp: return 0.1L;
    }
    return 0;
}

constexpr Real jitter(StepKind kind, int a)
{
    const bool coarse = kind == StepKind::FastDown || kind == StepKind::FastUp;
    return Real(a) / (coarse ? 100 : 5000);
}

// The pressure after one step from p: the step first, then the jitter.
constexpr Real stepped(StepKind kind, Real p, int a) { return (p + stepSize(kind)) + jitter(kind, a); }

} // namespace population
} // namespace barosim
