// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading back the French texts the program and its pages write.

#include <QRegularExpression>
#include <QString>

#include <optional>

// « name », with non-breaking spaces inside the quotes.
inline QString quoted(const QString& name)
{
    return QString::fromUtf8("«\u00a0") + name + QString::fromUtf8("\u00a0»");
}

// The narrow, non-breaking and thin spaces of French typography as plain ones.
inline QString plainSpaces(QString text)
{
    for (const QChar c : {QChar(0x00A0), QChar(0x202F), QChar(0x2009)})
        text.replace(c, QLatin1Char(' '));
    return text;
}

// A text that is a number written the French way and nothing else
// ("−0,016", "+0,049", "400 000"); nullopt otherwise.
inline std::optional<double> frenchNumber(QString text)
{
    text = plainSpaces(text).trimmed();
    text.remove(QLatin1Char(' '));
    text.replace(QChar(0x2212), QLatin1Char('-'));
    static const QRegularExpression shape(QStringLiteral("^[+-]?\\d+(,\\d+)?$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    return text.toDouble();
}

// The number a text starts with ("−0,0400", "+1,25 %", "1010,00 mbar");
// nullopt when it starts with none.
inline std::optional<double> leadingFrenchNumber(QString text)
{
    text = plainSpaces(text);
    text.replace(QChar(0x2212), QLatin1Char('-'));
    static const QRegularExpression shape(QStringLiteral("^\\s*([+-]?\\d+(?:,\\d+)?)"));
    const auto match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}
