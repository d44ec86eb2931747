// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtFrench.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

bool installQtFrench(QCoreApplication& app)
{
    // The application is the translator's parent. If loading fails, the unique_ptr deletes the
    // translator at once.
    auto translator = std::make_unique<QTranslator>(&app);
    // Looks in Qt's translations folder for the qtbase catalogue for French as spoken in France.
    if (!translator->load(QLocale(QLocale::French, QLocale::France), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // release() leaves the translator to its parent, the application.
    return QCoreApplication::installTranslator(translator.release());
}
