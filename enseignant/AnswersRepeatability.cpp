// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExpectedAnswers.h"

#include "AnswerWording.h"
#include "FrenchWriting.h"

namespace barosim {

// Writes answers F1 to F3. `shares.sensors` is indexed by sensor number minus one, so every key's
// `sensor` must run from 1 up to the number of entries in `shares.sensors`.
std::string repeatabilityAnswers(const std::vector<SensorKey>& sensors, const BenchShares& shares)
{
    std::string html;
    // F1 gives two figures per sensor. The first is the worst-case spread, taken from the key's
    // repeatability range widened outwards to two decimals. The second is the median and
    // nine-in-ten values weighted over the bench draws.
    html += answer(
        "F1",
        "Plus grande dispersion possible entre séries : "
            + perSensor(sensors, [&](const SensorKey& k) { return rangeText(k.repeatability, 2) + nbsp + "% PE"; })
            + ". Ce haut de plage est le pire cas ; trois séries donnent typiquement (valeur médiane) "
            + perSensor(sensors,
                        [&](const SensorKey& k) {
                            const SensorShares& s = shares.sensors[k.sensor - 1];
                            // A sensor with a zero error factor has no gain draw to spread its
                            // series, so a sentence replaces its figures.
                            if (k.errorFactor == 0)
                                return std::string("sans erreur de gain, seule la pression atteinte joue");
                            return withUnit(s.typicalRepeatability, 2, "%") + nbsp + "PE, 9 fois sur 10 " + "au plus "
                                + withUnit(s.nineTenthsRepeatability, 2, "%") + nbsp + "PE";
                        })
            + ".");
    std::string f2
        = "La dispersion vient de l’erreur de gain, qui pèse entièrement au-dessous de P<sub>atm</sub> − B et "
          "s’efface linéairement dans la bande B sous l’atmosphère (B = ";
    // A sensor whose band is zero or negative has no fading zone below the atmosphere, so it gets
    // "sans objet" instead of a pressure.
    f2 += perSensor(sensors,
                    [&](const SensorKey& k) { return k.band > 0 ? millibars(k.band) : std::string("sans objet"); });
    f2 += ") : elle grandit avec la tension jusqu’au bas de cette bande, puis diminue jusqu’à s’annuler à "
          "l’atmosphère, où "
          "toutes les séries se rejoignent. Elle est la plus grande à "
        + perSensor(sensors,
                    [&](const SensorKey& k) {
                        // Each spread peak is written in whole millibars and the peaks are joined
                        // with " ou " before the last one, e.g. "a, b ou c". An empty list means
                        // the sensor has no gain error.
                        std::vector<std::string> peaks;
                        for (const long double p : k.spreadPeaks)
                            peaks.push_back(millibars(p));
                        return peaks.empty() ? std::string("sans erreur de gain, seule la pression atteinte joue")
                                             : joined(peaks, " ou ");
                    })
        + ".";
    html += answer("F2", f2);
    // A law precision above 1e-9 counts as a systematic error; the margin keeps rounding residue
    // from listing a sensor. A nonzero error factor marks a random error.
    html += answer("F3",
                   "Systématiques (défauts de justesse, corrigibles) : la forme des lois de "
                       + sensorList(sensors, [](const SensorKey& k) { return k.lawPrecision > 1e-9L; })
                       + ". Aléatoires (défauts de fidélité) : l’erreur de gain tirée à chaque retour à l’atmosphère ("
                       + sensorList(sensors, [](const SensorKey& k) { return k.errorFactor != 0; })
                       + "). L’aléa des pas du testeur ne fausse rien si l’on note la pression affichée.");
    return html;
}

} // namespace barosim
