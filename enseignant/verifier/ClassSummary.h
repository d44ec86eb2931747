// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class summary: one line per file with what the check found and a
// verdict, written as the report's first page and as a CSV file for the
// school's gradebook, and told in one sentence on the terminal.

#include "BenchFit.h"
#include "ClassFile.h"

#include <cstddef>
#include <string>
#include <vector>

namespace barosim::verifier {

enum class Verdict { Conforming, ToLookAt, Anomalies };

// What the check found in one file.
struct FileFindings {
    bool checked = true; // false: the file could not be read at all
    std::string sensors; // the numbers of the sensors read, "1, 2", or "aucun"
    std::size_t readings = 0;
    std::size_t anomalies = 0; // readings no bench can show
    std::size_t slips = 0; // readings explained by a slip
    std::size_t gainChanges = 0; // returns to the atmosphere within a series
    std::size_t launches = 0; // the most of any sensor
    std::size_t unreadableCells = 0;
    std::size_t copiesMade = 0; // series copied, from another file or within this one
    std::size_t copiesUnsided = 0; // series identical to another file's, which copied not told
    std::size_t copiesGiven = 0; // series of this file found copied in another
};

// « anomalies » when a reading no bench can show or a copied series is
// found; « à regarder » when slips, a copy whose copier is not told,
// unreadable cells, a file not checked or a table without readings;
// « conforme » otherwise. Launches and returns to the atmosphere are class
// life and count against no file.
Verdict verdictOf(const FileFindings& findings);
std::string verdictText(Verdict verdict);

struct SummaryLine {
    std::string file;
    FileFindings findings;
};

// What the report says about itself: the day, the class, the checker.
struct ReportContext {
    std::string date; // "16/12/2026"
    std::string className; // may be empty
    std::string version;
    std::vector<SkippedEntry> skipped;
    std::string folder; // the folder all the files' names start with, left out of the lines
};

// The first page of the report (HTML, no document head).
std::string summaryPage(const std::vector<SummaryLine>& lines, const ReportContext& context);

// The summary for a gradebook: UTF-8 with a byte order mark, semicolons,
// CRLF line ends, a heading row then one row per file.
std::string summaryCsv(const std::vector<SummaryLine>& lines, const ReportContext& context);

// The terminal's last line: how many files, of each verdict, not checked,
// and the cells that could not be read.
std::string terminalSummary(const std::vector<SummaryLine>& lines);

} // namespace barosim::verifier
