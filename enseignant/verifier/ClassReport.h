// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check of a class's tables and its printable French HTML report: for
// each file and sensor, the bench inferred from the readings, the readings
// no bench could show, the gain changes, the series copied from another
// file, and the pair's answer sheet (their answers beside their bench's).

#include "BenchFit.h"
#include "ClassFile.h"
#include "ClassSummary.h"
#include "CopySearch.h"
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

using FileCheck = std::array<SensorCheck, sensorCount>;

FileCheck checkFile(const ClassFile& file);

// The copies in a class, each told copier from source by the checks' fits.
std::vector<CopiedSeries> classCopies(const std::vector<ClassFile>& files, const std::vector<FileCheck>& checks);

// The report: page 1 the class summary, then one section per file, each on
// a new page when printed; and the summary's lines for the gradebook.
struct ClassCheck {
    std::string html;
    std::vector<SummaryLine> summary;
};
ClassCheck checkClass(const std::vector<ClassFile>& files, const ReportContext& context);

std::string classReport(const std::vector<ClassFile>& files, const ReportContext& context = {});

} // namespace barosim::verifier
