// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file name as the program shows it, in the list, its messages and the
// properties: every character that would change how the name reads without
// being seen itself is written out as its code, « ⟨U+202E⟩ ». Those are
// control characters (a line break, a tab), the marks that turn the
// direction of writing ("facture\u202Etxt.exe" would read
// « factureexe.txt »), characters of no width, and line and paragraph
// separators. So no name can pass for another.

#include <QString>

// Whether `name` holds such a character.
bool hasHiddenCharacter(const QString& name);

// `name` with each such character written out; the others as they are.
QString visibleName(const QString& name);
