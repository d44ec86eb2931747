// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hands a local file to the desktop's default application (the web browser
// for the course documents, whatever the desktop associates with a file of
// the resources list) without waiting for it. Tests replace the opener to
// capture the paths instead of starting anything.

#include <QString>

#include <functional>

// Starts the application for `path` in `folder` (the current folder when
// empty); false when nothing could be started. A file whose name is not
// UTF-8, which no QString can hold, comes as a file: URL whose escapes are
// the name's bytes; xdg-open takes it as it takes a path.
using DocumentOpener = std::function<bool(const QString& path, const QString& folder)>;

// The desktop's opener, xdg-open. Only its start is checked: a missing file
// or browser is for the desktop to report, once it runs.
bool openWithDesktop(const QString& path, const QString& folder = QString());
