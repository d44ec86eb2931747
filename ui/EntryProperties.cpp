// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryProperties.h"

#include "VisibleName.h"

#include <QLocale>
#include <QStringList>

#include <utility>

namespace {

// Why the name of an entry that is not UTF-8 may look odd, and what to do.
const char* const notUtf8Name = "Ce nom n'est pas écrit en UTF-8 : la liste le montre tel que Windows le lirait. "
                                "Renommez l'élément pour le corriger.";

} // namespace

// The type is found in three tiers. Exact MIME names come first, then family prefixes, then any
// type inheriting text/plain. Otherwise the suffix is named: "dat" gives "Fichier DAT", and an
// empty suffix gives just "Fichier".
QString frenchType(const QMimeType& mime, const QString& suffix)
{
    static const std::pair<const char*, const char*> known[] = {
        {"text/html", "Page web"},
        {"application/xhtml+xml", "Page web"},
        {"application/pdf", "Document PDF"},
        {"text/csv", "Tableau CSV"},
        {"application/vnd.oasis.opendocument.text", "Texte OpenDocument"},
        {"application/vnd.oasis.opendocument.spreadsheet", "Classeur OpenDocument"},
        {"application/vnd.oasis.opendocument.presentation", "Présentation OpenDocument"},
        {"application/msword", "Document Word"},
        {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", "Document Word"},
        {"application/vnd.ms-excel", "Classeur Excel"},
        {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "Classeur Excel"},
        {"application/vnd.ms-powerpoint", "Présentation PowerPoint"},
        {"application/vnd.openxmlformats-officedocument.presentationml.presentation", "Présentation PowerPoint"},
        {"application/zip", "Archive ZIP"},
    };
    static const std::pair<const char*, const char*> kinds[] = {
        {"text/", "Document texte"},       {"image/", "Image"}, {"audio/", "Fichier son"}, {"video/", "Vidéo"},
        {"font/", "Police de caractères"},
    };
    // Exact names are checked before the prefixes, so "text/html" gives "Page web" rather than the
    // "Document texte" that the "text/" prefix would give.
    for (const auto& [name, french] : known)
        if (mime.name() == QLatin1String(name))
            return french;
    for (const auto& [prefix, french] : kinds)
        if (mime.name().startsWith(QLatin1String(prefix)))
            return french;
    // This catches text types whose own names lie outside the "text/" family.
    if (mime.inherits("text/plain"))
        return "Document texte";
    return suffix.isEmpty() ? "Fichier" : "Fichier " + suffix.toUpper();
}

// The French locale groups thousands and uses a decimal comma. The unit never grows past Ko: 2048
// gives "2,0 Ko (2 048 octets)", and 1536 gives "1,5 Ko (1 536 octets)".
QString sizeText(qint64 bytes)
{
    const QLocale french(QLocale::French, QLocale::France);
    // Only counts above 1 take the plural, so 0 and 1 read "octet".
    const QString exact = french.toString(bytes) + (bytes > 1 ? " octets" : " octet");
    if (bytes < 1024)
        return exact;
    return french.toString(bytes / 1024.0, 'f', 1) + " Ko (" + exact + ")";
}

QString propertiesText(const QString& name, const QString& folder, const EntryFacts& facts)
{
    // Both the name and the folder go through visibleName, so the box shows them as the list does.
    QStringList lines{"Nom : " + visibleName(name)};
    // A folder gets no size line, and its type is fixed rather than taken from facts.type.
    if (facts.dir)
        lines << "Type : Dossier";
    else
        lines << "Type : " + facts.type << "Taille : " + sizeText(facts.size);
    lines << "Emplacement : " + visibleName(folder)
          << "Modifié le : "
            + QLocale(QLocale::French, QLocale::France).toString(facts.modified, "dddd d MMMM yyyy 'à' HH:mm:ss");
    // An empty line sets the notice about a name that is not UTF-8 apart from the facts above it.
    if (!facts.readableName)
        lines << QString() << notUtf8Name;
    return lines.join('\n');
}
