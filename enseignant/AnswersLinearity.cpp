// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExpectedAnswers.h"

#include "AnswerWording.h"
#include "FrenchWriting.h"

#include <algorithm>
#include <iterator>

namespace barosim {

// Needs a non-empty `sensors`, because the point counts in E3 come from the first sensor.
std::string linearityAnswers(const std::vector<SensorKey>& sensors, const BenchShares& shares)
{
    const SensorKey& s1 = sensors.front();
    std::string html;
    html += answer(
        "E1",
        "Erreur de linéarité mesurable, droite de régression : "
            + perSensor(sensors, [&](const SensorKey& k) { return bothLengths(k, &Measurable::linearity, 2, "%"); })
            + ". Droite des extrémités : "
            + perSensor(sensors, [&](const SensorKey& k) { return bothLengths(k, &Measurable::linearityEnds, 2, "%"); })
            + ".");
    // True only when the gaps to the line through the ends fall both below and above it by more
    // than 1e-9. Smaller gaps count as zero.
    const auto changesSign = [](const SensorKey& k) {
        bool below = false, above = false;
        for (const long double g : k.law.endsGaps) {
            below = below || g < -1e-9L;
            above = above || g > 1e-9L;
        }
        return below && above;
    };
    const auto endsLarger = [](const SensorKey& k) { return k.lawLinearityEnds > k.lawLinearity + 1e-9L; };
    // The one-sided list also requires a non-zero error with the end points, so a perfectly
    // straight law is not reported as one-sided.
    html += answer(
        "E2",
        "La droite des extrémités passe par le premier et le dernier point ; la régression répartit les "
        "écarts de part et d’autre et rend le plus grand d’entre eux plus petit. Sur les lois, l’erreur "
        "avec les extrémités est plus grande pour : "
            + sensorList(sensors, endsLarger) + ". Les écarts à la droite des extrémités restent d’un seul côté pour "
            + sensorList(sensors, [&](const SensorKey& k) { return !changesSign(k) && k.lawLinearityEnds > 1e-9L; })
            + " et changent de signe pour " + sensorList(sensors, changesSign) + ".");
    // Precision beyond linearity means part of the error is an offset or a wrong slope, which
    // linearity does not see.
    const auto trueness = [](const SensorKey& k) { return k.lawPrecision > k.lawLinearity + 1e-9L; };
    // offNominal keeps every sensor whose law has any precision error, so the figures in brackets
    // may cover more sensors than the list before them.
    std::vector<SensorKey> offNominal; // sensors whose law departs from the datasheet's line
    std::copy_if(sensors.begin(), sensors.end(), std::back_inserter(offNominal),
                 [](const SensorKey& k) { return k.lawPrecision > 1e-9L; });
    std::string e3 = "Oui : sans erreur de gain, l’erreur de précision dépasse l’erreur de linéarité pour "
        + sensorList(sensors, trueness) + " ("
        + perSensor(offNominal,
                    [&](const SensorKey& k) {
                        return frenchNumber(k.lawPrecision, 2) + " contre " + frenchNumber(k.lawLinearity, 2) + nbsp
                            + "% PE";
                    })
        + ") : un décalage ou une pente fausse ne coûte rien en linéarité. Le " + sensorNumber(s1.sensor)
        + " a une loi droite et une précision de " + rangeText(s1.full.precision, 2) + nbsp
        + "% PE due à son erreur de gain. ";
    std::vector<std::string> inverse;
    for (const SensorShares& s : shares.sensors) {
        // Sensors for which neither length of series shows the inverse on any bench are left out.
        if (s.inverseFull <= 0 && s.inverseShort <= 0)
            continue;
        // A positive share gives the length with its share of benches, and zero gives "jamais".
        const auto length = [&](long double share, std::size_t points) {
            return share > 0
                ? "avec les séries de " + std::to_string(points) + " points (" + percentOf(share) + " des bancs)"
                : "jamais avec les séries de " + std::to_string(points) + " points";
        };
        inverse.push_back(sensorNumber(s.sensor) + " " + length(s.inverseFull, s1.full.points) + ", "
                          + length(s.inverseShort, s1.shortened.points));
    }
    // When no sensor shows the inverse, a fixed sentence replaces the list.
    e3 += inverse.empty()
        ? std::string("L’inverse n’apparaît sur aucun banc.")
        : "L’inverse (une erreur de linéarité plus grande que l’erreur de précision) dépend du banc : "
            + joined(inverse, " ; ", " ; ")
            + ". Un binôme qui répond «\u00a0non\u00a0» peut avoir raison pour son banc : le rapport du vérificateur "
              "le dit.";
    html += answer("E3", e3);
    return html;
}

} // namespace barosim
