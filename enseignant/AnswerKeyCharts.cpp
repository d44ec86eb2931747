// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerKeyCharts.h"

#include "Datasheet.h"
#include "FrenchWriting.h"
#include "Population.h"
#include "SensorLaw.h"
#include "SvgChart.h"

#include <algorithm>
#include <cmath>

namespace barosim {
namespace {

// The CSS class of a sensor's curve: "c3". Built by appending: GCC 12 warns
// (-Wrestrict) on "literal" + std::string&& here.
std::string sensorClass(int n) { return std::string("c").append(std::to_string(n)); }

} // namespace

// The datasheet's characteristic needs only its two ends, rangeLow and rangeHigh, to be drawn as a
// line. Each sensor's law is sampled every 5 mbar from floorPressure up to the highest atmosphere
// rounded up, without gain error and with the atmosphere set equal to the pressure, so the curves
// show the law alone.
std::string lawsChart(const std::vector<SensorKey>& sensors)
{
    std::vector<ChartSeries> series;
    ChartSeries nominal{"notice", "nominale", {}};
    for (const long double p : {datasheet::rangeLow, datasheet::rangeHigh})
        nominal.points.push_back({p, datasheet::nominalVoltage(p)});
    series.push_back(nominal);
    const int floor = static_cast<int>(population::floorPressure);
    const int ceiling = static_cast<int>(std::ceil(highestAtmosphere()));
    for (const SensorKey& k : sensors) {
        ChartSeries s{sensorNumber(k.sensor), sensorClass(k.sensor), {}};
        for (int p = floor; p <= ceiling; p += 5)
            s.points.push_back({p, readSensor(k.sensor, p, p, 0).idealVoltage});
        series.push_back(s);
    }
    return svgChart(
        "Caractéristiques U = f(P) des cinq capteurs",
        "Tension sans erreur de gain des capteurs n°1 à 5 sur l’étendue du testeur, et caractéristique de la notice.",
        {100, 1100, 100, 0, "P (mbar)"}, {0, 5, 0.5, 1, "U (V)"}, series);
}

// Sensors are plotted only at their answer-key targets, in millivolts. The axis bound is the
// largest |U − Unom| rounded up to a multiple of 50: a largest gap of 120 mV gives ceil(2.4) × 50
// = 150, so the axis runs from −150 to 150 mV with ticks every 50.
std::string gapsChart(const std::vector<SensorKey>& sensors)
{
    std::vector<ChartSeries> series;
    long double largest = 0;
    for (const SensorKey& k : sensors) {
        ChartSeries s{sensorNumber(k.sensor), sensorClass(k.sensor), {}, true};
        for (const KeyPoint& p : k.points) {
            s.points.push_back({p.pressure, (p.ideal - p.nominal) * 1000});
            largest = std::max(largest, std::fabs(p.ideal - p.nominal) * 1000);
        }
        series.push_back(s);
    }
    const long double bound = std::ceil(largest / 50) * 50;
    return svgChart(
        "Écarts à la caractéristique de la notice",
        "Écart U − Unom en millivolts, sans erreur de gain, aux pressions de l’énoncé, pour les cinq capteurs.",
        {100, 1100, 100, 0, "P (mbar)"},
        {-bound, bound, 50, 0, "U − U<tspan baseline-shift=\"sub\" font-size=\"9\">nom</tspan> (mV)"}, series);
}

// One sensor's deviations from the datasheet's line at the assignment's
// points: its law, the extreme readings of every bench, its two lines.
std::string sensorChart(const SensorKey& key)
{
    ChartSeries law{"loi", sensorClass(key.sensor), {}, true};
    ChartSeries lowest{"lecture min.", "bande", {}};
    ChartSeries highest{"lecture max.", "bande", {}};
    ChartSeries fit{"régression", "reg", {}};
    ChartSeries ends{"extrémités", "ext", {}};
    long double largest = 0;
    for (const KeyPoint& p : key.points) {
        // Each curve is stored as its gap to the nominal voltage at the same target, in mV, and
        // widens the shared bound as it goes.
        const auto add = [&](ChartSeries& s, long double u) {
            s.points.push_back({p.pressure, (u - p.nominal) * 1000});
            largest = std::max(largest, std::fabs(u - p.nominal) * 1000);
        };
        add(law, p.ideal);
        add(lowest, p.reading.low);
        add(highest, p.reading.high);
        // fitGap and endsGap are the law minus each line, so subtracting them from the ideal
        // voltage gives the value of each line at this target.
        add(fit, p.ideal - p.fitGap);
        add(ends, p.ideal - p.endsGap);
    }
    // The bound is at least 50 mV, and ticks fall at a fifth of it. A largest gap of 73 mV gives
    // ceil(1.46) × 50 = 100, with ticks every 20 mV.
    const long double bound = std::max(50.0L, std::ceil(largest / 50) * 50);
    return svgChart(
        "Capteur n°" + std::to_string(key.sensor) + " : écarts à la notice",
        "Écarts en millivolts à la caractéristique de la notice de la loi du capteur, des lectures extrêmes "
        "de tous les bancs et des deux droites de référence.",
        {100, 1100, 100, 0, "P (mbar)"},
        {-bound, bound, bound / 5, 0, "U − U<tspan baseline-shift=\"sub\" font-size=\"9\">nom</tspan> (mV)"},
        {law, lowest, highest, fit, ends});
}

} // namespace barosim
