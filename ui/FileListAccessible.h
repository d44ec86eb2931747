// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader reads of the file list: the list, then one item per
// entry of the folder shown, named after the file, in the order drawn.
// Qt's own interface for list views walks the top level of the model and
// all its columns: for a file system model, the disk's root and its details
// ("Folder", a date…), never the folder's entries.
//
// The entries' interfaces are made on demand and kept while their entry is
// shown, so that a screen reader asking twice gets the same item.

class QAccessibleInterface;
class QObject;
class QString;

// For QAccessible::installFactory: the interface of a FileList.
QAccessibleInterface* fileListAccessible(const QString& className, QObject* object);
