// SPDX-License-Identifier: GPL-3.0-or-later
// barosim-verifier: checks a class's filled-in measurement tables and writes
// one HTML report. The tables are only read; the report is the one file
// written.

#include "AtomicFile.h"
#include "ClassFolder.h"
#include "ClassReport.h"
#include "Version.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using barosim::verifier::ClassFile;
using barosim::verifier::quoted;

namespace {

// The help text printed by -h, --aide or --help. It describes the options parsed in main, so an
// option added there also belongs here.
const char* help = "Utilisation\u00a0: barosim-verifier -o RAPPORT.htm FICHIER|DOSSIER…\n"
                   "\n"
                   "Vérifie les tableaux de mesures remplis par les élèves (le modèle\n"
                   "«\u00a0tableau de mesures.csv\u00a0» du dossier Ressources, enregistré par\n"
                   "LibreOffice Calc ou Excel en .ods, .xlsx ou .csv) et écrit\n"
                   "un rapport HTML imprimable. La première page résume la classe\u00a0: un verdict\n"
                   "par fichier («\u00a0conforme\u00a0», «\u00a0à regarder\u00a0», «\u00a0anomalies\u00a0»). Puis,\n"
                   "pour chaque fichier et chaque capteur, sur sa propre page\u00a0: le banc\n"
                   "déduit des lectures (pression atmosphérique, erreur de gain de chaque série),\n"
                   "les lectures qu’aucun banc ne peut afficher, les changements d’erreur de gain\n"
                   "en cours de série, les séries identiques d’un fichier à l’autre, et les\n"
                   "résultats de la série descendante (droite, erreurs de linéarité et de\n"
                   "précision) à côté de ceux que donne le modèle pour leur banc\u00a0: la feuille de\n"
                   "réponses du binôme, pour chaque question chiffrée du travail à faire.\n"
                   "\n"
                   "Un DOSSIER donne ses fichiers .ods, .xlsx et .csv et ceux de ses\n"
                   "sous-dossiers (un par binôme)\u202f; les autres entrées sont listées avec la\n"
                   "raison pour laquelle elles ne sont pas lues. Les fichiers lus ne sont jamais\n"
                   "modifiés\u202f; seul le rapport est écrit.\n"
                   "\n"
                   "Options\u00a0:\n"
                   "  -o, --rapport RAPPORT.htm  le rapport à écrire (obligatoire)\n"
                   "  --classe NOM               le nom de la classe, en tête du rapport\n"
                   "  --csv FICHIER.csv          écrit aussi le résumé (un fichier par ligne, son\n"
                   "                             verdict) pour un carnet de notes\u00a0: CSV UTF-8,\n"
                   "                             séparateur point-virgule\n"
                   "  -h, --aide, --help         affiche cette aide\n"
                   "  --version                  affiche la version\n"
                   "\n"
                   "Code de retour\u00a0: 0 quand le rapport est écrit, 1 sinon (aucun tableau\n"
                   "vérifié, option fausse, rapport impossible à écrire).\n";

// Writes the message and a pointer to the help on standard error, then returns 1, so main can end
// any failed run with `return fail(...)`. Every error exit of main goes through here.
int fail(const std::string& message)
{
    std::cerr << "barosim-verifier\u00a0: " << message << "\nAide\u00a0: barosim-verifier --aide\n";
    return 1;
}

// Today's date as a French reader writes it: 16/12/2026.
std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Converts to the machine's local time zone, so the report's date follows the clock and zone
    // settings of the computer that runs the check.
    localtime_r(&now, &local);
    // "dd/mm/yyyy" needs 10 characters plus the terminator, and 16 leaves room for that.
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    // The arguments after the program name. An option that takes a value consumes it with ++i, so
    // that value is never also taken as an input path.
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path report, csv;
    barosim::verifier::ReportContext context;
    context.version = barosim::version;
    context.date = today();
    std::vector<fs::path> inputs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--aide" || arg == "--help") {
            std::cout << help;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "barosim-verifier " << barosim::version << "\n";
            return 0;
        }
        if (arg == "-o" || arg == "--rapport") {
            // When -o is the last argument there is no value to read. This test keeps args[++i]
            // inside the vector.
            if (i + 1 == args.size())
                return fail("l’option " + arg + " attend le chemin du rapport.");
            report = args[++i];
        } else if (arg.starts_with("--rapport=")) {
            // substr(10) drops the 10 characters of "--rapport=", so "--rapport=6A.htm" gives
            // "6A.htm"; the same holds for 9 with "--classe=" and 6 with "--csv=".
            report = arg.substr(10);
        } else if (arg == "--classe" || arg == "--csv") {
            if (i + 1 == args.size())
                return fail("l’option " + arg
                            + (arg == "--csv" ? " attend le chemin du fichier CSV." : " attend le nom de la classe."));
            if (arg == "--csv")
                csv = args[++i];
            else
                context.className = args[++i];
        } else if (arg.starts_with("--classe=")) {
            context.className = arg.substr(9);
        } else if (arg.starts_with("--csv=")) {
            csv = arg.substr(6);
        } else if (arg.starts_with("-") && arg != "-") {
            return fail("option inconnue " + quoted(arg) + ".");
        } else {
            inputs.emplace_back(arg);
        }
    }
    // These checks come after the loop, so help or version answer even without -o or any input.
    if (report.empty())
        return fail("le chemin du rapport manque (option -o).");
    if (inputs.empty())
        return fail("aucun fichier à vérifier.");

    barosim::verifier::ClassInput input = barosim::verifier::readClassInput(inputs);
    for (const ClassFile& file : input.files) {
        std::error_code error;
        // The error_code overload of equivalent returns false instead of throwing when a path does
        // not exist, as the report usually does not yet. So the run stops only when the report
        // path names a file that was actually read.
        if (fs::equivalent(file.name, report, error))
            return fail("le rapport remplacerait le fichier lu " + quoted(file.name) + "\u202f; choisir un autre nom.");
    }
    // The gradebook summary of an earlier run, in the class's folder, is no
    // table of the class; a real table at that place is never overwritten.
    if (!csv.empty()) {
        for (const ClassFile& file : input.files) {
            std::error_code error;
            // Only a table read without a fatal error stops the run here. A file at the CSV path
            // that failed to read is removed by the erase below, so it is neither reported nor
            // counted.
            if (file.fatal.empty() && fs::equivalent(file.name, csv, error))
                return fail("le fichier CSV remplacerait le fichier lu " + quoted(file.name)
                            + "\u202f; choisir un autre nom.");
        }
        std::erase_if(input.files, [&](const ClassFile& file) {
            std::error_code error;
            return fs::equivalent(file.name, csv, error);
        });
    }
    // The previous report, in the class's folder, is no entry of the class.
    std::erase_if(input.skipped, [&](const barosim::verifier::SkippedEntry& entry) {
        std::error_code error;
        return fs::equivalent(entry.name, report, error);
    });
    // Skipped entries are warnings only: they never change the exit code.
    for (const auto& entry : input.skipped)
        std::cerr << "barosim-verifier\u00a0: " << quoted(entry.name) << " non lu\u00a0: " << entry.reason << ".\n";
    const std::vector<ClassFile>& tables = input.files;
    // The run goes on when at least one table has no fatal message. An empty list also counts as
    // none checked, for example a folder whose only file is the earlier CSV summary, and then
    // nothing is written.
    const bool noneChecked
        = std::none_of(tables.begin(), tables.end(), [](const ClassFile& table) { return table.fatal.empty(); });
    if (noneChecked) {
        for (const ClassFile& table : tables)
            std::cerr << table.fatal << '\n';
        return fail("aucun tableau de mesures n’a pu être vérifié\u202f; le rapport n’est pas écrit.");
    }
    // Copied after the earlier report has been filtered out, so the report lists the same skipped
    // entries as the terminal.
    context.skipped = input.skipped;
    const barosim::verifier::ClassCheck checked = barosim::verifier::checkClass(tables, context);
    // The report is written before the CSV summary. If only the CSV write fails, the report is
    // already on disk but the exit code is 1.
    if (const std::string why = barosim::verifier::writeFileAtomically(report, checked.html); !why.empty())
        return fail(why);
    if (!csv.empty())
        if (const std::string why
            = barosim::verifier::writeFileAtomically(csv, barosim::verifier::summaryCsv(checked.summary, context));
            !why.empty())
            return fail(why);
    // On success, the fatal messages of unreadable tables are printed after both files are
    // written. On the failure path above, they are printed before the final message instead.
    for (const ClassFile& table : tables)
        if (!table.fatal.empty())
            std::cerr << table.fatal << '\n';
    std::cout << "Rapport écrit\u00a0: " << report.string() << " ("
              << barosim::verifier::terminalSummary(checked.summary) << ").\n";
    if (!csv.empty())
        std::cout << "Résumé pour le carnet de notes\u00a0: " << csv.string() << ".\n";
    return 0;
}
