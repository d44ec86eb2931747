#include "DocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

void openWithDesktop(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
