// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassEntries.h"

#include "InputLimits.h"

#include <algorithm>
#include <cctype>

namespace barosim::verifier {
namespace {

// Only the text after the last dot counts, so "mesures.2024.csv" is read as ".csv"; a name with no
// dot, or whose only dot comes first, is refused.
bool hasTableExtension(const std::string& name)
{
    const auto dot = name.rfind('.');
    // A name that is only a dot and letters (".csv") has no extension.
    if (dot == std::string::npos || dot == 0)
        return false;
    std::string ext = name.substr(dot);
    // Lowercased on a copy, so "Mesures.XLSX" and "Mesures.Csv" are read like their lowercase
    // forms.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".csv" || ext == ".ods" || ext == ".xlsx";
}

} // namespace

std::optional<std::string> folderEntryProblem(const std::string& name, bool isFolder, int depth)
{
    if (isFolder) {
        if (name.starts_with("."))
            return "dossier caché";
        // A folder at depth limits::folderDepth is already refused, so its entries, which would
        // sit one level deeper, are never listed.
        if (depth >= limits::folderDepth)
            return "dossier à plus de " + std::to_string(limits::folderDepth) + " niveaux\u00a0: non lu";
        return std::nullopt;
    }
    // This test must come before the hidden-file test: ".~lock." names also start with a dot and
    // would otherwise get the plainer "fichier caché" reason.
    if (name.starts_with(".~lock.") || name.starts_with("~$"))
        return "fichier de verrouillage d’un tableur ouvert, pas un tableau";
    if (name.starts_with("."))
        return "fichier caché";
    if (!hasTableExtension(name))
        return "ni .csv, ni .ods, ni .xlsx";
    return std::nullopt;
}

std::string noTableInFolder() { return "aucun tableau (.csv, .ods ou .xlsx) dans ce dossier ni dans ses sous-dossiers"; }

std::string tooManyEntries()
{
    return "plus de " + limits::countText(limits::folderEntries) + " entrées en tout\u00a0: la suite n’est pas lue";
}

std::optional<std::string> fileSizeProblem(std::uintmax_t bytes)
{
    // The limit is inclusive: a file of exactly limits::fileBytes bytes is read.
    if (bytes <= limits::fileBytes)
        return std::nullopt;
    return "fichier de plus de " + limits::megabytesText(limits::fileBytes) + ", trop gros pour un tableau de mesures";
}

} // namespace barosim::verifier
