// SPDX-License-Identifier: GPL-3.0-or-later
#include "VisibleName.h"

#include <QList>

#include <algorithm>

namespace {

// Controls (Cc), invisible format characters (Cf: direction marks and
// isolates, zero-width spaces and joiners, the soft hyphen), and the line
// and paragraph separators (Zl, Zp). Checked on whole code points.
bool isHidden(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

} // namespace

bool hasHiddenCharacter(const QString& name)
{
    const QList<uint> codes = name.toUcs4();
    return std::any_of(codes.begin(), codes.end(), [](uint c) { return isHidden(c); });
}

QString visibleName(const QString& name)
{
    if (!hasHiddenCharacter(name))
        return name;
    QString shown;
    for (const uint c : name.toUcs4()) {
        if (isHidden(c))
            shown += "⟨U+" + QString::number(c, 16).toUpper().rightJustified(4, '0') + "⟩";
        else
            shown += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    }
    return shown;
}
