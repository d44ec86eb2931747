// SPDX-License-Identifier: GPL-3.0-or-later
#include "KitPages.h"

#include "BenchCycles.h"
#include "Datasheet.h"
#include "FrenchWriting.h"
#include "Population.h"
#include "SensorLaw.h"

#include <algorithm>
#include <cmath>

namespace barosim {
namespace {

// Splits the minutes into hours and the rest, separated by no-break spaces. For example, 45 gives
// "45 min", 120 gives "2 h" and 150 gives "2 h 30".
std::string duration(int minutes)
{
    const int hours = minutes / 60, rest = minutes % 60;
    if (hours == 0)
        return std::to_string(rest) + nbsp + "min";
    return std::to_string(hours) + nbsp + "h" + (rest == 0 ? "" : nbsp + std::to_string(rest));
}

// The advised course of the two sessions: session, minutes, activity.
struct Activity {
    int session;
    int minutes;
    const char* what;
};
// The row order is the order of the plan table. Session 1 adds up to 30 + 120 + 30 = 180 minutes,
// and session 2 to 45 + 60 + 45 + 30 = 180.
const Activity sessionPlan[] = {
    {1, 30, "lecture des notices, partie A (préparation) ; vérifier A3 avant les relevés"},
    {1, 120,
     "partie B : séries descendante et montante des cinq capteurs, points supplémentaires là où la courbe "
     "change d’allure ; le temps qui reste sert aux élèves plus lents"},
    {1, 30, "questions C1 à C4 : courbes, droites de régression, hystérésis"},
    {2, 45, "question C5 : proposition d’une loi par capteur, vérifiée sur les points supplémentaires"},
    {2, 60, "parties D et E : précision et linéarité au tableur"},
    {2, 45, "partie F : trois séries descendantes de chacun des cinq capteurs, répétabilité"},
    {2, 30, "parties G et H : synthèse, choix d’un capteur, conclusion"},
};

// Adds up the minutes of the rows whose session matches; a session with no rows gives 0.
int sessionMinutes(int session)
{
    int total = 0;
    for (const Activity& a : sessionPlan)
        total += a.session == session ? a.minutes : 0;
    return total;
}

// The marking grid: skill, questions, what is expected (with @fields@), marks.
struct GridRow {
    const char* skill;
    const char* questions;
    const char* expected;
    int marks;
};
// The @NAME@ fields in the expected text are replaced with values built by kitValues. The marks
// add up to 20, which is written into TOTAL.
const GridRow markingGrid[] = {
    {"Préparer", "A1 à A5",
     "étendue, pleine échelle, sensibilité justes ; tableau A3 complet ; @RESOLUTION@ ; limite due à l’atmosphère", 2},
    {"Mesurer", "B",
     "capteur choisi avant la lecture ; pression lue notée avec ses décimales ; sens d’approche respecté ; série non "
     "coupée par un retour à l’atmosphère",
     2},
    {"Mesurer", "B, C5", "points supplémentaires placés là où la courbe change d’allure", 1},
    {"Exploiter", "C1 à C4",
     "courbes titrées, axes gradués avec unités ; droites de régression dans les plages du corrigé ; pas "
     "d’hystérésis, écarts descente / montée expliqués par la pression atteinte",
     3},
    {"Exploiter", "C5",
     "loi proposée pour chaque capteur, domaines et ruptures de pente situés, vérifiée sur des points", 3},
    {"Exploiter", "D1 à D3",
     "écarts à la caractéristique nominale avec leur signe ; erreur en % PE et en mbar ; écart en % de la tension "
     "nominale comparé aux @PRECISION_NOTICE@",
     3},
    {"Exploiter", "E1 à E3",
     "erreur de linéarité avec la droite de régression et des extrémités ; droite de référence précisée ; courbure des "
     "relevés du @CAPTEUR_DROIT@ près de l’atmosphère remarquée",
     2},
    {"Exploiter", "F1 à F3",
     "répétabilité des cinq capteurs calculée ; séries qui se rejoignent à l’atmosphère expliquées ; justesse et "
     "fidélité distinguées",
     2},
    {"Conclure", "G1 à G3", "synthèse complète, critère de classement annoncé, choix justifié par les mesures", 1},
    {"Communiquer", "H1 et ensemble",
     "conclusion structurée, unités, chiffres significatifs raisonnables, limites des mesures", 1},
};

} // namespace

// Builds the map of named fields the kit pages are filled from. `sensors` must not be empty, since
// it falls back on its front and back. `shares.sensors` is indexed by sensor number minus one.
KitValues kitValues(const std::vector<SensorKey>& sensors, const BenchShares& shares)
{
    KitValues v;
    const std::vector<long double> targets = allTargets();
    const KitFigures figures = kitFigures(sensors);
    // Picks the sensors the pages refer to. "Straight" is the first with one segment and "curved"
    // the first with none. "Most random" has the largest error factor, and "fewest breaks" has the
    // fewest breaks while having at least one. Strict comparisons keep the earliest sensor on a
    // tie.
    const SensorKey* straight = nullptr;
    const SensorKey* curved = nullptr;
    const SensorKey* mostRandom = &sensors.front();
    const SensorKey* fewestBreaks = nullptr;
    for (const SensorKey& k : sensors) {
        if (k.segments.size() == 1 && !straight)
            straight = &k;
        if (k.segments.empty() && !curved)
            curved = &k;
        if (k.errorFactor > mostRandom->errorFactor)
            mostRandom = &k;
        if (!k.breaks.empty() && (!fewestBreaks || k.breaks.size() < fewestBreaks->breaks.size()))
            fewestBreaks = &k;
    }
    // Any role that no sensor fills falls back to the first sensor, or to the last one for
    // "curved".
    if (!straight)
        straight = &sensors.front();
    if (!curved)
        curved = &sensors.back();
    if (!fewestBreaks)
        fewestBreaks = &sensors.front();

    v["ATM_MIN"] = withUnit(lowestAtmosphere(), pressureFormat.digits, "mbar");
    v["ATM_MAX"] = withUnit(highestAtmosphere(), pressureFormat.digits, "mbar");
    v["PART_COURTES"] = percentOf(shareOfShortSeries());
    v["PREMIER_POINT"] = millibars(targets.front());
    v["DEUXIEME_POINT"] = millibars(targets[1]);
    v["DERNIER_POINT"] = millibars(targets.back());
    v["POINTS_SERIE"] = std::to_string(figures.fullPoints);
    v["POINTS_COURTE"] = std::to_string(figures.shortPoints);
    v["PLANCHER"] = millibars(population::floorPressure);
    v["PAS_FIN"] = withUnit(std::fabs(population::stepSize(StepKind::FineUp)), 1, "mbar");
    v["PAS_GROS"] = millibars(std::fabs(population::stepSize(StepKind::FastUp)));
    // Pairs the display unit in millivolts with the pressure change it stands for: the unit in
    // volts divided by the sensitivity in V/mbar.
    const long double unitV = 2 * voltageHalfUnit();
    v["RESOLUTION"] = withUnit(unitV * 1000, 0, "mV") + " ↔ " + withUnit(unitV / datasheet::sensitivity(), 1, "mbar");
    v["SENSIBILITE"] = withUnit(datasheet::sensitivity() * 1000, 0, "mV/mbar");
    v["PRECISION_NOTICE"] = "±" + withUnit(datasheet::accuracyPercent, 0, "%");
    v["PLEINE_ECHELLE"] = withUnit(datasheet::fullScale(), 3, "V");

    v["ECART_DESCENTE_MONTEE"] = withUnit(figures.descentAscentGap * 1000, 1, "mV");

    // Two series of one sensor on either side of a return to the atmosphere:
    // the widest gap the new gain error can open, where it is widest.
    const long double swingAt = mostRandom->spreadPeaks.empty() ? targets.front() : mostRandom->spreadPeaks.front();
    // Takes the readings at the highest and lowest gain draws at the highest atmosphere. `fabs`
    // makes the result independent of which draw reads higher.
    const long double swing
        = readSensor(mostRandom->sensor, swingAt, highestAtmosphere(), population::gainError(population::drawHigh))
              .voltage
        - readSensor(mostRandom->sensor, swingAt, highestAtmosphere(), population::gainError(population::drawLow))
              .voltage;
    v["ECART_RETOUR"] = withUnit(std::fabs(swing), 3, "V");
    v["CAPTEUR_RETOUR"] = sensorNumber(mostRandom->sensor);
    v["P_RETOUR"] = millibars(swingAt);

    // `k.jumps` is read in step with `k.breaks`, so it must have at least as many entries. A jump
    // under 1e-9 V counts as continuous and is not listed.
    std::vector<std::string> breaks, jumps;
    for (const SensorKey& k : sensors) {
        std::vector<std::string> at;
        for (std::size_t i = 0; i < k.breaks.size(); ++i) {
            at.push_back(frenchNumber(k.breaks[i], 0));
            if (std::fabs(k.jumps[i]) > 1e-9L)
                jumps.push_back("le saut de " + withUnit(std::fabs(k.jumps[i]) * 1000, 3, "mV") + " du "
                                + sensorNumber(k.sensor) + " à " + millibars(k.breaks[i]));
        }
        // A sensor without breaks adds nothing to the list. One with breaks adds an item such as
        // "300 et 600 mbar (n°2)".
        if (!at.empty())
            breaks.push_back(joined(at) + nbsp + "mbar (" + sensorNumber(k.sensor) + ")");
    }
    v["RUPTURES"] = joined(breaks);
    v["RUPTURES_PLACE"] = figures.breaksOnTargets
        ? "tombent toutes sur des points de la série : la série suffit à les situer, et "
          "quelques points ajoutés de part et d’autre vérifient la loi de chaque domaine"
        : "ne tombent pas toutes sur des points de la série : des points ajoutés autour "
          "d’elles les situent";
    // Chooses between three wordings: no jump, a jump hidden below the multimeter's resolution, or
    // a jump that can be seen on it.
    v["SAUT"] = jumps.empty() ? "aucune loi ne saute"
        : figures.jumpsHidden
        ? joined(jumps) + " est sous la résolution du multimètre et ne peut pas être mis en évidence"
        : joined(jumps) + " se voit sur le multimètre";
    v["CAPTEUR_COURBE"] = sensorNumber(curved->sensor);
    v["CAPTEUR_DROIT"] = sensorNumber(straight->sensor);
    v["CAPTEUR_RUPTURE"] = sensorNumber(fewestBreaks->sensor);
    v["CAPTEUR_ALEATOIRE"] = sensorNumber(mostRandom->sensor);
    v["BANDE_DROIT"] = millibars(straight->band);
    // Merges the ranges of the full and the shortened series, so the text holds the linearity
    // error for either length.
    Range linearity = straight->full.linearity;
    linearity.add(straight->shortened.linearity);
    v["LIN_DROIT"] = rangeText(linearity, 2) + nbsp + "% PE";
    v["PART_LIN_NULLE"] = percentOf(shares.sensors[straight->sensor - 1].negligibleLinearity);
    v["SEUIL_LIN_NULLE"] = withUnit(negligibleLinearityPercent, 2, "%") + nbsp + "PE";

    std::string plan;
    for (const Activity& a : sessionPlan) {
        // Writes one table row per activity. The classes "c" and "n" style the session and
        // duration cells.
        plan += "<tr><td class=\"c\">" + std::to_string(a.session) + "</td><td class=\"n\">" + duration(a.minutes)
            + "</td><td>" + a.what + "</td></tr>\n";
    }
    v["PLAN"] = plan;
    v["DUREE_SEANCE_1"] = duration(sessionMinutes(1));
    v["DUREE_SEANCE_2"] = duration(sessionMinutes(2));

    int total = 0;
    std::string grid;
    for (const GridRow& r : markingGrid) {
        // The fifth cell is left empty for the mark awarded.
        grid += std::string("<tr><td>") + r.skill + "</td><td>" + r.questions + "</td><td>" + r.expected
            + "</td><td class=\"n\">" + std::to_string(r.marks) + "</td><td></td></tr>\n";
        total += r.marks;
    }
    v["TOTAL"] = std::to_string(total);
    // A field of the grid without a value stays as written, where the checks
    // of the installed pages find it.
    std::string missing;
    // The grid is filled only after every field it names has been set. If any field is missing,
    // the raw grid is kept with its @NAME@ still in it.
    const std::string filled = fillTemplate(grid, v, missing);
    v["LIGNES_GRILLE"] = missing.empty() ? filled : grid;
    return v;
}

// Copies `text`, replacing each @NAME@ whose NAME uses only A–Z, digits and underscores. Any other
// '@' is copied as it is and the scan resumes right after it. For example, in "a@b@C@" the "b" is
// not a field, so "a@" is copied; then "@C@" is replaced.
std::string fillTemplate(const std::string& text, const KitValues& values, std::string& missing)
{
    std::string out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find('@', from);
        if (at == std::string::npos)
            break;
        const std::size_t end = text.find('@', at + 1);
        // With no closing '@' the name is empty, so the lone '@' is copied.
        const std::string name = end == std::string::npos ? std::string() : text.substr(at + 1, end - at - 1);
        const bool isField = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        });
        if (!isField) {
            out += text.substr(from, at + 1 - from);
            from = at + 1;
            continue;
        }
        const auto value = values.find(name);
        if (value == values.end()) {
            // An unknown field stops the fill: its name goes into `missing` and the result is
            // empty. `missing` is not cleared on success, so the caller must pass it in empty.
            missing = name;
            return {};
        }
        out += text.substr(from, at - from) + value->second;
        from = end + 1;
    }
    // Appends the text after the last '@' handled.
    return out + text.substr(from);
}

} // namespace barosim
