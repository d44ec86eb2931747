// SPDX-License-Identifier: GPL-3.0-or-later
// The update cycles as a front end sees them: which displays each cycle
// writes, in which order and with which text, with scripted draws.

#include "BenchCycles.h"
#include "Population.h"
#include "ScriptedRandom.h"

#include <QtTest>

using barosim::BenchCycles;
using barosim::Display;
using barosim::DisplayTexts;
using barosim::StepKind;

Q_DECLARE_METATYPE(DisplayTexts)

namespace {

// "P=1010,00 G=0,25 V=4,450 I=4,450": the writes of a cycle in order.
QString written(const DisplayTexts& texts)
{
    QStringList out;
    for (const auto& [display, text] : texts) {
        const char* tag = display == Display::SensorName ? "S"
            : display == Display::Pressure               ? "P"
            : display == Display::Voltage                ? "V"
            : display == Display::IdealVoltage           ? "I"
                                                         : "G";
        out << tag + QString("=") + QString::fromStdString(text);
    }
    return out.join(' ');
}

} // namespace

class ModelCycles : public QObject {
    Q_OBJECT
private slots:
    void start();
    void cycles_data();
    void cycles();
    void decimalPoint();
    void population_data();
    void population();
};

void ModelCycles::start()
{
    ScriptedRandom draws{-37};
    const BenchCycles cycles(',');
    QCOMPARE(written(cycles.start()), QString("S=capteur non choisi P=1002,53"));
    QCOMPARE(draws.reseeds, 1);
}

// Each row: the draws (atmosphere first), the cycles run before, the cycle
// under test and what it writes. The atmosphere draw 0 gives 1010 mbar.
void ModelCycles::cycles_data()
{
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("cycle");
    QTest::addColumn<QString>("expected");

    // The sensor name first, then the clamp's new gain, then the pressure.
    QTest::newRow("sensor 1 at start") << QList<int>{0, 25} << ""
                                       << "sensor 1"
                                       << "S=capteur n°1 G=0,25 P=1010,00 V=4,450 I=4,450";
    // No arrival at the atmosphere: no gain written.
    QTest::newRow("fast down, jitter -0.50") << QList<int>{0, 25, -50} << "sensor 1"
                                             << "fast down"
                                             << "P=999,50 V=4,399 I=4,398";
    // "P.at" writes the pressure before the clamp draws the gain.
    QTest::newRow("P.at after a step") << QList<int>{0, 25, 0, 12} << "sensor 2,fast down"
                                       << "P.at"
                                       << "P=1010,00 G=0,12 V=4,650 I=4,650";
    // A step up that reaches the atmosphere: gain first, then the pressure.
    QTest::newRow("fine up at the atmosphere") << QList<int>{0, 0, 99} << ""
                                               << "fine up"
                                               << "G=0,99 P=1010,00 V=0,000 I=0,000";
    QTest::newRow("fast down without a sensor") << QList<int>{0, -100} << ""
                                                << "fast down"
                                                << "P=999,00 V=0,000 I=0,000";
}

void ModelCycles::cycles()
{
    QFETCH(QList<int>, draws);
    QFETCH(QString, before);
    QFETCH(QString, cycle);
    QFETCH(QString, expected);

    ScriptedRandom random;
    random.draws.assign(draws.begin(), draws.end());
    BenchCycles cycles(',');
    const auto run = [&](const QString& name) -> DisplayTexts {
        if (name.startsWith("sensor "))
            return cycles.chooseSensor(name.mid(7).toInt());
        if (name == "fast down")
            return cycles.step(StepKind::FastDown);
        if (name == "fine up")
            return cycles.step(StepKind::FineUp);
        if (name == "P.at")
            return cycles.returnToAtmosphere();
        return {{Display::SensorName, "unknown cycle " + name.toStdString()}};
    };
    for (const QString& item : before.split(',', Qt::SkipEmptyParts))
        run(item);
    QCOMPARE(written(run(cycle)), expected);
    QCOMPARE(random.missing, 0);
    QVERIFY(random.draws.empty());
}

void ModelCycles::decimalPoint()
{
    ScriptedRandom draws{-37, 10};
    BenchCycles cycles('.');
    QCOMPARE(written(cycles.chooseSensor(5)), QString("S=capteur n°5 G=0.10 P=1002.53 V=4.395 I=4.395"));
}

// The population a student's bench is drawn from: the ends of the gain
// error's range (the atmosphere's, the steps' and the floor are tested
// through the bench, in model-control).
void ModelCycles::population_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<long double>("expected");
    namespace pop = barosim::population;
    QTest::newRow("200 draws") << static_cast<long double>(pop::drawCount) << 200.0L;
    QTest::newRow("lowest gain error") << pop::gainError(pop::drawLow) << -0.01L;
    QTest::newRow("highest gain error") << pop::gainError(pop::drawHigh) << 0.0099L;
}

void ModelCycles::population()
{
    QFETCH(long double, value);
    QFETCH(long double, expected);
    QVERIFY2(std::fabs(value - expected) < 1e-12L, qPrintable(QString::number(double(value), 'g', 17)));
}

QTEST_GUILESS_MAIN(ModelCycles)
#include "tst_model_cycles.moc"
