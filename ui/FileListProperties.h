// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file list's properties box: the facts of an entry Qt lists, and the
// box that shows them (its text: propertiesText in EntryProperties.h).

#include "EntryProperties.h"

#include <QFileInfo>
#include <QString>

class QWidget;

// The facts of an entry whose name is UTF-8; readUnlistedFacts
// (FileListDisk.h) gives those of the others.
EntryFacts listedFacts(const QFileInfo& info);

// A modal box over `parent` for the entry shown as `name` in `folder`.
void showPropertiesBox(QWidget* parent, const QString& name, const QString& folder, const EntryFacts& facts);
