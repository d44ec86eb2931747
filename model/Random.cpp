// SPDX-License-Identifier: GPL-3.0-or-later
#include "Random.h"

#include <chrono>

namespace barosim {

void ClockRandom::randomize()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Days are cut at midnight UTC, so re-seeds within one millisecond restart the same sequence.
    const auto sinceMidnight = now - floor<days>(now);
    engine_.seed(static_cast<std::mt19937::result_type>(duration_cast<milliseconds>(sinceMidnight).count()));
}

int ClockRandom::randomRange(int from, int to)
{
    // The distribution's bounds are inclusive, hence to − 1.
    std::uniform_int_distribution<int> draw(from, to - 1);
    return draw(engine_);
}

} // namespace barosim
