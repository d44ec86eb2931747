// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkingFolder.h"

#include "Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

WorkingFolder workingFolder()
{
    const QString current = QDir::currentPath();
    // A non-empty path is taken as existing, with no further check.
    if (!current.isEmpty())
        return {current, true};
    // Linux still names a deleted working folder, followed by " (deleted)".
    QString path = QFileInfo("/proc/self/cwd").symLinkTarget();
    // With the suffix removed, the path is the one the folder had.
    path.remove(QRegularExpression(" \\(deleted\\)$"));
    // An empty target, for instance when /proc cannot be read, also counts as not existing.
    return {path, !path.isEmpty() && QFileInfo(path).isDir()};
}

QString workingFolderGone(const QString& path)
{
    return "Le dossier du programme, " + quoted(path)
        + ", n'existe plus : il a été supprimé ou déplacé pendant que le programme tournait.\n"
          "Fermez le programme et relancez-le.";
}
