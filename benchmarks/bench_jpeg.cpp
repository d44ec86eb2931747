// SPDX-License-Identifier: GPL-3.0-or-later
// Time of one decoding of the background picture by decodeJpeg, from the
// bytes in memory to the RGB rows. The whole-process figure of libjpeg-turbo's
// own djpeg on the same file is taken by run-benchmarks.sh for comparison.

#include "JpegDecoder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::uint8_t> readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DecodeBackground(benchmark::State& state, const std::vector<std::uint8_t>* file)
{
    long long pixels = 0;
    for (auto _ : state) {
        JpegResult result = decodeJpeg(file->data(), file->size());
        if (!result.ok()) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        pixels = static_cast<long long>(result.image.width) * result.image.height;
        benchmark::DoNotOptimize(result.image.rgb.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(file->size()));
    state.counters["Mpixel"]
        = benchmark::Counter(static_cast<double>(pixels) * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

} // namespace

int main(int argc, char** argv)
{
    static const std::vector<std::uint8_t> background = readFile(BAROSIM_BACKGROUND_JPEG);
    if (background.empty()) {
        std::fprintf(stderr, "cannot read %s\n", BAROSIM_BACKGROUND_JPEG);
        return 1;
    }
    benchmark::RegisterBenchmark("decodeJpeg/fond.jpg", DecodeBackground, &background)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
