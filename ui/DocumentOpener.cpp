// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

void openWithDesktop(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
