// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassSummary.h"

namespace barosim::verifier {

bool isAnomaly(Flaw) { return true; }
Verdict verdictOf(const FileFindings&) { return Verdict::Conforming; }
std::string verdictText(Verdict) { return {}; }
std::string summaryPage(const std::vector<SummaryLine>&, const ReportContext&) { return {}; }
std::string summaryCsv(const std::vector<SummaryLine>&, const ReportContext&) { return {}; }
std::string terminalSummary(const std::vector<SummaryLine>&) { return {}; }

} // namespace barosim::verifier
