// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader reads of the file list: the list, then one item per
// entry of the folder shown, named as the list shows it, in the order drawn,
// and nothing else of the model: Qt's own interface for list views reads
// every column of it.
//
// The entries' interfaces are made on demand and kept while their entry is
// shown, so that a screen reader asking twice gets the same item.

class QAccessibleInterface;
class QObject;
class QString;

// For QAccessible::installFactory: the interface of a FileList, and that of
// the resources window that holds it, a window.
QAccessibleInterface* fileListAccessible(const QString& className, QObject* object);
