// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed-point readout formatter. Run under several C library locales:
// QCoreApplication sets the process locale from the environment, and the
// result must not depend on it.

#include "FloatFormat.h"
#include "RequireLocale.h"

#include <QtTest>

// Registers long double with Qt's type system so that the value column below can hold it and
// QFETCH can read it back.
Q_DECLARE_METATYPE(long double)

class ModelFormat : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any row, under the environment's locale; every expected string is fixed, so
    // a row fails if that locale leaks into the separator or the digits.
    void initTestCase() { requireLocaleOfEnvironment(); }
    void fixed_data();
    void fixed();
};

void ModelFormat::fixed_data()
{
    // Precision counts significant digits and digits counts decimals: 1002.374 with 6 and 2 gives
    // "1002,37", and the separator column replaces the decimal point.
    QTest::addColumn<long double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("digits");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("expected");

    // Pressure: 6 significant digits, 2 decimals.
    QTest::newRow("pressure, no grouping") << 1002.374L << 6 << 2 << ',' << "1002,37";
    QTest::newRow("pressure, point separator") << 1002.374L << 6 << 2 << '.' << "1002.37";
    QTest::newRow("pressure, half rounds up") << 1002.375L << 6 << 2 << ',' << "1002,38";
    QTest::newRow("pressure, highest atmosphere") << 1029.998L << 6 << 2 << ',' << "1030,00";
    QTest::newRow("pressure, lowest atmosphere") << 989.8L << 6 << 2 << ',' << "989,80";
    QTest::newRow("pressure, floor") << 190.0L << 6 << 2 << ',' << "190,00";
    // Rounding 999.995 to 2 decimals carries through every nine into a fourth integer digit, which
    // still fits in 6 significant digits.
    QTest::newRow("pressure, carry through nines") << 999.995L << 6 << 2 << ',' << "1000,00";
    // Above 9999.99 the 6 significant digits take over from the 2 decimals.
    QTest::newRow("precision limits the decimals") << 12345.678L << 6 << 2 << ',' << "12345,70";

    // Voltages: 5 significant digits, 3 decimals.
    QTest::newRow("voltage, exact") << 4.45L << 5 << 3 << ',' << "4,450";
    QTest::newRow("voltage, half away from zero") << 4.1685L << 5 << 3 << ',' << "4,169";
    QTest::newRow("voltage, just below half") << 4.16849L << 5 << 3 << ',' << "4,168";
    QTest::newRow("voltage, negative half") << -0.3705L << 5 << 3 << ',' << "-0,371";
    QTest::newRow("voltage, zero") << 0.0L << 5 << 3 << ',' << "0,000";
    // A zero, signed or not, is written without a minus.
    QTest::newRow("voltage, negative zero") << -0.0L << 5 << 3 << ',' << "0,000";
    QTest::newRow("voltage, rounds to zero without sign") << -0.0004L << 5 << 3 << ',' << "0,000";
    QTest::newRow("voltage, smallest shown") << 0.0005L << 5 << 3 << ',' << "0,001";
    QTest::newRow("voltage, top of the range") << 4.9999L << 5 << 3 << ',' << "5,000";

    // Gain error in percent: 6 significant digits, 2 decimals.
    QTest::newRow("gain, lowest") << -1.0L << 6 << 2 << ',' << "-1,00";
    QTest::newRow("gain, highest") << 0.99L << 6 << 2 << ',' << "0,99";
    QTest::newRow("gain, small negative") << -0.01L << 6 << 2 << ',' << "-0,01";

    // Halves round away from zero, so 2.5 becomes 3 rather than the even 2.
    QTest::newRow("no decimals") << 2.5L << 6 << 0 << ',' << "3";
    // The integer part alone needs 7 digits against a precision of 5, so the value switches to
    // exponent form: 1.234567 rounds to 1,2346.
    QTest::newRow("integer part too long for the precision") << 1234567.0L << 5 << 2 << ',' << "1,2346E+06";
    // The carry makes 100000, which is 6 integer digits against 5, so exponent form is used here
    // too.
    QTest::newRow("carry past the precision") << 99999.7L << 5 << 2 << ',' << "1,0000E+05";
    // Non-finite values come out in upper case.
    QTest::newRow("not a number") << static_cast<long double>(NAN) << 5 << 3 << ',' << "NAN";
    QTest::newRow("minus infinity") << -static_cast<long double>(INFINITY) << 5 << 3 << ',' << "-INF";
}

void ModelFormat::fixed()
{
    QFETCH(long double, value);
    QFETCH(int, precision);
    QFETCH(int, digits);
    QFETCH(char, separator);
    QFETCH(QString, expected);

    QCOMPARE(QString::fromStdString(barosim::formatFixed(value, precision, digits, separator)), expected);
}

QTEST_GUILESS_MAIN(ModelFormat)
#include "tst_model_format.moc"
