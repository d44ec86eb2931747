// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassSummary.h"

#include "BenchCycles.h"
#include "FrenchWriting.h"
#include "ReportText.h"

namespace barosim::verifier {
namespace {

using reportText::nbsp;
using reportText::quotedHtml;
const auto htmlEscaped = reportText::escaped;

// Only n > 1 takes the plural form, so 0 and 1 stay singular, as in « 0 fichier ».
std::string plural(std::size_t n, const std::string& one, const std::string& many)
{
    return std::to_string(n) + " " + (n > 1 ? many : one);
}

// The names match classes in the report's style sheet.
std::string verdictClass(Verdict v)
{
    switch (v) {
    case Verdict::Conforming: return "bon";
    case Verdict::ToLookAt: return "remarque";
    case Verdict::Anomalies: return "alerte";
    }
    return {};
}

// A CSV cell: in double quotes, inner quotes doubled, when it holds a
// separator, a quote or a line end.
std::string csvCell(const std::string& text)
{
    // Only a semicolon, a quote or a line end forces quoting, since the separator is ';'. Commas
    // are left bare. For example, a"b becomes "a""b".
    if (text.find_first_of(";\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (const char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace

// Anomalies or copies made outweigh everything else. Copies given, gain changes and launches never
// change the verdict. A file with no readings, or an unchecked one, is at best « à regarder ».
Verdict verdictOf(const FileFindings& f)
{
    if (f.anomalies > 0 || f.copiesMade > 0)
        return Verdict::Anomalies;
    if (!f.checked || f.readings == 0 || f.slips > 0 || f.copiesUnsided > 0 || f.unreadableCells > 0)
        return Verdict::ToLookAt;
    return Verdict::Conforming;
}

std::string verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Conforming: return "conforme";
    case Verdict::ToLookAt: return "à regarder";
    case Verdict::Anomalies: return "anomalies";
    }
    return {};
}

std::string summaryPage(const std::vector<SummaryLine>& lines, const ReportContext& context)
{
    std::string html
        = "<header class=\"resume\">\n<h1>Vérification des relevés de la classe</h1>\n<p class=\"entete\">";
    // The class name is optional. Date and version are always printed, even when empty.
    if (!context.className.empty())
        html += "Classe" + nbsp + ": <strong>" + htmlEscaped(context.className) + "</strong> — ";
    html += "vérifié le " + htmlEscaped(context.date) + " par barosim-verifier " + htmlEscaped(context.version) + " — "
        + plural(lines.size(), "fichier", "fichiers")
        + (context.folder.empty() ? std::string() : " du dossier " + quotedHtml(htmlEscaped(context.folder)))
        + "</p>\n";
    html += "<p>Chaque lecture est comparée à ce qu’un banc du simulateur peut afficher à la pression écrite, sur tous "
            "les tirages de pression atmosphérique et d’erreur de gain du modèle, avec l’arrondi des afficheurs "
            "(pression "
        + lastDigitInWords(pressureFormat.digits, "millibar") + ", tension "
        + lastDigitInWords(voltageFormat.digits, "volt")
        + "). Les fichiers lus ne sont pas modifiés. Chaque fichier a sa page, avec la feuille de réponses de son "
          "banc.</p>\n";
    html += "<table class=\"resume\"><tr><th>Fichier</th><th>Verdict</th><th>Capteurs relevés (n°)</th>"
            "<th>Lectures impossibles</th><th>Lapsus</th><th>Changements de gain</th><th>Lancements</th>"
            "<th>Séries copiées</th>"
            "<th>Cellules illisibles</th></tr>\n";
    for (const SummaryLine& line : lines) {
        const FileFindings& f = line.findings;
        const Verdict verdict = verdictOf(f);
        html += "<tr><td>" + htmlEscaped(line.file) + "</td><td class=\"" + verdictClass(verdict) + "\">"
            + verdictText(verdict) + "</td>";
        // An unchecked file's row spans the seven remaining columns, from the sensors to the
        // unreadable cells.
        if (!f.checked) {
            html += "<td colspan=\"7\" class=\"remarque\">non vérifié" + nbsp + ": voir sa page</td></tr>\n";
            continue;
        }
        // The cell is right-aligned, and the class is added only when n > 0 and a class is given.
        // So count(2, "alerte") gives class="n alerte", while count(0, "alerte") gives class="n".
        const auto count = [](std::size_t n, const char* cssClass) {
            const bool marked = n > 0 && *cssClass != '\0';
            return "<td class=\"n" + std::string(marked ? " " : "") + (marked ? cssClass : "") + "\">"
                + std::to_string(n) + "</td>";
        };
        // Copies made and unsided copies share one column, marked alerte if any were made. A file
        // that only served as a source shows the copies taken from it instead.
        const std::size_t copies = f.copiesMade + f.copiesUnsided;
        html += "<td>" + htmlEscaped(f.sensors) + "</td>" + count(f.anomalies, "alerte") + count(f.slips, "remarque")
            + count(f.gainChanges, "") + count(f.launches, "");
        if (copies > 0)
            html += count(copies, f.copiesMade > 0 ? "alerte" : "remarque");
        else if (f.copiesGiven > 0)
            html += "<td class=\"n source\">copiées ailleurs" + nbsp + ": " + std::to_string(f.copiesGiven) + "</td>";
        else
            html += count(0, "");
        html += count(f.unreadableCells, "remarque") + "</tr>\n";
    }
    html += "</table>\n";
    html += "<p class=\"legende\"><span class=\"bon\">conforme</span>" + nbsp
        + ": rien à signaler. <span class=\"remarque\">à regarder</span>" + nbsp
        + ": des erreurs de relevé (lapsus), une série identique à une autre sans que l’on sache qui a copié, "
          "des cellules illisibles, un fichier non vérifié ou sans lecture. <span class=\"alerte\">anomalies</span>"
        + nbsp
        + ": une lecture qu’aucun banc ne peut afficher, ou une série copiée. Les changements d’erreur de gain "
          "(retours à la pression atmosphérique) et les nouveaux lancements du programme sont la vie ordinaire "
          "d’un TP et ne comptent pas contre un fichier. Le fichier d’origine d’une série copiée ailleurs n’est "
          "pas mis en cause.</p>\n";
    // The entries skipped while reading the folders come from the context.
    if (!context.skipped.empty()) {
        html += "<h2>Entrées du dossier non vérifiées</h2>\n<ul class=\"ignores\">\n";
        for (const SkippedEntry& e : context.skipped)
            html += "<li>" + quotedHtml(htmlEscaped(e.name)) + nbsp + ": " + htmlEscaped(e.reason) + "</li>\n";
        html += "</ul>\n";
    }
    return html + "</header>\n";
}

std::string summaryCsv(const std::vector<SummaryLine>& lines, const ReportContext& context)
{
    // A UTF-8 byte order mark, which lets spreadsheet programs read the accented headings as
    // UTF-8. Rows end with CRLF.
    std::string csv = "\xEF\xBB\xBF";
    csv += "Classe;Date;Fichier;Verdict;Capteurs relevés (n°);Lectures impossibles;Lapsus;Changements de "
           "gain;Lancements;"
           "Séries copiées;Séries copiées ailleurs;Cellules illisibles;Vérifié\r\n";
    for (const SummaryLine& line : lines) {
        const FileFindings& f = line.findings;
        // Counts and the verdict are written bare since they hold no separator. Copies given get
        // their own column here, unlike the HTML table.
        csv += csvCell(context.className) + ";" + csvCell(context.date) + ";" + csvCell(line.file) + ";"
            + verdictText(verdictOf(f)) + ";" + csvCell(f.sensors) + ";" + std::to_string(f.anomalies) + ";"
            + std::to_string(f.slips) + ";" + std::to_string(f.gainChanges) + ";" + std::to_string(f.launches) + ";"
            + std::to_string(f.copiesMade + f.copiesUnsided) + ";" + std::to_string(f.copiesGiven) + ";"
            + std::to_string(f.unreadableCells) + ";" + (f.checked ? "oui" : "non") + "\r\n";
    }
    return csv;
}

// Each file counts once among the three verdicts. Unchecked files and unreadable cells are added
// up on the side, so an unchecked file also counts as « à regarder ».
std::string terminalSummary(const std::vector<SummaryLine>& lines)
{
    std::size_t conforming = 0, toLookAt = 0, anomalies = 0, unchecked = 0, cells = 0;
    for (const SummaryLine& line : lines) {
        switch (verdictOf(line.findings)) {
        case Verdict::Conforming: ++conforming; break;
        case Verdict::ToLookAt: ++toLookAt; break;
        case Verdict::Anomalies: ++anomalies; break;
        }
        unchecked += line.findings.checked ? 0 : 1;
        cells += line.findings.unreadableCells;
    }
    // A non-breaking space goes before the colon and a narrow one before the semicolon. The line
    // reads like « 3 fichiers : 2 conformes, 1 à regarder, 0 avec anomalies ; 0 non vérifié, 0
    // cellule illisible ».
    return plural(lines.size(), "fichier", "fichiers") + "\u00a0: " + plural(conforming, "conforme", "conformes") + ", "
        + std::to_string(toLookAt) + " à regarder, " + std::to_string(anomalies) + " avec anomalies\u202f; "
        + plural(unchecked, "non vérifié", "non vérifiés") + ", "
        + plural(cells, "cellule illisible", "cellules illisibles");
}

} // namespace barosim::verifier
