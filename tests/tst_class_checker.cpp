// SPDX-License-Identifier: GPL-3.0-or-later
// The checker of a class's measurement tables. Honest tables are made as a
// pair makes them: the bench driven through its update cycles (seeded draws),
// the displayed texts written into the template of the Ressources folder,
// saved as LibreOffice Calc or Excel saves them. The checker must accept
// them, and flag the readings no bench shows, copied series, gain changes
// and malformed files, without ever touching an input file.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchCycles.h"
#include "ClassReport.h"
#include "Datasheet.h"
#include "FlagWording.h"
#include "PairAnswerSheet.h"
#include "SeededRandom.h"

#include <cmath>
#include <deque>
#include <random>

#ifndef BAROSIM_DATA_DIR
#error "BAROSIM_DATA_DIR must name the source tree"
#endif

using namespace barosim::verifier;
using barosim::BenchCycles;
using barosim::StepKind;

namespace {

using Table = QList<QStringList>; // rows of cells; the heading row first

// Reads the template from the source tree into rows of cells, so the tests fill it exactly as
// pairs do. Row 0 is the heading, column 0 holds each row's label and column 1 its target
// pressure. A template that cannot be opened gives an empty table.
Table templateTable()
{
    // BAROSIM_DATA_DIR is pasted in front of the literal at compile time, so the path names the
    // template in the source tree, not in the build folder.
    QFile file(QStringLiteral(BAROSIM_DATA_DIR "/Ressources/tableau de mesures.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Removes the byte order mark wherever it stands, so the first heading cell reads the same as
    // in a file saved without one.
    text.remove(QChar(0xFEFF));
    Table table;
    // Rows are split on CR LF only. SkipEmptyParts drops the empty piece after the last line end,
    // so the table has no trailing blank row.
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        table.append(line.split(QLatin1Char(';')));
    return table;
}

// Index 0 is column A. Sensor 1 has its pressure at index 3 (D) and its voltage at index 4 (E);
// sensor 5 has indices 11 and 12, L and M.
int pressureColumn(int sensor) { return 1 + 2 * sensor; } // D, F, H, J, L
int voltageColumn(int sensor) { return 2 + 2 * sensor; }

long double frenchValue(const QString& text)
{
    return QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// A gain change part-way: after the reading of this row, the pair goes back
// to the atmosphere (the bench draws `gainAfter`), then on down to the next
// row's pressure.
struct Return {
    // studentTable compares this with sensor numbers that start at 1, so the default 0 never
    // matches and no extra return is made.
    int sensor = 0; // 0: none
    // An index into the template's rows, as rowOf returns it; studentTable fills the same indices,
    // so a row found in the template is the row where the return happens.
    int row = 0;
    // Both are gain draws in the units drawOf gives, one per 0.0001 of gain error: 70 stands for
    // 0.0070. gainBefore is queued when the sensor is chosen, gainAfter just before the extra
    // return.
    int gainBefore = 0;
    int gainAfter = 0;
};

// What the pair's bench really was.
struct TrueBench {
    // Kept so that a test can compare it with the atmospheres the checker infers from the saved
    // table.
    int atmosphereDraw = 0;
    // studentTable appends one entry at each start row, after the return to the atmosphere, so
    // each list holds one draw per series, in series order.
    std::array<QList<int>, barosim::sensorCount> gainDraws; // per sensor, per series
};

// The first atmosphere draw at or above this pressure (mbar).
int drawAbove(long double mbar)
{
    // Scans upward from drawLow one draw at a time and never passes drawHigh, which it returns
    // when no draw reaches mbar. drawAbove(1000.8) gives the lowest draw whose atmosphere is at
    // least 1000.8 mbar.
    int a = barosim::population::drawLow;
    while (a < barosim::population::drawHigh && barosim::population::atmosphere(a) < mbar)
        ++a;
    return a;
}

// Rounds to the nearest draw: a gain error of 0.00696 gives 70, and -0.0080 gives -80.
int drawOf(long double gainError) { return static_cast<int>(std::lround(gainError * 10000)); }

// Fills the template for the five sensors, one after the other, on one
// bench, as the assignment asks: each row's target pressure reached with the
// step buttons, the displayed pressure and voltage written down. A target
// the bench cannot reach (above its atmosphere) leaves the row empty.
Table studentTable(unsigned seed, int atmosphereDraw, TrueBench* truth = nullptr, Return back = {})
{
    // The atmosphere draw goes into the forced queue first, ahead of any gain draw that a Return
    // queues later.
    SeededRandom random(seed);
    random.forced.push_back(atmosphereDraw);
    // The ',' argument matches the decimal comma that the template's cells use and frenchValue
    // reads.
    BenchCycles cycles(random, ',');
    // blank keeps the untouched template for the labels and targets; table receives the readings.
    const Table blank = templateTable();
    Table table = blank;
    // These hold the last texts each display showed. A row records whatever they hold when it is
    // reached, so a start row gets the readings shown at the atmosphere.
    QString pressure, voltage;
    // From each update, keeps only the texts of the pressure and voltage displays, the latest one
    // winning.
    const auto show = [&](const barosim::DisplayTexts& texts) {
        for (const auto& t : texts) {
            if (t.display == barosim::Display::Pressure)
                pressure = QString::fromStdString(t.text);
            if (t.display == barosim::Display::Voltage)
                voltage = QString::fromStdString(t.text);
        }
    };
    // keepGoing is checked before every step, so a condition that is already false makes no step
    // at all.
    const auto hold = [&](StepKind kind, auto keepGoing) {
        cycles.startHold();
        while (keepGoing())
            show(cycles.step(kind));
    };
    // Coarse steps up stop well short of the target, so that they never
    // reach the atmosphere (which would draw a new gain).
    const auto moveTo = [&](long double target) {
        // The four holds run in turn: fast down until at most 6 mbar above the target, fast up
        // until at most 12 below, fine down until at most 0.1 above, fine up until at most 0.1
        // below. Going from 1000.8 mbar to 1000, both fast holds make no step and only fine steps
        // are used.
        const auto p = [&] { return cycles.bench().pressure(); };
        hold(StepKind::FastDown, [&] { return p() - target > 6; });
        hold(StepKind::FastUp, [&] { return target - p() > 12; });
        hold(StepKind::FineDown, [&] { return p() - target > 0.1L; });
        hold(StepKind::FineUp, [&] { return target - p() > 0.1L; });
    };
    // Used only to decide which targets this bench can reach.
    const long double atmosphere = barosim::population::atmosphere(atmosphereDraw);
    if (truth)
        truth->atmosphereDraw = atmosphereDraw;
    // All sensors share one BenchCycles, so the whole table is one launch of the program with one
    // atmosphere.
    for (int sensor = 1; sensor <= barosim::sensorCount; ++sensor) {
        // Queued just before the sensor is chosen, so that the first gain drawn for this sensor is
        // the one the test names.
        if (back.sensor == sensor)
            random.forced.push_back(back.gainBefore);
        show(cycles.chooseSensor(sensor));
        bool first = true;
        // Walks the template rows below the heading. A label that contains "P.at" marks the start
        // row of a series.
        for (int row = 1; row < blank.size(); ++row) {
            const QString label = blank[row][0];
            if (label.contains(QLatin1String("P.at"))) {
                // A sensor's first start row is read right after choosing the sensor. Every later
                // start row goes back to the atmosphere first, which draws the gain of the new
                // series.
                if (!first)
                    show(cycles.returnToAtmosphere());
                first = false;
                // Recorded after the return, so it is the gain that the series that follows is
                // read with.
                if (truth)
                    truth->gainDraws[sensor - 1].append(drawOf(cycles.bench().gainError()));
            } else {
                // Column B holds the row's target, written with a comma, for example "700".
                const long double target = frenchValue(blank[row][1]);
                // Keeps a margin of 0.2 mbar under the atmosphere. With an atmosphere of 1000.1
                // mbar, 1000 > 999.9 and the 1000 row keeps the template's cells; with 1000.8
                // mbar, the row is read.
                if (target > atmosphere - 0.2L)
                    continue;
                moveTo(target);
            }
            // Skipped rows never get here, so their cells keep the template's text.
            table[row][pressureColumn(sensor)] = pressure;
            table[row][voltageColumn(sensor)] = voltage;
            // Goes back to the atmosphere right after this row's reading, with gainAfter queued
            // for that return. The next row's moveTo then descends from the atmosphere.
            if (back.sensor == sensor && back.row == row) {
                random.forced.push_back(back.gainAfter);
                show(cycles.returnToAtmosphere());
            }
        }
    }
    return table;
}

// The four shapes the checker must read: Calc's UTF-8 with empty rows at the end, Excel's UTF-8
// with a byte order mark, Excel's Windows-1252, and bare line feeds with empty rows.
enum class Saved { Calc, ExcelBom, Windows1252, LineFeedsAndEmptyRows };

// Excel writes what a cell in the General format shows: "4,4", "1000".
QString excelNumber(QString text)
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

// Characters below U+0100 become the byte of the same value. The em dash and the right single
// quotation mark get their Windows-1252 bytes, and any other character becomes '?'.
QByteArray windows1252(const QString& text)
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

// Takes the table by value, so the Excel reformatting stays local. Row 0 and column 0 are never
// reformatted; the target column is.
QByteArray saved(Table table, Saved how)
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
    // Calc and the line-feed variant end with two rows of thirteen empty cells, which the checker
    // has to ignore.
    if (how == Saved::LineFeedsAndEmptyRows || how == Saved::Calc)
        text += QStringLiteral(";;;;;;;;;;;;") + end + QStringLiteral(";;;;;;;;;;;;") + end;
    // The Windows-1252 output has no byte order mark; ExcelBom puts the UTF-8 mark before the
    // text.
    if (how == Saved::Windows1252)
        return windows1252(text);
    const QByteArray utf8 = text.toUtf8();
    return how == Saved::ExcelBom ? QByteArray("\xEF\xBB\xBF") + utf8 : utf8;
}

// Hands the saved bytes to the parser as they would come from disk; the name is passed in UTF-8
// for the messages.
ClassFile parsed(const QString& name, const QByteArray& bytes)
{
    return parseClassFile(name.toStdString(), std::string_view(bytes.constData(), bytes.size()));
}

// Returns the first row below the heading whose label and target both match exactly, or -1. Start
// rows have an empty target, so they are found with "".
int rowOf(const Table& table, const QString& label, const QString& target)
{
    for (int row = 1; row < table.size(); ++row)
        if (table[row][0] == label && table[row][1] == target)
            return row;
    return -1;
}

// A French number moved by delta, written with as many decimals.
QString moved(const QString& text, double delta)
{
    const int decimals = text.size() - text.indexOf(QLatin1Char(',')) - 1;
    return QString::number(frenchValue(text) + delta, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The labels of the three descents in series order, so descents[s] is series s.
const QString descent = QStringLiteral("Descente");
const QStringList descents
    = {QStringLiteral("Descente"), QStringLiteral("Répétition 2"), QStringLiteral("Répétition 3")};

// What the assignment asks of one descending series, computed as the method
// sheets teach it (percentages of the full scale, or of Unom for `relative`).
struct Answers {
    // slope and intercept describe the least-squares line. linearity is the largest gap to that
    // line and linearityEnds the largest gap to the line through the first and last points, both
    // in % of the full scale. precision is the largest gap to the datasheet's nominal voltage,
    // also in % of the full scale.
    double slope = 0, intercept = 0, precision = 0, linearity = 0, linearityEnds = 0, relative = 0;
    // The pressures, rounded to the hundred, of the readings whose gap to nominal lies within half
    // a millivolt of the largest.
    QList<double> largestAt;
};

// Needs p and u of the same size, with at least two distinct pressures so that spp is not zero.
// The readings come in row order, so front and back are the first and last points written.
Answers answersOf(const QList<double>& p, const QList<double>& u)
{
    const int n = int(p.size());
    const double fullScale = double(barosim::datasheet::fullScale());
    double mp = 0, mu = 0;
    // Summing p[i]/n gives the means directly.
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
    // Uses the first and last readings as written, whichever pressures they hold.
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
    // Computed after the loop from the largest gap, which is kept in volts.
    a.precision = largest / fullScale * 100;
    for (int i = 0; i < n; ++i)
        if (std::abs(u[i] - double(barosim::datasheet::nominalVoltage(p[i]))) > largest - 0.0005)
            a.largestAt << std::round(p[i] / 100) * 100;
    return a;
}

// The bounds are inclusive and widened by slack, so rounding in a recomputation does not fail a
// value that sits on an edge.
bool holds(const barosim::Range& r, double v, double slack = 1e-9) { return v >= r.low - slack && v <= r.high + slack; }
const QString rise = QStringLiteral("Montée");

} // namespace

// Lets QTest::addColumn and QFETCH carry these types through the data tables.
Q_DECLARE_METATYPE(Saved)
Q_DECLARE_METATYPE(Flaw)
Q_DECLARE_METATYPE(FileFindings)
Q_DECLARE_METATYPE(CopyOrder)
Q_DECLARE_METATYPE(CopyStanding)

class ClassCheckerTest : public QObject {
    Q_OBJECT

private slots:
    // Each slot whose name ends in _data fills the rows on which QtTest then runs the slot of the
    // same name, once per row.
    void acceptsHonestTables_data();
    void acceptsHonestTables();
    void flagsReadingsNoBenchShows_data();
    void flagsReadingsNoBenchShows();
    void flagsTwoReadingsThatGiveTheGainBack();
    void reportsGainChangeAsSuch_data();
    void reportsGainChangeAsSuch();
    void findsSeriesCopiedBetweenFiles();
    void findsCopiesOfEveryKind_data();
    void findsCopiesOfEveryKind();
    void boundsTheCopiesOfOneFile();
    void readsNumbersAsSpreadsheetsWriteThem_data();
    void readsNumbersAsSpreadsheetsWriteThem();
    void rejectsMalformedFiles_data();
    void rejectsMalformedFiles();
    void namesUnreadableCells_data();
    void namesUnreadableCells();
    void reportNamesEveryFileAndFinding();
    void commandLeavesInputsUntouched();
    void answerSheetFollowsTheModelForTheInferredBench_data();
    void answerSheetFollowsTheModelForTheInferredBench();
    void verdictFollowsTheFindings_data();
    void verdictFollowsTheFindings();
    void reportPrintsTheSummaryOnItsFirstPage();
    void commandWritesTheGradebookSummary();
    void repeatabilityOverManySeries();
    void copySourceIsNotACulprit();
    void summaryListsSkippedEntries();
};

void ClassCheckerTest::acceptsHonestTables_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("atmosphereDraw");
    QTest::addColumn<Saved>("how");
    using barosim::population::drawHigh;
    using barosim::population::drawLow;
    // The lowest atmospheres leave the 1000 mbar rows empty; just above
    // 1000 mbar the pair reaches it with fine steps only, or cannot stop
    // there at all.
    QTest::newRow("Calc, lowest atmosphere") << 1u << drawLow << Saved::Calc;
    // An atmosphere of about 1000.8 mbar is less than 6 mbar above the 1000 target, so moveTo
    // reaches it with fine steps only.
    QTest::newRow("Excel with BOM, 1000 mbar with fine steps") << 2u << drawAbove(1000.8L) << Saved::ExcelBom;
    QTest::newRow("Excel in Windows-1252, highest atmosphere") << 3u << drawHigh << Saved::Windows1252;
    QTest::newRow("line feeds and empty rows") << 4u << drawAbove(1010) << Saved::LineFeedsAndEmptyRows;
    // The lowest draw at or above 1000 mbar. If its atmosphere is under 1000.2 mbar, the 0.2 mbar
    // margin leaves the 1000 rows empty.
    QTest::newRow("Calc, just above 1000 mbar") << 5u << drawAbove(1000) << Saved::Calc;
    // A fixed seed gives the same random benches on every run, so a failing row can be run again
    // as it was.
    std::mt19937 pick(2026);
    for (unsigned seed = 100; seed < 110; ++seed)
        QTest::addRow("random bench %u", seed)
            << seed << std::uniform_int_distribution<int>(drawLow, drawHigh)(pick) << Saved::Calc;
}

void ClassCheckerTest::acceptsHonestTables()
{
    QFETCH(unsigned, seed);
    QFETCH(int, atmosphereDraw);
    QFETCH(Saved, how);
    TrueBench truth;
    // truth collects the draws the bench really made, for comparison with what the checker infers
    // from the saved table.
    const ClassFile file = parsed(QStringLiteral("binome.csv"), saved(studentTable(seed, atmosphereDraw, &truth), how));
    QCOMPARE(QString::fromStdString(file.fatal), QString());
    QCOMPARE(file.problems.size(), 0u);
    const FileCheck check = checkFile(file);
    for (int k = 0; k < barosim::sensorCount; ++k) {
        // check is indexed from 0, while sensors are numbered from 1.
        const SensorCheck& sensor = check[k];
        QVERIFY2(file.readings[k].size() >= 34, qPrintable(QString::number(k + 1)));
        QCOMPARE(sensor.fit.flagged.size(), 0u);
        QCOMPARE(sensor.fit.launches.size(), 1u);
        const auto& draws = sensor.fit.launches.front().atmosphereDraws;
        // The inferred launch has to allow the true atmosphere. Its position in the list picks the
        // matching gain ranges in gainsAt.
        QVERIFY(std::find(draws.begin(), draws.end(), atmosphereDraw) != draws.end());
        const std::size_t at = std::find(draws.begin(), draws.end(), atmosphereDraw) - draws.begin();
        const auto& series = sensor.fit.series;
        QCOMPARE(series.size(), 3u);
        for (std::size_t s = 0; s < series.size(); ++s) {
            QCOMPARE(series[s].runs.size(), 1u);
            if (k < 4) { // sensor 5 has no gain error
                const DrawRange gains = series[s].runs.front().gainsAt[at];
                // The true gain draw of each series has to lie inside the range inferred for that
                // atmosphere.
                QVERIFY(gains.low <= truth.gainDraws[k][s] && truth.gainDraws[k][s] <= gains.high);
            }
        }
        // The pair's results are what the model shows for their bench, up to
        // the millivolt a pressure rounded to 0.01 mbar can move.
        const SensorSheet& sheet = sensor.sheet;
        QVERIFY(sheet.pair && sheet.bench);
        // The same 0.2 mbar margin that studentTable uses to skip a target decides whether the
        // 1000 point exists, giving nine descent points or eight.
        const bool reached1000 = 1000 <= barosim::population::atmosphere(atmosphereDraw) - 0.2L;
        QCOMPARE(sheet.descent.size(), reached1000 ? 9u : 8u);
        // One displayed millivolt in % of the full scale, and a hair more.
        const long double mV = 0.00101L / 4.25L * 100;
        // The pair's results have to lie inside the bench's range, widened by one displayed
        // millivolt.
        QVERIFY(sheet.pair->linearity >= sheet.bench->linearity.low - mV);
        QVERIFY(sheet.pair->linearity <= sheet.bench->linearity.high + mV);
        QVERIFY(sheet.pair->precision >= sheet.bench->precision.low - mV);
        QVERIFY(sheet.pair->precision <= sheet.bench->precision.high + mV);
    }
}

void ClassCheckerTest::flagsReadingsNoBenchShows_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("column"); // 0: pressure, 1: voltage
    QTest::addColumn<QString>("replacement"); // empty: the voltage moved by delta
    QTest::addColumn<double>("delta");
    QTest::addColumn<Flaw>("flaw");

    // Some other gain shows it, not the one of the rest of the series.
    QTest::newRow("sensor 2 at 600 mbar, 4 mV up")
        << 2 << descent << "600" << 1 << "" << 0.004 << Flaw::VoltageOffSeries;
    QTest::newRow("sensor 3, rising at 700 mbar, 5 mV down")
        << 3 << rise << "700" << 1 << "" << -0.005 << Flaw::VoltageOffSeries;
    QTest::newRow("sensor 1 at 700 mbar, 3 mV down")
        << 1 << descent << "700" << 1 << "" << -0.003 << Flaw::VoltageOffSeries;
    // No gain error at all shows it.
    QTest::newRow("sensor 5 at 400 mbar, 2 mV down")
        << 5 << descent << "400" << 1 << "" << -0.002 << Flaw::VoltageImpossible;
    QTest::newRow("sensor 1 at 200 mbar, 40 mV up")
        << 1 << descent << "200" << 1 << "" << 0.040 << Flaw::VoltageImpossible;
    QTest::newRow("voltage with four decimals") << 4 << rise << "500" << 1 << "2,1234" << 0.0 << Flaw::VoltageDecimals;
    // Pressures the tester cannot display.
    QTest::newRow("pressure below the floor")
        << 2 << descent << "200" << 0 << "185,00" << 0.0 << Flaw::PressureOutOfRange;
    QTest::newRow("pressure above every atmosphere")
        << 4 << rise << "900" << 0 << "1031,50" << 0.0 << Flaw::PressureOutOfRange;
    // Start rows have no target, so the empty string finds this row by its label alone.
    QTest::newRow("start row not at an atmosphere the model draws")
        << 3 << QStringLiteral("Répétition 2 — départ (P.at)") << "" << 0 << "1011,00" << 0.0
        << Flaw::AtmosphereNotDrawn;
    // The largest numbers a cell can hold.
    QTest::newRow("pressure of seventeen digits")
        << 2 << rise << "400" << 0 << "99999999999999999" << 0.0 << Flaw::PressureOutOfRange;
    QTest::newRow("voltage of seventeen digits")
        << 5 << rise << "800" << 1 << "-99999999999999999" << 0.0 << Flaw::VoltageImpossible;
    QTest::newRow("pressure with three decimals")
        << 1 << rise << "700" << 0 << "700,125" << 0.0 << Flaw::PressureDecimals;
}

void ClassCheckerTest::flagsReadingsNoBenchShows()
{
    QFETCH(int, sensor);
    QFETCH(QString, label);
    QFETCH(QString, target);
    QFETCH(int, column);
    QFETCH(QString, replacement);
    QFETCH(double, delta);
    QFETCH(Flaw, flaw);

    // One honest table serves every row of data; each row changes a single cell.
    Table table = studentTable(11, 10);
    const int row = rowOf(table, label, target);
    QVERIFY(row > 0);
    // A reference into the table, so the change is made in place.
    QString& cell = table[row][column == 0 ? pressureColumn(sensor) : voltageColumn(sensor)];
    cell = replacement.isEmpty() ? moved(cell, delta) : replacement;

    const ClassFile file = parsed(QStringLiteral("binome.csv"), saved(table, Saved::Calc));
    const FileCheck check = checkFile(file);
    for (int k = 1; k <= barosim::sensorCount; ++k) {
        const BenchFit& fit = check[k - 1].fit;
        QCOMPARE(fit.launches.size(), 1u);
        // Each series keeps one run, whatever cell was changed.
        for (const auto& series : fit.series)
            QCOMPARE(series.runs.size(), 1u); // no gain change made up around the reading
        if (k != sensor) {
            QCOMPARE(fit.flagged.size(), 0u);
            continue;
        }
        QCOMPARE(fit.flagged.size(), 1u);
        QCOMPARE(file.readings[k - 1][fit.flagged.front().index].line, row + 1);
        QCOMPARE(fit.flagged.front().flaw, flaw);
    }
}

// Two readings of the descent moved as a gain 0,50 % higher would move
// them, the readings around them left: two returns would have to draw the
// old gain back. They are flagged; no return is made up.
void ClassCheckerTest::flagsTwoReadingsThatGiveTheGainBack()
{
    TrueBench truth;
    Table table = studentTable(91, 30, &truth);
    // The gain of sensor 1's first series, the descent that gets changed.
    const long double gain = barosim::population::gainError(truth.gainDraws[0][0]);
    const std::array<int, 2> rows = {rowOf(table, descent, "700"), rowOf(table, descent, "600")};
    for (const int row : rows) {
        QString& cell = table[row][voltageColumn(1)];
        // Treats the written voltage as proportional to 1 + 3·gain. Dividing by that and
        // multiplying by 3·0.005 gives how far the voltage moves when the gain rises by 0.005, the
        // 0,50 % of the comment above.
        cell = moved(cell, static_cast<double>(frenchValue(cell) / (1 + 3 * gain) * 3 * 0.005L));
    }
    const ClassFile file = parsed(QStringLiteral("binome.csv"), saved(table, Saved::Calc));
    const BenchFit fit = checkFile(file)[0].fit;
    // A single run: the checker does not explain the two readings with two returns.
    QCOMPARE(fit.series.front().runs.size(), 1u);
    QCOMPARE(fit.flagged.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        QCOMPARE(file.readings[0][fit.flagged[k].index].line, rows[k] + 1);
        QCOMPARE(fit.flagged[k].flaw, Flaw::VoltageOffSeries);
    }
}

void ClassCheckerTest::reportsGainChangeAsSuch_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("target"); // the last row read before going back up
    QTest::addColumn<int>("gainBefore");
    QTest::addColumn<int>("gainAfter");

    // Draws count 0.0001 of gain error: going from -80 to 70 is a change of 1,50 %.
    QTest::newRow("sensor 1, back up after 600 mbar") << 1 << descent << "600" << -80 << 70;
    QTest::newRow("sensor 3, back up after 400 mbar") << 3 << descent << "400" << 60 << -60;
    QTest::newRow("sensor 2, back up while rising after 500 mbar") << 2 << rise << "500" << -90 << 90;
    // The smallest change that shows: 20 steps of 0,01 %.
    QTest::newRow("sensor 4, small change after 800 mbar") << 4 << descent << "800" << 10 << 30;
    // One reading alone on one side: the first point of the descent, or the
    // last of the rise after going up to the atmosphere by mistake.
    QTest::newRow("sensor 1, back up after the first point") << 1 << descent << "1000" << 90 << -90;
    QTest::newRow("sensor 3, up to the atmosphere before the last rising point") << 3 << rise << "900" << -90 << 90;
}

void ClassCheckerTest::reportsGainChangeAsSuch()
{
    QFETCH(int, sensor);
    QFETCH(QString, label);
    QFETCH(QString, target);
    QFETCH(int, gainBefore);
    QFETCH(int, gainAfter);

    // The template's row indices are the ones studentTable fills, so this row is where the extra
    // return happens.
    const int row = rowOf(templateTable(), label, target);
    const Table table = studentTable(21, 15, nullptr, {sensor, row, gainBefore, gainAfter});
    const ClassFile file = parsed(QStringLiteral("binome.csv"), saved(table, Saved::ExcelBom));
    const BenchFit fit = checkFile(file)[sensor - 1].fit;
    QCOMPARE(fit.flagged.size(), 0u);
    QCOMPARE(fit.launches.size(), 1u);
    const auto& runs = fit.series.front().runs;
    // The series with the return splits into two runs. Its last reading before the return is on
    // CSV line row + 1, and the next run starts on row + 2.
    QCOMPARE(runs.size(), 2u);
    const auto& readings = file.readings[sensor - 1];
    QCOMPARE(readings[runs[0].last].line, row + 1);
    QCOMPARE(readings[runs[1].first].line, row + 2);
    QVERIFY(runs[0].lowDraw <= gainBefore && gainBefore <= runs[0].highDraw);
    QVERIFY(runs[1].lowDraw <= gainAfter && gainAfter <= runs[1].highDraw);
}

void ClassCheckerTest::findsSeriesCopiedBetweenFiles()
{
    const Table honest = studentTable(31, -30);
    Table copier = studentTable(32, 40);
    // The second pair copies the first pair's second series of sensor 2.
    for (int row = rowOf(honest, QStringLiteral("Répétition 2"), "1000");
         row < honest.size() && !honest[row][0].contains(QLatin1String("P.at")); ++row)
        for (const int column : {pressureColumn(2), voltageColumn(2)})
            copier[row][column] = honest[row][column];
    // The loop above copied sensor 2's cells from the 1000 row of Répétition 2 down to the next
    // start row, start rows excluded. c.csv shares a.csv's atmosphere draw but has another seed,
    // so it shares a bench atmosphere without sharing readings.
    const std::vector<ClassFile> files = {
        parsed(QStringLiteral("a.csv"), saved(honest, Saved::Calc)),
        parsed(QStringLiteral("b.csv"), saved(copier, Saved::Windows1252)), // "4,4" against "4,400"
        parsed(QStringLiteral("c.csv"), saved(studentTable(33, -30), Saved::Calc)),
    };
    std::vector<FileCheck> checks;
    for (const ClassFile& file : files)
        checks.push_back(checkFile(file));
    const std::vector<CopiedSeries> copies = classCopies(files, checks);
    QCOMPARE(copies.size(), 1u); // one pair of places, reported once
    const CopiedSeries& c = copies.front();
    // Files and series are counted from 0: a.csv is file 0, and the second series is series 1.
    QCOMPARE(c.source.file, 0u);
    QCOMPARE(c.copy.file, 1u);
    QCOMPARE(c.source.sensor, 2);
    QCOMPARE(c.copy.sensor, 2);
    QCOMPARE(c.source.series, 1);
    QCOMPARE(c.copy.series, 1);
    QCOMPARE(c.readings, 9u);
    // pressureShift counts hundredths of a millibar; 0 means the pressures were copied unchanged.
    QCOMPARE(c.pressureShift, 0);
}

void ClassCheckerTest::findsCopiesOfEveryKind_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<QString>("fromLabel"); // the source's series, by its rows' label
    QTest::addColumn<QString>("toLabel"); // where the copy goes
    QTest::addColumn<bool>("sameFile");
    QTest::addColumn<int>("count"); // readings copied, from the series' first
    QTest::addColumn<int>("changedAt"); // one reading changed there, −1: none
    QTest::addColumn<double>("shift"); // added to every copied pressure
    QTest::addColumn<int>("found"); // readings reported equal; 0: no copy
    QTest::addColumn<bool>("forged"); // the source's fifth reading made impossible first

    const QString rep2 = QStringLiteral("Répétition 2"), rep3 = QStringLiteral("Répétition 3");
    QTest::newRow("whole repetition from another file") << 2 << rep2 << rep2 << false << 9 << -1 << 0.0 << 9 << false;
    // 0.01 mbar is one displayed hundredth, reported as a pressureShift of 1.
    QTest::newRow("every pressure moved by 0,01 mbar") << 1 << rep2 << rep3 << false << 9 << -1 << 0.01 << 9 << false;
    QTest::newRow("descent only") << 3 << descent << descent << false << 9 << -1 << 0.0 << 9 << false;
    QTest::newRow("repetition copied inside the file") << 4 << rep2 << rep3 << true << 9 << -1 << 0.0 << 9 << false;
    // One voltage moved by 1 mV leaves eight of the nine readings equal.
    QTest::newRow("one cell changed in the middle") << 2 << rep2 << rep2 << false << 9 << 4 << 0.0 << 8 << false;
    // Neither series reads as its own file's bench: nothing tells which
    // pair copied, and the report says neither fits.
    QTest::newRow("an impossible reading copied along") << 2 << rep2 << rep2 << false << 9 << -1 << 0.0 << 9 << true;
    // At the edge: a sensor with a gain error, six readings and five.
    QTest::newRow("sensor 1, six readings") << 1 << rep3 << rep3 << false << 6 << -1 << 0.0 << 6 << false;
    QTest::newRow("sensor 1, five readings") << 1 << rep3 << rep3 << false << 5 << -1 << 0.0 << 0 << false;
    // Sensor 5 shows the same voltage at the same pressure on every bench:
    // eight readings make a copy, seven may be chance.
    QTest::newRow("sensor 5, eight readings") << 5 << rep2 << rep2 << false << 8 << -1 << 0.0 << 8 << false;
    QTest::newRow("sensor 5, seven readings") << 5 << rep2 << rep2 << false << 7 << -1 << 0.0 << 0 << false;
}

void ClassCheckerTest::findsCopiesOfEveryKind()
{
    QFETCH(int, sensor);
    QFETCH(QString, fromLabel);
    QFETCH(QString, toLabel);
    QFETCH(bool, sameFile);
    QFETCH(int, count);
    QFETCH(int, changedAt);
    QFETCH(double, shift);
    QFETCH(int, found);
    QFETCH(bool, forged);

    Table source = studentTable(71, 60);
    const int from = rowOf(source, fromLabel, "1000");
    // from + 4 is the series' fifth reading. Moving it by 60 mV puts it off any bench before the
    // copy carries it along.
    if (forged) {
        QString& cell = source[from + 4][voltageColumn(sensor)];
        cell = moved(cell, 0.060);
    }
    // For a copy inside one file, copier starts as the source itself; otherwise it is another
    // pair's table.
    Table copier = sameFile ? source : studentTable(72, -40);
    const int to = rowOf(copier, toLabel, "1000");
    QVERIFY(from > 0 && to > 0);
    // Copies the first count rows of the series, moving each pressure by shift when shift is not
    // zero.
    for (int k = 0; k < count; ++k) {
        const QString p = source[from + k][pressureColumn(sensor)];
        copier[to + k][pressureColumn(sensor)] = shift != 0 ? moved(p, shift) : p;
        copier[to + k][voltageColumn(sensor)] = source[from + k][voltageColumn(sensor)];
    }
    if (changedAt >= 0) {
        QString& cell = copier[to + changedAt][voltageColumn(sensor)];
        cell = moved(cell, 0.001);
    }
    // With sameFile, the list ends up holding only the changed table, as a.csv.
    std::vector<ClassFile> files = {parsed(QStringLiteral("a.csv"), saved(source, Saved::Calc))};
    if (!sameFile)
        files.push_back(parsed(QStringLiteral("b.csv"), saved(copier, Saved::ExcelBom)));
    else
        files.front() = parsed(QStringLiteral("a.csv"), saved(copier, Saved::Calc));
    std::vector<FileCheck> checks;
    for (const ClassFile& file : files)
        checks.push_back(checkFile(file));
    const std::vector<CopiedSeries> copies = classCopies(files, checks);
    if (found == 0) {
        QCOMPARE(copies.size(), 0u);
        return;
    }
    QCOMPARE(copies.size(), 1u);
    const CopiedSeries& c = copies.front();
    QCOMPARE(c.readings, std::size_t(found));
    QCOMPARE(c.copy.sensor, sensor);
    QCOMPARE(c.source.sensor, sensor);
    // A shift of 0.01 mbar gives std::lround(1.0) = 1.
    QCOMPARE(c.pressureShift, std::lround(shift * 100));
    if (sameFile) {
        QCOMPARE(c.order, CopyOrder::SameFile);
        // Series are counted from 0: Répétition 3 (series 2) repeats Répétition 2 (series 1).
        QCOMPARE(c.copy.series, 2);
        QCOMPARE(c.source.series, 1);
        // Within one file, file 0 is the copier.
        QCOMPARE(standingOf(c, 0), CopyStanding::Copier);
    } else if (forged) {
        QCOMPARE(c.order, CopyOrder::Unknown);
        QVERIFY(!c.copyFitsOwnBench && !c.sourceFitsOwnBench);
        QVERIFY(copySentence(c, 0, files).find("Aucune ne s’accorde avec le reste du banc") != std::string::npos);
    } else {
        // The source is never the culprit.
        QVERIFY(standingOf(c, 0) != CopyStanding::Copier);
        // b.csv, file 1, must not be taken for the source either.
        QVERIFY(standingOf(c, 1) != CopyStanding::Source);
        // copyFirstLine is the CSV line of the copy's first row, to + 1.
        QCOMPARE(c.copyFirstLine, to + 1);
    }
}

// Two identical files of 80 KB, each repeating its three series of every
// sensor: every pair of places is a copy, yet the report names each place
// once and lists a bounded number of copies for each sensor of a file.
void ClassCheckerTest::boundsTheCopiesOfOneFile()
{
    const Table one = studentTable(81, 25);
    Table repeated = one;
    // Appends every row but the heading until the saved file reaches 80 000 bytes. Each append
    // adds another copy of all three series of every sensor.
    while (saved(repeated, Saved::Calc).size() < 80'000)
        repeated.append(one.mid(1));
    const QByteArray bytes = saved(repeated, Saved::Calc);
    // The same bytes under two names, so every place in b.csv also repeats places in a.csv.
    const std::vector<ClassFile> files
        = {parsed(QStringLiteral("a.csv"), bytes), parsed(QStringLiteral("b.csv"), bytes)};
    // The last reading's series index plus one gives a sensor's count of series; summing over both
    // files counts every place.
    std::size_t places = 0;
    for (const ClassFile& file : files)
        for (const auto& readings : file.readings)
            places += readings.empty() ? 0 : readings.back().series + 1;
    QVERIFY(places > 700);
    std::vector<FileCheck> checks;
    for (const ClassFile& file : files)
        checks.push_back(checkFile(file));
    const std::vector<CopiedSeries> copies = classCopies(files, checks);
    // Each place but the first three of each sensor repeats one of those.
    QCOMPARE(copies.size(), places - 3 * barosim::sensorCount);

    const std::string html = classReport(files);
    // Counts every occurrence, resuming one character after each match.
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + 1))
            ++n;
        return n;
    };
    // Each sensor of each of the two files lists copiesListedPerFile copies, as alert or remark
    // paragraphs, and says once that the rest are not detailed.
    QCOMPARE(count("<p class=\"alerte\">Dans ce fichier") + count("<p class=\"remarque\">Dans ce fichier"),
             2 * barosim::sensorCount * copiesListedPerFile);
    QCOMPARE(count("non détaillées"), 2u * barosim::sensorCount);
    // The report stays under 4 MB however many copies there are.
    QVERIFY2(html.size() < 4'000'000, std::to_string(html.size()).c_str());
}

void ClassCheckerTest::readsNumbersAsSpreadsheetsWriteThem_data()
{
    QTest::addColumn<QString>("pressureCell");
    QTest::addColumn<QString>("voltageCell");
    QTest::addColumn<double>("pressure");
    QTest::addColumn<double>("voltage");

    QTest::newRow("as the displays show them") << "1013,25"
                                               << "4,400" << 1013.25 << 4.4;
    QTest::newRow("Excel's General format") << "1000"
                                            << "4,4" << 1000.0 << 4.4;
    QTest::newRow("no-break space between thousands") << "1\u00a0013,25"
                                                      << "4,4" << 1013.25 << 4.4;
    QTest::newRow("narrow no-break space between thousands") << "1\u202f013,25"
                                                             << "4,4" << 1013.25 << 4.4;
    QTest::newRow("quoted cells") << "\"900,05\""
                                  << "\"3,902\"" << 900.05 << 3.902;
    QTest::newRow("decimal point") << "900.05"
                                   << "3.902" << 900.05 << 3.902;
    QTest::newRow("spaces around") << " 900,05 "
                                   << "3,902\u00a0" << 900.05 << 3.902;
}

void ClassCheckerTest::readsNumbersAsSpreadsheetsWriteThem()
{
    QFETCH(QString, pressureCell);
    QFETCH(QString, voltageCell);
    QFETCH(double, pressure);
    QFETCH(double, voltage);
    // The heading and the first two template rows; row 2 gets sensor 3's cells.
    Table table = templateTable().mid(0, 3);
    table[2][pressureColumn(3)] = pressureCell;
    table[2][voltageColumn(3)] = voltageCell;
    const ClassFile file = parsed(QStringLiteral("g.csv"), saved(table, Saved::Calc));
    QCOMPARE(file.problems.size(), 0u);
    // readings[2] is sensor 3. The start row, left empty, yields no reading.
    QCOMPARE(file.readings[2].size(), 1u);
    // A WrittenNumber keeps the digits as an integer together with their count of decimals:
    // "1013,25" is 101325 with 2, giving 1013.25.
    const auto value = [](WrittenNumber n) { return n.scaled / std::pow(10.0, n.decimals); };
    QCOMPARE(value(file.readings[2].front().pressure), pressure);
    QCOMPARE(value(file.readings[2].front().voltage), voltage);
    QCOMPARE(file.readings[2].front().line, 3);
}

void ClassCheckerTest::rejectsMalformedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // The expected messages follow French typography: a no-break space inside the guillemets and
    // before the colon.
    const QString nb = QStringLiteral("\u00a0");
    QTest::newRow("empty file") << "vide.csv" << QByteArray()
                                << "Fichier «" + nb + "vide.csv" + nb + "»" + nb + ": le fichier est vide.";
    QTest::newRow("Excel's Unicode text")
        << "tp.txt" << QByteArray("\xff\xfeS\x00\xe9\x00", 6)
        << "Fichier «" + nb + "tp.txt" + nb + "», ligne 1" + nb + ": texte enregistré en UTF-16 («" + nb
            + "Texte Unicode" + nb + "»)\u202f; l’enregistrer en classeur .ods ou .xlsx.";
    QTest::newRow("another table") << "notes.csv" << QByteArray("\r\nNom;Prénom;Note\r\nDupont;Léa;15\r\n")
                                   << "Fichier «" + nb + "notes.csv" + nb + "», ligne 2" + nb
            + ": ce n’est pas le tableau de mesures de Barosim (la colonne «" + nb + "P lue capteur n°1 (mbar)" + nb
            + "» manque).";
    QTest::newRow("no separator") << "texte.csv" << QByteArray("Série Pression visée (mbar)\n")
                                  << "Fichier «" + nb + "texte.csv" + nb + "», ligne 1" + nb
            + ": ce n’est pas le tableau de mesures de Barosim (les colonnes ne sont pas séparées par des "
              "points-virgules, des virgules ou des tabulations).";
    // Takes the template's own heading and renames one sensor's voltage column, so that one column
    // is missing and nothing else differs.
    QByteArray lacking = saved(templateTable(), Saved::Calc);
    lacking.replace("U capteur n\xc2\xb0"
                    "4 (V)",
                    "U4");
    QTest::newRow("a sensor's column renamed") << "g2.csv" << lacking
                                               << "Fichier «" + nb + "g2.csv" + nb + "», ligne 1" + nb
            + ": ce n’est pas le tableau de mesures de Barosim (la colonne «" + nb + "U capteur n°4 (V)" + nb
            + "» manque).";
    QTest::newRow("binary file") << "photo.csv" << QByteArray("\x89PNG\r\n\x1a\n\x00\x00", 10)
                                 << "Fichier «" + nb + "photo.csv" + nb + "», ligne 3" + nb
            + ": ce n’est pas un fichier texte.";
}

void ClassCheckerTest::rejectsMalformedFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const ClassFile file = parsed(name, bytes);
    // The fatal message is compared in full, file name and line included.
    QCOMPARE(QString::fromStdString(file.fatal), message);
}

void ClassCheckerTest::namesUnreadableCells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString nb = QStringLiteral("\u00a0");
    // voltageColumn(1) is index 4, column E in the message; pressureColumn(3) is index 7, column
    // H.
    QTest::newRow("letter O for a zero") << voltageColumn(1) << "3,9O0"
                                         << "Fichier «" + nb + "g3.csv" + nb
            + "», ligne 4, colonne E (U capteur n°1 (V))" + nb + ": «" + nb + "3,9O0" + nb + "» n’est pas un nombre.";
    QTest::newRow("unit typed in the cell")
        << pressureColumn(3) << "899,5 mbar"
        << "Fichier «" + nb + "g3.csv" + nb + "», ligne 4, colonne H (P lue capteur n°3 (mbar))" + nb + ": «" + nb
            + "899,5 mbar" + nb + "» n’est pas un nombre.";
    QTest::newRow("voltage left empty") << voltageColumn(2) << ""
                                        << "Fichier «" + nb + "g3.csv" + nb + "», ligne 4" + nb
            + ": capteur n°2, pression sans tension" + nb + ": la ligne n’est pas vérifiée.";
}

void ClassCheckerTest::namesUnreadableCells()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Table table = studentTable(41, 20);
    const int row = rowOf(table, descent, "900");
    table[row][column] = text;
    const ClassFile file = parsed(QStringLiteral("g3.csv"), saved(table, Saved::ExcelBom));
    QCOMPARE(QString::fromStdString(file.fatal), QString());
    QCOMPARE(file.problems.size(), 1u);
    QCOMPARE(QString::fromStdString(file.problems.front()), message);
    // The rest of the table is still checked.
    const int sensor = (column - 1) / 2;
    QCOMPARE(file.readings[sensor - 1].size(), 37u);
    // Losing one row leaves the sensor's other readings consistent, so nothing is flagged.
    QCOMPARE(checkFile(file)[sensor - 1].fit.flagged.size(), 0u);
}

void ClassCheckerTest::reportNamesEveryFileAndFinding()
{
    Table forged = studentTable(51, 5);
    // 6 mV added on sensor 2 at 700 mbar gives a reading that does not fit the gain of the
    // readings around it.
    QString& cell = forged[rowOf(forged, descent, "700")][voltageColumn(2)];
    cell = moved(cell, 0.006);
    const int back = rowOf(templateTable(), descent, "500");
    // Part B in a first session, the repetitions after starting the program
    // again: a new atmosphere from the second start row on.
    Table twoSessions = studentTable(54, 60);
    const Table second = studentTable(55, -70);
    const int secondStart = rowOf(second, QStringLiteral("Répétition 2 — départ (P.at)"), "");
    // From the second start row down, the rows come from another launch with draw -70.
    for (int row = secondStart; row < second.size(); ++row)
        twoSessions[row] = second[row];
    // The ampersand in the first name checks escaping: the heading has to show a&amp;b.csv.
    const std::vector<ClassFile> files = {
        parsed(QStringLiteral("a&b.csv"), saved(studentTable(52, -60), Saved::Calc)),
        parsed(QStringLiteral("vide.csv"), QByteArray()),
        parsed(QStringLiteral("faux.csv"), saved(forged, Saved::ExcelBom)),
        parsed(QStringLiteral("retour.csv"), saved(studentTable(53, 5, nullptr, {1, back, -70, 80}), Saved::Calc)),
        parsed(QStringLiteral("deux séances.csv"), saved(twoSessions, Saved::ExcelBom)),
    };
    const QString html = QString::fromStdString(classReport(files));
    QVERIFY(html.startsWith(QLatin1String("<!DOCTYPE html>")));
    QVERIFY(html.contains(QLatin1String("<html lang=\"fr\">")));
    const QString nb = QStringLiteral("&nbsp;");
    for (const char* name : {"a&amp;b.csv", "vide.csv", "faux.csv", "retour.csv", "deux séances.csv"})
        QVERIFY2(html.contains("<h2>Fichier «" + nb + name + nb + "»</h2>"), name);
    QVERIFY(html.contains("Fichier «\u00a0vide.csv\u00a0»\u00a0: le fichier est vide."));
    QVERIFY(html.contains("lecture impossible"));
    // retour.csv's gain change is placed between CSV lines back + 1 and back + 2, the rows before
    // and after its return.
    QVERIFY(html.contains("l’erreur de gain change entre la ligne " + QString::number(back + 1) + " et la ligne "
                          + QString::number(back + 2)));
    QCOMPARE(html.count(QStringLiteral("l’erreur de gain change entre")), 1);
    // No single bench gives the results of a descent read with two gains.
    QCOMPARE(html.count(QStringLiteral("l’erreur de gain change pendant la descente")), 1);
    // Only faux.csv reads like that.
    QCOMPARE(html.count(QStringLiteral("mais pas avec l’erreur de gain des lectures voisines")), 1);
    // No two files share a series, so no copy wording may appear.
    QVERIFY(!html.contains(QStringLiteral("mêmes lectures")));
    QVERIFY(!html.contains(QStringLiteral(" reprend ")));
    // After the style sheet, no '{' may be left anywhere in the page.
    QVERIFY(!html.mid(html.indexOf(QLatin1String("</style>"))).contains(QLatin1Char('{')));
    // The honest files' results, beside the model's, for every sensor.
    QCOMPARE(html.count(QStringLiteral("Selon le modèle pour leur banc")), 20);
    // Two sessions are two launches, said as such, and nothing is flagged.
    const QString sessions = html.mid(html.indexOf(QStringLiteral("<h2>Fichier «&nbsp;deux séances.csv")));
    // The start row secondStart is CSV line secondStart + 1, so the new launch lies between it and
    // the line above. It is said once per sensor, five times.
    QCOMPARE(sessions.count(QStringLiteral("Nouveau lancement du programme entre la ligne %1 et la ligne %2")
                                .arg(secondStart)
                                .arg(secondStart + 1)),
             5);
    QVERIFY(!sessions.contains(QStringLiteral("lecture impossible")));
    QVERIFY(!sessions.contains(QStringLiteral("erreur de relevé")));
    QVERIFY(html.contains(QStringLiteral("<tr><td>deux séances.csv</td><td class=\"bon\">conforme</td>"
                                         "<td>1, 2, 3, 4, 5</td><td class=\"n\">0</td><td class=\"n\">0</td>"
                                         "<td class=\"n\">0</td><td class=\"n\">2</td>")));
}

void ClassCheckerTest::commandLeavesInputsUntouched()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir(dir.path()).mkdir(QStringLiteral("classe"));
    const QString classDir = dir.filePath(QStringLiteral("classe"));
    // Windows-1252, UTF-8 with a byte order mark, and a file of another table. One name has an
    // upper-case extension, and the report has to name both spellings.
    QMap<QString, QByteArray> inputs = {
        {classDir + "/groupe 1.csv", saved(studentTable(61, -10), Saved::Windows1252)},
        {classDir + "/groupe 2.CSV", saved(studentTable(62, 30), Saved::ExcelBom)},
        {classDir + "/notes.csv", QByteArray("Nom;Note\r\n")},
    };
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) {
        QFile file(it.key());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.value());
        file.close();
        // Read-only, as a shared folder may be: the checker only reads.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    const QString report = dir.filePath(QStringLiteral("rapport.htm"));

    QProcess run;
    // One file named a second time, on its own: read once, not a copy of itself.
    run.start(QStringLiteral(BAROSIM_VERIFIER), {QStringLiteral("-o"), report, classDir, classDir + "/groupe 1.csv"});
    QVERIFY(run.waitForFinished(60000));
    // Exit code 0 even though one input is not a measurement table.
    QCOMPARE(run.exitCode(), 0);
    QFile written(report);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(written.readAll());
    QVERIFY(html.contains(QLatin1String("groupe 1.csv")));
    QVERIFY(html.contains(QLatin1String("groupe 2.CSV")));
    QVERIFY(html.contains(QStringLiteral("ce n’est pas le tableau de mesures de Barosim")));
    // Three headings, one for each file in the folder; groupe 1.csv named again adds none.
    QCOMPARE(html.count(QLatin1String("<h2>Fichier")), 3);
    QVERIFY(!html.contains(QStringLiteral("mêmes lectures")));
    QVERIFY(!html.contains(QStringLiteral(" reprend ")));

    // A report path that names an input is refused.
    QProcess refused;
    // "--rapport" names notes.csv, one of the inputs, so the run has to end with exit code 1.
    refused.start(QStringLiteral(BAROSIM_VERIFIER), {QStringLiteral("--rapport"), classDir + "/notes.csv", classDir});
    QVERIFY(refused.waitForFinished(60000));
    QCOMPARE(refused.exitCode(), 1);
    QVERIFY(QString::fromUtf8(refused.readAllStandardError()).contains(QLatin1String("remplacerait le fichier lu")));

    // After both runs, every input still holds the bytes it was written with.
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) {
        QFile file(it.key());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), it.value());
    }
    // Nothing was added to the class folder.
    QCOMPARE(QDir(classDir).entryList(QDir::Files).size(), 3);

    QProcess help;
    help.start(QStringLiteral(BAROSIM_VERIFIER), {QStringLiteral("--aide")});
    QVERIFY(help.waitForFinished(10000));
    QCOMPARE(help.exitCode(), 0);
    QVERIFY(QString::fromUtf8(help.readAllStandardOutput()).startsWith("Utilisation\u00a0: barosim-verifier"));
}

void ClassCheckerTest::answerSheetFollowsTheModelForTheInferredBench_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("atmosphereDraw");
    // The repetitions read in a second session, the program started again:
    // their bench has an atmosphere of its own.
    QTest::addColumn<bool>("twoSessions");
    QTest::addColumn<int>("secondAtmosphereDraw");
    using barosim::population::drawHigh, barosim::population::drawLow;
    QTest::newRow("highest atmosphere") << 71u << drawHigh << false << 0;
    QTest::newRow("lowest atmosphere, eight points") << 72u << drawLow << false << 0;
    QTest::newRow("just above 1000 mbar") << 73u << drawAbove(1000.8L) << false << 0;
    QTest::newRow("middle") << 74u << 10 << false << 0;
    QTest::newRow("two sessions, highest then lowest") << 75u << drawHigh << true << drawLow;
    QTest::newRow("two sessions, near 1000 mbar then middle") << 76u << drawAbove(1000.8L) << true << 10;
}

void ClassCheckerTest::answerSheetFollowsTheModelForTheInferredBench()
{
    // The pair's bench is known here: the sheet's answers for the bench
    // inferred from the readings must hold the model's answers for the true
    // bench, at the pressures the pair wrote, and the pair's own answers are
    // those of their readings.
    QFETCH(unsigned, seed);
    QFETCH(int, atmosphereDraw);
    QFETCH(bool, twoSessions);
    QFETCH(int, secondAtmosphereDraw);
    TrueBench truth, secondTruth;
    Table table = studentTable(seed, atmosphereDraw, &truth);
    if (twoSessions) {
        // seed + 100 gives the second session its own draws, which secondTruth records.
        const Table second = studentTable(seed + 100, secondAtmosphereDraw, &secondTruth);
        for (int row = rowOf(second, QStringLiteral("Répétition 2 — départ (P.at)"), ""); row < second.size(); ++row)
            table[row] = second[row];
    }
    const ClassFile file = parsed(QStringLiteral("binome.csv"), saved(table, Saved::Calc));
    const FileCheck check = checkFile(file);
    // The true bench of each descent: the repetitions are those of the
    // second session when there is one.
    const auto atmosphereOf = [&](int series) {
        return barosim::population::atmosphere(twoSessions && series > 0 ? secondAtmosphereDraw : atmosphereDraw);
    };
    const auto gainDrawOf = [&](int sensor, int series) {
        return (twoSessions && series > 0 ? secondTruth : truth).gainDraws[sensor - 1][series];
    };
    const double fullScale = double(barosim::datasheet::fullScale());
    std::array<SensorSheet, barosim::sensorCount> sheets;
    QList<std::pair<double, int>> truePrecisions, pairPrecisions;
    for (int sensor = 1; sensor <= barosim::sensorCount; ++sensor) {
        const QString where = QStringLiteral("sensor %1").arg(sensor);
        const SensorSheet sheet = sensorSheet(sensor, file.readings[sensor - 1], check[sensor - 1].fit);
        sheets[sensor - 1] = sheet;
        QVERIFY2(sheet.pair && sheet.bench, qPrintable(where));
        // Series by series, the rows of the descents: pressures written,
        // voltages written, and what the true bench shows there.
        std::array<std::map<double, std::pair<double, double>>, 3> byTarget; // target → (written U, true U)
        // p and u gather the first descent only. model holds the model's voltage at each written
        // pressure.
        QList<double> p, u, model;
        for (int s = 0; s < 3; ++s) {
            const long double gain = barosim::population::gainError(gainDrawOf(sensor, s));
            const long double atmosphere = atmosphereOf(s);
            for (int row = 1; row < table.size(); ++row) {
                // Takes only rows of series s that hold a pressure for this sensor; targets that
                // were not reached are skipped.
                if (table[row][0] != descents[s] || table[row][pressureColumn(sensor)].isEmpty())
                    continue;
                const double pressure = frenchValue(table[row][pressureColumn(sensor)]);
                const double written = frenchValue(table[row][voltageColumn(sensor)]);
                // The model's voltage for the true bench at the pressure as written, divided by
                // 1000 to compare with the written volts.
                const double shown
                    = double(shownVoltage(barosim::readSensor(sensor, pressure, atmosphere, gain).voltage)) / 1000;
                // Keyed by the target in column B, so the three descents line up row by row.
                byTarget[s][frenchValue(table[row][1])] = {written, shown};
                if (s == 0) {
                    p << pressure;
                    u << written;
                    model << shown;
                }
            }
        }
        // mine uses the pair's voltages; bench uses the model's voltages at the same pressures.
        const Answers mine = answersOf(p, u);
        const Answers bench = answersOf(p, model);
        QCOMPARE(sheet.descent.size(), std::size_t(p.size()));
        // The pair's answers, recomputed from their own readings, have to match to rounding.
        QVERIFY2(std::abs(double(sheet.pair->slope) - mine.slope) < 1e-12, qPrintable(where));
        QVERIFY2(std::abs(double(sheet.pair->precision) - mine.precision) < 1e-9, qPrintable(where));
        QVERIFY2(std::abs(double(sheet.pair->linearityEnds) - mine.linearityEnds) < 1e-9, qPrintable(where));
        const BenchAnswerRange& range = *sheet.bench;
        // The model's answers for the true bench have to lie inside the sheet's ranges for the
        // inferred bench.
        QVERIFY2(holds(range.slope, bench.slope, 1e-12), qPrintable(where));
        QVERIFY2(holds(range.intercept, bench.intercept), qPrintable(where));
        QVERIFY2(holds(range.precision, bench.precision), qPrintable(where));
        QVERIFY2(holds(range.linearity, bench.linearity), qPrintable(where));
        QVERIFY2(holds(range.linearityEnds, bench.linearityEnds), qPrintable(where));
        QVERIFY2(holds(range.relative, bench.relative), qPrintable(where));
        // The inference pins the bench down: a few gain draws at most.
        QVERIFY2(range.precision.high - range.precision.low < 0.25, qPrintable(where));
        bool found = false;
        // largestAt lists candidate sets of pressures, and one of them has to equal the model's.
        for (const auto& at : range.largestAt) {
            QList<double> targets;
            for (const long double t : at)
                targets << double(t);
            found = found || targets == bench.largestAt;
        }
        QVERIFY2(found, qPrintable(where));

        // F1: the widest spread between the three descents at one target.
        double pairSpread = 0, trueSpread = 0;
        for (const auto& [target, values] : byTarget[0]) {
            // A target missing from any descent, such as 1000 mbar in a session that could not
            // reach it, gives no spread.
            if (!byTarget[1].count(target) || !byTarget[2].count(target))
                continue;
            const auto [wLow, wHigh]
                = std::minmax({values.first, byTarget[1][target].first, byTarget[2][target].first});
            const auto [tLow, tHigh]
                = std::minmax({values.second, byTarget[1][target].second, byTarget[2][target].second});
            pairSpread = std::max(pairSpread, wHigh - wLow);
            trueSpread = std::max(trueSpread, tHigh - tLow);
        }
        QCOMPARE(sheet.repeatSeries, 3u);
        QVERIFY2(sheet.pairRepeatability && sheet.benchRepeatability, qPrintable(where));
        QVERIFY2(std::abs(double(*sheet.pairRepeatability) - pairSpread / fullScale * 100) < 1e-9, qPrintable(where));
        QVERIFY2(holds(*sheet.benchRepeatability, trueSpread / fullScale * 100), qPrintable(where));
        // Rounded to millionths of a percent, so that precisions this close compare equal and the
        // sensor number decides their order in the sort.
        truePrecisions << std::make_pair(std::round(bench.precision * 1e6), sensor);
        pairPrecisions << std::make_pair(std::round(mine.precision * 1e6), sensor);
    }
    // G1: the ranking by the precision errors, the pair's and their bench's.
    std::sort(truePrecisions.begin(), truePrecisions.end());
    std::sort(pairPrecisions.begin(), pairPrecisions.end());
    std::vector<int> trueOrder, pairOrder;
    for (const auto& [precision, sensor] : truePrecisions)
        trueOrder.push_back(sensor);
    for (const auto& [precision, sensor] : pairPrecisions)
        pairOrder.push_back(sensor);
    QCOMPARE(pairRanking(sheets), pairOrder);
    // Only a settled bench ranking is compared with the true one.
    if (benchRankingSettled(sheets))
        QCOMPARE(benchRanking(sheets), trueOrder);
}

void ClassCheckerTest::verdictFollowsTheFindings_data()
{
    QTest::addColumn<FileFindings>("findings");
    QTest::addColumn<QString>("verdict");
    // Starts from a file that has sensor "1", 37 readings and nothing found, then applies one
    // change.
    const auto with = [](auto change) {
        FileFindings f;
        f.sensors = "1";
        f.readings = 37;
        change(f);
        return f;
    };
    QTest::newRow("nothing found") << with([](FileFindings&) {}) << "conforme";
    // Returns to the atmosphere and new launches are class life.
    QTest::newRow("one gain change") << with([](FileFindings& f) { f.gainChanges = 1; }) << "conforme";
    QTest::newRow("two launches") << with([](FileFindings& f) { f.launches = 2; }) << "conforme";
    QTest::newRow("one unreadable cell") << with([](FileFindings& f) { f.unreadableCells = 1; }) << "à regarder";
    QTest::newRow("a slip") << with([](FileFindings& f) { f.slips = 2; }) << "à regarder";
    QTest::newRow("not checked") << with([](FileFindings& f) { f.checked = false; }) << "à regarder";
    QTest::newRow("no reading in the table") << with([](FileFindings& f) { f.readings = 0; }) << "à regarder";
    QTest::newRow("one reading no bench shows") << with([](FileFindings& f) { f.anomalies = 1; }) << "anomalies";
    QTest::newRow("a copied series") << with([](FileFindings& f) { f.copiesMade = 1; }) << "anomalies";
    // Nothing tells which of two files copied: both are to be looked at.
    QTest::newRow("a series identical to another file's")
        << with([](FileFindings& f) { f.copiesUnsided = 1; }) << "à regarder";
    // The source of a copy did nothing wrong.
    QTest::newRow("copied by another pair") << with([](FileFindings& f) { f.copiesGiven = 2; }) << "conforme";
    // An anomaly outweighs the gain changes, so the verdict stays "anomalies".
    QTest::newRow("anomaly and slips") << with([](FileFindings& f) {
        f.anomalies = 1;
        f.gainChanges = 3;
    }) << "anomalies";
}

void ClassCheckerTest::verdictFollowsTheFindings()
{
    QFETCH(FileFindings, findings);
    QFETCH(QString, verdict);
    QCOMPARE(QString::fromStdString(verdictText(verdictOf(findings))), verdict);
}

namespace {

// Writes files of a class into a folder: name → bytes.
bool writeClass(const QString& folder, const QMap<QString, QByteArray>& files)
{
    // Stops at the first file that cannot be opened or written in full. Each QFile closes when it
    // leaves the loop body.
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile file(QDir(folder).filePath(it.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

} // namespace

void ClassCheckerTest::reportPrintsTheSummaryOnItsFirstPage()
{
    // Seventeen pairs, one of them with a forged reading: printed on A4,
    // page 1 holds the whole summary with every file's verdict, and every
    // file's section starts a page of its own.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QMap<QString, QByteArray> files;
    for (unsigned i = 0; i < 17; ++i) {
        // Atmosphere draws run from -90 upward in steps of 11, one per pair. The pair with i = 5
        // is saved as "binome 06.csv".
        Table table = studentTable(80 + i, -90 + 11 * int(i));
        if (i == 5) {
            QString& cell = table[rowOf(table, descent, "700")][voltageColumn(2)];
            cell = moved(cell, 0.040);
        }
        // Names are padded to two digits, binome 01.csv to binome 17.csv, so the map's key order
        // is the pairs' order.
        files[QStringLiteral("binome %1.csv").arg(i + 1, 2, 10, QLatin1Char('0'))] = saved(table, Saved::Calc);
    }
    QVERIFY(writeClass(dir.path(), files));
    const QString report = dir.filePath(QStringLiteral("rapport.htm"));
    QProcess run;
    run.start(QStringLiteral(BAROSIM_VERIFIER),
              {QStringLiteral("-o"), report, QStringLiteral("--classe"), QStringLiteral("1STI2D-A"), dir.path()});
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitCode(), 0);

    const QString pdf = dir.filePath(QStringLiteral("rapport.pdf"));
    QProcess print;
    // Headless Chromium prints the HTML report to PDF. Its own profile folder inside the temporary
    // folder keeps it away from the user's.
    print.start(QStringLiteral("chromium"),
                {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                 QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                 QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profil")),
                 QStringLiteral("--no-pdf-header-footer"), QStringLiteral("--print-to-pdf=") + pdf,
                 QUrl::fromLocalFile(report).toString()});
    QVERIFY2(print.waitForFinished(120000), "chromium (Debian package chromium) prints the report");
    QVERIFY(QFileInfo::exists(pdf));
    // Extracts one page's text with pdftotext, keeping the layout so each summary row stays on one
    // line.
    const auto pageText = [&](int page) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                    QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput());
    };
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(30000));
    static const QRegularExpression pagesLine(QStringLiteral("Pages:\\s+(\\d+)"));
    // Reads the page count from pdfinfo's "Pages:" line; without that line it is 0.
    const int pages = pagesLine.match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
    // At least the summary page plus one page per file.
    QVERIFY2(pages >= 18, qPrintable(QString::number(pages)));

    const QString first = pageText(1);
    QVERIFY2(first.contains(QStringLiteral("1STI2D-A")), qPrintable(first));
    QVERIFY(first.contains(QStringLiteral("barosim-verifier")));
    QVERIFY(first.contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // The text after the file's name, up to the end of its line, where its verdict sits.
        const QString line = first.section(it.key(), 1).section(QLatin1Char('\n'), 0, 0);
        const QString verdict
            = it.key() == QStringLiteral("binome 06.csv") ? QStringLiteral("anomalies") : QStringLiteral("conforme");
        QVERIFY2(line.contains(verdict), qPrintable(it.key() + QStringLiteral(": ") + line));
    }
    // Each file's section opens a page; none starts on the summary's.
    int opened = 0;
    // Counts the pages whose text begins with a file heading; pages that continue a long section
    // do not count.
    for (int page = 2; page <= pages; ++page)
        opened += pageText(page).trimmed().startsWith(QStringLiteral("Fichier")) ? 1 : 0;
    QCOMPARE(opened, 17);
    // No sensor section has started on the summary page.
    QVERIFY(!first.contains(QStringLiteral("Capteur n°1 —")));
}

void ClassCheckerTest::commandWritesTheGradebookSummary()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Table slipped = studentTable(91, 12);
    // A letter O in place of a zero makes one cell unreadable.
    slipped[rowOf(slipped, descent, "600")][voltageColumn(4)] = QStringLiteral("2,4O1");
    Table forged = studentTable(92, -12);
    QString& cell = forged[rowOf(forged, descent, "300")][voltageColumn(1)];
    // 50 mV added at 300 mbar on sensor 1 makes this file "anomalies".
    cell = moved(cell, 0.050);
    // "a; honnête.csv" holds the gradebook's separator, so its cell has to come out quoted. d.csv
    // is empty and cannot be checked.
    QVERIFY(writeClass(dir.path(),
                       {{QStringLiteral("a; honnête.csv"), saved(studentTable(90, 0), Saved::Calc)},
                        {QStringLiteral("b.csv"), saved(slipped, Saved::ExcelBom)},
                        {QStringLiteral("c.csv"), saved(forged, Saved::Calc)},
                        {QStringLiteral("d.csv"), QByteArray()}}));
    const QString csv = dir.filePath(QStringLiteral("notes.csv"));
    QProcess run;
    run.start(QStringLiteral(BAROSIM_VERIFIER),
              {QStringLiteral("--rapport"), dir.filePath(QStringLiteral("r.htm")), QStringLiteral("--csv"), csv,
               QStringLiteral("--classe"), QStringLiteral("BTS CIRA 1"), dir.path()});
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitCode(), 0);
    // The terminal counts the cell it could not read and the file it could
    // not check.
    const QString said = QString::fromUtf8(run.readAllStandardOutput());
    QVERIFY2(said.contains(QStringLiteral("1 non vérifié")) && said.contains(QStringLiteral("1 cellule illisible")),
             qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("1 conforme")) && said.contains(QStringLiteral("1 avec anomalies")),
             qPrintable(said));

    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The gradebook is UTF-8 with a byte order mark, which is skipped before splitting.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList rows = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The heading plus one row per file, in file-name order.
    QCOMPARE(rows.size(), 5);
    QVERIFY2(rows[0].startsWith(QStringLiteral("Classe;Date;Fichier;Verdict;")), qPrintable(rows[0]));
    QVERIFY2(rows[1].startsWith(QStringLiteral("BTS CIRA 1;")
                                + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
                                + QStringLiteral(";\"a; honnête.csv\";conforme;")),
             qPrintable(rows[1]));
    // Fields 2 and 3 are the file and the verdict. These names hold no ';', so section finds them.
    QVERIFY2(rows[2].section(QLatin1Char(';'), 2, 3) == QStringLiteral("b.csv;à regarder"), qPrintable(rows[2]));
    QVERIFY2(rows[3].section(QLatin1Char(';'), 2, 3) == QStringLiteral("c.csv;anomalies"), qPrintable(rows[3]));
    QVERIFY2(rows[4].section(QLatin1Char(';'), 2, 3) == QStringLiteral("d.csv;à regarder"), qPrintable(rows[4]));
}

void ClassCheckerTest::repeatabilityOverManySeries()
{
    // Thirteen short descents just under the atmosphere, at the first
    // target, where the gain error fades away: any gain shows them, so each
    // series leaves the whole gain range open. Their spread is still
    // bounded, and found without trying every choice of thirteen gains.
    const int draw = drawAbove(1001.5L);
    const long double atmosphere = barosim::population::atmosphere(draw);
    // The voltage for a gain error of 0, written with three decimals and a comma, as the display
    // writes it.
    const auto shown = [&](long double p) {
        return QString::number(double(shownVoltage(barosim::readSensor(1, p, atmosphere, 0).voltage)) / 1000, 'f', 3)
            .replace(QLatin1Char('.'), QLatin1Char(','));
    };
    const auto pressure
        = [](long double p) { return QString::number(double(p), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); };
    // Only the heading; every other row is built below.
    Table table = templateTable().mid(0, 1);
    const QStringList blank(table.front().size());
    // Thirteen identical series, each a start row and two descent rows, so the written spread is
    // 0.
    for (int series = 0; series < 13; ++series) {
        for (const long double below : {0.0L, 0.5L, 1.0L}) {
            QStringList row = blank;
            row[0] = below == 0 ? QStringLiteral("Départ (P.at)") : QStringLiteral("Descente");
            row[pressureColumn(1)] = pressure(atmosphere - below);
            row[voltageColumn(1)] = shown(atmosphere - below);
            table << row;
        }
    }
    const ClassFile file = parsed(QStringLiteral("binome.csv"), saved(table, Saved::Calc));
    const FileCheck check = checkFile(file);
    const SensorSheet& sheet = check[0].sheet;
    QCOMPARE(sheet.repeatSeries, 13u);
    QVERIFY(sheet.benchRepeatability);
    // 0 has to lie in the bench's range, because the written series are identical.
    QVERIFY(holds(*sheet.benchRepeatability, 0));
    // At most the whole gain range at 0,5 mbar under the atmosphere, plus a
    // displayed millivolt.
    QVERIFY(sheet.benchRepeatability->high < 0.05);
}

void ClassCheckerTest::copySourceIsNotACulprit()
{
    // The second pair copies a series of sensor 1 from the first, start row
    // included. Its readings are those of the first pair's atmosphere: in
    // the copier's file they would be a launch of the program of their own,
    // between two series of one launch, which its own bench does not show.
    TrueBench truth;
    Table honest;
    // value(1) gives 0 while no table has been made yet. The loop tries seeds until sensor 1's
    // second series has a gain draw of at least 50 in size, that is 0,50 %. truth is reset before
    // each try so that the draws do not pile up.
    for (unsigned seed = 300; std::abs(truth.gainDraws[0].value(1)) < 50; ++seed)
        honest = studentTable(seed, -30, &(truth = TrueBench{}));
    Table copier = studentTable(400, 90);
    const int start = rowOf(honest, QStringLiteral("Répétition 2 — départ (P.at)"), "");
    // Copies from the second series' start row, included, down to the next start row, excluded.
    for (int row = start; row < honest.size() && (row == start || !honest[row][0].contains(QLatin1String("P.at")));
         ++row)
        for (const int column : {pressureColumn(1), voltageColumn(1)})
            copier[row][column] = honest[row][column];
    // The copied start pressure differs from the copier's own, so the start row shows another
    // atmosphere.
    QVERIFY(copier[start][pressureColumn(1)] != studentTable(400, 90)[start][pressureColumn(1)]);
    const std::vector<ClassFile> files = {parsed(QStringLiteral("source.csv"), saved(honest, Saved::Calc)),
                                          parsed(QStringLiteral("copie.csv"), saved(copier, Saved::Calc))};
    // checkClass with an empty context gives one summary row per file, together with the HTML.
    const ClassCheck checked = checkClass(files, {});
    QCOMPARE(checked.summary.size(), 2u);
    QCOMPARE(QString::fromStdString(verdictText(verdictOf(checked.summary[0].findings))), QStringLiteral("conforme"));
    QCOMPARE(checked.summary[0].findings.copiesGiven, 1u);
    QCOMPARE(QString::fromStdString(verdictText(verdictOf(checked.summary[1].findings))), QStringLiteral("anomalies"));
    QCOMPARE(checked.summary[1].findings.copiesMade, 1u);
    const QString html = QString::fromStdString(checked.html);
    // The source's section runs from its heading to the next "<section".
    const QString source
        = html.section(QStringLiteral("<h2>Fichier «&nbsp;source.csv"), 1).section(QStringLiteral("<section"), 0, 0);
    QVERIFY(source.contains(
        QStringLiteral("<p class=\"source\">Dans ce fichier, la série 2 du capteur n°1 (lignes 21 à 29) a été recopiée dans")));
    // The source file carries no alert about the copy.
    QVERIFY(!source.contains(QStringLiteral("class=\"alerte\"")));
    const QString copy = html.section(QStringLiteral("<h2>Fichier «&nbsp;copie.csv"), 1);
    QVERIFY(copy.contains(
        QStringLiteral("<p class=\"alerte\">Dans ce fichier, la série 2 du capteur n°1 (lignes 21 à 29) reprend")));
}

void ClassCheckerTest::summaryListsSkippedEntries()
{
    ReportContext context;
    // One skipped name holds '<' and '>', which the page has to escape.
    context.skipped
        = {{"notes.txt", "ce n’est pas un tableau (.csv, .ods ou .xlsx)"}, {".#binome<1>.ods", "lien cassé"}};
    const QString html = QString::fromStdString(
        classReport({parsed(QStringLiteral("binome.csv"), saved(studentTable(95, 3), Saved::Calc))}, context));
    // Everything before the first "<section" is the summary on the first page.
    const QString firstPage = html.section(QStringLiteral("<section"), 0, 0);
    QVERIFY(firstPage.contains(
        QStringLiteral("<li>«&nbsp;notes.txt&nbsp;»&nbsp;: ce n’est pas un tableau (.csv, .ods ou .xlsx)</li>")));
    QVERIFY(firstPage.contains(QStringLiteral("<li>«&nbsp;.#binome&lt;1&gt;.ods&nbsp;»&nbsp;: lien cassé</li>")));
}

// Runs the tests with a QCoreApplication and no GUI. The moc file is included because the Q_OBJECT
// class is declared in this source.
QTEST_GUILESS_MAIN(ClassCheckerTest)
#include "tst_class_checker.moc"
