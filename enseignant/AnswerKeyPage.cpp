// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerKeyPage.h"

#include "BenchCycles.h"
#include "Datasheet.h"
#include "FloatFormat.h"
#include "Population.h"
#include "SensorLaw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <utility>

namespace barosim {
namespace {

// The requirement of the assignment's question G3: a pressure known to within
// this many millibars.
constexpr long double kRequiredAccuracy = 5;

const std::string nbsp = "\u00a0";

std::string withUnit(long double value, int decimals, const char* unit, bool sign = false)
{
    return frenchNumber(value, decimals, sign) + nbsp + unit;
}

std::string sensorName(int n) { return "capteur n°" + std::to_string(n); }
// The legend and the CSS class of a sensor's curve: "n°3", "c3". Built by
// appending: GCC 12 warns (-Wrestrict) on "literal" + std::string&& here.
std::string sensorNumber(int n) { return std::string("n°").append(std::to_string(n)); }
std::string sensorClass(int n) { return std::string("c").append(std::to_string(n)); }

// A curve of a chart: its legend, its CSS class and its points (x, y).
struct Series {
    std::string legend;
    std::string cssClass;
    std::vector<std::pair<long double, long double>> points;
    bool markers = false;
};

struct Axis {
    long double from, to, step;
    int decimals;
    std::string title;
};

std::string number(long double v) // SVG coordinates
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1Lf", v);
    return text;
}

// An XY chart with a grid, graduated axes, the curves and a legend. Curves
// differ by dash pattern as well as by colour, so that they stay apart when
// printed in greyscale.
std::string chart(const std::string& title, const std::string& desc, const Axis& x, const Axis& y,
                  const std::vector<Series>& series)
{
    constexpr long double left = 70, right = 600, top = 30, bottom = 400;
    const auto px = [&](long double v) { return left + (v - x.from) / (x.to - x.from) * (right - left); };
    const auto py = [&](long double v) { return bottom - (v - y.from) / (y.to - y.from) * (bottom - top); };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"460\" viewBox=\"0 0 800 460\" "
                      "role=\"img\">\n";
    svg += "<title>" + title + "</title>\n<desc>" + desc + "</desc>\n";
    for (long double v = x.from; v <= x.to + 1e-9L; v += x.step) {
        svg += "<line x1=\"" + number(px(v)) + "\" y1=\"" + number(top) + "\" x2=\"" + number(px(v)) + "\" y2=\""
            + number(bottom) + "\" class=\"grille\" />\n";
        svg += "<text x=\"" + number(px(v)) + "\" y=\"" + number(bottom + 18) + "\" text-anchor=\"middle\">"
            + frenchNumber(v, x.decimals) + "</text>\n";
    }
    for (long double v = y.from; v <= y.to + 1e-9L; v += y.step) {
        svg += "<line x1=\"" + number(left) + "\" y1=\"" + number(py(v)) + "\" x2=\"" + number(right) + "\" y2=\""
            + number(py(v)) + "\" class=\"" + (std::fabs(v) < 1e-9L ? "axe" : "grille") + "\" />\n";
        svg += "<text x=\"" + number(left - 6) + "\" y=\"" + number(py(v) + 4) + "\" text-anchor=\"end\">"
            + frenchNumber(v, y.decimals) + "</text>\n";
    }
    svg += "<rect x=\"" + number(left) + "\" y=\"" + number(top) + "\" width=\"" + number(right - left) + "\" height=\""
        + number(bottom - top) + "\" class=\"cadre\" />\n";
    svg += "<text x=\"" + number(right) + "\" y=\"" + number(bottom + 40)
        + "\" text-anchor=\"end\" class=\"titre-axe\">" + x.title + "</text>\n";
    svg += "<text x=\"" + number(left) + "\" y=\"" + number(top - 10) + "\" class=\"titre-axe\">" + y.title
        + "</text>\n";

    long double legendY = top + 10;
    for (const Series& s : series) {
        std::string points;
        for (const auto& [vx, vy] : s.points) {
            if (!points.empty())
                points += ' ';
            points += number(px(vx)) + "," + number(py(vy));
        }
        svg += "<polyline points=\"" + points + "\" class=\"" + s.cssClass + "\" />\n";
        if (s.markers) {
            for (const auto& [vx, vy] : s.points)
                svg += "<circle cx=\"" + number(px(vx)) + "\" cy=\"" + number(py(vy))
                    + "\" r=\"3\" class=\"point\" />\n";
        }
        svg += "<line x1=\"615\" y1=\"" + number(legendY) + "\" x2=\"650\" y2=\"" + number(legendY) + "\" class=\""
            + s.cssClass + "\" />\n";
        svg += "<text x=\"656\" y=\"" + number(legendY + 4) + "\">" + s.legend + "</text>\n";
        legendY += 22;
    }
    return svg + "</svg>\n";
}

const char* const kStyle
    = R"(body { font-family: "DejaVu Sans", "Segoe UI", Arial, Helvetica, sans-serif; font-size: 15px; line-height: 1.5; color: #1e1e1e; background: #fff; max-width: 56em; margin: 0 auto; padding: 1em 1.5em 3em; }
.bandeau { border-bottom: 3px solid #1f4e9c; margin-bottom: 1em; padding-bottom: .2em; color: #1f4e9c; font-size: .85em; letter-spacing: .03em; }
h1 { font-size: 1.7em; line-height: 1.25; margin: .3em 0 .2em; }
h2 { font-size: 1.25em; margin: 1.7em 0 .5em; border-bottom: 1px solid #ccc; padding-bottom: .15em; }
h3 { font-size: 1.05em; margin: 1.3em 0 .4em; }
table { border-collapse: collapse; margin: .8em 0 1em; }
th, td { border: 1px solid #888; padding: .2em .5em; vertical-align: middle; }
th { background: #e8eef8; text-align: center; }
td.n { text-align: right; white-space: nowrap; }
caption { caption-side: top; font-style: italic; text-align: left; padding-bottom: .3em; }
.encadre { border: 1px solid #b7c6e0; border-left: 5px solid #1f4e9c; background: #eef3fb; padding: .4em 1em; margin: 1em 0; }
.reserve { border-color: #e0b4b4; border-left-color: #b22222; background: #fbefef; }
.reponse { margin: .5em 0 .8em; }
.reponse > strong:first-child { color: #1f4e9c; }
code { font-family: "DejaVu Sans Mono", Consolas, monospace; font-size: .92em; }
figure { margin: 1em 0; text-align: center; }
figcaption { font-size: .9em; font-style: italic; color: #444; }
svg { max-width: 100%; height: auto; }
svg text { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 12px; fill: #222; }
svg .titre-axe { font-weight: bold; }
svg .grille { stroke: #bbb; stroke-width: .6; }
svg .axe { stroke: #222; stroke-width: 1.2; }
svg .cadre { fill: none; stroke: #222; stroke-width: 1.2; }
svg .point { fill: #222; }
svg .nominale { fill: none; stroke: #000; stroke-width: 1.5; stroke-dasharray: 2 3; }
svg .c1 { fill: none; stroke: #1f4e9c; stroke-width: 2.2; }
svg .c2 { fill: none; stroke: #b03a2e; stroke-width: 2.2; stroke-dasharray: 10 4; }
svg .c3 { fill: none; stroke: #2e7d32; stroke-width: 2.2; stroke-dasharray: 3 3; }
svg .c4 { fill: none; stroke: #8e44ad; stroke-width: 2.2; stroke-dasharray: 12 3 3 3; }
svg .c5 { fill: none; stroke: #b8860b; stroke-width: 3.2; }
svg .bande { fill: none; stroke: #777; stroke-width: 1; stroke-dasharray: 4 2; }
svg .reg { fill: none; stroke: #000; stroke-width: 1.2; }
svg .ext { fill: none; stroke: #000; stroke-width: 1.2; stroke-dasharray: 1 3; }
@page { size: A4; margin: 14mm 12mm; }
@media print {
  body { max-width: none; font-size: 10pt; padding: 0; }
  .bandeau, h1, h2, h3, th, .reponse > strong:first-child { color: #000; }
  th, .encadre { background: #fff; }
  h2, h3 { page-break-after: avoid; break-after: avoid; }
  table, figure, .encadre { page-break-inside: avoid; break-inside: avoid; }
  section.capteur { page-break-before: always; break-before: page; }
})";

std::string join(const std::vector<std::string>& items, const std::string& last = " et ",
                 const std::string& separator = ", ")
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? last : separator;
        text += items[i];
    }
    return text;
}

std::string sensorList(const std::vector<SensorKey>& sensors, const std::function<bool(const SensorKey&)>& keep)
{
    std::vector<std::string> names;
    for (const SensorKey& k : sensors) {
        if (keep(k))
            names.push_back(sensorNumber(k.sensor));
    }
    return names.empty() ? "aucun" : join(names);
}

std::string mbar(long double p) { return withUnit(p, 0, "mbar"); }

std::string lawText(const SensorKey& key)
{
    const auto signedTerm = [](long double v, int decimals) {
        return std::string(v < 0 ? "− " : "+ ") + frenchNumber(std::fabs(v), decimals);
    };
    if (key.segments.empty()) {
        return "courbe sans partie droite, parabole U = " + frenchNumber(key.parabola[0] * 1e7L, 3) + nbsp + "×" + nbsp
            + "10<sup>−7</sup>" + nbsp + "×" + nbsp + "P² " + signedTerm(key.parabola[1], 7) + nbsp + "×" + nbsp + "P "
            + signedTerm(key.parabola[2], 3);
    }
    std::string text;
    for (std::size_t i = 0; i < key.segments.size(); ++i) {
        const Segment& s = key.segments[i];
        const std::string upper = i + 1 < key.segments.size() ? mbar(key.segments[i + 1].from) : "P<sub>atm</sub>";
        if (!text.empty())
            text += " ; ";
        text += "de " + frenchNumber(s.from, 0) + " à " + upper + " : U = " + frenchNumber(s.slope, 7) + nbsp + "×"
            + nbsp + "P " + signedTerm(s.offset, 3);
    }
    return key.segments.size() == 1 ? "droite unique, " + text
                                    : std::to_string(key.segments.size()) + " segments, " + text;
}

// The faults of a law against the datasheet's line: pieces parallel to it but
// shifted (a fault of trueness), changes of slope, curvature.
struct LawFaults {
    std::vector<std::string> offsets;
    std::vector<std::string> slopes;
    bool curved = false;
};

LawFaults lawFaults(const SensorKey& key)
{
    LawFaults faults;
    faults.curved = key.segments.empty();
    const long double nominalOffset = datasheet::nominalVoltage(0);
    for (std::size_t i = 0; i < key.segments.size(); ++i) {
        const Segment& s = key.segments[i];
        const bool parallel = std::fabs(s.slope - datasheet::sensitivity()) < 1e-12L;
        if (parallel && std::fabs(s.offset - nominalOffset) > 1e-9L) {
            const std::string where
                = i == 0 ? "au-dessous de " + mbar(key.segments[1].from) : "au-dessus de " + mbar(s.from);
            faults.offsets.push_back(withUnit(s.offset - nominalOffset, 3, "V", true) + " " + where);
        }
    }
    for (const long double b : key.breaks)
        faults.slopes.push_back(mbar(b));
    return faults;
}

std::string pointsCell(long double value, int decimals)
{
    return "<td class=\"n\">" + frenchNumber(value, decimals) + "</td>";
}
std::string rangeCell(const Range& r, int decimals, long double scale = 1)
{
    if (r.empty())
        return "<td class=\"c\">—</td>";
    return "<td class=\"n\">" + rangeText({r.low * scale, r.high * scale}, decimals) + "</td>";
}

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
        html += "<tr><td class=\"n\">" + frenchNumber(p.pressure, 0) + "</td>" + pointsCell(p.nominal, 3)
            + pointsCell(p.ideal, 4) + "<td class=\"n\">" + frenchNumber(p.ideal - p.nominal, 4, true) + "</td>"
            + rangeCell(p.reading, 3) + rangeCell(p.slopeFromPrevious, 3, 1000) + "<td class=\"n\">"
            + frenchNumber(p.fitGap, 4, true) + "</td><td class=\"n\">" + frenchNumber(p.endsGap, 4, true)
            + "</td></tr>\n";
    }
    return html + "</table>\n";
}

std::string summaryTable(const std::vector<SensorKey>& sensors, bool full)
{
    const Measurable& any = full ? sensors.front().full : sensors.front().shortened;
    std::string html = "<table id=\"synthese-" + std::to_string(any.points)
        + "-points\">\n<caption>Synthèse attendue (tableau G), séries de " + std::to_string(any.points) + " points, de "
        + mbar(allTargets()[allTargets().size() - any.points]) + " à " + mbar(allTargets().back()) + " ("
        + frenchNumber(any.atmospheres * 100.0L / population::drawCount, 1) + nbsp + "% des lancements)</caption>\n";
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

std::string percentOf(long double share) { return withUnit(share * 100, 1, "%"); }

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
            peaks.push_back(mbar(p));
        html += "<tr><td class=\"c\">" + sensorNumber(k.sensor) + "</td>" + rangeCell(k.repeatability, 2)
            + rangeCell(k.repeatability, 1, datasheet::fullScale() / 100 / datasheet::sensitivity())
            + pointsCell(s.typicalRepeatability, 2) + pointsCell(s.nineTenthsRepeatability, 2) + "<td>"
            + (peaks.empty() ? std::string("sans erreur de gain") : join(peaks, " ou ")) + "</td></tr>\n";
    }
    return html + "</table>\n";
}

std::string lawsChart(const std::vector<SensorKey>& sensors)
{
    std::vector<Series> series;
    Series nominal{"notice", "nominale", {}};
    for (const long double p : {datasheet::rangeLow, datasheet::rangeHigh})
        nominal.points.push_back({p, datasheet::nominalVoltage(p)});
    series.push_back(nominal);
    const int floor = static_cast<int>(population::floorPressure);
    const int ceiling = static_cast<int>(std::ceil(highestAtmosphere()));
    for (const SensorKey& k : sensors) {
        Series s{sensorNumber(k.sensor), sensorClass(k.sensor), {}};
        for (int p = floor; p <= ceiling; p += 5)
            s.points.push_back({p, readSensor(k.sensor, p, p, 0).idealVoltage});
        series.push_back(s);
    }
    return chart(
        "Caractéristiques U = f(P) des cinq capteurs",
        "Tension sans erreur de gain des capteurs n°1 à 5 sur l’étendue du testeur, et caractéristique de la notice.",
        {100, 1100, 100, 0, "P (mbar)"}, {0, 5, 0.5, 1, "U (V)"}, series);
}

std::string gapsChart(const std::vector<SensorKey>& sensors)
{
    std::vector<Series> series;
    long double largest = 0;
    for (const SensorKey& k : sensors) {
        Series s{sensorNumber(k.sensor), sensorClass(k.sensor), {}, true};
        for (const KeyPoint& p : k.points) {
            s.points.push_back({p.pressure, (p.ideal - p.nominal) * 1000});
            largest = std::max(largest, std::fabs(p.ideal - p.nominal) * 1000);
        }
        series.push_back(s);
    }
    const long double bound = std::ceil(largest / 50) * 50;
    return chart(
        "Écarts à la caractéristique de la notice",
        "Écart U − Unom en millivolts, sans erreur de gain, aux pressions de l’énoncé, pour les cinq capteurs.",
        {100, 1100, 100, 0, "P (mbar)"},
        {-bound, bound, 50, 0, "U − U<tspan baseline-shift=\"sub\" font-size=\"9\">nom</tspan> (mV)"}, series);
}

// One sensor's deviations from the datasheet's line at the assignment's
// points: its law, the extreme readings of every bench, its two lines.
std::string sensorChart(const SensorKey& key)
{
    Series law{"loi", sensorClass(key.sensor), {}, true};
    Series lowest{"lecture min.", "bande", {}};
    Series highest{"lecture max.", "bande", {}};
    Series fit{"régression", "reg", {}};
    Series ends{"extrémités", "ext", {}};
    long double largest = 0;
    for (const KeyPoint& p : key.points) {
        const auto add = [&](Series& s, long double u) {
            s.points.push_back({p.pressure, (u - p.nominal) * 1000});
            largest = std::max(largest, std::fabs(u - p.nominal) * 1000);
        };
        add(law, p.ideal);
        add(lowest, p.reading.low);
        add(highest, p.reading.high);
        add(fit, p.ideal - p.fitGap);
        add(ends, p.ideal - p.endsGap);
    }
    const long double bound = std::max(50.0L, std::ceil(largest / 50) * 50);
    return chart("Capteur n°" + std::to_string(key.sensor) + " : écarts à la notice",
                 "Écarts en millivolts à la caractéristique de la notice de la loi du capteur, des lectures extrêmes "
                 "de tous les bancs et des deux droites de référence.",
                 {100, 1100, 100, 0, "P (mbar)"},
                 {-bound, bound, bound / 5, 0, "U − U<tspan baseline-shift=\"sub\" font-size=\"9\">nom</tspan> (mV)"},
                 {law, lowest, highest, fit, ends});
}

std::string answer(const std::string& id, const std::string& text)
{
    return "<p class=\"reponse\" id=\"reponse-" + id + "\"><strong>" + id + ".</strong> " + text + "</p>\n";
}

bool conforms(const SensorKey& k)
{
    return std::max(std::fabs(k.readingRelative.low), std::fabs(k.readingRelative.high))
        <= datasheet::accuracyPercent + 1e-9L;
}

long double worst(const Range& a, const Range& b) { return std::max(a.empty() ? 0 : a.high, b.empty() ? 0 : b.high); }
long double precisionHigh(const SensorKey& k) { return worst(k.full.precision, k.shortened.precision); }
long double volts(long double percentOfFullScale) { return percentOfFullScale * datasheet::fullScale() / 100; }

std::string perSensor(const std::vector<SensorKey>& sensors, const std::function<std::string(const SensorKey&)>& text)
{
    std::string out;
    for (const SensorKey& k : sensors)
        out += std::string(out.empty() ? "" : " ; ") + sensorNumber(k.sensor) + " : " + text(k);
    return out;
}

std::string bothLengths(const SensorKey& k, Range Measurable::*quantity, int decimals, const char* unit)
{
    const Measurable& full = k.full;
    const Measurable& shortened = k.shortened;
    return rangeText(full.*quantity, decimals) + nbsp + unit + " (" + std::to_string(shortened.points)
        + " points : " + rangeText(shortened.*quantity, decimals) + nbsp + unit + ")";
}

// Where the law strays furthest from the datasheet's line, among the targets:
// "à 500 mbar", "de 500 à 1000 mbar" for a run of equal deviations.
std::string largestDeviationAt(const SensorKey& k)
{
    const long double largest = largestMagnitude(k.law.deviations);
    if (largest < 1e-9L)
        return "nul partout";
    std::vector<long double> at;
    for (std::size_t i = 0; i < k.points.size(); ++i) {
        if (std::fabs(k.law.deviations[i]) > largest - 1e-9L)
            at.push_back(k.points[i].pressure);
    }
    if (at.size() == 1)
        return "à " + mbar(at.front());
    return "de " + frenchNumber(at.back(), 0) + " à " + mbar(at.front());
}

// "à 900 mbar (47,5 %), à 1000 mbar (26,6 %), ailleurs (5,9 %)": the places
// of the largest deviation over the benches; the rarer ones are grouped.
std::string largestDeviationShares(const SensorShares& s)
{
    constexpr long double listedFrom = 0.01L;
    std::vector<std::string> parts;
    long double others = 0;
    for (const PressureShare& at : s.largestDeviation) {
        if (at.share < listedFrom || at.pressures.size() > 2) {
            others += at.share;
            continue;
        }
        std::vector<std::string> pressures;
        for (const long double p : at.pressures)
            pressures.push_back(frenchNumber(p, 0));
        parts.push_back("à " + join(pressures) + nbsp + "mbar (" + percentOf(at.share) + ")");
    }
    if (others > 0)
        parts.push_back("ailleurs ou à plusieurs points (" + percentOf(others) + ")");
    return join(parts, ", ");
}

std::string rankingText(const std::vector<int>& sensors)
{
    std::vector<std::string> names;
    for (const int n : sensors)
        names.push_back(sensorNumber(n));
    return join(names, ", ");
}

std::string answers(const std::vector<SensorKey>& sensors, const BenchShares& shares)
{
    const long double fullScale = datasheet::fullScale();
    const long double sensitivity = datasheet::sensitivity();
    const std::size_t fullPoints = sensors.front().full.points;
    const std::size_t shortPoints = sensors.front().shortened.points;
    const long double firstTarget = allTargets().front();
    const long double unitMv = 2 * voltageHalfUnit() * 1000;
    std::string html = "<h2 id=\"reponses\">Réponses attendues</h2>\n";

    html += answer("A1",
                   "Étendue de mesure " + frenchNumber(datasheet::rangeLow, 0) + " à " + mbar(datasheet::rangeHigh)
                       + " ; alimentation " + withUnit(datasheet::supplyVoltage, 2, "V") + " ; sortie de "
                       + frenchNumber(datasheet::nominalVoltage(datasheet::rangeLow), 3) + " à "
                       + withUnit(datasheet::nominalVoltage(datasheet::rangeHigh), 3, "V") + ", pleine échelle "
                       + withUnit(fullScale, 3, "V") + " ; sensibilité " + withUnit(sensitivity * 1000, 0, "mV/mbar")
                       + " (" + withUnit(sensitivity, 3, "V/mbar") + ").");
    html += answer("A2",
                   "Pression absolue : par rapport au vide ; relative : par rapport à l’atmosphère. Le testeur "
                   "affiche une pression absolue : à l’air libre il montre la pression atmosphérique, tirée au "
                   "lancement entre "
                       + withUnit(lowestAtmosphere(), 2, "mbar") + " et " + withUnit(highestAtmosphere(), 2, "mbar")
                       + " et fixe jusqu’à la fermeture du programme.");
    std::string a3;
    for (const KeyPoint& p : sensors.front().points)
        a3 += std::string(a3.empty() ? "" : " ; ") + mbar(p.pressure) + " : " + withUnit(p.nominal, 3, "V");
    html += answer("A3", a3 + ".");
    html += answer("A4",
                   withUnit(unitMv, 0, "mV") + " / " + withUnit(sensitivity * 1000, 0, "mV/mbar") + " = "
                       + withUnit(unitMv / 1000 / sensitivity, 1, "mbar") + ".");
    html += answer("A5",
                   "Le testeur ne fait que de la dépression : la pression ne dépasse jamais l’atmosphère, au plus "
                       + withUnit(highestAtmosphere(), 2, "mbar") + ", en dessous de " + mbar(datasheet::rangeHigh)
                       + ".");

    html += answer("C1",
                   "Tracé attendu : figure 1 (lois sans erreur de gain) ; les relevés restent dans les colonnes "
                   "«" + nbsp
                       + "lecture possible" + nbsp + "» des tableaux par capteur.");
    std::string laws;
    for (const SensorKey& k : sensors)
        laws += std::string(laws.empty() ? "" : " ") + "N°" + std::to_string(k.sensor) + " : " + lawText(k) + ".";
    html += answer("C2", "Non. " + laws);
    html += answer("C3",
                   "Droites de régression des lois sur les " + std::to_string(fullPoints) + " points : "
                       + perSensor(sensors,
                                   [&](const SensorKey& k) {
                                       return "a = " + withUnit(k.law.fit.slope, 6, "V/mbar")
                                           + ", b = " + withUnit(k.law.fit.offset, 3, "V");
                                   })
                       + ". Avec l’erreur de gain, la pression lue et l’affichage, l’écart relatif de pente "
                         "mesurable est : "
                       + perSensor(sensors,
                                   [&](const SensorKey& k) {
                                       Range both = k.full.slopeRelative;
                                       both.add(k.shortened.slopeRelative);
                                       return rangeText(both, 1, true) + nbsp + "%";
                                   })
                       + " (pente a et ordonnée b de chaque longueur de série : tableaux de synthèse).");

    long double steepest = 0;
    for (const SensorKey& k : sensors)
        for (const KeyPoint& p : k.points)
            if (!p.slopeFromPrevious.empty())
                steepest = std::max(steepest, std::fabs(p.slopeFromPrevious.high));
    const long double placement = (steepest * 2 * targetTolerance() + 2 * voltageHalfUnit()) * 1000;
    html += answer("C4",
                   "Pas d’hystérésis : tant qu’on ne revient pas à l’atmosphère, la tension ne dépend que de la "
                   "pression. Les différences entre descente et montée viennent de la pression réellement "
                   "atteinte, à "
                       + withUnit(targetTolerance(), 1, "mbar") + " près, et de l’affichage : au plus "
                       + withUnit(placement, 1, "mV") + " au même point visé.");

    std::vector<std::string> breakTexts;
    bool breaksOnTargets = true, jumpsHidden = true;
    std::vector<std::string> jumpTexts;
    for (const SensorKey& k : sensors) {
        for (std::size_t i = 0; i < k.breaks.size(); ++i) {
            breakTexts.push_back(mbar(k.breaks[i]) + " (" + sensorNumber(k.sensor) + ")");
            const auto& t = allTargets();
            breaksOnTargets = breaksOnTargets && std::find(t.begin(), t.end(), k.breaks[i]) != t.end();
            if (std::fabs(k.jumps[i]) > 1e-9L) {
                jumpTexts.push_back(withUnit(k.jumps[i] * 1000, 3, "mV", true) + " à " + mbar(k.breaks[i]) + " ("
                                    + sensorNumber(k.sensor) + ")");
                jumpsHidden = jumpsHidden && std::fabs(k.jumps[i]) < voltageHalfUnit();
            }
        }
    }
    std::string c5 = "Lois attendues, que les élèves retrouvent à la précision de leurs relevés : " + laws
        + " Ruptures de pente : " + join(breakTexts) + ". ";
    c5 += breaksOnTargets
        ? "Toutes tombent sur des points de la série : les points de la série suffisent à les situer ; "
          "des points ajoutés de part et d’autre vérifient la loi de chaque domaine."
        : "Certaines tombent entre deux points de la série : des points ajoutés autour d’elles "
          "les situent.";
    if (!jumpTexts.empty())
        c5 += " Saut de la loi : " + join(jumpTexts)
            + (jumpsHidden ? ", sous la moitié du dernier chiffre du multimètre : invisible." : ".");
    const SensorKey& s1 = sensors.front();
    c5 += " La loi du " + sensorNumber(s1.sensor)
        + " est une droite, mais ses relevés ne le sont pas tout à fait : l’erreur de gain s’efface dans les "
        + mbar(s1.band) + " sous l’atmosphère, et la pente mesurée entre les deux premiers points de la série va de "
        + rangeText({s1.points[1].slopeFromPrevious.low * 1000, s1.points[1].slopeFromPrevious.high * 1000}, 3) + nbsp
        + "mV/mbar, contre "
        + rangeText({s1.points.back().slopeFromPrevious.low * 1000, s1.points.back().slopeFromPrevious.high * 1000}, 3)
        + nbsp + "mV/mbar entre les deux derniers. On accepte une droite unique avec cette remarque.";
    html += answer("C5", c5);

    html += answer(
        "D1",
        "Erreur de précision mesurable, en % PE : "
            + perSensor(sensors, [&](const SensorKey& k) { return bothLengths(k, &Measurable::precision, 2, "%"); })
            + ". En mbar : multiplier par " + frenchNumber(fullScale / 100 / sensitivity, 1) + ".");
    html += answer(
        "D2",
        "Voir la figure 2 et les tableaux par capteur. Sans erreur de gain, le plus grand écart est "
            + perSensor(sensors, [&](const SensorKey& k) { return largestDeviationAt(k); })
            + ". À l’atmosphère l’erreur de gain s’annule : l’écart y est celui de la loi seule ("
            + perSensor(sensors,
                        [&](const SensorKey& k) { return rangeText(k.atmosphereDeviation, 3, true) + nbsp + "V"; })
            + ") et se répète d’une série à l’autre. Avec l’erreur de gain, la réponse dépend du banc de chaque "
              "binôme ; sur l’ensemble des bancs, le plus grand écart tombe, selon le banc, "
            + perSensor(sensors,
                        [&](const SensorKey& k) { return largestDeviationShares(shares.sensors[k.sensor - 1]); })
            + ". Le rapport du vérificateur donne la réponse du banc de chaque binôme.");
    Range s1Relative = s1.full.relative;
    s1Relative.add(s1.shortened.relative);
    html += answer(
        "D3",
        "Conformes à ±" + withUnit(datasheet::accuracyPercent, 0, "%")
            + " de la tension nominale : " + sensorList(sensors, conforms) + ". L’écart réel du "
            + sensorNumber(s1.sensor) + " va de " + rangeText(s1.readingRelative, 2, true) + nbsp
            + "% ; avec la pression lue et l’arrondi du multimètre, un relevé juste peut afficher jusqu’à "
            + frenchNumber(roundedUp(s1Relative.high, 1), 1) + nbsp
            + "% au point le plus bas, où la tension est faible : on ne le compte pas comme une non-conformité.");

    html += answer(
        "E1",
        "Erreur de linéarité mesurable, droite de régression : "
            + perSensor(sensors, [&](const SensorKey& k) { return bothLengths(k, &Measurable::linearity, 2, "%"); })
            + ". Droite des extrémités : "
            + perSensor(sensors, [&](const SensorKey& k) { return bothLengths(k, &Measurable::linearityEnds, 2, "%"); })
            + ".");
    const auto changesSign = [](const SensorKey& k) {
        bool below = false, above = false;
        for (const long double g : k.law.endsGaps) {
            below = below || g < -1e-9L;
            above = above || g > 1e-9L;
        }
        return below && above;
    };
    const auto endsLarger = [](const SensorKey& k) { return k.lawLinearityEnds > k.lawLinearity + 1e-9L; };
    html += answer(
        "E2",
        "La droite des extrémités passe par le premier et le dernier point ; la régression répartit les "
        "écarts de part et d’autre et rend le plus grand d’entre eux plus petit. Sur les lois, l’erreur "
        "avec les extrémités est plus grande pour : "
            + sensorList(sensors, endsLarger) + ". Les écarts à la droite des extrémités restent d’un seul côté pour "
            + sensorList(sensors, [&](const SensorKey& k) { return !changesSign(k) && k.lawLinearityEnds > 1e-9L; })
            + " et changent de signe pour " + sensorList(sensors, changesSign) + ".");
    const auto trueness = [](const SensorKey& k) { return k.lawPrecision > k.lawLinearity + 1e-9L; };
    std::vector<SensorKey> lawed; // sensors whose law departs from the datasheet's line
    std::copy_if(sensors.begin(), sensors.end(), std::back_inserter(lawed),
                 [](const SensorKey& k) { return k.lawPrecision > 1e-9L; });
    std::string e3 = "Oui : sans erreur de gain, l’erreur de précision dépasse l’erreur de linéarité pour "
        + sensorList(sensors, trueness) + " ("
        + perSensor(lawed,
                    [&](const SensorKey& k) {
                        return frenchNumber(k.lawPrecision, 2) + " contre " + frenchNumber(k.lawLinearity, 2) + nbsp
                            + "% PE";
                    })
        + ") : un décalage ou une pente fausse ne coûte rien en linéarité. Le " + sensorNumber(s1.sensor)
        + " a une loi droite et une précision de " + rangeText(s1.full.precision, 2) + nbsp
        + "% PE due à son erreur de gain. ";
    std::vector<std::string> inverse;
    for (const SensorShares& s : shares.sensors) {
        if (s.inverseFull <= 0 && s.inverseShort <= 0)
            continue;
        const auto length = [&](long double share, std::size_t points) {
            return share > 0
                ? "avec les séries de " + std::to_string(points) + " points (" + percentOf(share) + " des bancs)"
                : "jamais avec les séries de " + std::to_string(points) + " points";
        };
        inverse.push_back(sensorNumber(s.sensor) + " " + length(s.inverseFull, s1.full.points) + ", "
                          + length(s.inverseShort, s1.shortened.points));
    }
    e3 += inverse.empty()
        ? std::string("L’inverse n’apparaît sur aucun banc.")
        : "L’inverse (une erreur de linéarité plus grande que l’erreur de précision) dépend du banc : "
            + join(inverse, " ; ", " ; ")
            + ". Un binôme qui répond «\u00a0non\u00a0» peut avoir raison pour son banc : le rapport du vérificateur "
              "le dit.";
    html += answer("E3", e3);

    html += answer(
        "F1",
        "Plus grande dispersion possible entre séries : "
            + perSensor(sensors, [&](const SensorKey& k) { return rangeText(k.repeatability, 2) + nbsp + "% PE"; })
            + ". Ce haut de plage est le pire cas ; trois séries donnent typiquement (valeur médiane) "
            + perSensor(sensors,
                        [&](const SensorKey& k) {
                            const SensorShares& s = shares.sensors[k.sensor - 1];
                            if (k.errorFactor == 0)
                                return std::string("sans erreur de gain, seule la pression atteinte joue");
                            return withUnit(s.typicalRepeatability, 2, "%") + nbsp + "PE, 9 fois sur 10 " + "au plus "
                                + withUnit(s.nineTenthsRepeatability, 2, "%") + nbsp + "PE";
                        })
            + ".");
    std::string f2
        = "La dispersion vient de l’erreur de gain, qui pèse entièrement au-dessous de P<sub>atm</sub> − B et "
          "s’efface linéairement dans la bande B sous l’atmosphère (B = ";
    f2 += perSensor(sensors, [&](const SensorKey& k) { return k.band > 0 ? mbar(k.band) : std::string("sans objet"); });
    f2 += ") : elle grandit avec la tension jusqu’au bas de cette bande, puis diminue jusqu’à s’annuler à "
          "l’atmosphère, où "
          "toutes les séries se rejoignent. Elle est la plus grande à "
        + perSensor(sensors,
                    [&](const SensorKey& k) {
                        std::vector<std::string> peaks;
                        for (const long double p : k.spreadPeaks)
                            peaks.push_back(mbar(p));
                        return peaks.empty() ? std::string("sans erreur de gain, seule la pression atteinte joue")
                                             : join(peaks, " ou ");
                    })
        + ".";
    html += answer("F2", f2);
    html += answer("F3",
                   "Systématiques (défauts de justesse, corrigibles) : la forme des lois de "
                       + sensorList(sensors, [](const SensorKey& k) { return k.lawPrecision > 1e-9L; })
                       + ". Aléatoires (défauts de fidélité) : l’erreur de gain tirée à chaque retour à l’atmosphère ("
                       + sensorList(sensors, [](const SensorKey& k) { return k.errorFactor != 0; })
                       + "). L’aléa des pas du testeur ne fausse rien si l’on note la pression affichée.");

    std::vector<const SensorKey*> ranked;
    for (const SensorKey& k : sensors)
        ranked.push_back(&k);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const SensorKey* a, const SensorKey* b) { return precisionHigh(*a) < precisionHigh(*b); });
    std::vector<std::string> order;
    for (const SensorKey* k : ranked)
        order.push_back(sensorNumber(k->sensor) + " (" + frenchNumber(roundedUp(precisionHigh(*k), 2), 2) + nbsp
                        + "%)");
    // The rankings pairs find by the precision error they measure, down to
    // this share of the benches.
    constexpr long double listedFrom = 0.05L;
    std::vector<std::string> found;
    for (const Ranking& r : shares.rankings)
        if (r.share >= listedFrom)
            found.push_back(rankingText(r.sensors) + " (" + percentOf(r.share) + ")");
    std::vector<int> worstOrder;
    for (const SensorKey* k : ranked)
        worstOrder.push_back(k->sensor);
    html
        += answer("G1",
                  "Le classement dépend du banc de chaque binôme. Classés selon l’erreur de précision qu’ils mesurent, "
                  "du meilleur au moins bon, les binômes trouvent le plus souvent (part des bancs entre parenthèses) : "
                      + join(found, " ; ", " ; ")
                      + ". Le rapport du vérificateur donne le classement du banc de chaque binôme. "
                        "Classés selon l’erreur de précision la plus forte possible, du meilleur au moins bon : "
                      + join(order, ", ") + " ; ce classement-là, " + rankingText(worstOrder) + " ("
                      + percentOf(shares.rankingShare(worstOrder))
                      + "), n’est mesuré que rarement. Un classement selon un autre critère est accepté s’il est "
                        "annoncé et justifié.");
    std::vector<std::string> others;
    for (const SensorKey& k : sensors) {
        if (conforms(k))
            continue;
        const LawFaults f = lawFaults(k);
        std::vector<std::string> causes;
        if (!f.offsets.empty())
            causes.push_back("décalage de " + join(f.offsets) + " (défaut de justesse)");
        if (!f.slopes.empty())
            causes.push_back("rupture de pente à " + join(f.slopes) + " (défaut de linéarité)");
        if (f.curved)
            causes.push_back("courbure (défaut de linéarité)");
        others.push_back(sensorNumber(k.sensor) + " : " + join(causes) + ", linéarité " + rangeText(k.full.linearity, 2)
                         + nbsp + "% PE pour une précision de " + rangeText(k.full.precision, 2) + nbsp + "% PE");
    }
    html += answer("G2",
                   "Conformes à la notice : " + sensorList(sensors, conforms)
                       + ". Les autres : " + join(others, " ; ", " ; ") + ".");
    const long double required = kRequiredAccuracy * sensitivity;
    const auto asIs = [&](const SensorKey& k) { return volts(precisionHigh(k)) <= required; };
    const auto calibrated = [&](const SensorKey& k) { return volts(k.repeatability.high) / 2 <= required; };
    html += answer("G3",
                   "±" + mbar(kRequiredAccuracy) + " = ±" + withUnit(required * 1000, 0, "mV")
                       + ". Tel quel : " + sensorList(sensors, asIs)
                       + ". Après étalonnage (la table corrige la part systématique, il reste la moitié de la "
                         "dispersion entre séries) : "
                       + sensorList(sensors, calibrated) + ".");
    html += answer("H1",
                   "On attend : la démarche (relevés, droites, écarts), un résultat chiffré par capteur, la "
                   "distinction justesse / fidélité, et les limites : résolution "
                       + withUnit(2 * pressureHalfUnit(), pressureFormat.digits, "mbar") + " et "
                       + withUnit(unitMv, 0, "mV") + ", " + std::to_string(fullPoints) + " points ("
                       + std::to_string(shortPoints) + " si P<sub>atm</sub> &lt; " + mbar(firstTarget)
                       + "), trois séries, pression atteinte à " + withUnit(targetTolerance(), 1, "mbar") + " près.");
    return html;
}

} // namespace

std::string frenchNumber(long double value, int decimals, bool sign)
{
    // Computed values carry a trace of binary rounding: an exact half such as
    // −0.09375 may come out as −0.0937499…; clearing the last digits first
    // rounds every exact half the same way, away from zero.
    const long double cleaned = std::round(value * 1e12L) / 1e12L;
    std::string digits = formatFixed(cleaned, 18, decimals, ',');
    if (digits.find_first_not_of("-0,") == std::string::npos)
        digits.erase(0, digits.front() == '-' ? 1 : 0); // no "−0,000"
    std::string out;
    if (sign && digits.front() != '-' && digits.find_first_not_of("0,") != std::string::npos)
        out = "+";
    for (const char c : digits)
        out += c == '-' ? std::string("−") : std::string(1, c);
    return out;
}

long double roundedDown(long double value, int decimals)
{
    const long double scale = std::pow(10.0L, decimals);
    return std::floor(value * scale + 1e-9L) / scale;
}

long double roundedUp(long double value, int decimals)
{
    const long double scale = std::pow(10.0L, decimals);
    return std::ceil(value * scale - 1e-9L) / scale;
}

std::string rangeText(const Range& range, int decimals, bool sign)
{
    const std::string low = frenchNumber(roundedDown(range.low, decimals), decimals, sign);
    const std::string high = frenchNumber(roundedUp(range.high, decimals), decimals, sign);
    return low == high ? low : low + " à " + high;
}

std::string answerKeyPage(const std::vector<SensorKey>& sensors, const BenchShares& shares)
{
    const SensorKey& s1 = sensors.front();
    std::string html
        = "<!DOCTYPE html>\n<html lang=\"fr\" xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
          "<meta charset=\"utf-8\" />\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n"
          "<title>Corrigé — caractérisation de capteurs de pression</title>\n<style>\n";
    html += kStyle;
    html += "\n</style>\n</head>\n<body>\n<div class=\"bandeau\">Barosim — Enseignant — corrigé</div>\n";
    html += "<h1>Corrigé du travail à faire</h1>\n";
    html += "<div class=\"encadre reserve\"><p><strong>Document réservé à l’enseignant.</strong> Il donne les lois des "
            "cinq capteurs : ne le déposez pas dans le dossier Ressources ni sur les postes des élèves.</p></div>\n";
    // "3 pour le n°1, 2 pour les n°2, n°3 et n°4": sensors grouped by value.
    const auto grouped = [&](const std::function<long double(const SensorKey&)>& value,
                             const std::function<std::string(long double, const std::string&)>& text) {
        std::vector<std::string> parts;
        std::vector<bool> done(sensors.size());
        for (std::size_t i = 0; i < sensors.size(); ++i) {
            if (done[i])
                continue;
            std::vector<std::string> names;
            for (std::size_t j = i; j < sensors.size(); ++j) {
                if (!done[j] && value(sensors[j]) == value(sensors[i])) {
                    done[j] = true;
                    names.push_back(sensorNumber(sensors[j].sensor));
                }
            }
            parts.push_back(text(value(sensors[i]), (names.size() > 1 ? "les " : "le ") + join(names)));
        }
        parts.erase(std::remove(parts.begin(), parts.end(), std::string()), parts.end());
        return join(parts, ", ", ", ");
    };
    const std::string factors
        = grouped([](const SensorKey& k) { return k.errorFactor; },
                  [](long double v, const std::string& who) { return frenchNumber(v, 0) + " pour " + who; });
    const std::string bands = grouped([](const SensorKey& k) { return k.band; },
                                      [](long double v, const std::string& who) {
                                          return v > 0 ? "sur " + mbar(v) + " pour " + who : std::string();
                                      });
    html += "<p>Tous les nombres de cette page sont calculés, à la construction du programme, par le modèle du banc du "
            "simulateur, sur <strong>tous les bancs qu’il peut tirer</strong> : chacune des "
        + std::to_string(population::drawCount) + " pressions atmosphériques possibles (de "
        + withUnit(lowestAtmosphere(), 2, "mbar") + " à " + withUnit(highestAtmosphere(), 2, "mbar")
        + ") et chacune des " + std::to_string(population::drawCount) + " erreurs de gain (de "
        + withUnit(population::gainError(population::drawLow) * 100, 2, "%", true) + " à "
        + withUnit(population::gainError(population::drawHigh) * 100, 2, "%", true)
        + ", tirée à chaque retour à l’atmosphère, multipliée par " + factors
        + " ; elle s’efface linéairement sous l’atmosphère, " + bands + "). Chaque point est pris à la pression lue, à "
        + withUnit(targetTolerance(), 1, "mbar")
        + " de la pression visée, et chaque tension arrondie comme le multimètre l’affiche. Chaque résultat est donc "
          "donné comme la plage de ce qu’un élève peut mesurer : un résultat dans la plage est juste. Quand "
          "P<sub>atm</sub> est inférieure à "
        + mbar(allTargets().front()) + " (" + frenchNumber(shareOfShortSeries() * 100, 1) + nbsp
        + "% des lancements), la série n’a que " + std::to_string(s1.shortened.points)
        + " points : ses résultats ont leur propre tableau.</p>\n";
    html += "<p>Pleine échelle : " + withUnit(datasheet::fullScale(), 3, "V")
        + ". Précision : plus grand |U − U<sub>nom</sub>| à la pression lue, avec U<sub>nom</sub> la caractéristique "
          "de "
          "la notice. Linéarité : plus grand écart des points à la droite de régression (ou des extrémités) de la "
          "série.</p>\n";
    html += summaryTable(sensors, true);
    html += summaryTable(sensors, false);
    html += repeatabilityTable(sensors, shares);
    html += "<figure>\n" + lawsChart(sensors)
        + "<figcaption>Figure 1 — Caractéristiques U = f(P) sans erreur de gain.</figcaption>\n</figure>\n";
    html += "<figure>\n" + gapsChart(sensors)
        + "<figcaption>Figure 2 — Écarts à la caractéristique de la notice.</figcaption>\n</figure>\n";
    html += answers(sensors, shares);
    for (const SensorKey& k : sensors) {
        html += "<section class=\"capteur\">\n<h2 id=\"capteur-" + std::to_string(k.sensor) + "\">Capteur n°"
            + std::to_string(k.sensor) + "</h2>\n";
        html += "<p>Loi : " + lawText(k) + ".</p>\n";
        html += "<p>Droite de régression de la loi : U = " + frenchNumber(k.law.fit.slope, 6) + nbsp + "×" + nbsp + "P "
            + (k.law.fit.offset < 0 ? "− " : "+ ") + frenchNumber(std::fabs(k.law.fit.offset), 4)
            + " ; droite des extrémités : U = " + frenchNumber(k.law.ends.slope, 6) + nbsp + "×" + nbsp + "P "
            + (k.law.ends.offset < 0 ? "− " : "+ ") + frenchNumber(std::fabs(k.law.ends.offset), 4)
            + ". Erreur relative de lecture due au gain : au plus " + withUnit(k.largestGainPercent, 2, "%")
            + ".</p>\n";
        html += sensorTable(k);
        html += "<figure>\n" + sensorChart(k) + "<figcaption>Capteur n°" + std::to_string(k.sensor)
            + " : écarts à la notice de la loi, des lectures extrêmes et des deux droites "
              "(mV).</figcaption>\n</figure>\n";
        html += "</section>\n";
    }
    return html + "</body>\n</html>\n";
}

} // namespace barosim
