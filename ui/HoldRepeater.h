// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hold to repeat, on the event loop: nothing waits, so every other input and
// every paint goes through while a step button is held.
//
// start() owes a first step one hold period later, then one every period
// until release(); the release is seen at the step that follows it, so a
// click gives exactly one step. The steps fall on the grid of the start
// (start + k·period) whatever a step costs, so a slow machine does not slow
// the cadence; a slot missed altogether is skipped, not made up in a burst.
//
// The time and the wake-up come from a HoldTimer handed in: the steady clock
// and a precise QTimer in the program (systemHoldTimer), a clock moved by
// hand in tests.

#include <chrono>
#include <functional>
#include <memory>

// The time a hold keeps to, and one wake-up call at a time on it.
class HoldTimer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~HoldTimer() = default;
    virtual TimePoint now() const = 0;
    // Runs `due` once, from the event loop, at `at` or as soon after as the
    // loop is free; replaces a wake-up still waiting.
    virtual void wakeAt(TimePoint at, std::function<void()> due) = 0;
    // The wake-up still waiting, if any, never comes.
    virtual void stop() = 0;
};

// The steady clock and a precise single-shot QTimer.
std::unique_ptr<HoldTimer> systemHoldTimer();

class HoldRepeater {
public:
    HoldRepeater(std::chrono::milliseconds period, std::unique_ptr<HoldTimer> timer);

    // Starts a hold that runs `step` at every slot. A hold under way must be
    // finished first (finishOwedStep or cancel).
    void start(std::function<void()> step);
    // The step the hold under way still owes runs now, and that hold ends:
    // a press during a hold takes over after it.
    void finishOwedStep();
    // The hold ends after its next step.
    void release();
    // The hold ends without another step.
    void cancel();

private:
    void due();

    std::chrono::milliseconds period;
    std::unique_ptr<HoldTimer> timer;
    HoldTimer::TimePoint nextSlot;
    std::function<void()> step; // empty when no hold runs
    bool released = false;
};
