// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file list's own system calls, on the bytes of names where Qt would
// need them to be UTF-8: whether a folder can change, a rename that never
// replaces anything, and the facts of an entry Qt does not list.

#include "EntryProperties.h"
#include "FileListNameRules.h"

#include <QByteArray>
#include <QString>

// Why nothing in `folder` can be renamed nor moved out, in French words
// that follow "Impossible de … : " ("le disque est en lecture seule"), or
// empty. The items' own permissions do not matter: a rename or a move
// changes their folder, not them.
QString folderLockReason(const QString& folder);

// What `folder` holds under `name`.
NameInFolder nameInFolder(const QString& folder, const QString& name);

// Whether anything, a dangling link included, is at `path`.
bool entryExists(const QByteArray& path);

// A file: URL for any bytes, where a QString holds UTF-8 names only.
QString fileUrl(const QByteArray& nativePath);

// A rename that never replaces what is there, as QFile::rename.
bool renameNoReplace(const QByteArray& from, const QByteArray& to);

// The disk's facts on an entry whose name is not UTF-8, shown as `name`;
// false when it is gone.
bool readUnlistedFacts(const QByteArray& path, const QString& name, EntryFacts* facts);
