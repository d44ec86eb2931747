// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerKeyTables.h"

#include "Datasheet.h"
#include "FrenchWriting.h"
#include "Population.h"

namespace barosim {
namespace {

// One figure as a right-aligned number cell, written by frenchNumber with `decimals` places.
std::string pointsCell(long double value, int decimals)
{
    return "<td class=\"n\">" + frenchNumber(value, decimals) + "</td>";
}
// An empty range becomes a dash cell rather than numbers. Otherwise both ends are multiplied by
// `scale` before formatting, so a slope range of 0.0045 to 0.0046 V/mbar with scale 1000 is
// written as 4.5 to 4.6.
std::string rangeCell(const Range& r, int decimals, long double scale = 1)
{
    if (r.empty())
        return "<td class=\"c\">—</td>";
    return "<td class=\"n\">" + rangeText({r.low * scale, r.high * scale}, decimals) + "</td>";
}

} // namespace

// Writes one row per KeyPoint, in the order of key.points. The table id carries the sensor number
// so other parts of the page can link to it.
std::string sensorTable(const SensorKey& key)
{
    std::string html = "<table id=\"corrige-capteur-" + std::to_string(key.sensor) + "\">\n<caption>"
        + sensorName(key.sensor)
        + " : tensions calculées par le modèle du simulateur, sur tous les bancs possibles</caption>\n";
    html += "<tr><th>P visée (mbar)</th><th>U<sub>nom</sub> notice (V)</th><th>U sans erreur de gain (V)</th>"
            "<th>U − U<sub>nom</sub> sans erreur de gain (V)</th><th>Lecture possible (V)</th>"
            "<th>Pente depuis le point précédent (mV/mbar)</th><th>Écart à la droite de régression (V)</th>"
            "<th>Écart à la droite des extrémités (V)</th></tr>\n";
    for (const KeyPoint& p : key.points) {
        // The U − Unom column is computed here as ideal − nominal and is not stored on the point.
        // The slope column is scaled by 1000, from V/mbar to the mV/mbar its header announces.
        html += "<tr><td class=\"n\">" + frenchNumber(p.pressure, 0) + "</td>" + pointsCell(p.nominal, 3)
            + pointsCell(p.ideal, 4) + "<td class=\"n\">" + frenchNumber(p.ideal - p.nominal, 4, true) + "</td>"
            + rangeCell(p.reading, 3) + rangeCell(p.slopeFromPrevious, 3, 1000) + "<td class=\"n\">"
            + frenchNumber(p.fitGap, 4, true) + "</td><td class=\"n\">" + frenchNumber(p.endsGap, 4, true)
            + "</td></tr>\n";
    }
    return html + "</table>\n";
}

// Needs a non-empty `sensors`, because the caption takes its point count and its share of launches
// from the first sensor only. A series of n points covers the last n targets, so the caption's
// lower bound is allTargets()[size − n]. With 9 targets and 8 points that is index 1, the second
// target. The share is atmospheres / population::drawCount.
std::string summaryTable(const std::vector<SensorKey>& sensors, bool full)
{
    const Measurable& any = full ? sensors.front().full : sensors.front().shortened;
    std::string html = "<table id=\"synthese-" + std::to_string(any.points)
        + "-points\">\n<caption>Synthèse attendue (tableau G), séries de " + std::to_string(any.points) + " points, de "
        + millibars(allTargets()[allTargets().size() - any.points]) + " à " + millibars(allTargets().back()) + " ("
        + percentOf(static_cast<long double>(any.atmospheres) / population::drawCount) + " des lancements)</caption>\n";
    html += "<tr><th>Capteur</th><th>Pente a (V/mbar)</th><th>Ordonnée b (V)</th><th>Précision (% PE)</th>"
            "<th>Linéarité, régression (% PE)</th><th>Linéarité, extrémités (% PE)</th>"
            "<th>Écart maximal en % de U<sub>nom</sub></th></tr>\n";
    for (const SensorKey& k : sensors) {
        const Measurable& m = full ? k.full : k.shortened;
        html += "<tr><td class=\"c\">" + sensorNumber(k.sensor) + "</td>" + rangeCell(m.slope, 6)
            + rangeCell(m.offset, 3) + rangeCell(m.precision, 2) + rangeCell(m.linearity, 2)
            + rangeCell(m.linearityEnds, 2) + rangeCell(m.relative, 2) + "</tr>\n";
    }
    return html + "</table>\n";
}

// Each row looks up its bench shares at shares.sensors[k.sensor − 1]. Sensor numbers therefore
// start at 1 and must follow the order of shares.sensors.
std::string repeatabilityTable(const std::vector<SensorKey>& sensors, const BenchShares& shares)
{
    std::string html = "<table id=\"fidelite-corrige\">\n<caption>Fidélité (partie F) : plus grande dispersion entre "
                       "séries, sur tous les bancs possibles</caption>\n";
    html += "<tr><th>Capteur</th><th>Répétabilité, au plus (% PE)</th><th>Répétabilité, au plus (mbar)</th>"
            "<th>Trois séries, valeur typique (% PE)</th><th>Trois séries, 9 fois sur 10 au plus (% PE)</th>"
            "<th>Dispersion la plus grande à</th></tr>\n";
    for (const SensorKey& k : sensors) {
        const SensorShares& s = shares.sensors[k.sensor - 1];
        std::vector<std::string> peaks;
        for (const long double p : k.spreadPeaks)
            peaks.push_back(millibars(p));
        // The mbar column reuses the % PE range, scaled by fullScale / 100 / sensitivity. With a
        // full scale of 5 V and 0.005 V/mbar the factor is 10, so 0.5 % PE becomes 5 mbar. When
        // there are no spread peaks, the last cell says there is no gain error instead.
        html += "<tr><td class=\"c\">" + sensorNumber(k.sensor) + "</td>" + rangeCell(k.repeatability, 2)
            + rangeCell(k.repeatability, 1, datasheet::fullScale() / 100 / datasheet::sensitivity())
            + pointsCell(s.typicalRepeatability, 2) + pointsCell(s.nineTenthsRepeatability, 2) + "<td>"
            + (peaks.empty() ? std::string("sans erreur de gain") : joined(peaks, " ou ")) + "</td></tr>\n";
    }
    return html + "</table>\n";
}

} // namespace barosim
