// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hands a local file to the desktop's default application (the web browser
// for the course documents, whatever the desktop associates with a file of
// the resources list) without waiting for it. Tests replace the opener to
// capture the paths instead of starting anything.

#include <QString>

#include <functional>

class QObject;

// Called once the opener, started, has ended in failure: no application for
// the file (no browser on the machine), or the application failed. It runs
// later, from the event loop, and only while `context` is alive.
using OpenerFailed = std::function<void()>;

// Starts the application for `path` in `folder` (the current folder when
// empty); false when nothing could be started. A file whose name is not
// UTF-8, which no QString can hold, comes as a file: URL whose escapes are
// the name's bytes; xdg-open takes it as it takes a path.
using DocumentOpener = std::function<bool(const QString& path, const QString& folder, QObject* context,
                                          const OpenerFailed& failed)>;

// The desktop's opener, xdg-open. Its failure is its exit status, known when
// it ends: at once on a desktop that hands the file to a running browser,
// when the browser closes on one where xdg-open waits for it.
bool openWithDesktop(const QString& path, const QString& folder, QObject* context, const OpenerFailed& failed);
