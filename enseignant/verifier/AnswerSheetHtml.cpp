// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerSheetHtml.h"

#include "FrenchWriting.h"
#include "ReportText.h"

namespace barosim::verifier {
namespace {

using reportText::nbsp;

// Joins the pressures with no decimals and writes the unit once at the end, so {500, 700} gives
// the joined numbers followed by mbar.
std::string targetsText(const std::vector<long double>& at)
{
    std::vector<std::string> pressures;
    for (const long double p : at)
        pressures.push_back(frenchNumber(p, 0));
    return joined(pressures) + nbsp + "mbar";
}

// Names each sensor with sensorNumber, separated by commas. An empty ranking prints a dash.
std::string rankingText(const std::vector<int>& order)
{
    std::vector<std::string> names;
    for (const int n : order)
        names.push_back(sensorNumber(n));
    return names.empty() ? std::string("—") : joined(names, ", ");
}

// Scales both ends of a range, e.g. ×1000 to turn a slope in V/mbar into mV/mbar.
Range scaled(Range r, long double k) { return {r.low * k, r.high * k}; }

} // namespace

// Each row pairs the pair's own value, from sheet.pair, with the range the model gives for their
// bench, from sheet.bench. With no pair, the result is empty.
std::string answerSheetTable(const SensorSheet& sheet)
{
    if (!sheet.pair)
        return {};
    const SeriesAnswers& p = *sheet.pair;
    // b is null when there is no bench. The callable passed to row is then never called, and the
    // cell shows a dash.
    const BenchAnswerRange* b = sheet.bench ? &*sheet.bench : nullptr;
    std::string html = "<table class=\"feuille\"><tr><th>Question (série descendante, "
        + std::to_string(sheet.descent.size())
        + " points)</th><th>D’après leurs relevés</th><th>Selon le modèle pour leur banc</th></tr>\n";
    // The bench's cell is written only when there is a bench.
    const auto row = [&](const std::string& question, const std::string& mine, const auto& bench) {
        // bench is a callable taking the bench's answer range, so that each row formats its own
        // field and unit.
        html += "<tr><td>" + question + "</td><td class=\"n\">" + mine + "</td><td class=\"n\">"
            + (b ? bench(*b) : std::string("—")) + "</td></tr>\n";
    };
    const std::string pe = nbsp + "%" + nbsp + "PE";
    // The slope is held in V/mbar and shown in mV/mbar to four decimals: 0.0058 V/mbar prints as
    // 5,8000.
    row("C3 — pente a", frenchNumber(p.slope * 1000, 4) + nbsp + "mV/mbar",
        [&](const BenchAnswerRange& r) { return rangeText(scaled(r.slope, 1000), 4) + nbsp + "mV/mbar"; });
    row("C3 — ordonnée à l’origine b", frenchNumber(p.intercept, 3, true) + nbsp + "V",
        [&](const BenchAnswerRange& r) { return rangeText(r.intercept, 3, true) + nbsp + "V"; });
    row("C3 — écart relatif de pente", frenchNumber(p.slopeRelative, 2, true) + nbsp + "%",
        [&](const BenchAnswerRange& r) { return rangeText(r.slopeRelative, 2, true) + nbsp + "%"; });
    row("D1 — erreur de précision", frenchNumber(p.precision, 2) + pe,
        [&](const BenchAnswerRange& r) { return rangeText(r.precision, 2) + pe; });
    // The bench can have its largest deviation at several sets of pressures; the alternatives are
    // joined with "ou".
    row("D2 — plus grand écart à la notice", targetsText(p.largestAt), [&](const BenchAnswerRange& r) {
        std::string places;
        for (const auto& at : r.largestAt)
            places += (places.empty() ? "" : " ou ") + targetsText(at);
        return places;
    });
    row("D3 — écart maximal en % de U<sub>nom</sub>", frenchNumber(p.relative, 2) + nbsp + "%",
        [&](const BenchAnswerRange& r) { return rangeText(r.relative, 2) + nbsp + "%"; });
    row("E1 — erreur de linéarité, régression", frenchNumber(p.linearity, 2) + pe,
        [&](const BenchAnswerRange& r) { return rangeText(r.linearity, 2) + pe; });
    row("E2 — erreur de linéarité, extrémités", frenchNumber(p.linearityEnds, 2) + pe,
        [&](const BenchAnswerRange& r) { return rangeText(r.linearityEnds, 2) + pe; });
    // The pair's cell says yes when their linearity error exceeds their precision error. The
    // bench's cell reads r.inverse against r.benches: none gives no, all give yes, and a mix gives
    // yes or no depending on the bench.
    row("E3 — linéarité plus grande que la précision", std::string(p.linearity > p.precision ? "oui" : "non"),
        [](const BenchAnswerRange& r) {
            return std::string(r.inverse == 0 ? "non" : r.inverse == r.benches ? "oui" : "oui ou non, selon le banc");
        });
    // F1 is written directly rather than through row, because its two values are separate
    // optionals and do not depend on b. Each missing value shows a dash.
    html += "<tr><td>F1 — répétabilité (" + std::to_string(sheet.repeatSeries)
        + " séries descendantes)</td><td class=\"n\">"
        + (sheet.pairRepeatability ? frenchNumber(*sheet.pairRepeatability, 2) + pe : std::string("—"))
        + "</td><td class=\"n\">"
        + (sheet.benchRepeatability ? rangeText(*sheet.benchRepeatability, 2) + pe : std::string("—")) + "</td></tr>\n";
    return html + "</table>\n";
}

// The note on overlapping precision errors is added only when the bench ranking has more than one
// sensor and benchRankingSettled says the readings do not settle it.
std::string rankingParagraph(const std::array<SensorSheet, tableSensorCount>& sheets)
{
    const std::vector<int> bench = benchRanking(sheets);
    return "<h3>G1 — classement selon l’erreur de précision, du meilleur au moins bon</h3>\n<p>D’après leurs relevés"
        + nbsp + ": " + rankingText(pairRanking(sheets)) + " ; pour leur banc, d’après le modèle" + nbsp + ": "
        + rankingText(bench)
        + (bench.size() > 1 && !benchRankingSettled(sheets)
               ? " (des erreurs de précision de leur banc se recouvrent : l’ordre de ces capteurs n’est pas tranché "
                 "par leurs lectures)"
               : std::string())
        + ".</p>\n";
}

} // namespace barosim::verifier
