// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hands a local file to the desktop's default application (the web browser
// for the course documents) without waiting for it. Tests replace the opener
// to capture the paths instead of starting anything.

#include <QString>

#include <functional>

using DocumentOpener = std::function<void(const QString& path)>;

// The desktop's opener; its result is ignored, as a missing file or browser
// is for the desktop to report.
void openWithDesktop(const QString& path);
