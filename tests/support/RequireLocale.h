// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test registered under LC_ALL=<locale> proves nothing if the C library
// silently fell back to "C" because that locale is not generated here
// ("scripts/ensure-packages.sh test" generates the ones the tests use).

#include <QtTest>

#include <clocale>

inline void requireLocaleOfEnvironment()
{
    const QByteArray wanted = qgetenv("LC_ALL");
    if (wanted.isEmpty())
        return;
    // QCoreApplication has already called setlocale(LC_ALL, "").
    const char* active = std::setlocale(LC_ALL, nullptr);
    QVERIFY2(active && wanted == active,
             qPrintable("locale " + wanted + " is not installed: run scripts/ensure-packages.sh test"));
}
