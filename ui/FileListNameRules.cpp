// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileListNameRules.h"

#include "Messages.h"
#include "VisibleName.h"

#include <QDir>
#include <QFile>

#include <climits>

// Checks run in a fixed order and the first that fails gives the sentence, so a name both too long
// and containing "/" is refused for its slash.
QString nameRefusal(const QString& newName, const QString& folder)
{
    // A name of only spaces trims to empty and is refused, while " a " passes with its spaces
    // kept.
    if (newName.trimmed().isEmpty())
        return "Le nouveau nom ne peut pas être vide.";
    if (newName.contains('/'))
        return "Le nouveau nom ne peut pas contenir le caractère " + quoted("/") + ".";
    if (hasHiddenCharacter(newName))
        return "Le nouveau nom ne peut pas contenir de caractère de contrôle ou invisible (saut de ligne, "
               "tabulation, marque de sens d'écriture…).";
    // The system counts bytes, and "é" takes two.
    if (QFile::encodeName(newName).size() > NAME_MAX)
        return "Le nouveau nom est trop long : " + QString::number(NAME_MAX) + " octets au plus.";
    // The whole path is measured as the disk would encode it; PATH_MAX counts the closing null
    // byte, so a path of exactly PATH_MAX bytes is refused.
    if (QFile::encodeName(QDir(folder).absoluteFilePath(newName)).size() >= PATH_MAX)
        return "Le nouveau nom est trop long pour ce dossier.";
    // "." and ".." pass every earlier check, being short and slash-free, so they are caught here.
    if (newName == "." || newName == "..")
        return quoted(newName) + " est un nom réservé.";
    return {};
}

// Hidden cases come first, so a taken name starting with a dot gets the hidden-item message rather
// than the plain one.
QString placeRefusal(const QString& newName, NameInFolder there)
{
    // Like a name that starts with a dot, a link to nowhere is not shown.
    if (there == NameInFolder::DanglingLink || (there == NameInFolder::Taken && newName.startsWith('.')))
        return quoted(newName) + " existe déjà dans ce dossier : c'est un élément masqué, que la liste ne montre pas.";
    if (there == NameInFolder::Taken)
        return quoted(newName) + " existe déjà dans ce dossier.";
    // Reached only for a free name: a new dot name would make the entry vanish from the list.
    if (newName.startsWith('.'))
        return "Le nouveau nom ne peut pas commencer par un point : l'élément serait masqué et disparaîtrait de "
               "la liste.";
    return {};
}

// For example "Impossible de renommer « a ».\n" followed by the refusal sentence.
QString renameRefusedMessage(const QString& oldName, const QString& refusal)
{
    return "Impossible de renommer " + quoted(oldName) + ".\n" + refusal;
}

QString renameLockedMessage(const QString& name, const QString& lock)
{
    return "Impossible de renommer " + quoted(name) + " :\n" + lock + ".";
}

// `gone` wins over `lock`, and `lock` is written to follow a colon mid-sentence, so here its first
// letter is raised and a period added.
QString renameFailedMessage(const QString& oldName, const QString& newName, bool gone, const QString& lock)
{
    // Qt's error text would end in the system's words, often English.
    QString reason = "Le système a refusé l'opération.";
    if (gone)
        reason = quoted(oldName) + " n'existe plus dans ce dossier.";
    else if (!lock.isEmpty())
        reason = lock.left(1).toUpper() + lock.mid(1) + ".";
    return "Impossible de renommer " + quoted(oldName) + " en " + quoted(newName) + " :\n" + reason;
}
