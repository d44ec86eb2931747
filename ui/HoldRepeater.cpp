// SPDX-License-Identifier: GPL-3.0-or-later
#include "HoldRepeater.h"

#include <QTimer>

#include <algorithm>
#include <utility>

using std::chrono::steady_clock;

namespace {

class SystemHoldTimer final : public HoldTimer {
public:
    SystemHoldTimer()
    {
        timer.setSingleShot(true);
        // A coarse timer may fire 5 % of its wait early or late, onto the
        // next slot.
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] { onDue(); });
    }

    TimePoint now() const override { return steady_clock::now(); }

    // The wait rounded up, so that the timer never fires before `at`.
    void wakeAt(TimePoint at, std::function<void()> due) override
    {
        onDue = std::move(due);
        timer.start(std::max(std::chrono::ceil<std::chrono::milliseconds>(at - now()), std::chrono::milliseconds(0)));
    }

    void stop() override { timer.stop(); }

private:
    QTimer timer;
    std::function<void()> onDue;
};

} // namespace

std::unique_ptr<HoldTimer> systemHoldTimer() { return std::make_unique<SystemHoldTimer>(); }

// A period under 1 ms would never move the next slot past the clock.
HoldRepeater::HoldRepeater(std::chrono::milliseconds period, std::unique_ptr<HoldTimer> timer)
    : period(std::max(period, std::chrono::milliseconds(1))), timer(std::move(timer))
{}

void HoldRepeater::start(std::function<void()> step)
{
    this->step = std::move(step);
    released = false;
    nextSlot = timer->now() + period;
    timer->wakeAt(nextSlot, [this] { due(); });
}

void HoldRepeater::finishOwedStep()
{
    if (!step)
        return;
    timer->stop();
    std::exchange(step, {})();
}

void HoldRepeater::release() { released = true; }

void HoldRepeater::cancel()
{
    timer->stop();
    step = {};
}

void HoldRepeater::due()
{
    if (!step)
        return;
    if (released) {
        std::exchange(step, {})();
        return;
    }
    step();
    if (!step) // the step ended the hold itself
        return;
    const HoldTimer::TimePoint now = timer->now();
    do
        nextSlot += period;
    while (nextSlot <= now);
    timer->wakeAt(nextSlot, [this] { due(); });
}
