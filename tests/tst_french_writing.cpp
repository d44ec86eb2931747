// SPDX-License-Identifier: GPL-3.0-or-later
// French numbers as the teacher's kit and the class checker write them: a
// decimal comma, a true minus sign, half away from zero, and no "−0" nor
// "+0" for a value that rounds to zero. The checker's report writes the
// same numbers, with its HTML entity for the no-break space.

#include <QtTest>

#include "FrenchWriting.h"
#include "ReportText.h"

class TstFrenchWriting : public QObject {
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void reportNumbers_data() { numbers_data(); }
    void reportNumbers();
    void ranges_data();
    void ranges();
    void displayDigits_data();
    void displayDigits();
};

void TstFrenchWriting::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("sign");
    QTest::addColumn<QString>("expected");

    QTest::newRow("negative zero") << -0.0 << 2 << false << QStringLiteral("0,00");
    QTest::newRow("negative zero, signed") << -0.0 << 2 << true << QStringLiteral("0,00");
    QTest::newRow("rounds to −0") << -0.004 << 2 << false << QStringLiteral("0,00");
    QTest::newRow("rounds to −0, signed") << -0.004 << 3 << true << QStringLiteral("−0,004");
    QTest::newRow("rounds to −0 at three decimals") << -0.0004 << 3 << true << QStringLiteral("0,000");
    QTest::newRow("rounds to −0 without decimals") << -0.4 << 0 << false << QStringLiteral("0");
    QTest::newRow("rounds to +0, signed") << 0.004 << 2 << true << QStringLiteral("0,00");
    // The smallest negative that does not round to zero: half a unit.
    QTest::newRow("half a unit below zero") << -0.005 << 2 << false << QStringLiteral("−0,01");
    QTest::newRow("just inside half a unit") << -0.00499 << 2 << false << QStringLiteral("0,00");
    // A computed half, one binary trace under it, rounds as the half does.
    QTest::newRow("trace under an exact half") << -0.093749999999999 << 4 << false << QStringLiteral("−0,0938");
    QTest::newRow("negative") << -0.42 << 2 << false << QStringLiteral("−0,42");
    QTest::newRow("positive, signed") << 0.63 << 2 << true << QStringLiteral("+0,63");
    QTest::newRow("thousands not grouped") << 1013.25 << 2 << false << QStringLiteral("1013,25");
}

void TstFrenchWriting::numbers()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, sign);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(barosim::frenchNumber(value, decimals, sign)), expected);
    QCOMPARE(QString::fromStdString(barosim::withUnit(value, decimals, "V", sign)),
             expected + QChar(0x00A0) + QStringLiteral("V"));
}

void TstFrenchWriting::reportNumbers()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, sign);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(barosim::verifier::reportText::withUnit(value, decimals, "V", sign)),
             expected + QStringLiteral("&nbsp;V"));
}

void TstFrenchWriting::ranges_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<bool>("sign");
    QTest::addColumn<QString>("expected");

    // Widened outwards to the last decimal: both ends of a range around
    // zero stay apart, neither is written "−0".
    QTest::newRow("negative zero to zero") << -0.0 << 0.0 << false << QStringLiteral("0,00");
    QTest::newRow("negative zero, signed") << -0.0 << 0.0 << true << QStringLiteral("0,00");
    QTest::newRow("just below zero") << -0.004 << 0.3 << true << QStringLiteral("−0,01 à +0,30");
    QTest::newRow("zero to a little") << -0.0 << 0.004 << false << QStringLiteral("0,00 à 0,01");
    QTest::newRow("ends that meet") << 1.74 << 1.74 << false << QStringLiteral("1,74");
}

void TstFrenchWriting::ranges()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(bool, sign);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(barosim::rangeText({low, high}, 2, sign)), expected);
}

void TstFrenchWriting::displayDigits_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("lastDigit"); // of a unit named "volt"

    QTest::newRow("one") << 1 << QStringLiteral("une décimale") << QStringLiteral("au dixième de volt");
    QTest::newRow("pressure display") << 2 << QStringLiteral("deux décimales") << QStringLiteral("au centième de volt");
    QTest::newRow("voltage display") << 3 << QStringLiteral("trois décimales") << QStringLiteral("au millième de volt");
    // Past the named fractions, the step itself.
    QTest::newRow("four") << 4 << QStringLiteral("quatre décimales")
                          << QStringLiteral("à 0,0001") + QChar(0x00A0) + QStringLiteral("volt près");
}

void TstFrenchWriting::displayDigits()
{
    QFETCH(int, decimals);
    QFETCH(QString, count);
    QFETCH(QString, lastDigit);
    QCOMPARE(QString::fromStdString(barosim::decimalsInWords(decimals)), count);
    QCOMPARE(QString::fromStdString(barosim::lastDigitInWords(decimals, "volt")), lastDigit);
}

QTEST_GUILESS_MAIN(TstFrenchWriting)
#include "tst_french_writing.moc"
