// SPDX-License-Identifier: GPL-3.0-or-later
// Time of one update cycle of the bench (step, clamp, voltage) for every
// sensor and step kind, and of the readout formatter.
//
// The pressure is kept well inside the tester's range: a walk that would
// reach the floor or the atmosphere turns round and goes back with steps of
// the same size, so every timed cycle is an ordinary step (no clamp to the
// floor, no gain-error draw). The draw that comes with a return to the
// atmosphere is timed on its own.

#include "Bench.h"
#include "BenchCycles.h"
#include "FloatFormat.h"
#include "Random.h"
#include "SensorLaw.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using barosim::Bench;
using barosim::StepKind;

constexpr std::array<std::pair<StepKind, const char*>, 4> Kinds{{
    {StepKind::FastDown, "FastDown"},
    {StepKind::FastUp, "FastUp"},
    {StepKind::FineDown, "FineDown"},
    {StepKind::FineUp, "FineUp"},
}};

StepKind opposite(StepKind kind)
{
    switch (kind) {
    case StepKind::FastDown: return StepKind::FastUp;
    case StepKind::FastUp: return StepKind::FastDown;
    case StepKind::FineDown: return StepKind::FineUp;
    case StepKind::FineUp: return StepKind::FineDown;
    }
    return kind;
}

void UpdateCycle(benchmark::State& state, int sensor, StepKind kind)
{
    barosim::ClockRandom random;
    Bench bench(random);
    bench.selectSensor(sensor);
    // A non-zero error, so that the voltage law runs in full.
    while (!bench.clampPressure() || bench.gainError() == 0)
        bench.resetToAtmosphere();
    const long double low = barosim::population::floorPressure + 15;
    const long double high = bench.atmosphere() - 15;
    while (bench.pressure() > (low + high) / 2)
        bench.stepPressure(StepKind::FastDown);
    StepKind walk = kind;
    for (auto _ : state) {
        bench.stepPressure(walk);
        bench.clampPressure();
        bench.computeVoltage();
        benchmark::DoNotOptimize(bench.voltage());
        if (bench.pressure() < low || bench.pressure() > high)
            walk = walk == kind ? opposite(kind) : kind;
    }
}

// "P.at": the clamp finds the pressure at the atmosphere and draws a new gain
// error, re-seeding the generator.
void UpdateCycleAtAtmosphere(benchmark::State& state)
{
    barosim::ClockRandom random;
    Bench bench(random);
    bench.selectSensor(1);
    for (auto _ : state) {
        bench.resetToAtmosphere();
        benchmark::DoNotOptimize(bench.clampPressure());
        bench.computeVoltage();
        benchmark::DoNotOptimize(bench.voltage());
    }
}

// Readouts cycle through a few values of their usual range, so no single
// rounding path is timed alone.
void Format(benchmark::State& state, std::array<long double, 8> values, barosim::ReadoutFormat format)
{
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = barosim::formatFixed(values[i], format.precision, format.digits, ',');
        benchmark::DoNotOptimize(text.data());
        i = (i + 1) % values.size();
    }
}

const std::array<long double, 8> Pressures{1002.374L, 1010.0L,  989.8L,    190.0L,
                                           512.3456L, 799.995L, 1029.998L, 345.6789L};
const std::array<long double, 8> Voltages{4.1685L, 0.4L, 4.65L, 2.34567L, 0.0L, 3.0005L, 1.23449L, 4.999L};
const std::array<long double, 8> Gains{-1.0L, 0.99L, 0.0L, -0.37L, 0.5L, -0.05L, 0.12L, 0.0099L};

void registerAll()
{
    for (int sensor = 1; sensor <= barosim::sensorCount; ++sensor)
        for (const auto& [kind, name] : Kinds)
            benchmark::RegisterBenchmark(("UpdateCycle/sensor:" + std::to_string(sensor) + "/" + name).c_str(),
                                         UpdateCycle, sensor, kind);
    benchmark::RegisterBenchmark("UpdateCycle/sensor:1/return-to-atmosphere", UpdateCycleAtAtmosphere);
    benchmark::RegisterBenchmark("formatFixed/pressure:6/2", Format, Pressures, barosim::pressureFormat);
    benchmark::RegisterBenchmark("formatFixed/voltage:5/3", Format, Voltages, barosim::voltageFormat);
    benchmark::RegisterBenchmark("formatFixed/gain:6/2", Format, Gains, barosim::gainErrorFormat);
}

} // namespace

int main(int argc, char** argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
