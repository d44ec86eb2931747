// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of a move to the trash that need no disk: what a failure that
// GLib's trash reports means, how it is told in French, and whether the
// information file the trash keeps beside an item lets the desktop put the
// item back.

#include <QByteArray>
#include <QString>

enum class TrashFailure {
    NoSpace, // no block or no inode left on the trash's disk
    Quota,
    NameTooLong,
    ReadOnly,
    NotAllowed,
    NoTrash, // the item's disk has no trash the user can use
    Gone,
    InfoNotWritten, // the item's information file could not be written
    Other,
};

// The failure for a GIO error code (a GIOErrorEnum). GIO has no code of its
// own for a quota: it reports one as G_IO_ERROR_FAILED, its message ending
// in the system's text for EDQUOT, which `quotaInMessage` tells.
TrashFailure trashFailure(int gioCode, bool quotaInMessage);

// Why, in French, to follow "Impossible de mettre « x » à la corbeille : ",
// without a final full stop.
QString trashFailureReason(TrashFailure failure);

// Whether the contents of an information file name the item's former path
// and the time it went, as the desktop's trash needs to list and restore it:
//   [Trash Info]
//   Path=/home/eleve/cours.txt
//   DeletionDate=2024-03-05T14:30:00
bool isCompleteTrashInfo(const QByteArray& contents);
