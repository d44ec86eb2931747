// SPDX-License-Identifier: GPL-3.0-or-later
// barosim-verifier: checks a class's filled-in measurement tables and writes
// one HTML report. The tables are only read; the report is the one file
// written.

#include "AtomicFile.h"
#include "ClassFolder.h"
#include "ClassReport.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using barosim::verifier::ClassFile;
using barosim::verifier::quoted;

namespace {

const char* help = "Utilisation\u00a0: barosim-verifier -o RAPPORT.htm FICHIER|DOSSIER…\n"
                   "\n"
                   "Vérifie les tableaux de mesures remplis par les élèves (le modèle\n"
                   "«\u00a0tableau de mesures.csv\u00a0» du dossier Ressources, enregistré par\n"
                   "LibreOffice Calc ou Excel en .ods, .xlsx ou .csv) et écrit\n"
                   "un rapport HTML imprimable. Pour chaque fichier et chaque capteur\u00a0: le banc\n"
                   "déduit des lectures (pression atmosphérique, erreur de gain de chaque série),\n"
                   "les lectures qu’aucun banc ne peut afficher, les changements d’erreur de gain\n"
                   "en cours de série, les séries identiques d’un fichier à l’autre, et les\n"
                   "résultats de la série descendante (droite, erreurs de linéarité et de\n"
                   "précision) à côté de ceux que donne le modèle pour leur banc.\n"
                   "\n"
                   "Un DOSSIER donne ses fichiers .ods, .xlsx et .csv et ceux de ses\n"
                   "sous-dossiers (un par binôme)\u202f; les autres entrées sont listées avec la\n"
                   "raison pour laquelle elles ne sont pas lues. Les fichiers lus ne sont jamais\n"
                   "modifiés\u202f; seul le rapport est écrit.\n"
                   "\n"
                   "Options\u00a0:\n"
                   "  -o, --rapport RAPPORT.htm  le rapport à écrire (obligatoire)\n"
                   "  -h, --aide, --help         affiche cette aide\n"
                   "  --version                  affiche la version\n"
                   "\n"
                   "Code de retour\u00a0: 0 quand le rapport est écrit, 1 sinon (aucun tableau\n"
                   "vérifié, option fausse, rapport impossible à écrire).\n";

int fail(const std::string& message)
{
    std::cerr << "barosim-verifier\u00a0: " << message << "\nAide\u00a0: barosim-verifier --aide\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path report;
    std::vector<fs::path> inputs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--aide" || arg == "--help") {
            std::cout << help;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "barosim-verifier " BAROSIM_VERSION "\n";
            return 0;
        }
        if (arg == "-o" || arg == "--rapport") {
            if (i + 1 == args.size())
                return fail("l’option " + arg + " attend le chemin du rapport.");
            report = args[++i];
        } else if (arg.starts_with("--rapport=")) {
            report = arg.substr(10);
        } else if (arg.starts_with("-") && arg != "-") {
            return fail("option inconnue " + quoted(arg) + ".");
        } else {
            inputs.emplace_back(arg);
        }
    }
    if (report.empty())
        return fail("le chemin du rapport manque (option -o).");
    if (inputs.empty())
        return fail("aucun fichier à vérifier.");

    barosim::verifier::ClassInput input = barosim::verifier::readClassInput(inputs);
    for (const ClassFile& file : input.files) {
        std::error_code error;
        if (fs::equivalent(file.name, report, error))
            return fail("le rapport remplacerait le fichier lu " + quoted(file.name) + "\u202f; choisir un autre nom.");
    }
    // The previous report, in the class's folder, is no entry of the class.
    std::erase_if(input.skipped, [&](const barosim::verifier::SkippedEntry& entry) {
        std::error_code error;
        return fs::equivalent(entry.name, report, error);
    });
    for (const auto& entry : input.skipped)
        std::cerr << "barosim-verifier\u00a0: " << quoted(entry.name) << " non lu\u00a0: " << entry.reason << ".\n";
    const std::vector<ClassFile>& tables = input.files;
    const bool noneChecked
        = std::none_of(tables.begin(), tables.end(), [](const ClassFile& table) { return table.fatal.empty(); });
    if (noneChecked) {
        for (const ClassFile& table : tables)
            std::cerr << table.fatal << '\n';
        return fail("aucun tableau de mesures n’a pu être vérifié\u202f; le rapport n’est pas écrit.");
    }
    const std::string html = barosim::verifier::classReport(tables);
    if (const std::string why = barosim::verifier::writeFileAtomically(report, html); !why.empty())
        return fail(why);
    int unreadable = 0;
    for (const ClassFile& table : tables)
        if (!table.fatal.empty()) {
            std::cerr << table.fatal << '\n';
            ++unreadable;
        }
    std::cout << "Rapport écrit\u00a0: " << report.string() << " (" << tables.size() << " fichier"
              << (tables.size() > 1 ? "s" : "") << ", " << unreadable << " non vérifié" << (unreadable > 1 ? "s" : "")
              << ").\n";
    return 0;
}
