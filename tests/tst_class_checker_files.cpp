// SPDX-License-Identifier: GPL-3.0-or-later
// The class checker reads numbers as spreadsheets write them, and refuses
// malformed files, naming the cells it cannot read.
//
// Tables made as a pair makes them, and their helpers: ClassTables.h.

#include <QtTest>

#include "ClassTables.h"

// Checks how the class checker reads a pair's saved table, in three data-driven tests where each
// _data slot lists the cases and its paired slot fetches them. The first writes one pressure and
// one voltage into sensor 3's columns of a short template and compares the values read. The second
// parses raw bytes and compares the fatal message word for word. The third spoils one cell of a
// full generated table and expects exactly one problem, while the rest of that sensor is still
// read and checked.
class ClassCheckerFiles : public QObject {
    Q_OBJECT

private slots:
    void readsNumbersAsSpreadsheetsWriteThem_data();
    void readsNumbersAsSpreadsheetsWriteThem();
    void rejectsMalformedFiles_data();
    void rejectsMalformedFiles();
    void namesUnreadableCells_data();
    void namesUnreadableCells();
};

// Every row writes the same kind of number a different way: with a comma or a point as the decimal
// sign, no-break or narrow no-break spaces between thousands, quotes, or spaces around. Each must
// give the number in the last two columns.
void ClassCheckerFiles::readsNumbersAsSpreadsheetsWriteThem_data()
{
    QTest::addColumn<QString>("pressureCell");
    QTest::addColumn<QString>("voltageCell");
    QTest::addColumn<double>("pressure");
    QTest::addColumn<double>("voltage");

    // "4,400" and "4,4" both give 4.4: the test compares the value, not how many decimals were
    // written.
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

void ClassCheckerFiles::readsNumbersAsSpreadsheetsWriteThem()
{
    QFETCH(QString, pressureCell);
    QFETCH(QString, voltageCell);
    QFETCH(double, pressure);
    QFETCH(double, voltage);
    Table table = templateTable().mid(0, 3);
    table[2][pressureColumn(3)] = pressureCell;
    table[2][voltageColumn(3)] = voltageCell;
    const ClassFile file = parsed(QStringLiteral("g.csv"), saved(table, Saved::Calc));
    QCOMPARE(file.problems.size(), 0u);
    QCOMPARE(file.readings[2].size(), 1u);
    // A written number is kept as an integer and its count of decimals. For instance, 101325 with
    // 2 decimals gives 101325 / 10² = 1013.25.
    const auto value = [](WrittenNumber n) { return n.scaled / std::pow(10.0, n.decimals); };
    QCOMPARE(value(file.readings[2].front().pressure), pressure);
    QCOMPARE(value(file.readings[2].front().voltage), voltage);
    QCOMPARE(file.readings[2].front().line, 3);
}

void ClassCheckerFiles::rejectsMalformedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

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
    QByteArray lacking = saved(templateTable(), Saved::Calc);
    // The literal is split after the escape because a hex escape takes every hex digit that
    // follows, so the "4" would otherwise be read into it. Renaming only sensor 4's voltage header
    // must make the message name that exact column.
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

// Only the fatal message is compared; for these inputs nothing else about the file matters.
void ClassCheckerFiles::rejectsMalformedFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const ClassFile file = parsed(name, bytes);
    QCOMPARE(QString::fromStdString(file.fatal), message);
}

// Each row spoils one cell of the 900 mbar descent row and gives the single problem expected. An
// unreadable number names its line, column letter and header. An empty voltage beside a pressure
// is not a fatal error: that line is left unchecked.
void ClassCheckerFiles::namesUnreadableCells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString nb = QStringLiteral("\u00a0");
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

void ClassCheckerFiles::namesUnreadableCells()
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
    // Integer division maps a sensor's pressure and voltage columns to its number, so these checks
    // look at the sensor whose cell was spoiled. It still has 37 readings and the fit flags none
    // of them, so one bad cell does not cast doubt on its neighbours.
    QCOMPARE(file.readings[sensor - 1].size(), 37u);
    QCOMPARE(checkFile(file)[sensor - 1].fit.flagged.size(), 0u);
}

QTEST_GUILESS_MAIN(ClassCheckerFiles)
#include "tst_class_checker_files.moc"
