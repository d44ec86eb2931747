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

#include <QTimer>

#include <chrono>
#include <functional>

class HoldRepeater {
public:
    explicit HoldRepeater(std::chrono::milliseconds period);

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
    std::chrono::steady_clock::time_point nextSlot;
    std::function<void()> step; // empty when no hold runs
    bool released = false;
    QTimer timer;
};
