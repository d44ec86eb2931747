// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measurement tables made as a pair makes them, for the class checker's
// tests: the bench driven through its update cycles (seeded draws), the
// displayed texts written into the template of the Ressources folder, saved
// as LibreOffice Calc or Excel saves them; and what the assignment asks of a
// series, computed as the method sheets teach it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchCycles.h"
#include "ClassFileParsing.h"
#include "ClassReport.h"
#include "Datasheet.h"
#include "FlagWording.h"
#include "PairAnswerSheet.h"
#include "SeededRandom.h"

#include <QMap>
#include <QMetaType>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <deque>
#include <random>

#ifndef BAROSIM_DATA_DIR
#error "BAROSIM_DATA_DIR must name the source tree"
#endif

using namespace barosim::verifier;
using barosim::BenchCycles;
using barosim::StepKind;

using Table = QList<QStringList>; // rows of cells; the heading row first

inline Table templateTable()
{
    QFile file(QStringLiteral(BAROSIM_DATA_DIR "/Ressources/tableau de mesures.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QChar(0xFEFF));
    Table table;
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        table.append(line.split(QLatin1Char(';')));
    return table;
}

inline int pressureColumn(int sensor) { return 1 + 2 * sensor; } // D, F, H, J, L
inline int voltageColumn(int sensor) { return 2 + 2 * sensor; }

inline long double frenchValue(const QString& text)
{
    return QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// A gain change part-way: after the reading of this row, the pair goes back
// to the atmosphere (the bench draws `gainAfter`), then on down to the next
// row's pressure.
struct Return {
    int sensor = 0; // 0: none
    int row = 0;
    int gainBefore = 0;
    int gainAfter = 0;
};

// What the pair's bench really was.
struct TrueBench {
    int atmosphereDraw = 0;
    std::array<QList<int>, barosim::sensorCount> gainDraws; // per sensor, per series
};

// The first atmosphere draw at or above this pressure (mbar).
inline int drawAbove(long double mbar)
{
    int a = barosim::population::drawLow;
    while (a < barosim::population::drawHigh && barosim::population::atmosphere(a) < mbar)
        ++a;
    return a;
}

inline int drawOf(long double gainError) { return static_cast<int>(std::lround(gainError * 10000)); }

// Fills the template for the five sensors, one after the other, on one
// bench, as the assignment asks: each row's target pressure reached with the
// step buttons, the displayed pressure and voltage written down. A target
// the bench cannot reach (above its atmosphere) leaves the row empty.
inline Table studentTable(unsigned seed, int atmosphereDraw, TrueBench* truth = nullptr, Return back = {})
{
    SeededRandom random(seed);
    random.forced.push_back(atmosphereDraw);
    BenchCycles cycles(random, ',');
    const Table blank = templateTable();
    Table table = blank;
    QString pressure, voltage;
    const auto show = [&](const barosim::DisplayTexts& texts) {
        for (const auto& t : texts) {
            if (t.display == barosim::Display::Pressure)
                pressure = QString::fromStdString(t.text);
            if (t.display == barosim::Display::Voltage)
                voltage = QString::fromStdString(t.text);
        }
    };
    const auto hold = [&](StepKind kind, auto keepGoing) {
        cycles.startHold();
        while (keepGoing())
            show(cycles.step(kind));
    };
    // Coarse steps up stop well short of the target, so that they never
    // reach the atmosphere (which would draw a new gain).
    const auto moveTo = [&](long double target) {
        const auto p = [&] { return cycles.bench().pressure(); };
        hold(StepKind::FastDown, [&] { return p() - target > 6; });
        hold(StepKind::FastUp, [&] { return target - p() > 12; });
        hold(StepKind::FineDown, [&] { return p() - target > 0.1L; });
        hold(StepKind::FineUp, [&] { return target - p() > 0.1L; });
    };
    const long double atmosphere = barosim::population::atmosphere(atmosphereDraw);
    if (truth)
        truth->atmosphereDraw = atmosphereDraw;
    for (int sensor = 1; sensor <= barosim::sensorCount; ++sensor) {
        if (back.sensor == sensor)
            random.forced.push_back(back.gainBefore);
        show(cycles.chooseSensor(sensor));
        bool first = true;
        for (int row = 1; row < blank.size(); ++row) {
            const QString label = blank[row][0];
            if (label.contains(QLatin1String("P.at"))) {
                if (!first)
                    show(cycles.returnToAtmosphere());
                first = false;
                if (truth)
                    truth->gainDraws[sensor - 1].append(drawOf(cycles.bench().gainError()));
            } else {
                const long double target = frenchValue(blank[row][1]);
                if (target > atmosphere - 0.2L)
                    continue;
                moveTo(target);
            }
            table[row][pressureColumn(sensor)] = pressure;
            table[row][voltageColumn(sensor)] = voltage;
            if (back.sensor == sensor && back.row == row) {
                random.forced.push_back(back.gainAfter);
                show(cycles.returnToAtmosphere());
            }
        }
    }
    return table;
}

enum class Saved { Calc, ExcelBom, Windows1252, LineFeedsAndEmptyRows };

// Excel writes what a cell in the General format shows: "4,4", "1000".
inline QString excelNumber(QString text)
{
    static const QRegularExpression decimal(QStringLiteral("^\\d+,\\d+$"));
    if (!decimal.match(text).hasMatch())
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

inline QByteArray windows1252(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x2014: out += char(0x97); break;
        case 0x2019: out += char(0x92); break;
        default: out += char(c.unicode() < 0x100 ? c.unicode() : '?');
        }
    }
    return out;
}

inline QByteArray saved(Table table, Saved how)
{
    const bool excel = how == Saved::ExcelBom || how == Saved::Windows1252;
    if (excel)
        for (int row = 1; row < table.size(); ++row)
            for (int column = 1; column < table[row].size(); ++column)
                table[row][column] = excelNumber(table[row][column]);
    QString text;
    const QString end = how == Saved::LineFeedsAndEmptyRows ? QStringLiteral("\n") : QStringLiteral("\r\n");
    for (const QStringList& row : table)
        text += row.join(QLatin1Char(';')) + end;
    if (how == Saved::LineFeedsAndEmptyRows || how == Saved::Calc)
        text += QStringLiteral(";;;;;;;;;;;;") + end + QStringLiteral(";;;;;;;;;;;;") + end;
    if (how == Saved::Windows1252)
        return windows1252(text);
    const QByteArray utf8 = text.toUtf8();
    return how == Saved::ExcelBom ? QByteArray("\xEF\xBB\xBF") + utf8 : utf8;
}

inline int rowOf(const Table& table, const QString& label, const QString& target)
{
    for (int row = 1; row < table.size(); ++row)
        if (table[row][0] == label && table[row][1] == target)
            return row;
    return -1;
}

// A French number moved by delta, written with as many decimals.
inline QString moved(const QString& text, double delta)
{
    const int decimals = text.size() - text.indexOf(QLatin1Char(',')) - 1;
    return QString::number(frenchValue(text) + delta, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

inline const QString descent = QStringLiteral("Descente");
inline const QStringList descents
    = {QStringLiteral("Descente"), QStringLiteral("Répétition 2"), QStringLiteral("Répétition 3")};

// What the assignment asks of one descending series, computed as the method
// sheets teach it (percentages of the full scale, or of Unom for `relative`).
struct Answers {
    double slope = 0, intercept = 0, precision = 0, linearity = 0, linearityEnds = 0, relative = 0;
    QList<double> largestAt;
};

inline Answers answersOf(const QList<double>& p, const QList<double>& u)
{
    const int n = int(p.size());
    const double fullScale = double(barosim::datasheet::fullScale());
    double mp = 0, mu = 0;
    for (int i = 0; i < n; ++i) {
        mp += p[i] / n;
        mu += u[i] / n;
    }
    double spp = 0, spu = 0;
    for (int i = 0; i < n; ++i) {
        spp += (p[i] - mp) * (p[i] - mp);
        spu += (p[i] - mp) * (u[i] - mu);
    }
    Answers a;
    a.slope = spu / spp;
    a.intercept = mu - a.slope * mp;
    const double endsSlope = (u.back() - u.front()) / (p.back() - p.front());
    double largest = 0;
    for (int i = 0; i < n; ++i) {
        const double nominal = double(barosim::datasheet::nominalVoltage(p[i]));
        largest = std::max(largest, std::abs(u[i] - nominal));
        a.linearity = std::max(a.linearity, std::abs(u[i] - (a.slope * p[i] + a.intercept)) / fullScale * 100);
        a.linearityEnds = std::max(a.linearityEnds,
                                   std::abs(u[i] - (u.front() + endsSlope * (p[i] - p.front()))) / fullScale * 100);
        a.relative = std::max(a.relative, std::abs(u[i] / nominal - 1) * 100);
    }
    a.precision = largest / fullScale * 100;
    for (int i = 0; i < n; ++i)
        if (std::abs(u[i] - double(barosim::datasheet::nominalVoltage(p[i]))) > largest - 0.0005)
            a.largestAt << std::round(p[i] / 100) * 100;
    return a;
}

inline bool holds(const barosim::Range& r, double v, double slack = 1e-9)
{
    return v >= r.low - slack && v <= r.high + slack;
}
inline const QString rise = QStringLiteral("Montée");

// Writes files of a class into a folder: name → bytes.
inline bool writeClass(const QString& folder, const QMap<QString, QByteArray>& files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile file(QDir(folder).filePath(it.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

Q_DECLARE_METATYPE(Saved)
Q_DECLARE_METATYPE(Flaw)
Q_DECLARE_METATYPE(FileFindings)
Q_DECLARE_METATYPE(CopyOrder)
Q_DECLARE_METATYPE(CopyStanding)
