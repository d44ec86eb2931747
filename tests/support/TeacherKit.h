// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's kit generated at build time, read back as its tests read it:
// its pages, an element's text, a table's rows, a stated range.

#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <optional>
#include <utility>

#include "Datasheet.h"
#include "FrenchText.h"

#ifndef BAROSIM_KIT_DIR
#error "BAROSIM_KIT_DIR must name the folder of the generated teacher's kit"
#endif

inline QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

inline QString kitPath(const QString& page) { return QDir(QStringLiteral(BAROSIM_KIT_DIR)).filePath(page); }
inline QString answerKey() { return readFile(kitPath(QStringLiteral("corrige.htm"))); }

inline QString elementText(const QString& html, const QString& id)
{
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.attributes().value(QLatin1String("id")) == id)
            return xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return {};
}

// The page's text as a reader sees it: no markup, no style sheets, no charts.
inline QString visibleText(const QString& html)
{
    QString text = html;
    text.remove(
        QRegularExpression(QStringLiteral("<(svg|style)\\b.*?</\\1>"), QRegularExpression::DotMatchesEverythingOption));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text;
}

// "0,387 à 0,412" → {0.387, 0.412}.
inline std::optional<std::pair<double, double>> rangeOf(const QString& text)
{
    const auto low = leadingFrenchNumber(text.section(QStringLiteral(" à "), 0, 0));
    const auto high = leadingFrenchNumber(text.section(QStringLiteral(" à "), -1));
    if (!low || !high)
        return std::nullopt;
    return std::make_pair(*low, *high);
}

// Cells of the table with this id, row by row, as text.
inline QList<QStringList> textRows(const QString& html, const QString& tableId)
{
    QList<QStringList> rows;
    QXmlStreamReader xml(html);
    bool inTable = false;
    QStringList row;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("table") && xml.attributes().value(QLatin1String("id")) == tableId)
                inTable = true;
            else if (inTable && xml.name() == QLatin1String("tr"))
                row.clear();
            else if (inTable && xml.name() == QLatin1String("td"))
                row << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        } else if (xml.isEndElement() && inTable) {
            if (xml.name() == QLatin1String("tr") && !row.isEmpty())
                rows << row;
            if (xml.name() == QLatin1String("table"))
                break;
        }
    }
    return rows;
}

inline double nominal(double p) { return double(barosim::datasheet::nominalVoltage(p)); }
