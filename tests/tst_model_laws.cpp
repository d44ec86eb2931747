// SPDX-License-Identifier: GPL-3.0-or-later
// The five sensor laws and the weight of the gain error, without any window.

#include "SensorLaw.h"

#include <QtTest>

#include <cmath>
#include <cstdio>

using barosim::readSensor;
using barosim::SensorReading;

Q_DECLARE_METATYPE(long double)

namespace {

constexpr long double tolerance = 1e-12L;

QString show(long double v) { return QString::number(static_cast<double>(v), 'g', 17); }

} // namespace

class ModelLaws : public QObject {
    Q_OBJECT
private slots:
    void nominalLaw_data();
    void nominalLaw();
    void readingWithGainError_data();
    void readingWithGainError();
    void bandLowerEndTakesTheFullError();
    void noErrorAtAtmosphere_data();
    void noErrorAtAtmosphere();
    void sensor5NeverErrs();
};

void ModelLaws::nominalLaw_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<long double>("pressure");
    QTest::addColumn<long double>("expected");

    const long double below500 = std::nextafter(500.0L, 0.0L);
    const long double below400 = std::nextafter(400.0L, 0.0L);
    const long double below700 = std::nextafter(700.0L, 0.0L);
    const long double below800 = std::nextafter(800.0L, 0.0L);

    QTest::newRow("sensor 1 at the floor") << 1 << 190.0L << 0.35L;
    QTest::newRow("sensor 1 at 200 mbar") << 1 << 200.0L << 0.4L;
    QTest::newRow("sensor 1 at 1000 mbar") << 1 << 1000.0L << 4.4L;
    QTest::newRow("sensor 1 at 1050 mbar") << 1 << 1050.0L << 4.65L;
    QTest::newRow("sensor 2 at the floor") << 2 << 190.0L << 0.302L;
    QTest::newRow("sensor 2 just below 500") << 2 << below500 << 2.1L;
    QTest::newRow("sensor 2 at 500, upper segment") << 2 << 500.0L << 2.1L;
    QTest::newRow("sensor 2 at 1000 mbar") << 2 << 1000.0L << 4.6L;
    QTest::newRow("sensor 3 at the floor") << 3 << 190.0L << 0.3805L;
    QTest::newRow("sensor 3 just below 400") << 3 << below400 << 1.21L;
    QTest::newRow("sensor 3 at 400, middle segment") << 3 << 400.0L << 1.21L;
    QTest::newRow("sensor 3 just below 700") << 3 << below700 << 3.1L;
    QTest::newRow("sensor 3 at 700, upper segment") << 3 << 700.0L << 3.1L;
    QTest::newRow("sensor 3 at 1000 mbar") << 3 << 1000.0L << 4.17142857142857142857L; // 1000/280 + 0.6
    QTest::newRow("sensor 4 at the floor") << 4 << 190.0L << 0.34366666666666666667L;
    QTest::newRow("sensor 4 just below 500") << 4 << below500 << 2.10033333333333333333L;
    QTest::newRow("sensor 4 at 500, middle segment") << 4 << 500.0L << 2.10033333333333333333L;
    // The middle and upper segments do not meet: a drop of 0.333 mV at 800.
    QTest::newRow("sensor 4 just below 800") << 4 << below800 << 3.20033333333333333333L;
    QTest::newRow("sensor 4 at 800, upper segment") << 4 << 800.0L << 3.2L;
    QTest::newRow("sensor 4 at 1000 mbar") << 4 << 1000.0L << 4.2L;
    QTest::newRow("sensor 5 at the floor") << 5 << 190.0L << 0.40422916666666666667L;
    QTest::newRow("sensor 5 at 500 mbar") << 5 << 500.0L << 1.82958333333333333333L;
    QTest::newRow("sensor 5 at 1000 mbar") << 5 << 1000.0L << 4.38166666666666666667L;
}

void ModelLaws::nominalLaw()
{
    QFETCH(int, sensor);
    QFETCH(long double, pressure);
    QFETCH(long double, expected);

    const SensorReading reading = readSensor(sensor, pressure, 1010, 0.0099L);
    QVERIFY2(std::fabs(reading.idealVoltage - expected) < tolerance,
             qPrintable(show(reading.idealVoltage) + " != " + show(expected)));
}

void ModelLaws::readingWithGainError_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<long double>("pAtm");
    QTest::addColumn<long double>("pressure");
    QTest::addColumn<long double>("gain");
    QTest::addColumn<long double>("voltage");
    QTest::addColumn<long double>("ideal");

    QTest::newRow("sensor 1 far from the atmosphere") << 1 << 1010.0L << 500.0L << -0.01L << 1.843L << 1.9L;
    // w = (1010 − 960) / 200 = 0.25, so the error is 3 × −0.01 × 0.25.
    QTest::newRow("sensor 1 inside its 200 mbar band") << 1 << 1010.0L << 960.0L << -0.01L << 4.1685L << 4.2L;
    // The band is open at its lower end: w = 1 exactly at atmosphere − 200.
    QTest::newRow("sensor 1 at the band's lower end") << 1 << 1010.0L << 810.0L << 0.01L << 3.5535L << 3.45L;
    // w = (1010 − 1000) / 50 = 0.2
    QTest::newRow("sensor 2 inside its 50 mbar band") << 2 << 1010.0L << 1000.0L << -0.01L << 4.5816L << 4.6L;
    QTest::newRow("sensor 3 lower segment, full error") << 3 << 1010.0L << 300.0L << 0.0099L << 0.831137L << 0.815L;
    QTest::newRow("sensor 4 middle segment, full error") << 4 << 989.8L << 600.0L << -0.005L << 2.44233L << 2.467L;
}

void ModelLaws::readingWithGainError()
{
    QFETCH(int, sensor);
    QFETCH(long double, pAtm);
    QFETCH(long double, pressure);
    QFETCH(long double, gain);
    QFETCH(long double, voltage);
    QFETCH(long double, ideal);

    const SensorReading reading = readSensor(sensor, pressure, pAtm, gain);
    QVERIFY2(std::fabs(reading.voltage - voltage) < tolerance,
             qPrintable(show(reading.voltage) + " != " + show(voltage)));
    QVERIFY2(std::fabs(reading.idealVoltage - ideal) < tolerance,
             qPrintable(show(reading.idealVoltage) + " != " + show(ideal)));
}

// At P = atmosphere − B the weight is 1 whichever branch runs: atmosphere − P is exactly
// B, so "inside the band" computes k·g·B/B where "below it" computes k·g.
// For gain errors of the drawn range (under 1 %) both round to the same
// voltage. At −3 % the product k·g·B = −18 drops the last bit of k·g = −0.09
// and the division by B does not give it back, so the branches differ in the
// last bit: (1 − 0.09) × 3.45 = 3.1395 rounds to 3.13949999999999999987 below
// the band (the value expected here), to 3.13949999999999999965 inside it.
void ModelLaws::bandLowerEndTakesTheFullError()
{
    const SensorReading reading = readSensor(1, 810, 1010, -0.03L);
    const long double expected = 3.13949999999999999987L;
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.21Lg != %.21Lg", reading.voltage, expected);
    QVERIFY2(reading.voltage == expected, shown);
}

void ModelLaws::noErrorAtAtmosphere_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<long double>("pAtm");
    QTest::addColumn<long double>("gain");
    for (int sensor = 1; sensor <= 5; ++sensor) {
        QTest::addRow("sensor %d, lowest atmosphere, error -1 %%", sensor) << sensor << 989.8L << -0.01L;
        QTest::addRow("sensor %d, highest atmosphere, error +0.99 %%", sensor) << sensor << 1029.998L << 0.0099L;
    }
}

void ModelLaws::noErrorAtAtmosphere()
{
    QFETCH(int, sensor);
    QFETCH(long double, pAtm);
    QFETCH(long double, gain);

    const SensorReading reading = readSensor(sensor, pAtm, pAtm, gain);
    QCOMPARE(reading.voltage, reading.idealVoltage);
}

void ModelLaws::sensor5NeverErrs()
{
    for (long double p = 190; p <= 1030; p += 7.25L) {
        const SensorReading reading = readSensor(5, std::fmin(p, 1029.998L), 1029.998L, -0.01L);
        QCOMPARE(reading.voltage, reading.idealVoltage);
    }
}

QTEST_GUILESS_MAIN(ModelLaws)
#include "tst_model_laws.moc"
