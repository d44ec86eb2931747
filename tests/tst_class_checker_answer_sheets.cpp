// SPDX-License-Identifier: GPL-3.0-or-later
// The answer sheet the class checker gives for a pair follows the model for
// the bench inferred from the pair's table.
//
// Tables made as a pair makes them, and their helpers: ClassTables.h.

#include <QtTest>

#include "ClassTables.h"

class ClassCheckerAnswerSheets : public QObject {
    Q_OBJECT

private slots:
    void answerSheetFollowsTheModelForTheInferredBench_data();
    void answerSheetFollowsTheModelForTheInferredBench();
};

void ClassCheckerAnswerSheets::answerSheetFollowsTheModelForTheInferredBench_data()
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

void ClassCheckerAnswerSheets::answerSheetFollowsTheModelForTheInferredBench()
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
        QList<double> p, u, model;
        for (int s = 0; s < 3; ++s) {
            const long double gain = barosim::population::gainError(gainDrawOf(sensor, s));
            const long double atmosphere = atmosphereOf(s);
            for (int row = 1; row < table.size(); ++row) {
                if (table[row][0] != descents[s] || table[row][pressureColumn(sensor)].isEmpty())
                    continue;
                const double pressure = frenchValue(table[row][pressureColumn(sensor)]);
                const double written = frenchValue(table[row][voltageColumn(sensor)]);
                const double shown
                    = double(shownVoltage(barosim::readSensor(sensor, pressure, atmosphere, gain).voltage)) / 1000;
                byTarget[s][frenchValue(table[row][1])] = {written, shown};
                if (s == 0) {
                    p << pressure;
                    u << written;
                    model << shown;
                }
            }
        }
        const Answers mine = answersOf(p, u);
        const Answers bench = answersOf(p, model);
        QCOMPARE(sheet.descent.size(), std::size_t(p.size()));
        QVERIFY2(std::abs(double(sheet.pair->slope) - mine.slope) < 1e-12, qPrintable(where));
        QVERIFY2(std::abs(double(sheet.pair->precision) - mine.precision) < 1e-9, qPrintable(where));
        QVERIFY2(std::abs(double(sheet.pair->linearityEnds) - mine.linearityEnds) < 1e-9, qPrintable(where));
        const BenchAnswerRange& range = *sheet.bench;
        QVERIFY2(holds(range.slope, bench.slope, 1e-12), qPrintable(where));
        QVERIFY2(holds(range.intercept, bench.intercept), qPrintable(where));
        QVERIFY2(holds(range.precision, bench.precision), qPrintable(where));
        QVERIFY2(holds(range.linearity, bench.linearity), qPrintable(where));
        QVERIFY2(holds(range.linearityEnds, bench.linearityEnds), qPrintable(where));
        QVERIFY2(holds(range.relative, bench.relative), qPrintable(where));
        // The inference pins the bench down: a few gain draws at most.
        QVERIFY2(range.precision.high - range.precision.low < 0.25, qPrintable(where));
        bool found = false;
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
    if (benchRankingSettled(sheets))
        QCOMPARE(benchRanking(sheets), trueOrder);
}

QTEST_GUILESS_MAIN(ClassCheckerAnswerSheets)
#include "tst_class_checker_answer_sheets.moc"
