// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture of the bench behind the main window's controls.

#include <QByteArray>
#include <QColor>
#include <QPixmap>

// The picture's own ground, shown alone when the picture cannot be decoded.
inline const QColor pictureGroundColour{0xe2, 0xf0, 0xfa};

// Decodes a JPEG; a null pixmap when the data is not a readable picture.
QPixmap decodeBackground(const QByteArray& jpeg);
