// SPDX-License-Identifier: GPL-3.0-or-later
#include "Messages.h"

#include "VisibleName.h"

#include <QGuiApplication>
#include <QScreen>

// The non-breaking spaces keep each French quote on the same line as the name when the box wraps
// its text.
QString quoted(const QString& name) { return "«\u00a0" + visibleName(name) + "\u00a0»"; }

// Splits the text at whitespace into runs. A run no wider than maxWidth is copied as it is. In a
// wider run, a U+200B goes in each time the width gathered since the last break passes half of
// maxWidth. For example, with maxWidth 400 and characters 10 px wide, the 21st character makes the
// width 210 > 200, so a break goes before it, giving pieces of 20 characters.
QString breakableText(const QString& text, const QFontMetrics& metrics, int maxWidth)
{
    QString broken;
    qsizetype runStart = 0;
    const auto addRun = [&](qsizetype end) {
        const QString run = text.mid(runStart, end - runStart);
        if (metrics.horizontalAdvance(run) <= maxWidth) {
            broken += run;
            return;
        }
        // Pieces of half the width, so that lines end up of even length.
        int width = 0;
        for (QChar c : run) {
            width += metrics.horizontalAdvance(c);
            if (width > maxWidth / 2) {
                broken += QChar(0x200b);
                // The width starts again from the character that now opens the new piece.
                width = metrics.horizontalAdvance(c);
            }
            broken += c;
        }
    };
    // Whitespace is copied between runs. Two spaces in a row give an empty run, which adds
    // nothing.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace()) {
            addRun(i);
            broken += text[i];
            runStart = i + 1;
        }
    }
    // The run after the last space, or the whole text when it has no space.
    addRun(text.size());
    return broken;
}

int widestRun(const QWidget* widget)
{
    // Without a widget, the primary screen is used. With no screen at all, 400 px is the fallback.
    const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() / 2 : 400;
}

int showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
                QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, buttons, parent);
    // The text is replaced once the box exists, since the breaks depend on the box's own font
    // metrics.
    box.setText(breakableText(text, box.fontMetrics(), widestRun(parent)));
    if (defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(defaultButton);
        box.setEscapeButton(defaultButton);
    }
    // exec() returns the StandardButton value of the button chosen.
    return box.exec();
}

QString openerFailed(const QString& path)
{
    return "Impossible d'ouvrir " + quoted(path)
        + " : le programme d'ouverture des fichiers du bureau (xdg-open) n'a pas pu être lancé.";
}

QString noApplicationOpened(const QString& path)
{
    return "Impossible d'ouvrir " + quoted(path) + " : aucune application de ce poste n'a pu l'ouvrir.";
}

QString noBrowserOpened(const QString& path)
{
    return noApplicationOpened(path)
        + " Les documents du cours s'ouvrent dans un navigateur web (Firefox, Chromium) : "
          "s'il n'y en a pas sur ce poste, il faut en installer un.";
}
