// SPDX-License-Identifier: GPL-3.0-or-later
#include "HoldRepeater.h"

#include <algorithm>
#include <utility>

using std::chrono::steady_clock;

namespace {

// The wait until `slot`, rounded up so that the timer never fires before it.
std::chrono::milliseconds until(steady_clock::time_point slot)
{
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(slot - steady_clock::now()),
                    std::chrono::milliseconds(0));
}

} // namespace

// A period under 1 ms would never move the next slot past the clock.
HoldRepeater::HoldRepeater(std::chrono::milliseconds period) : period(std::max(period, std::chrono::milliseconds(1)))
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [this] { due(); });
}

void HoldRepeater::start(std::function<void()> step)
{
    this->step = std::move(step);
    released = false;
    nextSlot = steady_clock::now() + period;
    timer.start(until(nextSlot));
}

void HoldRepeater::finishOwedStep()
{
    if (!step)
        return;
    timer.stop();
    std::exchange(step, {})();
}

void HoldRepeater::release() { released = true; }

void HoldRepeater::cancel()
{
    timer.stop();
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
    const steady_clock::time_point now = steady_clock::now();
    do
        nextSlot += period;
    while (nextSlot <= now);
    timer.start(until(nextSlot));
}
