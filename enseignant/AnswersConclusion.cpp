// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExpectedAnswers.h"

#include "AnswerWording.h"
#include "BenchCycles.h"
#include "Datasheet.h"
#include "FrenchWriting.h"
#include "LawText.h"

#include <algorithm>

namespace barosim {
namespace {

// The requirement of the assignment's question G3: a pressure known to within
// this many millibars.
constexpr long double requiredAccuracy = 5;

// Converts a percentage of full scale to volts. With a 5 V full scale, 2 % gives 0.1 V.
long double volts(long double percentOfFullScale) { return percentOfFullScale * datasheet::fullScale() / 100; }

} // namespace

std::string conclusionAnswers(const std::vector<SensorKey>& sensors, const BenchShares& shares,
                              const KitFigures& figures)
{
    const long double sensitivity = datasheet::sensitivity();
    // The displayed voltage step, in mV, is twice the half-unit.
    const long double unitMv = 2 * voltageHalfUnit() * 1000;
    std::string html;
    // ranked points into `sensors`, which must outlive it. stable_sort keeps the input order for
    // sensors whose worst precision ties.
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
    // Rankings found on fewer than 5 % of the benches are left out, so a share of 0.04 is not
    // listed.
    for (const Ranking& r : shares.rankings)
        if (r.share >= listedFrom)
            found.push_back(rankingText(r.sensors) + " (" + percentOf(r.share) + ")");
    // The order by worst possible error is looked up among the measured rankings. Its share shows
    // the teacher how rarely pairs actually find it.
    std::vector<int> worstOrder;
    for (const SensorKey* k : ranked)
        worstOrder.push_back(k->sensor);
    html
        += answer("G1",
                  "Le classement dépend du banc de chaque binôme. Classés selon l’erreur de précision qu’ils mesurent, "
                  "du meilleur au moins bon, les binômes trouvent le plus souvent (part des bancs entre parenthèses) : "
                      + joined(found, " ; ", " ; ")
                      + ". Le rapport du vérificateur donne le classement du banc de chaque binôme. "
                        "Classés selon l’erreur de précision la plus forte possible, du meilleur au moins bon : "
                      + joined(order, ", ") + " ; ce classement-là, " + rankingText(worstOrder) + " ("
                      + percentOf(shares.rankingShare(worstOrder))
                      + "), n’est mesuré que rarement. Un classement selon un autre critère est accepté s’il est "
                        "annoncé et justifié.");
    std::vector<std::string> others;
    // Only the sensors that fail conforms() are described, with the causes lawFaults reports and
    // their full-length linearity and precision.
    for (const SensorKey& k : sensors) {
        if (conforms(k))
            continue;
        const LawFaults f = lawFaults(k);
        std::vector<std::string> causes;
        if (!f.offsets.empty())
            causes.push_back("décalage de " + joined(f.offsets) + " (défaut de justesse)");
        if (!f.slopes.empty())
            causes.push_back("rupture de pente à " + joined(f.slopes) + " (défaut de linéarité)");
        if (f.curved)
            causes.push_back("courbure (défaut de linéarité)");
        others.push_back(sensorNumber(k.sensor) + " : " + joined(causes) + ", linéarité "
                         + rangeText(k.full.linearity, 2) + nbsp + "% PE pour une précision de "
                         + rangeText(k.full.precision, 2) + nbsp + "% PE");
    }
    html += answer("G2",
                   "Conformes à la notice : " + sensorList(sensors, conforms)
                       + ". Les autres : " + joined(others, " ; ", " ; ") + ".");
    // The 5 mbar requirement is converted to volts through the sensitivity. At 0.009 V/mbar that
    // is 0.045 V. Used as is, a sensor passes if its worst precision, in volts, stays within that.
    // After calibration, only half its worst spread between series has to stay within it.
    const long double required = requiredAccuracy * sensitivity;
    const auto asIs = [&](const SensorKey& k) { return volts(precisionHigh(k)) <= required; };
    const auto calibrated = [&](const SensorKey& k) { return volts(k.repeatability.high) / 2 <= required; };
    html += answer("G3",
                   "±" + millibars(requiredAccuracy) + " = ±" + withUnit(required * 1000, 0, "mV")
                       + ". Tel quel : " + sensorList(sensors, asIs)
                       + ". Après étalonnage (la table corrige la part systématique, il reste la moitié de la "
                         "dispersion entre séries) : "
                       + sensorList(sensors, calibrated) + ".");
    // Lists the limits: a pressure resolution of twice the half-unit, shown with
    // pressureFormat.digits decimals, the voltage step in mV, and both point counts.
    html += answer("H1",
                   "On attend : la démarche (relevés, droites, écarts), un résultat chiffré par capteur, la "
                   "distinction justesse / fidélité, et les limites : résolution "
                       + withUnit(2 * pressureHalfUnit(), pressureFormat.digits, "mbar") + " et "
                       + withUnit(unitMv, 0, "mV") + ", " + std::to_string(figures.fullPoints) + " points ("
                       + std::to_string(figures.shortPoints) + " si P<sub>atm</sub> &lt; "
                       + millibars(allTargets().front()) + "), trois séries, pression atteinte à "
                       + withUnit(targetTolerance(), 1, "mbar") + " près.");
    return html;
}

} // namespace barosim
