// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlagWording.h"

#include "BenchCycles.h"
#include "FrenchWriting.h"
#include "Population.h"
#include "ReportText.h"

namespace barosim::verifier {

using namespace reportText;

// Each Flaw gets one French sentence; tolerances, decimals and pressure bounds come from the
// shared constants, so the wording follows them. The launch's atmospheres are used only by the
// above-atmosphere and off-launch causes.
std::string flawCause(Flaw flaw, const std::vector<int>& launchAtmospheres)
{
    const std::string pat = quotedHtml("P.at");
    switch (flaw) {
    case Flaw::TargetNoted:
        return "pression visée notée au lieu de celle qu’affiche le testeur" + nbsp
            + ": la tension est celle du banc à moins de " + millibars(targetTolerance) + " de la valeur écrite";
    case Flaw::Millivolts:
        return "tension notée en millivolts au lieu de volts" + nbsp
            + ": divisée par 1000, c’est ce que le banc affiche";
    case Flaw::ColumnsSwapped:
        return "pression et tension notées chacune dans la colonne de l’autre" + nbsp
            + ": remises à leur place, c’est ce que le banc affiche";
    case Flaw::PressureDecimals:
        return "le testeur affiche la pression avec " + decimalsInWords(pressureFormat.digits) + ", pas davantage";
    case Flaw::VoltageDecimals:
        return "le multimètre affiche la tension avec " + decimalsInWords(voltageFormat.digits) + ", pas davantage";
    case Flaw::PressureOutOfRange:
        // The upper bound is the atmosphere drawn at drawHigh, the highest any launch can show.
        return "aucun banc n’affiche cette pression (le testeur va de " + millibars(population::floorPressure)
            + " à la pression atmosphérique, au plus " + millibars(population::atmosphere(population::drawHigh)) + ")";
    case Flaw::PressureAboveAtmosphere:
        return "pression au-dessus de la pression atmosphérique des lectures voisines ("
            + atmosphereText(launchAtmospheres) + "), que le testeur ne dépasse jamais";
    case Flaw::AtmosphereNotDrawn:
        return "une ligne " + pat
            + " montre la pression atmosphérique, et aucun lancement du programme n’en tire une qui s’affiche "
              "ainsi";
    case Flaw::AtmosphereOffLaunch:
        return "cette ligne " + pat + " montre une autre pression atmosphérique que les lectures voisines ("
            + atmosphereText(launchAtmospheres) + ")";
    case Flaw::VoltageImpossible:
        return "aucun banc n’affiche cette tension à cette pression, quelles que soient la pression "
               "atmosphérique et l’erreur de gain";
    case Flaw::VoltageOffSeries:
        return "un banc peut afficher cette tension à cette pression, mais pas avec l’erreur de gain des "
               "lectures voisines, avant comme après elle"
            + nbsp
            + ": il faudrait deux retours à la pression atmosphérique autour d’elle, le second redonnant "
              "l’erreur de gain d’avant le premier";
    }
    // Reached only for a value outside the listed flaws.
    return {};
}

std::string flawKindName(Flaw flaw)
{
    // Every kind other than Slip reads as an impossible reading.
    return kindOf(flaw) == FlawKind::Slip ? "erreur de relevé" : "lecture impossible";
}

std::string returnSentence(int series, int lineBefore, int lineAfter, DrawRange before, DrawRange after, bool alone)
{
    // An empty draw range reads « non déterminée »; series is 0-based, so series 0 is written «
    // Série 1 ».
    const auto gain = [](DrawRange d) { return d.empty() ? std::string("non déterminée") : gainText(d.low, d.high); };
    // With alone set, an example of a single reading on one side is added.
    return "Série " + std::to_string(series + 1) + nbsp + ": l’erreur de gain change entre la ligne "
        + std::to_string(lineBefore) + " et la ligne " + std::to_string(lineAfter) + " (" + gain(before) + " puis "
        + gain(after) + "). Un retour à la pression atmosphérique (touche " + quotedHtml("P.at")
        + " ou pression remontée jusqu’à l’atmosphère) tire une nouvelle erreur de gain" + nbsp
        + ": ces lectures viennent bien du banc, mais les points de part et d’autre ne sont pas comparables."
        + (alone ? " Une seule lecture d’un côté" + nbsp
                   + ": par exemple la pression remontée par mégarde jusqu’à l’atmosphère avant le dernier point."
                 : std::string());
}

std::string launchSentence(int lineBefore, int lineAfter, const std::vector<int>& atmospheresBefore,
                           const std::vector<int>& atmospheresAfter)
{
    // Both atmosphere lists go through atmosphereText, as in the flaw causes.
    return "Nouveau lancement du programme entre la ligne " + std::to_string(lineBefore) + " et la ligne "
        + std::to_string(lineAfter) + nbsp + ": la pression atmosphérique passe de " + atmosphereText(atmospheresBefore)
        + " à " + atmosphereText(atmospheresAfter)
        + ". Le programme relancé (une deuxième séance, par exemple) tire une nouvelle pression atmosphérique et "
          "une nouvelle erreur de gain"
        + nbsp + ": les lectures des deux côtés viennent bien du banc.";
}

namespace {

std::string place(const SeriesPlace& p, int firstLine, int lastLine)
{
    // The series number is shown from 1, with the span of lines found equal.
    return "la série " + std::to_string(p.series + 1) + " du " + sensorName(p.sensor) + " ("
        + lines(firstLine, lastLine) + ")";
}

std::string fileName(const std::vector<ClassFile>& files, std::size_t f)
{
    // The file name is escaped for HTML before it is quoted.
    return "du fichier " + quotedHtml(escaped(files[f].name));
}

} // namespace

std::string copySentence(const CopiedSeries& c, std::size_t file, const std::vector<ClassFile>& files)
{
    const std::string copyPlace = place(c.copy, c.copyFirstLine, c.copyLastLine);
    const std::string sourcePlace = place(c.source, c.sourceFirstLine, c.sourceLastLine);
    const std::string count = std::to_string(c.readings) + " lectures";
    // The shift is in hundredths of a millibar: 150 is written as 1.50 mbar; no shift adds
    // nothing.
    const std::string shift = c.pressureShift == 0
        ? std::string()
        : ", toutes les pressions décalées de " + withUnit(c.pressureShift / 100.0L, 2, "mbar", true);
    switch (c.order) {
    case CopyOrder::SameFile:
        return "Dans ce fichier, " + copyPlace + " reprend " + sourcePlace + " (" + count + shift
            + "). Deux séries relevées sur le banc ne donnent pas les mêmes valeurs" + nbsp
            + ": la seconde est recopiée de la première.";
    case CopyOrder::Told:
        // The copier's file is told its lines were copied in; the source's file is told it is the
        // source.
        if (file == c.copy.file)
            return "Dans ce fichier, " + copyPlace + " reprend " + sourcePlace + " " + fileName(files, c.source.file)
                + " (" + count + shift + "). Ces lectures ne s’accordent pas avec le reste du banc de ce fichier" + nbsp
                + ": elles y ont été recopiées.";
        return "Dans ce fichier, " + sourcePlace + " a été recopiée dans " + copyPlace + " "
            + fileName(files, c.copy.file) + " (" + count + shift + "). Ici elles s’accordent avec le reste du banc"
            + nbsp + ": ce fichier est la source.";
    case CopyOrder::Unknown: {
        // Each file names its own series first; here decides which line span goes with which
        // series.
        const bool here = file == c.copy.file;
        const SeriesPlace& mine = here ? c.copy : c.source;
        const SeriesPlace& other = here ? c.source : c.copy;
        return "Dans ce fichier, "
            + place(mine, here ? c.copyFirstLine : c.sourceFirstLine, here ? c.copyLastLine : c.sourceLastLine)
            + " a les mêmes lectures que "
            + place(other, here ? c.sourceFirstLine : c.copyFirstLine, here ? c.sourceLastLine : c.copyLastLine) + " "
            + fileName(files, other.file) + " (" + count + shift
            + (c.copyFitsOwnBench ? "). Chacune s’accorde avec le banc de son fichier"
                                  : "). Aucune ne s’accorde avec le reste du banc de son fichier")
            + nbsp + ": rien dans les lectures ne dit lequel des deux binômes a copié l’autre.";
    }
    }
    // Reached only for an order outside the listed ones.
    return {};
}

} // namespace barosim::verifier
