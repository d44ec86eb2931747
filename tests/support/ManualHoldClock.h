// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock for the bench window's holds that moves only when the test says:
// hand timers() to BenchWindowServices::holdTimer, then advance() runs each
// wake-up that falls due, in order, with the clock at its time. A step that
// takes time is a spend() inside it. The clock must outlive its windows.

#include "HoldRepeater.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class ManualHoldClock {
public:
    using TimePoint = HoldTimer::TimePoint;

    std::function<std::unique_ptr<HoldTimer>()> timers()
    {
        return [this] { return std::make_unique<Timer>(*this); };
    }

    // Moves the clock `by` forward, running the wake-ups on the way.
    void advance(std::chrono::milliseconds by)
    {
        const TimePoint end = time + by;
        for (Timer* next = earliest(end); next; next = earliest(end)) {
            time = std::max(time, next->at);
            next->waiting = false;
            std::exchange(next->due, {})();
        }
        time = std::max(time, end);
    }

    // Time passing without the loop running its timers: a step's own cost.
    void spend(std::chrono::milliseconds by) { time += by; }

    TimePoint now() const { return time; }

private:
    struct Timer final : HoldTimer {
        explicit Timer(ManualHoldClock& clock) : clock(clock) { clock.timers_.push_back(this); }
        ~Timer() override { std::erase(clock.timers_, this); }
        Timer(const Timer&) = delete;
        Timer& operator=(const Timer&) = delete;

        TimePoint now() const override { return clock.time; }
        void wakeAt(TimePoint when, std::function<void()> then) override
        {
            at = when;
            due = std::move(then);
            waiting = true;
        }
        void stop() override { waiting = false; }

        ManualHoldClock& clock;
        TimePoint at;
        std::function<void()> due;
        bool waiting = false;
    };

    // The first wake-up due by `end`, none when there is none.
    Timer* earliest(TimePoint end) const
    {
        Timer* first = nullptr;
        for (Timer* timer : timers_)
            if (timer->waiting && timer->at <= end && (!first || timer->at < first->at))
                first = timer;
        return first;
    }

    TimePoint time; // starts at the clock's epoch
    std::vector<Timer*> timers_;
};
