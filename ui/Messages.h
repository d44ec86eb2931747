// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's message boxes: the application's name as title, French
// words, names between French quotes.

#include <QMessageBox>
#include <QString>

// « name », with non-breaking spaces inside the quotes.
QString quoted(const QString& name);

// `text` with a break opportunity (an invisible U+200B) every few characters
// of a long run without spaces, such as a long file name or path: a box
// wraps its text at spaces only, and would grow wider than the screen.
QString breakableText(const QString& text);

// A modal box parented to `parent`, its text made breakable; returns the
// button chosen. With a default button, Esc chooses it too.
int showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The message when the desktop's opener could not be started for `path`.
QString openerFailed(const QString& path);
