// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassReport.h"

#include "FlagWording.h"
#include "ReportText.h"
#include "SensorLaw.h"

#include <algorithm>

namespace barosim::verifier {
namespace {

using namespace reportText;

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
    std::size_t flagged = 0; // anomalies
    std::size_t slips = 0;
    std::size_t changes = 0;
    std::size_t launches = 0; // the most of any sensor
    std::size_t copies = 0; // copied here, or not told which
};

std::string sensorSection(std::size_t fileIndex, int sensor, const SensorCheck& check,
                          const std::vector<const CopiedSeries*>& copies, const std::vector<ClassFile>& files,
                          FileSummary& summary)
{
    const ClassFile& file = files[fileIndex];
    const auto& readings = file.readings[sensor - 1];
    const BenchFit& fit = check.fit;
    std::string html = "<h3>Capteur n°" + std::to_string(sensor) + " — " + std::to_string(readings.size())
        + (readings.size() > 1 ? " lectures" : " lecture") + "</h3>\n";
    // The atmosphere of each launch, the gain error of each series, and the
    // launches and returns that cut them.
    const auto line = [&](std::size_t i) { return readings[i].line; };
    if (fit.launches.size() == 1) {
        html += "<p>Pression atmosphérique du banc" + nbsp + ": " + atmosphereText(fit.launches.front().atmosphereDraws)
            + ".</p>\n";
    } else {
        html += "<p>" + std::to_string(fit.launches.size()) + " lancements du programme" + nbsp + ":</p>\n<ul>\n";
        for (const Launch& l : fit.launches)
            html += "<li>" + lines(line(l.first), line(l.last)) + nbsp + ": pression atmosphérique "
                + atmosphereText(l.atmosphereDraws) + "</li>\n";
        html += "</ul>\n";
    }
    const bool hasGain = sensorError(sensor).factor != 0;
    html += "<table><tr><th>Série</th><th>Erreur de gain</th></tr>\n";
    std::string events;
    summary.launches = std::max(summary.launches, fit.launches.size());
    for (std::size_t l = 1; l < fit.launches.size(); ++l) {
        events += "<p class=\"remarque\">"
            + launchSentence(line(fit.launches[l - 1].last), line(fit.launches[l].first),
                             fit.launches[l - 1].atmosphereDraws, fit.launches[l].atmosphereDraws)
            + "</p>\n";
    }
    for (const SeriesFit& series : fit.series) {
        const auto& runs = series.runs;
        html += "<tr><td>" + std::to_string(series.series + 1) + " ("
            + lines(line(runs.front().first), line(runs.back().last)) + ")</td><td>";
        if (!hasGain) {
            html += "sans objet" + nbsp + ": ce capteur n’a pas d’erreur de gain";
        } else {
            for (std::size_t r = 0; r < runs.size(); ++r) {
                if (r > 0)
                    html += thin + "; ";
                if (runs.size() > 1)
                    html += lines(line(runs[r].first), line(runs[r].last)) + nbsp + ": ";
                html += runs[r].fixed ? gainText(runs[r].lowDraw, runs[r].highDraw) : std::string("non déterminée");
            }
        }
        html += "</td></tr>\n";
        for (std::size_t r = 1; r < runs.size(); ++r) {
            if (runs[r].launch != runs[r - 1].launch)
                continue; // said with its launch
            ++summary.changes;
            const auto span = [](const GainRun& run) {
                return run.fixed ? DrawRange{run.lowDraw, run.highDraw} : DrawRange{};
            };
            const bool alone = runs[r - 1].first == runs[r - 1].last || runs[r].first == runs[r].last;
            events += "<p class=\"remarque\">"
                + returnSentence(series.series, line(runs[r - 1].last), line(runs[r].first), span(runs[r - 1]),
                                 span(runs[r]), alone)
                + "</p>\n";
        }
    }
    html += "</table>\n" + events;

    if (!fit.flagged.empty()) {
        html += "<p>Lectures signalées" + nbsp + ":</p>\n"
            + "<table><tr><th>Ligne</th><th>P lue</th><th>U lue</th><th>Ce que le banc affiche là</th>"
              "<th>Nature</th><th>Constat</th></tr>\n";
        for (const FlaggedReading& f : fit.flagged) {
            const Reading& r = readings[f.index];
            const bool slip = kindOf(f.flaw) == FlawKind::Slip;
            (slip ? summary.slips : summary.flagged) += 1;
            const auto launch = std::find_if(fit.launches.begin(), fit.launches.end(),
                                             [&](const Launch& l) { return l.first <= f.index && f.index <= l.last; });
            html += "<tr><td class=\"n\">" + std::to_string(r.line) + "</td><td class=\"n\">" + escaped(r.pressureText)
                + "</td><td class=\"n\">" + escaped(r.voltageText) + "</td><td class=\"n\">"
                + (f.lowestMillivolts > f.highestMillivolts ? std::string("—")
                       : f.lowestMillivolts == f.highestMillivolts
                       ? volts(f.lowestMillivolts)
                       : volts(f.lowestMillivolts) + " à " + volts(f.highestMillivolts))
                + "</td><td class=\"" + (slip ? "remarque" : "alerte") + "\">" + flawKindName(f.flaw) + "</td><td>"
                + flawCause(f.flaw, launch->atmosphereDraws) + "</td></tr>\n";
        }
        html += "</table>\n";
    }

    std::size_t listed = 0, unlisted = 0;
    for (const CopiedSeries* copy : copies) {
        const CopiedSeries& c = *copy;
        const bool mine = (c.copy.file == fileIndex && c.copy.sensor == sensor)
            || (c.source.file == fileIndex && c.source.sensor == sensor && c.order != CopyOrder::SameFile);
        if (!mine)
            continue;
        const CopyStanding standing = standingOf(c, fileIndex);
        if (standing != CopyStanding::Source)
            ++summary.copies;
        if (listed == copiesListedPerFile) {
            ++unlisted;
            continue;
        }
        ++listed;
        html += std::string("<p class=\"") + (standing == CopyStanding::Copier ? "alerte" : "remarque") + "\">"
            + copySentence(c, fileIndex, files) + "</p>\n";
    }
    if (unlisted > 0)
        html += "<p class=\"alerte\">Et " + std::to_string(unlisted) + " autre" + (unlisted > 1 ? "s" : "")
            + " série" + (unlisted > 1 ? "s" : "") + " identique" + (unlisted > 1 ? "s" : "")
            + " pour ce capteur, non détaillée" + (unlisted > 1 ? "s" : "") + ".</p>\n";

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
        if (!check.model && !fit.series.empty() && fit.series.front().runs.size() > 1)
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

std::vector<CopiedSeries> classCopies(const std::vector<ClassFile>& files, const std::vector<FileCheck>& checks)
{
    // Worked out once for every series, the first time one of its file is asked.
    std::vector<std::array<std::vector<bool>, tableSensorCount>> fits(files.size());
    std::vector<bool> known(files.size(), false);
    return findCopies(files, [&](const SeriesPlace& p) {
        if (!known[p.file]) {
            for (int k = 0; k < tableSensorCount; ++k)
                fits[p.file][k] = seriesFittingBench(checks[p.file][k].fit, files[p.file].readings[k]);
            known[p.file] = true;
        }
        return fits[p.file][p.sensor - 1][p.series];
    });
}

std::string classReport(const std::vector<ClassFile>& files)
{
    std::vector<FileCheck> checks;
    checks.reserve(files.size());
    for (const ClassFile& file : files)
        checks.push_back(checkFile(file));
    const std::vector<CopiedSeries> copies = classCopies(files, checks);
    // Each file's copies, so that a file's section reads its own only.
    std::vector<std::vector<const CopiedSeries*>> copiesOf(files.size());
    for (const CopiedSeries& c : copies) {
        copiesOf[c.copy.file].push_back(&c);
        if (c.source.file != c.copy.file)
            copiesOf[c.source.file].push_back(&c);
    }
    std::string body;
    std::string summary = "<table><tr><th>Fichier</th><th>Capteurs relevés</th><th>Lectures impossibles</th>"
                          "<th>Erreurs de relevé</th><th>Changements de gain</th><th>Lancements</th>"
                          "<th>Séries copiées</th><th>Cellules illisibles</th></tr>\n";
    for (std::size_t f = 0; f < files.size(); ++f) {
        const ClassFile& file = files[f];
        body += "<section class=\"fichier\">\n<h2>Fichier " + quotedHtml(escaped(file.name)) + "</h2>\n";
        if (!file.fatal.empty()) {
            body += "<p class=\"alerte\">" + escaped(file.fatal) + "</p>\n</section>\n";
            summary += "<tr><td>" + escaped(file.name) + "</td><td colspan=\"7\" class=\"alerte\">non vérifié" + nbsp
                + ": voir son message</td></tr>\n";
            continue;
        }
        if (!file.problems.empty()) {
            body += "<p class=\"alerte\">Cellules non lues" + nbsp + ":</p>\n<ul>\n";
            for (const std::string& problem : file.problems)
                body += "<li>" + escaped(problem) + "</li>\n";
            body += "</ul>\n";
        }
        const FileCheck& check = checks[f];
        FileSummary counts;
        std::string measured;
        for (int k = 1; k <= tableSensorCount; ++k) {
            if (file.readings[k - 1].empty())
                continue;
            measured += (measured.empty() ? "n°" : ", n°") + std::to_string(k);
            body += sensorSection(f, k, check[k - 1], copiesOf[f], files, counts);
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
            + "<td class=\"n\">" + std::to_string(counts.slips) + "</td><td class=\"n\">"
            + std::to_string(counts.changes) + "</td><td class=\"n\">" + std::to_string(counts.launches)
            + "</td>" + cell(counts.copies)
            + cell(file.problems.size()) + "</tr>\n";
    }
    summary += "</table>\n";

    return "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<title>Barosim — vérification des relevés de la classe</title>\n"
        + std::string(style) + "\n</head>\n<body>\n<h1>Vérification des relevés de la classe</h1>\n"
        + "<p>Chaque lecture est comparée à ce qu’un banc du simulateur peut afficher à la pression écrite, "
          "sur tous les tirages de pression atmosphérique et d’erreur de gain du modèle, avec l’arrondi des "
          "afficheurs (pression au centième de millibar, tension au millivolt). Les fichiers lus ne sont pas "
          "modifiés.</p>\n<h2>Résumé</h2>\n"
        + summary + body + "</body>\n</html>\n";
}

} // namespace barosim::verifier
