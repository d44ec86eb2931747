// SPDX-License-Identifier: GPL-3.0-or-later
// The class checker finds series copied between the files of a class, of
// every kind, bounds what it says of one file, and never blames the source.
//
// Tables made as a pair makes them, and their helpers: ClassTables.h.

#include <QtTest>

#include "ClassTables.h"

class ClassCheckerCopies : public QObject {
    Q_OBJECT

private slots:
    void findsSeriesCopiedBetweenFiles();
    void findsCopiesOfEveryKind_data();
    void findsCopiesOfEveryKind();
    void boundsTheCopiesOfOneFile();
    void copySourceIsNotACulprit();
};

void ClassCheckerCopies::findsSeriesCopiedBetweenFiles()
{
    const Table honest = studentTable(31, -30);
    Table copier = studentTable(32, 40);
    // The second pair copies the first pair's second series of sensor 2.
    for (int row = rowOf(honest, QStringLiteral("Répétition 2"), "1000");
         row < honest.size() && !honest[row][0].contains(QLatin1String("P.at")); ++row)
        for (const int column : {pressureColumn(2), voltageColumn(2)})
            copier[row][column] = honest[row][column];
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
    QCOMPARE(c.source.file, 0u);
    QCOMPARE(c.copy.file, 1u);
    QCOMPARE(c.source.sensor, 2);
    QCOMPARE(c.copy.sensor, 2);
    QCOMPARE(c.source.series, 1);
    QCOMPARE(c.copy.series, 1);
    QCOMPARE(c.readings, 9u);
    QCOMPARE(c.pressureShift, 0);
}

void ClassCheckerCopies::findsCopiesOfEveryKind_data()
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
    QTest::newRow("every pressure moved by 0,01 mbar") << 1 << rep2 << rep3 << false << 9 << -1 << 0.01 << 9 << false;
    QTest::newRow("descent only") << 3 << descent << descent << false << 9 << -1 << 0.0 << 9 << false;
    QTest::newRow("repetition copied inside the file") << 4 << rep2 << rep3 << true << 9 << -1 << 0.0 << 9 << false;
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

void ClassCheckerCopies::findsCopiesOfEveryKind()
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
    if (forged) {
        QString& cell = source[from + 4][voltageColumn(sensor)];
        cell = moved(cell, 0.060);
    }
    Table copier = sameFile ? source : studentTable(72, -40);
    const int to = rowOf(copier, toLabel, "1000");
    QVERIFY(from > 0 && to > 0);
    for (int k = 0; k < count; ++k) {
        const QString p = source[from + k][pressureColumn(sensor)];
        copier[to + k][pressureColumn(sensor)] = shift != 0 ? moved(p, shift) : p;
        copier[to + k][voltageColumn(sensor)] = source[from + k][voltageColumn(sensor)];
    }
    if (changedAt >= 0) {
        QString& cell = copier[to + changedAt][voltageColumn(sensor)];
        cell = moved(cell, 0.001);
    }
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
    QCOMPARE(c.pressureShift, std::lround(shift * 100));
    if (sameFile) {
        QCOMPARE(c.order, CopyOrder::SameFile);
        QCOMPARE(c.copy.series, 2);
        QCOMPARE(c.source.series, 1);
        QCOMPARE(standingOf(c, 0), CopyStanding::Copier);
    } else if (forged) {
        QCOMPARE(c.order, CopyOrder::Unknown);
        QVERIFY(!c.copyFitsOwnBench && !c.sourceFitsOwnBench);
        QVERIFY(copySentence(c, 0, files).find("Aucune ne s’accorde avec le reste du banc") != std::string::npos);
    } else {
        // The source is never the culprit.
        QVERIFY(standingOf(c, 0) != CopyStanding::Copier);
        QVERIFY(standingOf(c, 1) != CopyStanding::Source);
        QCOMPARE(c.copyFirstLine, to + 1);
    }
}

// Two identical files of 80 KB, each repeating its three series of every
// sensor: every pair of places is a copy, yet the report names each place
// once and lists a bounded number of copies for each sensor of a file.
void ClassCheckerCopies::boundsTheCopiesOfOneFile()
{
    const Table one = studentTable(81, 25);
    Table repeated = one;
    while (saved(repeated, Saved::Calc).size() < 80'000)
        repeated.append(one.mid(1));
    const QByteArray bytes = saved(repeated, Saved::Calc);
    const std::vector<ClassFile> files
        = {parsed(QStringLiteral("a.csv"), bytes), parsed(QStringLiteral("b.csv"), bytes)};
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
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + 1))
            ++n;
        return n;
    };
    QCOMPARE(count("<p class=\"alerte\">Dans ce fichier") + count("<p class=\"remarque\">Dans ce fichier"),
             2 * barosim::sensorCount * copiesListedPerFile);
    QCOMPARE(count("non détaillées"), 2u * barosim::sensorCount);
    QVERIFY2(html.size() < 4'000'000, std::to_string(html.size()).c_str());
}

void ClassCheckerCopies::copySourceIsNotACulprit()
{
    // The second pair copies a series of sensor 1 from the first, start row
    // included. Its readings are those of the first pair's atmosphere: in
    // the copier's file they would be a launch of the program of their own,
    // between two series of one launch, which its own bench does not show.
    TrueBench truth;
    Table honest;
    for (unsigned seed = 300; std::abs(truth.gainDraws[0].value(1)) < 50; ++seed)
        honest = studentTable(seed, -30, &(truth = TrueBench{}));
    Table copier = studentTable(400, 90);
    const int start = rowOf(honest, QStringLiteral("Répétition 2 — départ (P.at)"), "");
    for (int row = start; row < honest.size() && (row == start || !honest[row][0].contains(QLatin1String("P.at")));
         ++row)
        for (const int column : {pressureColumn(1), voltageColumn(1)})
            copier[row][column] = honest[row][column];
    QVERIFY(copier[start][pressureColumn(1)] != studentTable(400, 90)[start][pressureColumn(1)]);
    const std::vector<ClassFile> files = {parsed(QStringLiteral("source.csv"), saved(honest, Saved::Calc)),
                                          parsed(QStringLiteral("copie.csv"), saved(copier, Saved::Calc))};
    const ClassCheck checked = checkClass(files, {});
    QCOMPARE(checked.summary.size(), 2u);
    QCOMPARE(QString::fromStdString(verdictText(verdictOf(checked.summary[0].findings))), QStringLiteral("conforme"));
    QCOMPARE(checked.summary[0].findings.copiesGiven, 1u);
    QCOMPARE(QString::fromStdString(verdictText(verdictOf(checked.summary[1].findings))), QStringLiteral("anomalies"));
    QCOMPARE(checked.summary[1].findings.copiesMade, 1u);
    const QString html = QString::fromStdString(checked.html);
    const QString source
        = html.section(QStringLiteral("<h2>Fichier «&nbsp;source.csv"), 1).section(QStringLiteral("<section"), 0, 0);
    QVERIFY(source.contains(QStringLiteral(
        "<p class=\"source\">Dans ce fichier, la série 2 du capteur n°1 (lignes 21 à 29) a été recopiée dans")));
    QVERIFY(!source.contains(QStringLiteral("class=\"alerte\"")));
    const QString copy = html.section(QStringLiteral("<h2>Fichier «&nbsp;copie.csv"), 1);
    QVERIFY(copy.contains(
        QStringLiteral("<p class=\"alerte\">Dans ce fichier, la série 2 du capteur n°1 (lignes 21 à 29) reprend")));
}

QTEST_GUILESS_MAIN(ClassCheckerCopies)
#include "tst_class_checker_copies.moc"
