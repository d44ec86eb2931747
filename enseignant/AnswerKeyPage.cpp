// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerKeyPage.h"

#include "Bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace barosim {
namespace {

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

std::string lawText(const SensorKey& key)
{
    if (key.segments.empty()) {
        return "courbe sans partie droite, parabole U = " + frenchNumber(key.parabola[0] * 1e7L, 3) + nbsp + "×" + nbsp
            + "10<sup>−7</sup>" + nbsp + "×" + nbsp + "P² " + (key.parabola[1] < 0 ? "−" : "+") + " "
            + frenchNumber(std::fabs(key.parabola[1]), 7) + nbsp + "×" + nbsp + "P " + (key.parabola[2] < 0 ? "−" : "+")
            + " " + frenchNumber(std::fabs(key.parabola[2]), 3);
    }
    std::string text;
    for (std::size_t i = 0; i < key.segments.size(); ++i) {
        const Segment& s = key.segments[i];
        const std::string upper = i + 1 < key.segments.size()
            ? frenchNumber(key.segments[i + 1].from, 0) + nbsp + "mbar"
            : std::string("P<sub>atm</sub>");
        const std::string lower = i == 0 ? "190" : frenchNumber(s.from, 0);
        if (!text.empty())
            text += " ; ";
        text += "de " + lower + " à " + upper + " : U = " + frenchNumber(s.slope, 7) + nbsp + "×" + nbsp + "P "
            + (s.offset < 0 ? "−" : "+") + " " + frenchNumber(std::fabs(s.offset), 3);
    }
    return key.segments.size() == 1 ? "droite unique, " + text
                                    : std::to_string(key.segments.size()) + " segments, " + text;
}

std::string sensorTable(const SensorKey& key)
{
    std::string html = "<table id=\"corrige-capteur-" + std::to_string(key.sensor) + "\">\n<caption>"
        + sensorName(key.sensor) + " : tensions calculées par le modèle du simulateur</caption>\n";
    html += "<tr><th rowspan=\"2\">P (mbar)</th><th rowspan=\"2\">U<sub>nom</sub> notice (V)</th>"
            "<th rowspan=\"2\">U capteur sans erreur de gain (V)</th><th rowspan=\"2\">U − U<sub>nom</sub> (V)</th>"
            "<th colspan=\"2\">Lecture possible (V)</th><th colspan=\"2\">Écart à la droite (V)</th></tr>\n";
    html += "<tr><th>au plus bas</th><th>au plus haut</th><th>régression</th><th>extrémités</th></tr>\n";
    for (const KeyPoint& p : key.points) {
        html += "<tr><td class=\"n\">" + frenchNumber(p.pressure, 0) + "</td><td class=\"n\">"
            + frenchNumber(p.nominal, 3) + "</td><td class=\"n\">" + frenchNumber(p.ideal, 4) + "</td><td class=\"n\">"
            + frenchNumber(p.ideal - p.nominal, 4, true) + "</td><td class=\"n\">" + frenchNumber(p.lowest, 4)
            + "</td><td class=\"n\">" + frenchNumber(p.highest, 4) + "</td><td class=\"n\">"
            + frenchNumber(p.fitGap, 4, true) + "</td><td class=\"n\">" + frenchNumber(p.endsGap, 4, true)
            + "</td></tr>\n";
    }
    return html + "</table>\n";
}

std::string summaryTable(const std::vector<SensorKey>& sensors)
{
    std::string html
        = "<table id=\"synthese-corrige\">\n<caption>Synthèse attendue (tableau G de l’énoncé), points de 1000 à 200"
        + nbsp + "mbar</caption>\n";
    html += "<tr><th>Capteur</th><th>Pente a (V/mbar)</th><th>Ordonnée b (V)</th><th>Précision sans erreur de gain (% "
            "PE)</th>"
            "<th>Précision, erreur de gain comprise (% PE)</th><th>Linéarité, régression (% PE)</th>"
            "<th>Linéarité, extrémités (% PE)</th><th>Fidélité : dispersion maximale (% PE)</th>"
            "<th>Écart maximal en % de U<sub>nom</sub></th></tr>\n";
    for (const SensorKey& k : sensors) {
        html += "<tr><td class=\"n\">" + std::to_string(k.sensor) + "</td><td class=\"n\">"
            + frenchNumber(k.fit.slope, 6) + "</td><td class=\"n\">" + frenchNumber(k.fit.offset, 4)
            + "</td><td class=\"n\">" + frenchNumber(k.precisionPercent, 2) + "</td><td class=\"n\">"
            + frenchNumber(k.precisionWithGainPercent, 2) + "</td><td class=\"n\">"
            + frenchNumber(k.linearityPercent, 2) + "</td><td class=\"n\">" + frenchNumber(k.linearityEndsPercent, 2)
            + "</td><td class=\"n\">" + frenchNumber(k.spreadPercent, 2) + "</td><td class=\"n\">"
            + frenchNumber(k.nominalRelativePercent, 2) + "</td></tr>\n";
    }
    return html + "</table>\n";
}

std::string lawsChart(const std::vector<SensorKey>& sensors)
{
    std::vector<Series> series;
    Series nominal{"notice", "nominale", {}};
    for (long double p = 200; p <= 1050; p += 850)
        nominal.points.push_back({p, 0.005L * p - 0.6L});
    series.push_back(nominal);
    for (const SensorKey& k : sensors) {
        Series s{sensorNumber(k.sensor), sensorClass(k.sensor), {}};
        for (int p = 190; p <= 1030; p += 5) {
            Bench bench;
            bench.selectSensor(k.sensor);
            bench.pressure = p;
            bench.computeVoltage();
            s.points.push_back({p, bench.idealVoltage});
        }
        series.push_back(s);
    }
    return chart(
        "Caractéristiques U = f(P) des cinq capteurs",
        "Tension sans erreur de gain des capteurs n°1 à 5 entre 190 et 1030 mbar, et caractéristique de la notice.",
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

// One sensor's deviations from the notice's characteristic at the
// assignment's points: its law, the extreme readings the gain error allows,
// and its two reference lines.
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
        add(lowest, p.lowest);
        add(highest, p.highest);
        add(fit, p.ideal - p.fitGap);
        add(ends, p.ideal - p.endsGap);
    }
    const long double bound = std::max(50.0L, std::ceil(largest / 50) * 50);
    return chart("Capteur n°" + std::to_string(key.sensor) + " : écarts à la notice",
                 "Écarts en millivolts à la caractéristique de la notice de la loi du capteur, des lectures extrêmes "
                 "permises par l’erreur de gain et des deux droites de référence.",
                 {100, 1100, 100, 0, "P (mbar)"},
                 {-bound, bound, bound / 5, 0, "U − U<tspan baseline-shift=\"sub\" font-size=\"9\">nom</tspan> (mV)"},
                 {law, lowest, highest, fit, ends});
}

std::string answer(const std::string& id, const std::string& text)
{
    return "<p class=\"reponse\" id=\"reponse-" + id + "\"><strong>" + id + ".</strong> " + text + "</p>\n";
}

std::string sensorList(const std::vector<SensorKey>& sensors, bool (*keep)(const SensorKey&))
{
    std::string list;
    for (const SensorKey& k : sensors) {
        if (keep(k))
            list += std::string(list.empty() ? "" : ", ") + "n°" + std::to_string(k.sensor);
    }
    return list.empty() ? "aucun" : list;
}

bool conforms(const SensorKey& k) { return k.nominalRelativePercent <= 3 + 1e-9L; }
bool fitsAsIs(const SensorKey& k) { return k.precisionWithGainPercent * kFullScale / 100 <= 0.025L; }
bool fitsCalibrated(const SensorKey& k) { return k.calibratedError <= 0.025L; }

std::string answers(const std::vector<SensorKey>& sensors, long double atmosphere)
{
    const SensorKey& s1 = sensors.front();
    std::string html = "<h2 id=\"reponses\">Réponses attendues</h2>\n";
    html += answer("A1",
                   "Étendue de mesure 200 à 1050" + nbsp + "mbar ; alimentation 5,00" + nbsp
                       + "V ; sortie de 0,400 à 4,650" + nbsp + "V, pleine échelle 4,250" + nbsp + "V ; sensibilité 5"
                       + nbsp + "mV/mbar (0,005" + nbsp + "V/mbar).");
    html += answer("A2",
                   "Pression absolue : par rapport au vide ; relative : par rapport à l’atmosphère. Le testeur affiche "
                   "une pression absolue : à l’air libre il montre la pression atmosphérique, tirée au lancement entre "
                       + withUnit(kLowestAtmosphere, 1, "mbar") + " et " + withUnit(kHighestAtmosphere, 2, "mbar")
                       + " et fixe jusqu’à la fermeture du programme.");
    std::string a3;
    for (const KeyPoint& p : s1.points)
        a3 += std::string(a3.empty() ? "" : " ; ") + frenchNumber(p.pressure, 0) + nbsp
            + "mbar : " + withUnit(p.nominal, 3, "V");
    html += answer("A3", a3 + ".");
    html += answer("A4", "1" + nbsp + "mV / 5" + nbsp + "mV/mbar = 0,2" + nbsp + "mbar.");
    html += answer("A5",
                   "Le testeur ne fait que de la dépression : la pression ne dépasse jamais l’atmosphère, au plus "
                       + withUnit(kHighestAtmosphere, 2, "mbar") + ", en dessous de 1050" + nbsp + "mbar.");
    html += answer("C1",
                   "Tracé attendu : figure 1 (lois sans erreur de gain) ; les relevés s’en écartent au plus des "
                   "lectures extrêmes données pour chaque capteur.");
    std::string c2;
    for (const SensorKey& k : sensors)
        c2 += std::string(c2.empty() ? "" : " ") + "N°" + std::to_string(k.sensor) + " : " + lawText(k) + ".";
    html += answer("C2", "Non. " + c2);
    std::string c3;
    for (const SensorKey& k : sensors) {
        c3 += std::string(c3.empty() ? "" : " ; ") + "n°" + std::to_string(k.sensor)
            + " : a = " + frenchNumber(k.fit.slope, 6) + nbsp + "V/mbar ("
            + frenchNumber((k.fit.slope - 0.005L) / 0.005L * 100, 1, true) + nbsp
            + "%), b = " + withUnit(k.fit.offset, 3, "V");
    }
    html += answer("C3",
                   "Droites de régression sur les neuf points sans erreur de gain : " + c3
                       + ". L’erreur de gain des relevés déplace a d’au plus " + frenchNumber(s1.gainPercent, 1) + nbsp
                       + "% pour le n°1 et 2" + nbsp + "% pour les n°2 à 4.");
    html += answer(
        "C4",
        "Pas d’hystérésis : tant qu’on ne revient pas à l’atmosphère, la tension ne dépend que de la pression. "
        "Les petites différences viennent de la pression réellement atteinte (5"
            + nbsp + "mV par mbar d’écart).");
    html += answer("C5",
                   "Lois attendues (les élèves les retrouvent à la précision des relevés) : " + c2
                       + " Les ruptures de pente n’apparaissent qu’avec des relevés resserrés autour d’elles.");
    std::string d1;
    for (const SensorKey& k : sensors)
        d1 += std::string(d1.empty() ? "" : " ; ") + "n°" + std::to_string(k.sensor) + " : "
            + frenchNumber(k.precisionPercent, 2) + " à " + frenchNumber(k.precisionWithGainPercent, 2) + nbsp + "% PE";
    html += answer("D1",
                   "Erreur de précision, de la loi seule à la loi avec l’erreur de gain la plus défavorable : " + d1
                       + " (en mbar : multiplier par 8,5).");
    std::string d2;
    for (const SensorKey& k : sensors)
        d2 += std::string(d2.empty() ? "" : " ; ") + "n°" + std::to_string(k.sensor) + " : "
            + withUnit(k.atmosphereLow - (0.005L * kLowestAtmosphere - 0.6L), 3, "V", true) + " à "
            + withUnit(k.atmosphereHigh - (0.005L * kHighestAtmosphere - 0.6L), 3, "V", true);
    html += answer(
        "D2",
        "Voir la figure 2 et les tableaux par capteur. À l’atmosphère l’erreur de gain s’annule : l’écart y est "
        "celui de la loi seule ("
            + d2 + ") et se répète d’une série à l’autre.");
    html += answer("D3",
                   "Écart maximal en % de la tension nominale (colonne de la synthèse) ; conformes à ±3" + nbsp
                       + "% : " + sensorList(sensors, conforms) + ". Le n°1 atteint tout juste 3" + nbsp
                       + "% quand l’erreur de gain tirée est −1" + nbsp + "%.");
    std::string e1;
    for (const SensorKey& k : sensors)
        e1 += std::string(e1.empty() ? "" : " ; ") + "n°" + std::to_string(k.sensor) + " : "
            + frenchNumber(k.linearityPercent, 2) + nbsp
            + "% PE (extrémités : " + frenchNumber(k.linearityEndsPercent, 2) + nbsp + "%)";
    html += answer("E1", "Erreur de linéarité sans erreur de gain : " + e1 + ".");
    html += answer("E2",
                   "La droite des extrémités passe par le premier et le dernier point : tous les écarts se reportent "
                   "d’un côté et l’erreur est plus grande qu’avec la régression, qui les répartit (valeurs entre "
                   "parenthèses en E1).");
    const SensorKey& curved = sensors.back();
    html += answer("E3",
                   "Oui : le n°1 a une erreur de linéarité nulle mais une erreur de précision qui peut atteindre "
                       + frenchNumber(s1.precisionWithGainPercent, 2) + nbsp
                       + "% PE, due à son erreur de gain. L’inverse n’existe pas sur toute l’étendue : une courbe qui "
                         "n’est pas droite s’écarte forcément de la droite de la notice ; ainsi le n°5, sans aucune "
                         "erreur aléatoire, a une erreur de précision de "
                       + frenchNumber(curved.precisionPercent, 2) + nbsp + "% PE due à sa seule courbure.");
    std::string f1;
    for (const SensorKey& k : sensors)
        f1 += std::string(f1.empty() ? "" : " ; ") + "n°" + std::to_string(k.sensor) + " : "
            + frenchNumber(k.spreadPercent, 2) + nbsp + "% PE";
    html += answer("F1",
                   "Dispersion maximale possible entre séries (erreurs de gain extrêmes, atmosphère de "
                       + withUnit(atmosphere, 0, "mbar") + ") : " + f1 + ". Trois séries donnent en général moins.");
    html += answer("F2",
                   "La dispersion est la plus grande aux tensions élevées loin de l’atmosphère (au-dessous de "
                   "P<sub>atm</sub> − 200"
                       + nbsp + "mbar pour le n°1, P<sub>atm</sub> − 50" + nbsp
                       + "mbar pour les autres) ; l’erreur de gain s’efface en approchant l’atmosphère, où toutes les "
                         "séries se rejoignent.");
    html += answer(
        "F3",
        "Systématiques (défauts de justesse, corrigibles) : la forme des lois des n°2 à 5. Aléatoires (défauts de "
        "fidélité) : l’erreur de gain tirée à chaque retour à l’atmosphère (n°1 à 4 ; le n°5 n’en a pas). "
        "L’aléa des pas du testeur ne fausse rien si l’on note la pression affichée.");
    html += answer("G1",
                   "Classement attendu selon la précision, erreur de gain comprise (colonne de la synthèse) ; "
                   "un classement selon un autre critère est accepté s’il est annoncé et justifié.");
    html += answer("G2",
                   "Conformes à la notice (±3" + nbsp + "% de la tension nominale) : " + sensorList(sensors, conforms)
                       + ". Les autres : erreur de linéarité (ruptures de pente ou courbure).");
    html += answer(
        "G3",
        "±5" + nbsp + "mbar = ±25" + nbsp + "mV. Tel quel : " + sensorList(sensors, fitsAsIs)
            + ". Après étalonnage (la table corrige la part systématique, il reste la moitié de la dispersion) : "
            + sensorList(sensors, fitsCalibrated) + ".");
    html
        += answer("H1",
                  "On attend : la démarche (relevés, droites, écarts), un résultat chiffré par capteur, la distinction "
                  "justesse / fidélité, et les limites : résolution 0,01"
                      + nbsp + "mbar et 1" + nbsp + "mV, neuf points, trois séries, points de 1000" + nbsp
                      + "mbar absents si P<sub>atm</sub> &lt; 1000" + nbsp + "mbar.");
    return html;
}

} // namespace

std::string frenchNumber(long double value, int decimals, bool sign)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*Lf", decimals, value);
    std::string digits = text;
    if (digits.find_first_not_of("-0.") == std::string::npos)
        digits.erase(0, digits.front() == '-' ? 1 : 0); // no "−0,000"
    std::string out;
    if (sign && digits.front() != '-' && digits.find_first_not_of("0.") != std::string::npos)
        out = "+";
    for (const char c : digits) {
        if (c == '-')
            out += "−";
        else if (c == '.')
            out += ',';
        else
            out += c;
    }
    return out;
}

std::string answerKeyPage(const std::vector<SensorKey>& sensors, long double atmosphere)
{
    std::string html
        = "<!DOCTYPE html>\n<html lang=\"fr\" xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
          "<meta charset=\"utf-8\" />\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n"
          "<title>Corrigé — caractérisation de capteurs de pression</title>\n<style>\n";
    html += kStyle;
    html += "\n</style>\n</head>\n<body>\n<div class=\"bandeau\">Barosim — Enseignant — corrigé</div>\n";
    html += "<h1>Corrigé du travail à faire</h1>\n";
    html += "<div class=\"encadre reserve\"><p><strong>Document réservé à l’enseignant.</strong> Il donne les lois des "
            "cinq capteurs : ne le déposez pas dans le dossier Ressources ni sur les postes des élèves.</p></div>\n";
    html += "<p>Tous les nombres de cette page sont calculés, à la construction du programme, par le modèle du banc du "
            "simulateur lui-même : ils ne peuvent pas différer de ce qu’il affiche. Les tensions «"
        + nbsp + "sans erreur de gain" + nbsp
        + "» "
          "sont celles des lois ; une lecture réelle s’en écarte de l’erreur de gain de l’exemplaire, tirée entre −1,00"
        + nbsp + "% et +0,99" + nbsp
        + "% à chaque retour à l’atmosphère, multipliée par 3 pour le n°1, par 2 pour les n°2 à 4, "
          "par 0 pour le n°5, et qui s’efface linéairement dans les 200"
        + nbsp + "mbar (n°1) ou 50" + nbsp + "mbar (n°2 à 4) sous l’atmosphère. Les colonnes «" + nbsp
        + "lecture possible" + nbsp + "» supposent une atmosphère de <span id=\"atmosphere-corrige\">"
        + withUnit(atmosphere, 2, "mbar") + "</span>.</p>\n";
    html += "<p>Pleine échelle : 4,250" + nbsp
        + "V. Précision : plus grand |U − U<sub>nom</sub>|, avec U<sub>nom</sub> = "
          "<code>0,005 × P − 0,6</code>. Linéarité : plus grand écart à la droite de régression (ou des extrémités) "
          "des neuf points.</p>\n";
    html += summaryTable(sensors);
    html += "<figure>\n" + lawsChart(sensors)
        + "<figcaption>Figure 1 — Caractéristiques U = f(P) sans erreur de gain.</figcaption>\n</figure>\n";
    html += "<figure>\n" + gapsChart(sensors)
        + "<figcaption>Figure 2 — Écarts à la caractéristique de la notice.</figcaption>\n</figure>\n";
    html += answers(sensors, atmosphere);
    for (const SensorKey& k : sensors) {
        html += "<section class=\"capteur\">\n<h2 id=\"capteur-" + std::to_string(k.sensor) + "\">Capteur n°"
            + std::to_string(k.sensor) + "</h2>\n";
        html += "<p>Loi : " + lawText(k) + ".</p>\n";
        html += "<p>Droite de régression : U = " + frenchNumber(k.fit.slope, 6) + nbsp + "×" + nbsp + "P "
            + (k.fit.offset < 0 ? "− " : "+ ") + frenchNumber(std::fabs(k.fit.offset), 4)
            + " ; droite des extrémités : U = " + frenchNumber(k.ends.slope, 6) + nbsp + "×" + nbsp + "P "
            + (k.ends.offset < 0 ? "− " : "+ ") + frenchNumber(std::fabs(k.ends.offset), 4)
            + ". Erreur relative de lecture au plus " + frenchNumber(k.gainPercent, 2) + nbsp + "%.</p>\n";
        html += sensorTable(k);
        html += "<figure>\n" + sensorChart(k) + "<figcaption>Capteur n°" + std::to_string(k.sensor)
            + " : écarts à la notice de la loi, des lectures extrêmes et des deux droites "
              "(mV).</figcaption>\n</figure>\n";
        html += "</section>\n";
    }
    return html + "</body>\n</html>\n";
}

} // namespace barosim
