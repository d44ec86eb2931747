// SPDX-License-Identifier: GPL-3.0-or-later
// The class checker's verdicts on the readings of a table: honest tables
// accepted, readings no bench shows flagged, gain changes reported as such,
// and the same over many series.
//
// Tables made as a pair makes them, and their helpers: ClassTables.h.

#include <QtTest>

#include "ClassTables.h"

class ClassCheckerVerdicts : public QObject {
    Q_OBJECT

private slots:
    void acceptsHonestTables_data();
    void acceptsHonestTables();
    void flagsReadingsNoBenchShows_data();
    void flagsReadingsNoBenchShows();
    void flagsTwoReadingsThatGiveTheGainBack();
    void reportsGainChangeAsSuch_data();
    void reportsGainChangeAsSuch();
    void verdictFollowsTheFindings_data();
    void verdictFollowsTheFindings();
    void repeatabilityOverManySeries();
};

void ClassCheckerVerdicts::acceptsHonestTables_data()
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
    QTest::newRow("Excel with BOM, 1000 mbar with fine steps") << 2u << drawAbove(1000.8L) << Saved::ExcelBom;
    QTest::newRow("Excel in Windows-1252, highest atmosphere") << 3u << drawHigh << Saved::Windows1252;
    QTest::newRow("line feeds and empty rows") << 4u << drawAbove(1010) << Saved::LineFeedsAndEmptyRows;
    QTest::newRow("Calc, just above 1000 mbar") << 5u << drawAbove(1000) << Saved::Calc;
    std::mt19937 pick(2026);
    for (unsigned seed = 100; seed < 110; ++seed)
        QTest::addRow("random bench %u", seed)
            << seed << std::uniform_int_distribution<int>(drawLow, drawHigh)(pick) << Saved::Calc;
}

void ClassCheckerVerdicts::acceptsHonestTables()
{
    QFETCH(unsigned, seed);
    QFETCH(int, atmosphereDraw);
    QFETCH(Saved, how);
    TrueBench truth;
    const ClassFile file = parsed(QStringLiteral("binome.csv"), saved(studentTable(seed, atmosphereDraw, &truth), how));
    QCOMPARE(QString::fromStdString(file.fatal), QString());
    QCOMPARE(file.problems.size(), 0u);
    const FileCheck check = checkFile(file);
    for (int k = 0; k < barosim::sensorCount; ++k) {
        const SensorCheck& sensor = check[k];
        QVERIFY2(file.readings[k].size() >= 34, qPrintable(QString::number(k + 1)));
        QCOMPARE(sensor.fit.flagged.size(), 0u);
        QCOMPARE(sensor.fit.launches.size(), 1u);
        const auto& draws = sensor.fit.launches.front().atmosphereDraws;
        QVERIFY(std::find(draws.begin(), draws.end(), atmosphereDraw) != draws.end());
        const std::size_t at = std::find(draws.begin(), draws.end(), atmosphereDraw) - draws.begin();
        const auto& series = sensor.fit.series;
        QCOMPARE(series.size(), 3u);
        for (std::size_t s = 0; s < series.size(); ++s) {
            QCOMPARE(series[s].runs.size(), 1u);
            if (k < 4) { // sensor 5 has no gain error
                const DrawRange gains = series[s].runs.front().gainsAt[at];
                QVERIFY(gains.low <= truth.gainDraws[k][s] && truth.gainDraws[k][s] <= gains.high);
            }
        }
        // The pair's results are what the model shows for their bench, up to
        // the millivolt a pressure rounded to 0.01 mbar can move.
        const SensorSheet& sheet = sensor.sheet;
        QVERIFY(sheet.pair && sheet.bench);
        const bool reached1000 = 1000 <= barosim::population::atmosphere(atmosphereDraw) - 0.2L;
        QCOMPARE(sheet.descent.size(), reached1000 ? 9u : 8u);
        // One displayed millivolt in % of the full scale, and a hair more.
        const long double mV = 0.00101L / 4.25L * 100;
        QVERIFY(sheet.pair->linearity >= sheet.bench->linearity.low - mV);
        QVERIFY(sheet.pair->linearity <= sheet.bench->linearity.high + mV);
        QVERIFY(sheet.pair->precision >= sheet.bench->precision.low - mV);
        QVERIFY(sheet.pair->precision <= sheet.bench->precision.high + mV);
    }
}

void ClassCheckerVerdicts::flagsReadingsNoBenchShows_data()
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

void ClassCheckerVerdicts::flagsReadingsNoBenchShows()
{
    QFETCH(int, sensor);
    QFETCH(QString, label);
    QFETCH(QString, target);
    QFETCH(int, column);
    QFETCH(QString, replacement);
    QFETCH(double, delta);
    QFETCH(Flaw, flaw);

    Table table = studentTable(11, 10);
    const int row = rowOf(table, label, target);
    QVERIFY(row > 0);
    QString& cell = table[row][column == 0 ? pressureColumn(sensor) : voltageColumn(sensor)];
    cell = replacement.isEmpty() ? moved(cell, delta) : replacement;

    const ClassFile file = parsed(QStringLiteral("binome.csv"), saved(table, Saved::Calc));
    const FileCheck check = checkFile(file);
    for (int k = 1; k <= barosim::sensorCount; ++k) {
        const BenchFit& fit = check[k - 1].fit;
        QCOMPARE(fit.launches.size(), 1u);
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
void ClassCheckerVerdicts::flagsTwoReadingsThatGiveTheGainBack()
{
    TrueBench truth;
    Table table = studentTable(91, 30, &truth);
    const long double gain = barosim::population::gainError(truth.gainDraws[0][0]);
    const std::array<int, 2> rows = {rowOf(table, descent, "700"), rowOf(table, descent, "600")};
    for (const int row : rows) {
        QString& cell = table[row][voltageColumn(1)];
        cell = moved(cell, static_cast<double>(frenchValue(cell) / (1 + 3 * gain) * 3 * 0.005L));
    }
    const ClassFile file = parsed(QStringLiteral("binome.csv"), saved(table, Saved::Calc));
    const BenchFit fit = checkFile(file)[0].fit;
    QCOMPARE(fit.series.front().runs.size(), 1u);
    QCOMPARE(fit.flagged.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        QCOMPARE(file.readings[0][fit.flagged[k].index].line, rows[k] + 1);
        QCOMPARE(fit.flagged[k].flaw, Flaw::VoltageOffSeries);
    }
}

void ClassCheckerVerdicts::reportsGainChangeAsSuch_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("target"); // the last row read before going back up
    QTest::addColumn<int>("gainBefore");
    QTest::addColumn<int>("gainAfter");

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

void ClassCheckerVerdicts::reportsGainChangeAsSuch()
{
    QFETCH(int, sensor);
    QFETCH(QString, label);
    QFETCH(QString, target);
    QFETCH(int, gainBefore);
    QFETCH(int, gainAfter);

    const int row = rowOf(templateTable(), label, target);
    const Table table = studentTable(21, 15, nullptr, {sensor, row, gainBefore, gainAfter});
    const ClassFile file = parsed(QStringLiteral("binome.csv"), saved(table, Saved::ExcelBom));
    const BenchFit fit = checkFile(file)[sensor - 1].fit;
    QCOMPARE(fit.flagged.size(), 0u);
    QCOMPARE(fit.launches.size(), 1u);
    const auto& runs = fit.series.front().runs;
    QCOMPARE(runs.size(), 2u);
    const auto& readings = file.readings[sensor - 1];
    QCOMPARE(readings[runs[0].last].line, row + 1);
    QCOMPARE(readings[runs[1].first].line, row + 2);
    QVERIFY(runs[0].lowDraw <= gainBefore && gainBefore <= runs[0].highDraw);
    QVERIFY(runs[1].lowDraw <= gainAfter && gainAfter <= runs[1].highDraw);
}

void ClassCheckerVerdicts::verdictFollowsTheFindings_data()
{
    QTest::addColumn<FileFindings>("findings");
    QTest::addColumn<QString>("verdict");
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
    QTest::newRow("anomaly and slips") << with([](FileFindings& f) {
        f.anomalies = 1;
        f.gainChanges = 3;
    }) << "anomalies";
}

void ClassCheckerVerdicts::verdictFollowsTheFindings()
{
    QFETCH(FileFindings, findings);
    QFETCH(QString, verdict);
    QCOMPARE(QString::fromStdString(verdictText(verdictOf(findings))), verdict);
}

void ClassCheckerVerdicts::repeatabilityOverManySeries()
{
    // Thirteen short descents just under the atmosphere, at the first
    // target, where the gain error fades away: any gain shows them, so each
    // series leaves the whole gain range open. Their spread is still
    // bounded, and found without trying every choice of thirteen gains.
    const int draw = drawAbove(1001.5L);
    const long double atmosphere = barosim::population::atmosphere(draw);
    const auto shown = [&](long double p) {
        return QString::number(double(shownVoltage(barosim::readSensor(1, p, atmosphere, 0).voltage)) / 1000, 'f', 3)
            .replace(QLatin1Char('.'), QLatin1Char(','));
    };
    const auto pressure
        = [](long double p) { return QString::number(double(p), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); };
    Table table = templateTable().mid(0, 1);
    const QStringList blank(table.front().size());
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
    QVERIFY(holds(*sheet.benchRepeatability, 0));
    // At most the whole gain range at 0,5 mbar under the atmosphere, plus a
    // displayed millivolt.
    QVERIFY(sheet.benchRepeatability->high < 0.05);
}

QTEST_GUILESS_MAIN(ClassCheckerVerdicts)
#include "tst_class_checker_verdicts.moc"
