// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's working folder, the one it started in: the documents and
// the resources folder are found from it. When that folder is deleted while
// the program runs, the system no longer gives its path; the path is then
// the one it had, and `exists` tells whether a folder is there again (a
// reinstalled program) or not.

#include <QString>

struct WorkingFolder {
    QString path;
    bool exists = true;
};

WorkingFolder workingFolder();

// The French message for a working folder that is gone.
QString workingFolderGone(const QString& path);
