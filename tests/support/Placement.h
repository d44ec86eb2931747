// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScreen>
#include <QWidget>

// Whether a top-level window, frame included, sits at the centre of its
// screen's available area, within the rounding of odd sizes.
inline bool centredOnScreen(const QWidget& window)
{
    const QPoint offset = window.frameGeometry().center() - window.screen()->availableGeometry().center();
    return offset.manhattanLength() <= 2;
}
