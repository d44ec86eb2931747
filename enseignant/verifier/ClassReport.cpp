// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassReport.h"

#include "FloatFormat.h"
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

std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string quotedHtml(const std::string& html) { return "«" + nbsp + html + nbsp + "»"; }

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

std::string range(long double low, long double high, int decimals, const std::string& unit)
{
    const std::string a = number(low, decimals), b = number(high, decimals);
    return a == b ? a + nbsp + unit : a + " à " + b + nbsp + unit;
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
@media print { body { max-width: none; font-size: 10pt; padding: 0; } section.fichier { break-before: page; }
               table, h3 { break-inside: avoid; } h2, h3 { break-after: avoid; } }
</style>)";

struct FileSummary {
    std::size_t flagged = 0;
    std::size_t changes = 0;
    std::size_t copies = 0;
};

std::string sensorSection(const ClassFile& file, int sensor, const SensorCheck& check,
                          const std::vector<CopiedSeries>& copies, const std::vector<ClassFile>& files,
                          FileSummary& summary)
{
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
            ++summary.changes;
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
        summary.flagged += fit.flagged.size();
        html += "<p class=\"alerte\">Lectures qu’aucun banc ne peut afficher" + nbsp + ":</p>\n"
            + "<table><tr><th>Ligne</th><th>P lue</th><th>U lue</th><th>Ce que le banc affiche là</th>"
              "<th>Constat</th></tr>\n";
        for (const FlaggedReading& f : fit.flagged) {
            const Reading& r = readings[f.index];
            html += "<tr><td class=\"n\">" + std::to_string(r.line) + "</td><td class=\"n\">" + escaped(r.pressureText)
                + "</td><td class=\"n\">" + escaped(r.voltageText) + "</td><td class=\"n\">"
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
        if (&files[c.file] != &file || c.sensor != sensor)
            continue;
        ++summary.copies;
        html += "<p class=\"alerte\">Série " + std::to_string(c.series + 1) + " (à partir de la ligne "
            + std::to_string(c.firstLine) + ") identique à la série " + std::to_string(c.otherSeries + 1)
            + " du capteur n°" + std::to_string(c.otherSensor) + " du fichier "
            + quotedHtml(escaped(files[c.otherFile].name)) + " (à partir de la ligne "
            + std::to_string(c.otherFirstLine) + ").</p>\n";
    }

    if (check.pair) {
        const SeriesResults& p = *check.pair;
        html += "<table><tr><th>Série descendante (" + std::to_string(check.descent.size())
            + " points)</th><th>D’après leurs relevés</th><th>Selon le modèle pour leur banc</th></tr>\n";
        const auto row = [&](const std::string& what, long double mine, long double SeriesResults::*m,
                             long double scale, int decimals, const std::string& unit) {
            html += "<tr><td>" + what + "</td><td class=\"n\">" + withUnit(mine * scale, decimals, unit)
                + "</td><td class=\"n\">"
                + (check.model ? range(check.model->lowest.*m * scale, check.model->highest.*m * scale, decimals, unit)
                               : std::string("—"))
                + "</td></tr>\n";
        };
        row("Pente de la droite des moindres carrés", p.slope, &SeriesResults::slope, 1000, 4, "mV/mbar");
        row("Ordonnée à l’origine", p.intercept, &SeriesResults::intercept, 1, 4, "V");
        row("Erreur de linéarité (droite des moindres carrés)", p.linearityPercent, &SeriesResults::linearityPercent, 1,
            2, "%" + nbsp + "PE");
        row("Erreur de précision", p.precisionPercent, &SeriesResults::precisionPercent, 1, 2, "%" + nbsp + "PE");
        html += "</table>\n";
        // The model's results need one bench: one gain error over the points.
        if (!check.model && !series.empty() && series.front().runs.size() > 1)
            html += "<p class=\"remarque\">Pas de résultats du modèle" + nbsp
                + ": l’erreur de gain change pendant la descente, aucun banc seul ne donne ces points.</p>\n";
    }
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
        s.descent = descendingSeries(readings);
        s.pair = pairResults(readings, s.descent);
        s.model = modelResults(k + 1, readings, s.descent, s.fit);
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

ClassCheck checkClass(const std::vector<ClassFile>& files, const ReportContext&)
{
    const std::vector<CopiedSeries> copies = findCopies(files);
    std::string body;
    std::string summary = "<table><tr><th>Fichier</th><th>Capteurs relevés</th><th>Lectures impossibles</th>"
                          "<th>Changements de gain</th><th>Séries copiées</th><th>Cellules illisibles</th></tr>\n";
    for (const ClassFile& file : files) {
        body += "<section class=\"fichier\">\n<h2>Fichier " + quotedHtml(escaped(file.name)) + "</h2>\n";
        if (!file.fatal.empty()) {
            body += "<p class=\"alerte\">" + escaped(file.fatal) + "</p>\n</section>\n";
            summary += "<tr><td>" + escaped(file.name) + "</td><td colspan=\"5\" class=\"alerte\">non vérifié" + nbsp
                + ": voir son message</td></tr>\n";
            continue;
        }
        if (!file.problems.empty()) {
            body += "<p class=\"alerte\">Cellules non lues" + nbsp + ":</p>\n<ul>\n";
            for (const std::string& problem : file.problems)
                body += "<li>" + escaped(problem) + "</li>\n";
            body += "</ul>\n";
        }
        const FileCheck check = checkFile(file);
        FileSummary counts;
        std::string measured;
        for (int k = 1; k <= tableSensorCount; ++k) {
            if (file.readings[k - 1].empty())
                continue;
            measured += (measured.empty() ? "n°" : ", n°") + std::to_string(k);
            body += sensorSection(file, k, check[k - 1], copies, files, counts);
        }
        if (measured.empty()) {
            body += "<p class=\"remarque\">Aucune lecture dans ce tableau.</p>\n";
            measured = "aucun";
        }
        body += "</section>\n";
        const auto cell = [&](std::size_t n) {
            return std::string(n ? "<td class=\"n alerte\">" : "<td class=\"n\">") + std::to_string(n) + "</td>";
        };
        summary += "<tr><td>" + escaped(file.name) + "</td><td>" + measured + "</td>" + cell(counts.flagged)
            + "<td class=\"n\">" + std::to_string(counts.changes) + "</td>" + cell(counts.copies)
            + cell(file.problems.size()) + "</tr>\n";
    }
    summary += "</table>\n";

    return {"<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<title>Barosim — vérification des relevés de la classe</title>\n"
        + std::string(style) + "\n</head>\n<body>\n<h1>Vérification des relevés de la classe</h1>\n"
        + "<p>Chaque lecture est comparée à ce qu’un banc du simulateur peut afficher à la pression écrite, "
          "sur tous les tirages de pression atmosphérique et d’erreur de gain du modèle, avec l’arrondi des "
          "afficheurs (pression au centième de millibar, tension au millivolt). Les fichiers lus ne sont pas "
          "modifiés.</p>\n<h2>Résumé</h2>\n"
        + summary + body + "</body>\n</html>\n", {}};
}

} // namespace barosim::verifier
