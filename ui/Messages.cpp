// SPDX-License-Identifier: GPL-3.0-or-later
#include "Messages.h"

#include <QGuiApplication>

QString quoted(const QString& name) { return "«\u00a0" + name + "\u00a0»"; }

QString breakableText(const QString& text)
{
    constexpr int longestRun = 30;
    QString broken;
    int run = 0;
    for (QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > longestRun) {
            broken += QChar(0x200b);
            run = 1;
        }
        broken += c;
    }
    return broken;
}

int showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
                QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), breakableText(text), buttons, parent);
    if (defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(defaultButton);
        box.setEscapeButton(defaultButton);
    }
    return box.exec();
}

QString openerFailed(const QString& path)
{
    return "Impossible d'ouvrir " + quoted(path)
        + " : le programme d'ouverture des fichiers du bureau (xdg-open) n'a pas pu être lancé.";
}
