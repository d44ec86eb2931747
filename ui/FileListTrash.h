// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks made before QFile::moveToTrash, which on a trash it cannot use
// either loops for ever (an info/ folder it cannot write, a name too long
// for its .trashinfo file) or falls back on the working folder.
//
// Qt picks the trash as the desktop's trash convention says: for an item
// on another disk than the home folder, $top/.Trash/<uid> when $top/.Trash
// is a real folder with the sticky bit, else $top/.Trash-<uid>, each used
// when it is a folder or can be made; else, and for the home disk, the
// user's own $XDG_DATA_HOME/Trash. The same choice is made here first,
// without touching the disk, then that trash is checked.

#include <QByteArray>
#include <QString>

#include <functional>

// What is found at a path, links followed except in `link`.
struct TrashEntry {
    bool exists = false;
    bool folder = false;
    bool link = false;
    bool sticky = false;
    bool writable = false;
};
using TrashProbe = std::function<TrashEntry(const QString& path)>;

// Where an item goes, as QFile::moveToTrash decides. `diskTop` is the top
// folder of the item's disk, empty when it is the home disk; `dataHome` the
// user's data folder, empty when unknown. Empty when Qt would find no trash.
// The user's own trash counts as usable when it can be made with the folders
// above it, as the desktop makes them.
QString trashFolderFor(const QString& diskTop, const QString& dataHome, const QString& uid, const TrashProbe& probe);

// The reason, in French, why `trash` cannot take an item named `name`
// (empty when it can): files/ and info/ must be writable folders or be
// made, and the name Qt would give, with ".trashinfo" added, must fit in
// `nameMax` bytes. A name already in the trash gets "-0001", "-0002"…
QString trashRefusal(const QString& trash, const QString& name, long nameMax, const TrashProbe& probe);

// The trash for the item at `path`, with the user's own trash folders made
// (mode 0700) when that is the one and they are missing. `refusal` says why
// in French when the item must stay where it is.
struct TrashPlan {
    QString folder;
    QString refusal;
    bool folderExisted = false;
};
TrashPlan planTrash(const QString& path);

// The same for an item whose name is not UTF-8, which QFile::moveToTrash
// cannot name: `path` is the item's absolute path as the disk has it.
TrashPlan planTrash(const QByteArray& path);

// Moves such an item into `trash`, planned as above, as QFile::moveToTrash
// moves the others: first its information file in info/, under the first
// name free there and in files/ (its own, then "-0001", "-0002"…), saying
// where it was and when it went; then the item into files/ under that name.
// False, with nothing left in the trash, when it could not.
bool moveToTrash(const QByteArray& path, const QString& trash);

// The probe on the real disk.
TrashEntry probeDisk(const QString& path);
