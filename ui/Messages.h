// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's message boxes: the application's name as title, French
// words, names between French quotes.

#include <QFontMetrics>
#include <QMessageBox>
#include <QString>

// « name », with non-breaking spaces inside the quotes, its hidden
// characters written out (VisibleName.h).
QString quoted(const QString& name);

// `text` with break opportunities (an invisible U+200B) inside each run
// without spaces wider than `maxWidth` as `metrics` draws it, such as a long
// file name: a box wraps its text at spaces only, and would grow as wide as
// the screen. Shorter runs are left as they are.
QString breakableText(const QString& text, const QFontMetrics& metrics, int maxWidth);

// The widest run without spaces a box on `widget`'s screen may show.
int widestRun(const QWidget* widget);

// A modal box parented to `parent`, its text made breakable; returns the
// button chosen. With a default button, Esc chooses it too.
int showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The message when the desktop's opener could not be started for `path`.
QString openerFailed(const QString& path);
// The message when the opener started but no application of the machine
// opened `path` (or the one it chose failed).
QString noApplicationOpened(const QString& path);
// The same for a course document, which needs a web browser.
QString noBrowserOpened(const QString& path);
