// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExpectedAnswers.h"

#include "AnswerWording.h"
#include "Datasheet.h"
#include "FrenchWriting.h"

#include <cmath>

namespace barosim {
namespace {

// Where the law strays furthest from the datasheet's line, among the targets:
// "à 500 mbar", "de 500 à 1000 mbar" for a run of equal deviations.
std::string largestDeviationAt(const SensorKey& k)
{
    // Deviations no larger than 1e-9 anywhere count as none.
    const long double largest = largestMagnitude(k.law.deviations);
    if (largest < 1e-9L)
        return "nul partout";
    std::vector<long double> at;
    // deviations is read at the same index as points. Every target within 1e-9 of the largest
    // magnitude is collected, in the order of points.
    for (std::size_t i = 0; i < k.points.size(); ++i) {
        if (std::fabs(k.law.deviations[i]) > largest - 1e-9L)
            at.push_back(k.points[i].pressure);
    }
    if (at.size() == 1)
        return "à " + millibars(at.front());
    // Several places are written from the last one collected to the first, so collecting 1000 then
    // 500 gives "de 500 à 1000 mbar".
    return "de " + frenchNumber(at.back(), 0) + " à " + millibars(at.front());
}

// "à 900 mbar (47,5 %), à 1000 mbar (26,6 %), ailleurs (5,9 %)": the places
// of the largest deviation over the benches; the rarer ones are grouped.
std::string largestDeviationShares(const SensorShares& s)
{
    // Places with under 1 % of the benches, or with more than two pressures, are added into a
    // single remainder share.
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
        parts.push_back("à " + joined(pressures) + nbsp + "mbar (" + percentOf(at.share) + ")");
    }
    // The remainder is only mentioned when it is above zero.
    if (others > 0)
        parts.push_back("ailleurs ou à plusieurs points (" + percentOf(others) + ")");
    return joined(parts, ", ");
}

} // namespace

std::string precisionAnswers(const std::vector<SensorKey>& sensors, const BenchShares& shares)
{
    const SensorKey& s1 = sensors.front();
    std::string html;
    // The factor fullScale / 100 / sensitivity turns % PE into mbar.
    html += answer(
        "D1",
        "Erreur de précision mesurable, en % PE : "
            + perSensor(sensors, [&](const SensorKey& k) { return bothLengths(k, &Measurable::precision, 2, "%"); })
            + ". En mbar : multiplier par " + frenchNumber(datasheet::fullScale() / 100 / datasheet::sensitivity(), 1)
            + ".");
    // The bench shares of each sensor are looked up at shares.sensors[k.sensor − 1].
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
    // Joins both lengths of series, so the rounded-up upper end is the largest relative gap a
    // correct reading of the first sensor can display.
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
    return html;
}

} // namespace barosim
