// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget& window)
{
    // A window with no screen yet is not moved.
    if (const QScreen* s = window.screen()) {
        QRect frame = window.frameGeometry();
        // The available geometry leaves out taskbars and panels.
        frame.moveCenter(s->availableGeometry().center());
        window.move(frame.topLeft());
    }
}
