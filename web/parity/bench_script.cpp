// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the bench model with draws and actions that a seed decides, and
// prints every text the update cycles give, one cycle a line. Built natively
// and for WebAssembly: the two outputs for one seed must be identical.
//
//   bench_script cycles SEED COUNT SEPARATOR   COUNT cycles of random actions
//   bench_script atmospheres SEPARATOR         every atmosphere a run can draw
//
// The actions: sensor choices (all five), "P.at", and holds of each step
// button of 1 to 60 repetitions, long enough to reach the floor; fine steps
// make long walks between the clamps. The last line counts the arrivals at
// each clamp and the sensors chosen, so a run can show what it went through.

#include "BenchCycles.h"
#include "FloatFormat.h"
#include "Population.h"
#include "Random.h"
#include "SensorLaw.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// splitmix64: small, and the same sequence on every platform.
class Sequence {
public:
    explicit Sequence(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// The model's draws from the sequence; re-seeds are counted, not taken.
class SequenceRandom final : public barosim::RandomSource {
public:
    explicit SequenceRandom(Sequence& sequence) : sequence_(sequence) {}

    void randomize() override { ++reseeds; }
    int randomRange(int from, int to) override { return from + sequence_.below(to - from); }

    long reseeds = 0;

private:
    Sequence& sequence_;
};

const char* displayName(barosim::Display display)
{
    switch (display) {
    case barosim::Display::SensorName: return "sensor";
    case barosim::Display::Pressure: return "pressure";
    case barosim::Display::Voltage: return "voltage";
    case barosim::Display::IdealVoltage: return "ideal";
    case barosim::Display::GainError: return "gain";
    }
    return "?";
}

const char* stepName(barosim::StepKind kind)
{
    switch (kind) {
    case barosim::StepKind::FastDown: return "FastDown";
    case barosim::StepKind::FastUp: return "FastUp";
    case barosim::StepKind::FineDown: return "FineDown";
    case barosim::StepKind::FineUp: return "FineUp";
    }
    return "?";
}

void print(long cycle, const std::string& action, const barosim::DisplayTexts& texts)
{
    std::string line = std::to_string(cycle) + ' ' + action;
    for (const auto& [display, text] : texts)
        line += std::string(" ") + displayName(display) + '=' + text;
    std::puts(line.c_str());
}

int runCycles(std::uint64_t seed, long count, char separator)
{
    Sequence sequence(seed);
    SequenceRandom random(sequence);
    barosim::BenchCycles cycles(random, separator);
    print(0, "start", cycles.start());

    const std::string floorText
        = barosim::formatFixed(static_cast<long double>(barosim::population::floorPressure), 6, 2, separator);
    long floorArrivals = 0, atmosphereArrivals = 0;
    unsigned sensorsChosen = 0;
    long cycle = 0;
    auto tally = [&](const barosim::DisplayTexts& texts) {
        for (const auto& [display, text] : texts) {
            if (display == barosim::Display::GainError)
                ++atmosphereArrivals;
            if (display == barosim::Display::Pressure && text == floorText)
                ++floorArrivals;
        }
    };

    while (cycle < count) {
        const int action = sequence.below(100);
        if (action < 3) {
            const int n = 1 + sequence.below(barosim::sensorCount);
            sensorsChosen |= 1u << n;
            const auto texts = cycles.chooseSensor(n);
            tally(texts);
            print(++cycle, "sensor" + std::to_string(n), texts);
        } else if (action < 6) {
            const auto texts = cycles.returnToAtmosphere();
            tally(texts);
            print(++cycle, "atmosphere", texts);
        } else {
            // Holds: down more often than up, so that the floor is reached.
            const int pick = sequence.below(10);
            const auto kind = pick < 4 ? barosim::StepKind::FastDown
                : pick < 6             ? barosim::StepKind::FastUp
                : pick < 8             ? barosim::StepKind::FineDown
                                       : barosim::StepKind::FineUp;
            const int repetitions = 1 + sequence.below(60);
            cycles.startHold();
            for (int r = 0; r < repetitions && cycle < count; ++r) {
                const auto texts = cycles.step(kind);
                tally(texts);
                print(++cycle, stepName(kind), texts);
            }
        }
    }
    std::printf("cycles %ld floor %ld atmosphere %ld reseeds %ld sensors", cycle, floorArrivals, atmosphereArrivals,
                random.reseeds);
    for (int n = 1; n <= barosim::sensorCount; ++n)
        if (sensorsChosen & (1u << n))
            std::printf(" %d", n);
    std::puts("");
    return 0;
}

int listAtmospheres(char separator)
{
    for (int a = barosim::population::drawLow; a <= barosim::population::drawHigh; ++a)
        std::puts(barosim::formatFixed(static_cast<long double>(barosim::population::atmosphere(a)), 6, 2, separator)
                      .c_str());
    return 0;
}

int usage()
{
    std::fputs("usage: bench_script cycles SEED COUNT SEPARATOR | atmospheres SEPARATOR\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "cycles") == 0 && std::strlen(argv[4]) == 1)
        return runCycles(std::strtoull(argv[2], nullptr, 10), std::strtol(argv[3], nullptr, 10), argv[4][0]);
    if (argc == 3 && std::strcmp(argv[1], "atmospheres") == 0 && std::strlen(argv[2]) == 1)
        return listAtmospheres(argv[2][0]);
    return usage();
}
