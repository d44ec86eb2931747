// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentOpener.h"

#include <QProcess>

bool openWithDesktop(const QString& path, const QString& folder, QObject* context, const OpenerFailed& failed)
{
    // Owned by no window: one that closes before the browser does must not
    // end it, and a process left running at exit is simply not waited for.
    auto* opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({path});
    opener->setWorkingDirectory(folder);
    // The browser inherits these: nothing to read, its messages where the
    // program's go.
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    QObject::connect(opener, &QProcess::finished, context, [failed](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            failed();
    });
    opener->start();
    if (!opener->waitForStarted()) {
        delete opener;
        return false;
    }
    return true;
}
