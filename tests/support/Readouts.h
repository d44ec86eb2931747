// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the bench window shows, read back as a user reads it.

#include <QLineEdit>
#include <QWidget>

// The readout's text as a number, whatever the decimal separator.
inline long double readoutValue(const QWidget& window, const char* readout)
{
    const auto* edit = window.findChild<QLineEdit*>(readout);
    return edit ? QString(edit->text()).replace(',', '.').toDouble() : -1;
}

inline long double shownPressure(const QWidget& window) { return readoutValue(window, "pressureReadout"); }
