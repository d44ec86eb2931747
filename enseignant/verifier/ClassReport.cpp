// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassReport.h"

#include "AnswerSheetHtml.h"
#include "FlagWording.h"
#include "PairAnswerSheet.h"
#include "ReportText.h"
#include "SensorLaw.h"

#include <algorithm>

namespace barosim::verifier {
namespace {

using namespace reportText;

// Print rules start each file's section on a new page and keep tables and headings whole. The
// summary table alone may break across pages.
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

// Builds one sensor's HTML and, as a side effect, adds to the file's summary counts. The indices
// held in the fit point into file.readings[sensor − 1], and line() turns such an index into the
// spreadsheet row shown to the teacher.
std::string sensorSection(std::size_t fileIndex, int sensor, const SensorCheck& check,
                          const std::vector<const CopiedSeries*>& copies, const std::vector<ClassFile>& files,
                          FileFindings& summary)
{
    const ClassFile& file = files[fileIndex];
    const auto& readings = file.readings[sensor - 1];
    const BenchFit& fit = check.fit;
    std::string html = "<h3>Capteur n°" + std::to_string(sensor) + " — " + std::to_string(readings.size())
        + (readings.size() > 1 ? " lectures" : " lecture") + "</h3>\n";
    // The atmosphere of each launch, the gain error of each series, and the
    // launches and returns that cut them.
    const auto line = [&](std::size_t i) { return readings[i].line; };
    // A single launch gets one sentence. Several are listed, each with its first and last row.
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
    // A sensor whose error factor is 0 has no gain error, so its table reads « sans objet »
    // instead of a gain per run.
    const bool hasGain = sensorError(sensor).factor != 0;
    html += "<table><tr><th>Série</th><th>Erreur de gain</th></tr>\n";
    std::string events;
    // The launch count takes the largest value among the file's sensors, not their sum.
    summary.launches = std::max(summary.launches, fit.launches.size());
    // Each boundary between consecutive launches produces one sentence, built from the last row of
    // the earlier launch and the first row of the next.
    for (std::size_t l = 1; l < fit.launches.size(); ++l) {
        events += "<p class=\"remarque\">"
            + launchSentence(line(fit.launches[l - 1].last), line(fit.launches[l].first),
                             fit.launches[l - 1].atmosphereDraws, fit.launches[l].atmosphereDraws)
            + "</p>\n";
    }
    for (const SeriesFit& series : fit.series) {
        const auto& runs = series.runs;
        // series.series is 0-based and is shown from 1. The row span runs from the first run's
        // first reading to the last run's last reading.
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
                // A run whose gain could not be fixed reads « non déterminée ». The row prefix
                // appears only when the series has several runs.
                html += runs[r].fixed ? gainText(runs[r].lowDraw, runs[r].highDraw) : std::string("non déterminée");
            }
        }
        html += "</td></tr>\n";
        // A gain change that coincides with a new launch is skipped, because the launch sentence
        // already tells it. Only changes within one launch are counted and described. alone is set
        // when either side of the change is a single reading.
        for (std::size_t r = 1; r < runs.size(); ++r) {
            if (runs[r].launch != runs[r - 1].launch)
                continue; // said with its launch
            ++summary.gainChanges;
            // An undetermined run passes an empty DrawRange.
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
            (slip ? summary.slips : summary.anomalies) += 1;
            // Finds the launch containing the flagged reading, whose atmosphere draws explain the
            // flaw.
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
        // A copy belongs to this sensor if it is the copying side, or the source side unless both
        // lie in the same file. In that case it is told once, on the copying sensor.
        const bool mine = (c.copy.file == fileIndex && c.copy.sensor == sensor)
            || (c.source.file == fileIndex && c.source.sensor == sensor && c.order != CopyOrder::SameFile);
        if (!mine)
            continue;
        // Counting happens before the listing cap, so the summary totals every copy, listed or
        // not.
        const CopyStanding standing = standingOf(c, fileIndex);
        if (standing != CopyStanding::Source)
            ++(standing == CopyStanding::Copier ? summary.copiesMade : summary.copiesUnsided);
        else
            ++summary.copiesGiven;
        // listed is local to this call, so the cap applies to each sensor's section.
        if (listed == copiesListedPerFile) {
            ++unlisted;
            continue;
        }
        ++listed;
        html += std::string("<p class=\"")
            + (standing == CopyStanding::Copier       ? "alerte"
                   : standing == CopyStanding::Source ? "source"
                                                      : "remarque")
            + "\">"
            + copySentence(c, fileIndex, files) + "</p>\n";
    }
    // French agreement: every word takes an s when more than one series is left out.
    if (unlisted > 0)
        html += "<p class=\"remarque\">Et " + std::to_string(unlisted) + " autre" + (unlisted > 1 ? "s" : "")
            + " série" + (unlisted > 1 ? "s" : "") + " identique" + (unlisted > 1 ? "s" : "")
            + " pour ce capteur, non détaillée" + (unlisted > 1 ? "s" : "") + ".</p>\n";

    const SensorSheet& sheet = check.sheet;
    html += answerSheetTable(sheet);
    // The model's answers need one bench: one gain error over the points.
    if (sheet.pair && !sheet.bench && !fit.series.empty() && fit.series.front().runs.size() > 1)
        html += "<p class=\"remarque\">Pas de réponses du modèle" + nbsp
            + ": l’erreur de gain change pendant la descente, aucun banc seul ne donne ces points.</p>\n";
    return html;
}
} // namespace

// Every sensor is fitted, even one with no readings, and its answer sheet is built from that fit.
FileCheck checkFile(const ClassFile& file)
{
    FileCheck check;
    for (int k = 0; k < sensorCount; ++k) {
        const auto& readings = file.readings[k];
        SensorCheck& s = check[k];
        s.fit = fitBench(k + 1, readings);
        s.sheet = sensorSheet(k + 1, readings, s.fit);
    }
    return check;
}

// The same lazy cache is worked out the first time any series of a file is asked about. It covers
// all sensors of that file and is indexed by sensor − 1, then by series.
std::vector<CopiedSeries> classCopies(const std::vector<ClassFile>& files, const std::vector<FileCheck>& checks)
{
    // Worked out once for every series, the first time one of its file is asked.
    std::vector<std::array<std::vector<bool>, sensorCount>> fits(files.size());
    std::vector<bool> known(files.size(), false);
    return findCopies(files, [&](const SeriesPlace& p) {
        if (!known[p.file]) {
            for (int k = 0; k < sensorCount; ++k)
                fits[p.file][k] = seriesFittingBench(checks[p.file][k].fit, files[p.file].readings[k]);
            known[p.file] = true;
        }
        return fits[p.file][p.sensor - 1][p.series];
    });
}

std::string classReport(const std::vector<ClassFile>& files, const ReportContext& context)
{
    return checkClass(files, context).html;
}

namespace {

// The folder every file's name starts with ("/home/prof/TP/"), or nothing.
std::string commonFolder(const std::vector<ClassFile>& files)
{
    // Takes the common character prefix of all names, then cuts it back to the last slash so a
    // shared partial name is not stripped. For example, "/a/TP/b1.csv" and "/a/TP/b2.csv" give
    // "/a/TP/b" and then "/a/TP/". A single file yields its own folder.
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
    // The names below drop this prefix with substr, which is valid because every name starts with
    // it.
    context.folder = commonFolder(files);
    std::vector<FileCheck> checks;
    checks.reserve(files.size());
    for (const ClassFile& file : files)
        checks.push_back(file.fatal.empty() ? checkFile(file) : FileCheck{});
    const std::vector<CopiedSeries> copies = classCopies(files, checks);
    // Each file's copies, so that a file's section reads its own only.
    std::vector<std::vector<const CopiedSeries*>> copiesOf(files.size());
    // Each copy is attached to the copying file and, if different, to the source file. A copy
    // within one file is attached once, and sensorSection picks out the sensor.
    for (const CopiedSeries& c : copies) {
        copiesOf[c.copy.file].push_back(&c);
        if (c.source.file != c.copy.file)
            copiesOf[c.source.file].push_back(&c);
    }
    ClassCheck out;
    std::string body;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const ClassFile& file = files[f];
        SummaryLine line{file.name.substr(context.folder.size()), {}};
        body += "<section class=\"fichier\">\n<h2>Fichier " + quotedHtml(escaped(line.file)) + "</h2>\n";
        // An unchecked file gets only its reason. Its summary line is marked unchecked, with «
        // aucun » as its sensors and no other counts.
        if (!file.fatal.empty()) {
            body += "<p class=\"remarque\">Non vérifié" + nbsp + ": " + escaped(file.fatal) + "</p>\n</section>\n";
            line.findings.checked = false;
            line.findings.sensors = "aucun";
            out.summary.push_back(line);
            continue;
        }
        line.findings.unreadableCells = file.problems.size();
        if (!file.problems.empty()) {
            body += "<p class=\"remarque\">Cellules non lues" + nbsp + ":</p>\n<ul>\n";
            for (const std::string& problem : file.problems)
                body += "<li>" + escaped(problem) + "</li>\n";
            body += "</ul>\n";
        }
        std::array<SensorSheet, sensorCount> sheets;
        std::string measured;
        // Sheets are gathered for every sensor, for the ranking. Sensors without readings get no
        // section and are left out of the list, which for example reads "1, 3".
        for (int k = 1; k <= sensorCount; ++k) {
            sheets[k - 1] = checks[f][k - 1].sheet;
            if (file.readings[k - 1].empty())
                continue;
            measured += (measured.empty() ? "" : ", ") + std::to_string(k);
            line.findings.readings += file.readings[k - 1].size();
            body += sensorSection(f, k, checks[f][k - 1], copiesOf[f], files, line.findings);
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

    // The summary page comes first, before the sections.
    out.html = "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<title>Barosim — vérification des relevés de la classe</title>\n"
        + std::string(style) + "\n</head>\n<body>\n" + summaryPage(out.summary, context) + body + "</body>\n</html>\n";
    return out;
}

} // namespace barosim::verifier
