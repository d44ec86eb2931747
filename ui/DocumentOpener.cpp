// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentOpener.h"

#include <QProcess>

bool openWithDesktop(const QString& path, const QString& folder)
{
    return QProcess::startDetached("xdg-open", {path}, folder);
}
