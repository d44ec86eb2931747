// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file list's rename rules, which need neither a widget nor a disk: the
// new names refused and why, and the French messages of a rename that
// cannot start or that the system refused. What the disk holds comes from
// the caller (FileListDisk.h).

#include <QString>

// What a folder already holds under a name.
enum class NameInFolder {
    Free,
    Taken, // an entry, shown or hidden
    DanglingLink, // a link to nowhere: it does not "exist", yet a rename would replace it
};

// Why an entry of `folder` (an absolute path) cannot take `newName`, as the
// sentence that follows "Impossible de renommer « x ».\n"; empty when it can.
// First the name alone, then, for a name it accepts (the disk cannot even
// look up some), what the folder holds under it: `there`.
QString nameRefusal(const QString& newName, const QString& folder);
QString placeRefusal(const QString& newName, NameInFolder there);

// The message of a refused name: `refusal` as renameRefusal gives it.
QString renameRefusedMessage(const QString& oldName, const QString& refusal);

// The message when nothing in the folder can be renamed: `lock` as
// folderLockReason (FileListDisk.h) gives it.
QString renameLockedMessage(const QString& name, const QString& lock);

// The message when the system refused the rename: `gone` when the entry has
// left the folder meanwhile, else `lock` when the folder cannot change
// (empty when it can).
QString renameFailedMessage(const QString& oldName, const QString& newName, bool gone, const QString& lock);
