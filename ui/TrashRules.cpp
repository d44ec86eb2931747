// SPDX-License-Identifier: GPL-3.0-or-later
// GIO first: its headers have members named "signals", a word Qt's headers
// make a macro.
#include <gio/gio.h>

#include "TrashRules.h"

#include <QList>
#include <QRegularExpression>

// Codes not listed become Other. G_IO_ERROR_FAILED becomes Quota only when the caller found the
// quota text in GIO's message.
TrashFailure trashFailure(int gioCode, bool quotaInMessage)
{
    switch (gioCode) {
    case G_IO_ERROR_NO_SPACE: return TrashFailure::NoSpace;
    case G_IO_ERROR_FILENAME_TOO_LONG: return TrashFailure::NameTooLong;
    case G_IO_ERROR_READ_ONLY: return TrashFailure::ReadOnly;
    case G_IO_ERROR_PERMISSION_DENIED: return TrashFailure::NotAllowed;
    // A disk without a usable trash, a system disk (a tmpfs, /proc…), or
    // no way of making the user's own trash.
    case G_IO_ERROR_NOT_SUPPORTED:
    case G_IO_ERROR_NOT_DIRECTORY: return TrashFailure::NoTrash;
    case G_IO_ERROR_NOT_FOUND: return TrashFailure::Gone;
    case G_IO_ERROR_FAILED: return quotaInMessage ? TrashFailure::Quota : TrashFailure::Other;
    default: return TrashFailure::Other;
    }
}

// InfoNotWritten comes from no GIO code in trashFailure, so it can only come from a caller that
// sets it itself.
QString trashFailureReason(TrashFailure failure)
{
    switch (failure) {
    case TrashFailure::NoSpace:
        return "il n'y a plus de place sur le disque de la corbeille (disque plein, ou plus aucun fichier "
               "ne peut y être créé) ; libérez de la place, puis recommencez";
    case TrashFailure::Quota: return "votre quota d'espace disque est atteint ; libérez de la place, puis recommencez";
    case TrashFailure::NameTooLong:
        return "son nom est trop long pour la corbeille ; raccourcissez-le d'abord (touche F2)";
    case TrashFailure::ReadOnly: return "le disque est en lecture seule";
    case TrashFailure::NotAllowed: return "vous n'avez pas le droit de modifier ce dossier ou la corbeille";
    case TrashFailure::NoTrash: return "il n'y a pas de corbeille utilisable pour ce disque";
    case TrashFailure::Gone: return "il n'existe plus dans ce dossier";
    case TrashFailure::InfoNotWritten:
        return "la corbeille n'a pas pu noter d'où il vient, et ne saurait pas le remettre en place";
    // Other, like any value outside the enum, falls through to the general text below.
    case TrashFailure::Other: break;
    }
    return "le système a refusé l'opération";
}

bool isCompleteTrashInfo(const QByteArray& contents)
{
    // Splitting an empty file still gives one empty line, which then fails the header test.
    // Trimming lets the header carry spaces or a carriage return.
    const QList<QByteArray> lines = contents.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != "[Trash Info]")
        return false;
    // Anchored at the start only: anything after the seconds, such as a fraction or a zone, is
    // accepted.
    static const QRegularExpression date("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d");
    bool path = false;
    bool deleted = false;
    // The header and any unknown lines match neither prefix and are ignored. A later Path or
    // DeletionDate line overrides an earlier one.
    for (const QByteArray& line : lines) {
        // Five is the length of "Path=", so a bare "Path=" names no path. Likewise, mid(13) drops
        // the 13 characters of "DeletionDate=".
        if (line.startsWith("Path="))
            path = line.size() > 5;
        else if (line.startsWith("DeletionDate="))
            deleted = date.match(QString::fromLatin1(line.mid(13))).hasMatch();
    }
    return path && deleted;
}
