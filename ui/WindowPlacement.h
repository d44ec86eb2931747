// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Moves a top-level window, frame included, to the centre of its screen.
void centreOnScreen(QWidget& window);
