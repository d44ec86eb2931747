// SPDX-License-Identifier: GPL-3.0-or-later
// Time of the class checker (reading, bench fit, copy search, report) on
// classes of honest tables of 40 rows, from 50 to 500 files, with the
// complexity Google Benchmark fits to them; and on two identical files of
// 80 KB that repeat their series, the copy search's worst case.
//
// The tables are made here from the model's laws and draws: a seeded
// atmosphere for each file, a gain for each series, pressures a little
// above each target, written as the displays show them.

#include "ClassReport.h"
#include "FloatFormat.h"
#include "Population.h"
#include "SensorLaw.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace barosim;
using namespace barosim::verifier;

std::string heading()
{
    std::string h = "Série;Pression visée (mbar);U nominale à P visée (V)";
    for (int k = 1; k <= barosim::sensorCount; ++k)
        h += ";P lue capteur n°" + std::to_string(k) + " (mbar);U capteur n°" + std::to_string(k) + " (V)";
    return h + "\r\n";
}

// The template's rows: a start row, then its targets (mbar), for each series.
std::vector<std::pair<std::string, std::vector<int>>> seriesRows()
{
    return {{"Départ (P.at)", {1000, 900, 800, 700, 600, 500, 400, 300, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
            {"Répétition 2 — départ (P.at)", {1000, 900, 800, 700, 600, 500, 400, 300, 200}},
            {"Répétition 3 — départ (P.at)", {1000, 900, 800, 700, 600, 500, 400, 300, 200}}};
}

// One pair's table, `repeats` times its three series.
std::string table(unsigned seed, int repeats = 1)
{
    std::mt19937 random(seed);
    const auto draw = [&] { return std::uniform_int_distribution<int>(population::drawLow, population::drawHigh)(random); };
    const long double atmosphere = population::atmosphere(draw());
    std::string text = heading();
    for (int repeat = 0; repeat < repeats; ++repeat) {
        for (const auto& [label, targets] : seriesRows()) {
            std::vector<long double> gains;
            for (int k = 0; k < barosim::sensorCount; ++k)
                gains.push_back(population::gainError(draw()));
            const auto row = [&](const std::string& name, long double target, bool atAtmosphere) {
                text += name + ";;";
                for (int k = 1; k <= barosim::sensorCount; ++k) {
                    const long double p = atAtmosphere
                        ? atmosphere
                        : target + std::uniform_int_distribution<int>(0, 12)(random) / 100.0L;
                    const Real u = readSensor(k, p, atmosphere, gains[k - 1]).voltage;
                    text += ";" + formatFixed(p, 6, 2, ',') + ";" + formatFixed(u, 5, 3, ',');
                }
                text += "\r\n";
            };
            row(label, 0, true);
            for (const int target : targets)
                if (target < atmosphere - 0.5L)
                    row(label.substr(0, label.find(" —")), target, false);
        }
    }
    return text;
}

void CheckClass(benchmark::State& state)
{
    std::vector<std::string> bytes;
    for (int f = 0; f < state.range(0); ++f)
        bytes.push_back(table(static_cast<unsigned>(f) + 1));
    for (auto _ : state) {
        std::vector<ClassFile> files;
        for (std::size_t f = 0; f < bytes.size(); ++f)
            files.push_back(parseClassFile("binome-" + std::to_string(f) + ".csv", bytes[f]));
        benchmark::DoNotOptimize(classReport(files));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(CheckClass)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)->Complexity();

void TwoIdenticalFiles80KB(benchmark::State& state)
{
    std::string bytes = table(7, 1);
    for (int repeats = 2; bytes.size() < 80'000; ++repeats)
        bytes = table(7, repeats);
    for (auto _ : state) {
        const std::vector<ClassFile> files = {parseClassFile("a.csv", bytes), parseClassFile("b.csv", bytes)};
        const std::string html = classReport(files);
        state.counters["report_bytes"] = static_cast<double>(html.size());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(TwoIdenticalFiles80KB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
