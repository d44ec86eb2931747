// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows are laid out for "MS Sans Serif" at fixed pixel sizes. Linux has
// no such font, so a close sans-serif stands in at the same pixel size.

#include <QFont>

// The font of the windows' texts, at a pixel size of their layout.
QFont windowFont(int pixelSize, bool bold = false);
