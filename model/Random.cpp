// SPDX-License-Identifier: GPL-3.0-or-later
#include "Random.h"

#include <chrono>
#include <random>

namespace barosim {
namespace {

// Seeded with the milliseconds elapsed since midnight, UTC.
class ClockRandom final : public RandomSource {
public:
    void randomize() override
    {
        using namespace std::chrono;
        const auto now = system_clock::now();
        const auto sinceMidnight = now - floor<days>(now);
        engine_.seed(static_cast<std::mt19937::result_type>(duration_cast<milliseconds>(sinceMidnight).count()));
    }

    int randomRange(int from, int to) override
    {
        std::uniform_int_distribution<int> draw(from, to - 1);
        return draw(engine_);
    }

private:
    std::mt19937 engine_;
};

ClockRandom clockRandom;
RandomSource* current = &clockRandom;

} // namespace

void randomize() { current->randomize(); }

int randomRange(int from, int to) { return current->randomRange(from, to); }

RandomSource* setRandomSource(RandomSource* source)
{
    RandomSource* previous = current;
    current = source ? source : &clockRandom;
    return previous;
}

} // namespace barosim
