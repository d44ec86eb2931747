// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check of a class's tables and its printable French HTML report: for
// each file and sensor, the bench inferred from the readings, the readings
// no bench could show, the gain changes, the series copied from another
// file, and the pair's own results beside the model's for their bench.

#include "BenchFit.h"
#include "ClassFile.h"
#include "CopySearch.h"
#include "SeriesResults.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace barosim::verifier {

struct SensorCheck {
    BenchFit fit;
    std::vector<std::size_t> descent; // the points of the pair's results
    std::optional<SeriesResults> pair;
    std::optional<ResultsRange> model;
};

using FileCheck = std::array<SensorCheck, tableSensorCount>;

FileCheck checkFile(const ClassFile& file);

// The copies in a class, each told copier from source by the checks' fits.
std::vector<CopiedSeries> classCopies(const std::vector<ClassFile>& files, const std::vector<FileCheck>& checks);

std::string classReport(const std::vector<ClassFile>& files);

} // namespace barosim::verifier
