// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The first stand-in this machine has, looked up once. A font that lists
// absent families sends Qt through a fallback search for every new size.
const QString& standIn()
{
    static const QString family = [] {
        for (const char* name :
             {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans Narrow", "DejaVu Sans Condensed"})
            if (QFontDatabase::hasFamily(name))
                return QString(name);
        return QString(); // the application's own sans-serif
    }();
    return family;
}

} // namespace

QFont windowFont(int pixelSize, bool bold)
{
    QFont font;
    if (!standIn().isEmpty())
        font.setFamily(standIn());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
