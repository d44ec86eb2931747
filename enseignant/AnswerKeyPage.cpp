// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerKeyPage.h"

#include "AnswerKeyCharts.h"
#include "AnswerKeyStyle.h"
#include "AnswerKeyTables.h"
#include "BenchCycles.h"
#include "Datasheet.h"
#include "ExpectedAnswers.h"
#include "FrenchWriting.h"
#include "LawText.h"
#include "Population.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace barosim {
namespace {

// What the page's numbers cover: every bench the model can draw, the
// readings as a student takes them, the series of each length.
std::string introduction(const std::vector<SensorKey>& sensors, const KitFigures& figures)
{
    std::string html;
    // "3 pour le n°1, 2 pour les n°2, n°3 et n°4": sensors grouped by value.
    const auto grouped = [&](const std::function<long double(const SensorKey&)>& value,
                             const std::function<std::string(long double, const std::string&)>& text) {
        std::vector<std::string> parts;
        std::vector<bool> done(sensors.size());
        for (std::size_t i = 0; i < sensors.size(); ++i) {
            // A sensor already placed in an earlier group is skipped, so it is named only once.
            if (done[i])
                continue;
            std::vector<std::string> names;
            for (std::size_t j = i; j < sensors.size(); ++j) {
                if (!done[j] && value(sensors[j]) == value(sensors[i])) {
                    done[j] = true;
                    names.push_back(sensorNumber(sensors[j].sensor));
                }
            }
            parts.push_back(text(value(sensors[i]), (names.size() > 1 ? "les " : "le ") + joined(names)));
        }
        // A text function may return an empty string to leave a value out. The bands text does
        // this for a band of 0, so sensors whose gain error never fades are not listed.
        parts.erase(std::remove(parts.begin(), parts.end(), std::string()), parts.end());
        return joined(parts, ", ", ", ");
    };
    const std::string factors
        = grouped([](const SensorKey& k) { return k.errorFactor; },
                  [](long double v, const std::string& who) { return frenchNumber(v, 0) + " pour " + who; });
    const std::string bands = grouped([](const SensorKey& k) { return k.band; },
                                      [](long double v, const std::string& who) {
                                          return v > 0 ? "sur " + millibars(v) + " pour " + who : std::string();
                                      });
    // The counts, ranges and tolerance come from the population, the display formats and the
    // answer key's own functions, so the text follows any change to them. figures.shortPoints
    // gives the length of the series that loses its first target.
    html += "<p>Tous les nombres de cette page sont calculés, à la construction du programme, par le modèle du banc du "
            "simulateur, sur <strong>tous les bancs qu’il peut tirer</strong> : chacune des "
        + std::to_string(population::drawCount) + " pressions atmosphériques possibles (de "
        + withUnit(lowestAtmosphere(), pressureFormat.digits, "mbar") + " à "
        + withUnit(highestAtmosphere(), pressureFormat.digits, "mbar") + ") et chacune des "
        + std::to_string(population::drawCount) + " erreurs de gain (de "
        + withUnit(population::gainError(population::drawLow) * 100, gainErrorFormat.digits, "%", true) + " à "
        + withUnit(population::gainError(population::drawHigh) * 100, gainErrorFormat.digits, "%", true)
        + ", tirée à chaque retour à l’atmosphère, multipliée par " + factors
        + " ; elle s’efface linéairement sous l’atmosphère, " + bands + "). Chaque point est pris à la pression lue, à "
        + withUnit(targetTolerance(), 1, "mbar")
        + " de la pression visée, et chaque tension arrondie comme le multimètre l’affiche. Chaque résultat est donc "
          "donné comme la plage de ce qu’un élève peut mesurer : un résultat dans la plage est juste. Quand "
          "P<sub>atm</sub> est inférieure à "
        + millibars(allTargets().front()) + " (" + percentOf(shareOfShortSeries())
        + " des lancements), la série n’a que " + std::to_string(figures.shortPoints)
        + " points : ses résultats ont leur propre tableau.</p>\n";
    // The definitions of precision and linearity given here are the ones seriesErrors computes:
    // percentOfFullScale of the largest |U − Unom|, and of the largest gap to each line.
    html += "<p>Pleine échelle : " + withUnit(datasheet::fullScale(), 3, "V")
        + ". Précision : plus grand |U − U<sub>nom</sub>| à la pression lue, avec U<sub>nom</sub> la caractéristique "
          "de "
          "la notice. Linéarité : plus grand écart des points à la droite de régression (ou des extrémités) de la "
          "série.</p>\n";
    return html;
}

// One sensor: its law, its two lines, its table and its chart.
std::string sensorSection(const SensorKey& k)
{
    // The id "capteur-N" gives each sensor's section an anchor that can be linked to.
    std::string html = "<section class=\"capteur\">\n<h2 id=\"capteur-" + std::to_string(k.sensor) + "\">Capteur n°"
        + std::to_string(k.sensor) + "</h2>\n";
    html += "<p>Loi : " + lawText(k) + ".</p>\n";
    // The sign is written separately, followed by the offset's absolute value, so a negative
    // offset prints as "− 0,1234" rather than "+ -0,1234". Slopes are printed to 6 decimals and
    // offsets to 4.
    html += "<p>Droite de régression de la loi : U = " + frenchNumber(k.law.fit.slope, 6) + nbsp + "×" + nbsp + "P "
        + (k.law.fit.offset < 0 ? "− " : "+ ") + frenchNumber(std::fabs(k.law.fit.offset), 4)
        + " ; droite des extrémités : U = " + frenchNumber(k.law.ends.slope, 6) + nbsp + "×" + nbsp + "P "
        + (k.law.ends.offset < 0 ? "− " : "+ ") + frenchNumber(std::fabs(k.law.ends.offset), 4)
        + ". Erreur relative de lecture due au gain : au plus " + withUnit(k.largestGainPercent, 2, "%") + ".</p>\n";
    html += sensorTable(k);
    html += "<figure>\n" + sensorChart(k) + "<figcaption>Capteur n°" + std::to_string(k.sensor)
        + " : écarts à la notice de la loi, des lectures extrêmes et des deux droites "
          "(mV).</figcaption>\n</figure>\n";
    html += "</section>\n";
    return html;
}

} // namespace

std::string answerKeyPage(const std::vector<SensorKey>& sensors, const BenchShares& shares)
{
    // kitFigures runs once here, and its result feeds the introduction, characteristicAnswers and
    // conclusionAnswers, so all three quote the same numbers.
    const KitFigures figures = kitFigures(sensors);
    std::string html
        = "<!DOCTYPE html>\n<html lang=\"fr\" xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
          "<meta charset=\"utf-8\" />\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n"
          "<title>Corrigé — caractérisation de capteurs de pression</title>\n<style>\n";
    html += answerKeyStyle;
    html += "\n</style>\n</head>\n<body>\n<div class=\"bandeau\">Barosim — Enseignant — corrigé</div>\n";
    html += "<h1>Corrigé du travail à faire</h1>\n";
    // This notice warns that the page reveals every sensor's law and must stay off the students'
    // machines.
    html += "<div class=\"encadre reserve\"><p><strong>Document réservé à l’enseignant.</strong> Il donne les lois des "
            "cinq capteurs : ne le déposez pas dans le dossier Ressources ni sur les postes des élèves.</p></div>\n";
    html += introduction(sensors, figures);
    // summaryTable is called twice, first with true and then with false, giving one table per
    // series length as the introduction announces.
    html += summaryTable(sensors, true);
    html += summaryTable(sensors, false);
    html += repeatabilityTable(sensors, shares);
    html += "<figure>\n" + lawsChart(sensors)
        + "<figcaption>Figure 1 — Caractéristiques U = f(P) sans erreur de gain.</figcaption>\n</figure>\n";
    html += "<figure>\n" + gapsChart(sensors)
        + "<figcaption>Figure 2 — Écarts à la caractéristique de la notice.</figcaption>\n</figure>\n";
    html += "<h2 id=\"reponses\">Réponses attendues</h2>\n";
    html += preparationAnswers(sensors);
    html += characteristicAnswers(sensors, figures);
    html += precisionAnswers(sensors, shares);
    html += linearityAnswers(sensors, shares);
    html += repeatabilityAnswers(sensors, shares);
    html += conclusionAnswers(sensors, shares, figures);
    // Per-sensor sections come after all the expected answers, in the order of the sensors vector.
    for (const SensorKey& k : sensors)
        html += sensorSection(k);
    // The page is a single string built top to bottom, so each part's place in it is the order of
    // these appends.
    return html + "</body>\n</html>\n";
}

} // namespace barosim
