// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExpectedAnswers.h"

#include "AnswerWording.h"
#include "FrenchWriting.h"
#include "LawText.h"

#include <cmath>

namespace barosim {

// Needs a non-empty `sensors` whose first sensor has at least two points, because C5 reads
// front(), points[1] and points.back().
std::string characteristicAnswers(const std::vector<SensorKey>& sensors, const KitFigures& figures)
{
    std::string html;
    html += answer("C1",
                   "Tracé attendu : figure 1 (lois sans erreur de gain) ; les relevés restent dans les colonnes "
                   "«" + nbsp
                       + "lecture possible" + nbsp + "» des tableaux par capteur.");
    // The sentence of laws is built once and reused by both C2 and C5.
    std::string laws;
    for (const SensorKey& k : sensors)
        laws += std::string(laws.empty() ? "" : " ") + "N°" + std::to_string(k.sensor) + " : " + lawText(k) + ".";
    html += answer("C2", "Non. " + laws);
    html += answer("C3",
                   "Droites de régression des lois sur les " + std::to_string(figures.fullPoints) + " points : "
                       + perSensor(sensors,
                                   [&](const SensorKey& k) {
                                       return "a = " + withUnit(k.law.fit.slope, 6, "V/mbar")
                                           + ", b = " + withUnit(k.law.fit.offset, 3, "V");
                                   })
                       + ". Avec l’erreur de gain, la pression lue et l’affichage, l’écart relatif de pente "
                         "mesurable est : "
                       + perSensor(sensors,
                                   [&](const SensorKey& k) {
                                       // Starts from the full-length range and widens it with the
                                       // shortened one, so the printed range covers both lengths
                                       // of series.
                                       Range both = k.full.slopeRelative;
                                       both.add(k.shortened.slopeRelative);
                                       return rangeText(both, 1, true) + nbsp + "%";
                                   })
                       + " (pente a et ordonnée b de chaque longueur de série : tableaux de synthèse).");

    html += answer("C4",
                   "Pas d’hystérésis : tant qu’on ne revient pas à l’atmosphère, la tension ne dépend que de la "
                   "pression. Les différences entre descente et montée viennent de la pression réellement "
                   "atteinte, à "
                       + withUnit(targetTolerance(), 1, "mbar") + " près, et de l’affichage : au plus "
                       + withUnit(figures.descentAscentGap * 1000, 1, "mV") + " au même point visé.");

    std::vector<std::string> breakTexts;
    std::vector<std::string> jumpTexts;
    for (const SensorKey& k : sensors) {
        // breaks and jumps are read at the same index, so jumps must hold at least as many entries
        // as breaks.
        for (std::size_t i = 0; i < k.breaks.size(); ++i) {
            breakTexts.push_back(millibars(k.breaks[i]) + " (" + sensorNumber(k.sensor) + ")");
            // A jump under 1e-9 V counts as none and is left out. The others are printed in mV, at
            // the pressure of their break.
            if (std::fabs(k.jumps[i]) > 1e-9L)
                jumpTexts.push_back(withUnit(k.jumps[i] * 1000, 3, "mV", true) + " à " + millibars(k.breaks[i]) + " ("
                                    + sensorNumber(k.sensor) + ")");
        }
    }
    std::string c5 = "Lois attendues, que les élèves retrouvent à la précision de leurs relevés : " + laws
        + " Ruptures de pente : " + joined(breakTexts) + ". ";
    // The wording depends on whether every break falls on a target of the series.
    c5 += figures.breaksOnTargets
        ? "Toutes tombent sur des points de la série : les points de la série suffisent à les situer ; "
          "des points ajoutés de part et d’autre vérifient la loi de chaque domaine."
        : "Certaines tombent entre deux points de la série : des points ajoutés autour d’elles "
          "les situent.";
    if (!jumpTexts.empty())
        c5 += " Saut de la loi : " + joined(jumpTexts)
            + (figures.jumpsHidden ? ", sous la moitié du dernier chiffre du multimètre : invisible." : ".");
    // The first sensor is the example of a straight law whose readings still bend.
    // points[1].slopeFromPrevious spans the first two targets and points.back() the last two, both
    // scaled by 1000 to mV/mbar.
    const SensorKey& s1 = sensors.front();
    c5 += " La loi du " + sensorNumber(s1.sensor)
        + " est une droite, mais ses relevés ne le sont pas tout à fait : l’erreur de gain s’efface dans les "
        + millibars(s1.band)
        + " sous l’atmosphère, et la pente mesurée entre les deux premiers points de la série va de "
        + rangeText({s1.points[1].slopeFromPrevious.low * 1000, s1.points[1].slopeFromPrevious.high * 1000}, 3) + nbsp
        + "mV/mbar, contre "
        + rangeText({s1.points.back().slopeFromPrevious.low * 1000, s1.points.back().slopeFromPrevious.high * 1000}, 3)
        + nbsp + "mV/mbar entre les deux derniers. On accepte une droite unique avec cette remarque.";
    html += answer("C5", c5);
    return html;
}

} // namespace barosim
