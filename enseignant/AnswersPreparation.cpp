// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExpectedAnswers.h"

#include "AnswerWording.h"
#include "BenchCycles.h"
#include "Datasheet.h"
#include "FrenchWriting.h"

namespace barosim {

// Builds answers A1 to A5 as HTML by appending one `answer` paragraph per question, in order.
// Every figure is read from the datasheet and bench functions, so the key changes with them.
// `sensors` must not be empty because A3 reads its first entry.
std::string preparationAnswers(const std::vector<SensorKey>& sensors)
{
    const long double fullScale = datasheet::fullScale();
    const long double sensitivity = datasheet::sensitivity();
    // The multimeter's display unit in millivolts: twice the half unit in volts, times 1000.
    const long double unitMv = 2 * voltageHalfUnit() * 1000;
    std::string html;
    html += answer("A1",
                   "Étendue de mesure " + frenchNumber(datasheet::rangeLow, 0) + " à " + millibars(datasheet::rangeHigh)
                       + " ; alimentation " + withUnit(datasheet::supplyVoltage, 2, "V") + " ; sortie de "
                       + frenchNumber(datasheet::nominalVoltage(datasheet::rangeLow), 3) + " à "
                       + withUnit(datasheet::nominalVoltage(datasheet::rangeHigh), 3, "V") + ", pleine échelle "
                       + withUnit(fullScale, 3, "V") + " ; sensibilité " + withUnit(sensitivity * 1000, 0, "mV/mbar")
                       + " (" + withUnit(sensitivity, 3, "V/mbar") + ").");
    html += answer("A2",
                   "Pression absolue : par rapport au vide ; relative : par rapport à l’atmosphère. Le testeur "
                   "affiche une pression absolue : à l’air libre il montre la pression atmosphérique, tirée au "
                   "lancement entre "
                       + withUnit(lowestAtmosphere(), pressureFormat.digits, "mbar") + " et "
                       + withUnit(highestAtmosphere(), pressureFormat.digits, "mbar")
                       + " et fixe jusqu’à la fermeture du programme.");
    std::string a3;
    // A3 writes only the first sensor's key points. The " ; " separator goes before every item
    // except the first, which is detected by `a3` still being empty.
    for (const KeyPoint& p : sensors.front().points)
        a3 += std::string(a3.empty() ? "" : " ; ") + millibars(p.pressure) + " : " + withUnit(p.nominal, 3, "V");
    html += answer("A3", a3 + ".");
    // A4 divides the display unit by the sensitivity. For example, 1 mV over 10 mV/mbar: 1 / 1000
    // gives 0.001 V, and 0.001 / 0.010 V/mbar gives 0,1 mbar.
    html += answer("A4",
                   withUnit(unitMv, 0, "mV") + " / " + withUnit(sensitivity * 1000, 0, "mV/mbar") + " = "
                       + withUnit(unitMv / 1000 / sensitivity, 1, "mbar") + ".");
    // A5 uses the top of the atmosphere draw as the highest pressure the tester can show and sets
    // it against the datasheet's upper range limit.
    html += answer("A5",
                   "Le testeur ne fait que de la dépression : la pression ne dépasse jamais l’atmosphère, au plus "
                       + withUnit(highestAtmosphere(), pressureFormat.digits, "mbar") + ", en dessous de "
                       + millibars(datasheet::rangeHigh) + ".");
    return html;
}

} // namespace barosim
