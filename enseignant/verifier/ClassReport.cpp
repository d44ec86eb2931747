// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassReport.h"

#include "AnswerSheetHtml.h"
#include "FloatFormat.h"
#include "PairAnswerSheet.h"
#include "Population.h"
#include "SensorLaw.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace barosim::verifier {
namespace {

const std::string nbsp = "&nbsp;";
const std::string thin = "&#8239;"; // narrow no-break space, before ; ! ?

// "1013,25", "−0,42", "+0,63": a decimal comma and a true minus sign.
std::string number(long double value, int decimals, bool sign = false)
{
    std::string text = formatFixed(value, 18, decimals, ',');
    if (text.starts_with("-"))
        return "−" + text.substr(1);
    const bool zero = text.find_first_not_of("0,") == std::string::npos;
    return sign && !zero ? "+" + text : text;
}

std::string withUnit(long double value, int decimals, const std::string& unit, bool sign = false)
{
    return number(value, decimals, sign) + nbsp + unit;
}

std::string volts(long long millivolts) { return withUnit(millivolts / 1000.0L, 3, "V"); }
std::string millibars(long double mbar) { return withUnit(mbar, 2, "mbar"); }
std::string gainPercent(int draw) { return withUnit(population::gainError(draw) * 100, 2, "%", true); }

// "1013,25 mbar", or the range it lies in.
std::string atmosphereText(const std::vector<int>& draws)
{
    if (draws.size() == static_cast<std::size_t>(population::drawCount))
        return "non déterminée par ces lectures";
    const long double low = population::atmosphere(draws.front());
    const long double high = population::atmosphere(draws.back());
    if (draws.size() == 1)
        return millibars(low);
    return "entre " + millibars(low) + " et " + millibars(high) + " (" + std::to_string(draws.size())
        + " tirages possibles)";
}

std::string gainText(int low, int high)
{
    if (low == high)
        return gainPercent(low);
    return "entre " + gainPercent(low) + " et " + gainPercent(high);
}

std::string lines(int first, int last)
{
    return first == last ? "ligne " + std::to_string(first)
                         : "lignes " + std::to_string(first) + " à " + std::to_string(last);
}

std::string flawText(Flaw flaw)
{
    switch (flaw) {
    case Flaw::PressureDecimals: return "le testeur affiche la pression avec deux décimales";
    case Flaw::PressureOutOfRange:
        return "aucun banc n’affiche cette pression (le testeur va de " + millibars(population::floorPressure)
            + " à la pression atmosphérique)";
    case Flaw::VoltageDecimals: return "le multimètre affiche la tension avec trois décimales";
    case Flaw::VoltageImpossible: return "aucune erreur de gain ne donne cette tension à cette pression";
    case Flaw::VoltageOffSeries:
        return "tension impossible avec l’erreur de gain du reste de la série (aucun retour à la pression "
               "atmosphérique ne l’explique)";
    }
    return {};
}

// The gain draws of each run over all the atmospheres of the fit, when they
// cut the series the same way.
std::pair<int, int> gainSpan(const BenchFit& fit, std::size_t series, std::size_t run)
{
    const GainRun& first = fit.seriesAt.front()[series].runs[run];
    int low = first.lowDraw, high = first.highDraw;
    for (const auto& at : fit.seriesAt) {
        if (series >= at.size() || at[series].runs.size() != fit.seriesAt.front()[series].runs.size())
            continue;
        low = std::min(low, at[series].runs[run].lowDraw);
        high = std::max(high, at[series].runs[run].highDraw);
    }
    return {low, high};
}

const char* style = R"(<style>
body { font-family: "DejaVu Sans", "Segoe UI", Arial, sans-serif; font-size: 11pt; color: #1e1e1e;
       max-width: 60em; margin: 0 auto; padding: 1em; }
h1 { font-size: 1.5em; } h2 { font-size: 1.25em; border-bottom: 1px solid #999; margin-top: 1.6em; }
h3 { font-size: 1.05em; margin: 1.2em 0 .4em; }
table { border-collapse: collapse; margin: .4em 0 .9em; }
th, td { border: 1px solid #999; padding: .2em .5em; vertical-align: top; }
th { background: #eee; } td.n { text-align: right; white-space: nowrap; }
.alerte { color: #a00000; font-weight: bold; } .remarque { color: #6b4f00; } .bon { color: #1b5e20; }
.source { color: #1f4e9c; } .entete { font-size: 1.05em; } .legende { font-size: .9em; }
table.resume { width: 100%; } table.resume td { padding: .1em .4em; white-space: nowrap; }
table.resume td:first-child { white-space: normal; min-width: 14em; } table.resume th { font-size: .9em; }
@page { size: A4; margin: 12mm; }
@media print { body { max-width: none; font-size: 9.5pt; padding: 0; } section.fichier { break-before: page; }
               h1 { margin-top: 0; } table, h3 { break-inside: avoid; } table.resume { break-inside: auto; }
               h2, h3 { break-after: avoid; } }
</style>)";

// Which side of an identical pair of series copied: the one whose series
// its own bench cannot show, when the other's can; untold otherwise.
enum class CopySide { Copier, Source, Untold };

bool seriesFlagged(const ClassFile& file, const FileCheck& check, int sensor, int series)
{
    const auto& readings = file.readings[sensor - 1];
    const auto& flagged = check[sensor - 1].fit.flagged;
    return std::any_of(flagged.begin(), flagged.end(),
                       [&](const FlaggedReading& f) { return readings[f.index].series == series; });
}

CopySide copySide(const CopiedSeries& c, const std::vector<ClassFile>& files, const std::vector<FileCheck>& checks)
{
    const bool mine = seriesFlagged(files[c.file], checks[c.file], c.sensor, c.series);
    const bool theirs = seriesFlagged(files[c.otherFile], checks[c.otherFile], c.otherSensor, c.otherSeries);
    if (mine == theirs)
        return CopySide::Untold;
    return mine ? CopySide::Copier : CopySide::Source;
}

std::string sensorSection(std::size_t fileIndex, int sensor, const std::vector<CopiedSeries>& copies,
                          const std::vector<ClassFile>& files, const std::vector<FileCheck>& checks,
                          FileFindings& summary)
{
    const ClassFile& file = files[fileIndex];
    const SensorCheck& check = checks[fileIndex][sensor - 1];
    const SensorSheet& sheet = check.sheet;
    const auto& readings = file.readings[sensor - 1];
    const BenchFit& fit = check.fit;
    std::string html = "<h3>Capteur n°" + std::to_string(sensor) + " — " + std::to_string(readings.size())
        + (readings.size() > 1 ? " lectures" : " lecture") + "</h3>\n";
    html += "<p>Pression atmosphérique du banc" + nbsp + ": " + atmosphereText(fit.atmosphereDraws) + ".</p>\n";

    // The gain error of each series.
    const bool hasGain = sensorError(sensor).factor != 0;
    const auto& series = fit.seriesAt.front();
    html += "<table><tr><th>Série</th><th>Erreur de gain</th></tr>\n";
    std::string changes;
    for (std::size_t s = 0; s < series.size(); ++s) {
        const auto& runs = series[s].runs;
        if (runs.empty())
            continue;
        html += "<tr><td>" + std::to_string(series[s].series + 1) + " ("
            + lines(readings[runs.front().first].line, readings[runs.back().last].line) + ")</td><td>";
        if (!hasGain) {
            html += "sans objet" + nbsp + ": ce capteur n’a pas d’erreur de gain";
        } else {
            for (std::size_t r = 0; r < runs.size(); ++r) {
                if (r > 0)
                    html += thin + "; ";
                if (runs.size() > 1)
                    html += lines(readings[runs[r].first].line, readings[runs[r].last].line) + nbsp + ": ";
                const auto [low, high] = gainSpan(fit, s, r);
                html += runs[r].fixed ? gainText(low, high) : std::string("non déterminée");
            }
        }
        html += "</td></tr>\n";
        for (std::size_t r = 1; r < runs.size(); ++r) {
            ++summary.gainChanges;
            const auto [lowBefore, highBefore] = gainSpan(fit, s, r - 1);
            const auto [lowAfter, highAfter] = gainSpan(fit, s, r);
            changes += "<p class=\"remarque\">Série " + std::to_string(series[s].series + 1) + nbsp
                + ": l’erreur de gain change entre la ligne " + std::to_string(readings[runs[r - 1].last].line)
                + " et la ligne " + std::to_string(readings[runs[r].first].line) + " ("
                + gainText(lowBefore, highBefore) + " puis " + gainText(lowAfter, highAfter)
                + "). Un retour à la pression atmosphérique (touche " + quotedHtml("P.at")
                + " ou pression remontée jusqu’à l’atmosphère) tire une nouvelle erreur de gain" + nbsp
                + ": ces lectures viennent bien du banc, mais les points de part et d’autre ne sont pas "
                  "comparables.</p>\n";
        }
    }
    html += "</table>\n" + changes;

    if (!fit.flagged.empty()) {
        for (const FlaggedReading& f : fit.flagged)
            ++(isAnomaly(f.flaw) ? summary.anomalies : summary.slips);
        html += "<p class=\"alerte\">Lectures qu’aucun banc ne peut afficher" + nbsp + ":</p>\n"
            + "<table><tr><th>Ligne</th><th>P lue</th><th>U lue</th><th>Ce que le banc affiche là</th>"
              "<th>Constat</th></tr>\n";
        for (const FlaggedReading& f : fit.flagged) {
            const Reading& r = readings[f.index];
            html += "<tr><td class=\"n\">" + std::to_string(r.line) + "</td><td class=\"n\">"
                + htmlEscaped(r.pressureText) + "</td><td class=\"n\">" + htmlEscaped(r.voltageText)
                + "</td><td class=\"n\">"
                + (f.lowestMillivolts > f.highestMillivolts ? std::string("—")
                       : f.lowestMillivolts == f.highestMillivolts
                       ? volts(f.lowestMillivolts)
                       : volts(f.lowestMillivolts) + " à " + volts(f.highestMillivolts))
                + "</td><td>"
                + (f.flaw == Flaw::PressureOutOfRange && r.atmosphereRow
                       ? "une ligne " + quotedHtml("P.at") + " montre la pression atmosphérique du banc ("
                           + atmosphereText(fit.atmosphereDraws) + "), et aucun tirage ne s’affiche ainsi"
                       : flawText(f.flaw))
                + "</td></tr>\n";
        }
        html += "</table>\n";
    }

    for (const CopiedSeries& c : copies) {
        if (c.file != fileIndex || c.sensor != sensor)
            continue;
        const CopySide side = copySide(c, files, checks);
        ++(side == CopySide::Copier       ? summary.copiesMade
               : side == CopySide::Source ? summary.copiesGiven
                                          : summary.copiesUnsided);
        const std::string other = "la série " + std::to_string(c.otherSeries + 1) + " du capteur n°"
            + std::to_string(c.otherSensor) + " du fichier " + quotedHtml(htmlEscaped(files[c.otherFile].name))
            + " (à partir de la ligne " + std::to_string(c.otherFirstLine) + ")";
        const std::string mine
            = "Série " + std::to_string(c.series + 1) + " (à partir de la ligne " + std::to_string(c.firstLine) + ")";
        switch (side) {
        case CopySide::Copier:
            html += "<p class=\"alerte\">" + mine + " copiée de " + other + nbsp
                + ": son banc n’affiche pas ces lectures, celui de l’autre fichier les affiche.</p>\n";
            break;
        case CopySide::Source:
            html += "<p class=\"source\">" + mine + " recopiée dans " + other + nbsp
                + ": ce fichier-ci en est l’origine, ses lectures sont celles de son banc.</p>\n";
            break;
        case CopySide::Untold:
            html += "<p class=\"alerte\">" + mine + " identique à " + other + nbsp
                + ": l’un des deux fichiers a copié l’autre.</p>\n";
            break;
        }
    }

    html += answerSheetTable(sheet);
    if (sheet.pair && !sheet.bench && !series.empty() && series.front().runs.size() > 1)
        html += "<p class=\"remarque\">Pas de réponses du modèle" + nbsp
            + ": l’erreur de gain change pendant la descente, aucun banc seul ne donne ces points.</p>\n";
    return html;
}
} // namespace

FileCheck checkFile(const ClassFile& file)
{
    FileCheck check;
    for (int k = 0; k < tableSensorCount; ++k) {
        const auto& readings = file.readings[k];
        SensorCheck& s = check[k];
        s.fit = fitBench(k + 1, readings);
        s.sheet = sensorSheet(k + 1, readings, s.fit);
    }
    return check;
}

std::vector<CopiedSeries> findCopies(const std::vector<ClassFile>& files)
{
    // A series as its numbers, trailing zeros dropped, so that "4,4" and
    // "4,400" (Excel and Calc) compare equal.
    using Number = std::pair<long long, int>;
    using Key = std::vector<std::pair<Number, Number>>;
    const auto canonical = [](WrittenNumber n) {
        while (n.decimals > 0 && n.scaled % 10 == 0) {
            n.scaled /= 10;
            --n.decimals;
        }
        return Number{n.scaled, n.decimals};
    };
    struct Place {
        std::size_t file;
        int sensor, series, firstLine;
    };
    std::map<Key, std::vector<Place>> seen;
    for (std::size_t f = 0; f < files.size(); ++f) {
        for (int k = 0; k < tableSensorCount; ++k) {
            std::map<int, std::pair<Key, int>> bySeries;
            for (const Reading& r : files[f].readings[k]) {
                if (r.atmosphereRow)
                    continue;
                auto& [key, firstLine] = bySeries[r.series];
                if (key.empty())
                    firstLine = r.line;
                key.emplace_back(canonical(r.pressure), canonical(r.voltage));
            }
            for (const auto& [series, keyed] : bySeries)
                if (keyed.first.size() >= minimumCopiedReadings)
                    seen[keyed.first].push_back({f, k + 1, series, keyed.second});
        }
    }
    std::vector<CopiedSeries> copies;
    for (const auto& [key, places] : seen)
        for (const Place& a : places)
            for (const Place& b : places)
                if (a.file != b.file)
                    copies.push_back(
                        {a.file, a.sensor, a.series, a.firstLine, b.file, b.sensor, b.series, b.firstLine});
    std::sort(copies.begin(), copies.end(), [](const CopiedSeries& x, const CopiedSeries& y) {
        return std::tie(x.file, x.sensor, x.series, x.otherFile) < std::tie(y.file, y.sensor, y.series, y.otherFile);
    });
    return copies;
}

std::string classReport(const std::vector<ClassFile>& files, const ReportContext& context)
{
    return checkClass(files, context).html;
}

namespace {

// The folder every file's name starts with ("/home/prof/TP/"), or nothing.
std::string commonFolder(const std::vector<ClassFile>& files)
{
    if (files.empty())
        return {};
    std::string prefix = files.front().name;
    for (const ClassFile& f : files) {
        std::size_t n = 0;
        while (n < prefix.size() && n < f.name.size() && prefix[n] == f.name[n])
            ++n;
        prefix.resize(n);
    }
    const std::size_t slash = prefix.rfind('/');
    return slash == std::string::npos ? std::string() : prefix.substr(0, slash + 1);
}

} // namespace

ClassCheck checkClass(const std::vector<ClassFile>& files, const ReportContext& given)
{
    ReportContext context = given;
    context.folder = commonFolder(files);
    const std::vector<CopiedSeries> copies = findCopies(files);
    std::vector<FileCheck> checks;
    for (const ClassFile& file : files)
        checks.push_back(file.fatal.empty() ? checkFile(file) : FileCheck{});
    ClassCheck out;
    std::string body;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const ClassFile& file = files[f];
        SummaryLine line{file.name.substr(context.folder.size()), {}};
        body += "<section class=\"fichier\">\n<h2>Fichier " + quotedHtml(htmlEscaped(line.file)) + "</h2>\n";
        if (!file.fatal.empty()) {
            body += "<p class=\"remarque\">Non vérifié" + nbsp + ": " + htmlEscaped(file.fatal) + "</p>\n</section>\n";
            line.findings.checked = false;
            line.findings.sensors = "aucun";
            out.summary.push_back(line);
            continue;
        }
        line.findings.unreadableCells = file.problems.size();
        if (!file.problems.empty()) {
            body += "<p class=\"remarque\">Cellules non lues" + nbsp + ":</p>\n<ul>\n";
            for (const std::string& problem : file.problems)
                body += "<li>" + htmlEscaped(problem) + "</li>\n";
            body += "</ul>\n";
        }
        std::array<SensorSheet, tableSensorCount> sheets;
        std::string measured;
        for (int k = 1; k <= tableSensorCount; ++k) {
            sheets[k - 1] = checks[f][k - 1].sheet;
            if (file.readings[k - 1].empty())
                continue;
            measured += (measured.empty() ? "" : ", ") + std::to_string(k);
            line.findings.readings += file.readings[k - 1].size();
            body += sensorSection(f, k, copies, files, checks, line.findings);
        }
        if (measured.empty()) {
            body += "<p class=\"remarque\">Aucune lecture dans ce tableau.</p>\n";
            measured = "aucun";
        } else {
            body += rankingParagraph(sheets);
        }
        line.findings.sensors = measured;
        body += "</section>\n";
        out.summary.push_back(line);
    }

    out.html = "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<title>Barosim — vérification des relevés de la classe</title>\n"
        + std::string(style) + "\n</head>\n<body>\n" + summaryPage(out.summary, context) + body + "</body>\n</html>\n";
    return out;
}

} // namespace barosim::verifier
