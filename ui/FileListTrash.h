// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file list's move to the trash, from the question to the last message:
// refused at once in a folder that cannot change, otherwise asked first
// (No by default), then moved by moveToTrash (DesktopTrash.h), and any
// failure told in French in a box over `parent`, saying where the item is.

#include <QByteArray>
#include <QString>

class QWidget;

// `path`: the entry's absolute path on disk; `name`: as the list shows it;
// `folder`: the folder shown. True when the entry went to the trash.
bool trashEntry(QWidget* parent, const QByteArray& path, const QString& name, const QString& folder);
