// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moves an item into the desktop's trash with GLib's g_file_trash, the
// desktop's own file manager's: it works on the bytes of the name, chooses
// the user's trash or the one at the top of the item's disk as the trash
// convention says, and reports every failure instead of retrying.
//
// One failure it does not report: on a full disk the item moves but its
// information file stays empty, and the desktop can neither list nor
// restore it. So the information file is read back after each move, and an
// item without a complete one is put back where it was.

#include "TrashRules.h"

#include <QByteArray>

struct TrashResult {
    enum Outcome {
        Trashed,
        Refused, // the item is where it was
        Stranded, // moved, and could not be put back: it is at `strandedAt`
    };
    Outcome outcome = Refused;
    TrashFailure failure = TrashFailure::Other;
    QByteArray strandedAt;
};

// `path`: the item's absolute path, as the disk has it.
TrashResult moveToTrash(const QByteArray& path);
