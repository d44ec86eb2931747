// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check of a class's tables and its printable French HTML report: for
// each file and sensor, the bench inferred from the readings, the readings
// no bench could show, the gain changes, the series copied from another
// file, and the pair's answer sheet (their answers beside their bench's).

#include "BenchFit.h"
#include "ClassFile.h"
#include "ClassSummary.h"
#include "PairAnswerSheet.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace barosim::verifier {

struct SensorCheck {
    BenchFit fit;
    SensorSheet sheet; // the pair's answers beside their bench's
};

using FileCheck = std::array<SensorCheck, tableSensorCount>;

FileCheck checkFile(const ClassFile& file);

// A series of one file whose readings (pressures and voltages, start row
// left out) are those of a series of another file.
struct CopiedSeries {
    std::size_t file = 0;
    int sensor = 0; // 1 … 5
    int series = 0;
    int firstLine = 0;
    std::size_t otherFile = 0;
    int otherSensor = 0;
    int otherSeries = 0;
    int otherFirstLine = 0;
};

// Series of at least `minimumReadings` readings; each copy is listed from
// both files.
inline constexpr std::size_t minimumCopiedReadings = 4;
std::vector<CopiedSeries> findCopies(const std::vector<ClassFile>& files);

// The report: page 1 the class summary, then one section per file, each on
// a new page when printed; and the summary's lines for the gradebook.
struct ClassCheck {
    std::string html;
    std::vector<SummaryLine> summary;
};
ClassCheck checkClass(const std::vector<ClassFile>& files, const ReportContext& context);

std::string classReport(const std::vector<ClassFile>& files, const ReportContext& context = {});

} // namespace barosim::verifier
