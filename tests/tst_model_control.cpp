// SPDX-License-Identifier: GPL-3.0-or-later
// Pressure steps, clamping and the moments of the random draws, with scripted
// draws; then a long run of random operations with the real generator. The
// tests reach a pressure or a gain the way a student does: with the bench's
// own operations.

#include "Bench.h"
#include "ScriptedRandom.h"
#include "SensorLaw.h"

#include <QtTest>

#include <cmath>
#include <random>
#include <stdexcept>

using barosim::Bench;
using barosim::StepKind;

// QTest columns and QFETCH need a declared metatype, and neither long double nor the enum StepKind
// is one of Qt's built-in types.
Q_DECLARE_METATYPE(long double)
Q_DECLARE_METATYPE(StepKind)

namespace {

// `steps` coarse steps down, each with the jitter `a`, the draws queued ahead
// of those the test scripted; none reaches the atmosphere or the floor.
void walkDown(Bench& bench, ScriptedRandom& draws, int steps, int a)
{
    // Inserting at the front puts the walk's draws before those the test scripted, so the scripted
    // draws are still the next ones taken after the walk.
    draws.draws.insert(draws.draws.begin(), steps, a);
    for (int i = 0; i < steps; ++i) {
        bench.stepPressure(StepKind::FastDown);
        // clampPressure returns false when it draws no gain, as for any pressure below the
        // atmosphere; with a = 0 each step is exactly 10 mbar down.
        QVERIFY(!bench.clampPressure());
    }
}

} // namespace

class ModelControl : public QObject {
    Q_OBJECT
private slots:
    void creation_data();
    void creation();
    void stepRanges_data();
    void stepRanges();
    void startHoldOnlyReseeds();
    void fineUpAtAtmosphereRedraws();
    void fastDownToTheFloor_data();
    void fastDownToTheFloor();
    void fineDownFromAtmosphereDrawsNoGain();
    void returnsToAtmosphereRedraw();
    void noSensorKeepsVoltages();
    void randomOperationsKeepInvariants();
    void benchesDrawFromTheirOwnSource();
    void onlyFiveSensorsChosen_data();
    void onlyFiveSensorsChosen();
};

// The creation draw a sets the atmosphere to 1010 × (1 + a / 5000): -100 gives 989.8, 0 gives 1010
// and 99 gives 1029.998 mbar.
void ModelControl::creation_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<long double>("pAtm");
    QTest::newRow("lowest draw") << -100 << 989.8L;
    QTest::newRow("middle draw") << 0 << 1010.0L;
    QTest::newRow("highest draw") << 99 << 1029.998L;
}

void ModelControl::creation()
{
    QFETCH(int, a);
    QFETCH(long double, pAtm);

    ScriptedRandom draws{a};
    const Bench bench(draws);
    // Creation reseeds once and takes exactly one draw, asked for between -100 and 100.
    QCOMPARE(draws.reseeds, 1);
    QCOMPARE(draws.taken, 1);
    QCOMPARE(draws.lastRange.from, -100);
    QCOMPARE(draws.lastRange.to, 100);
    QVERIFY(std::fabs(bench.atmosphere() - pAtm) < 1e-12L);
    QCOMPARE(bench.pressure(), bench.atmosphere());
    QCOMPARE(bench.sensor(), 0);
    QCOMPARE(bench.gainError(), 0.0L);
    QCOMPARE(bench.voltage(), 0.0L);
    QCOMPARE(bench.idealVoltage(), 0.0L);
}

// A step is its nominal size plus a jitter from the draw a: coarse steps move 10 + a / 100 mbar,
// fine steps 0.1 + a × 0.0002, so a = -100 gives a fast down of -11 and a fine up of 0.08.
void ModelControl::stepRanges_data()
{
    QTest::addColumn<StepKind>("kind");
    QTest::addColumn<int>("a");
    QTest::addColumn<long double>("change");

    QTest::newRow("fast down, lowest jitter") << StepKind::FastDown << -100 << -11.0L;
    QTest::newRow("fast down, highest jitter") << StepKind::FastDown << 99 << -9.01L;
    QTest::newRow("fast up, lowest jitter") << StepKind::FastUp << -100 << 9.0L;
    QTest::newRow("fast up, highest jitter") << StepKind::FastUp << 99 << 10.99L;
    QTest::newRow("fine down, lowest jitter") << StepKind::FineDown << -100 << -0.12L;
    QTest::newRow("fine down, highest jitter") << StepKind::FineDown << 99 << -0.0802L;
    QTest::newRow("fine up, lowest jitter") << StepKind::FineUp << -100 << 0.08L;
    QTest::newRow("fine up, highest jitter") << StepKind::FineUp << 99 << 0.1198L;
}

void ModelControl::stepRanges()
{
    QFETCH(StepKind, kind);
    QFETCH(int, a);
    QFETCH(long double, change);

    // 0 fixes the atmosphere at 1010; a is the tested step's jitter, and walkDown puts its 41
    // zeros ahead of it.
    ScriptedRandom draws{0, a};
    Bench bench(draws);
    walkDown(bench, draws, 41, 0);
    // 41 steps of 10 from 1010 land on 600, far from the atmosphere and the floor whatever the
    // tested step adds.
    QCOMPARE(bench.pressure(), 600.0L);
    bench.stepPressure(kind);
    QVERIFY(std::fabs(bench.pressure() - (600 + change)) < 1e-12L);
    QVERIFY(!bench.clampPressure());
    QCOMPARE(draws.reseeds, 1); // a step never re-seeds
    QCOMPARE(draws.missing, 0);
}

// startHold reseeds the source but takes no draw and leaves pressure and gain error alone: taken
// stays at the creation draw plus the 41 steps.
void ModelControl::startHoldOnlyReseeds()
{
    ScriptedRandom draws{0};
    Bench bench(draws);
    walkDown(bench, draws, 41, 0);
    bench.startHold();
    QCOMPARE(draws.reseeds, 2);
    QCOMPARE(draws.taken, 1 + 41);
    QCOMPARE(bench.pressure(), 600.0L);
    QCOMPARE(bench.gainError(), 0.0L);
}

// A fine step up from the atmosphere is brought back to it by clampPressure, which then draws a
// gain error of draw / 10000; each cycle takes a jitter, then a gain, so -37 gives -0.0037 and 42
// gives 0.0042.
void ModelControl::fineUpAtAtmosphereRedraws()
{
    ScriptedRandom draws{0, -100, -37, 99, 42};
    Bench bench(draws);
    for (const long double gain : {-0.0037L, 0.0042L}) {
        bench.stepPressure(StepKind::FineUp);
        QVERIFY(bench.clampPressure());
        QCOMPARE(bench.pressure(), bench.atmosphere());
        QVERIFY(std::fabs(bench.gainError() - gain) < 1e-15L);
    }
    QCOMPARE(draws.reseeds, 3); // creation and each gain draw
    QCOMPARE(draws.missing, 0);
}

void ModelControl::fastDownToTheFloor_data()
{
    QTest::addColumn<int>("a");
    QTest::newRow("step to 184") << -100;
    QTest::newRow("step to 185.99") << 99;
}

void ModelControl::fastDownToTheFloor()
{
    QFETCH(int, a);
    // 0 fixes the atmosphere at 1010, 50 is the gain drawn by resetToAtmosphere (0.005), and a is
    // the last step's jitter, left at the back while walkDown puts its draws ahead of it.
    ScriptedRandom draws{0, 50, a};
    Bench bench(draws);
    bench.resetToAtmosphere();
    QVERIFY(bench.clampPressure());
    // 1010 mbar down to 195: 81 coarse steps, five of them 1 mbar longer.
    walkDown(bench, draws, 76, 0);
    walkDown(bench, draws, 5, -100);
    QCOMPARE(bench.pressure(), 195.0L);
    bench.stepPressure(StepKind::FastDown);
    // From 195 the last step ends at 184 or 185.99, below the floor.
    QVERIFY(bench.pressure() < 186);
    // clampPressure raises the pressure to the 190 floor yet returns false: its result tells
    // whether a gain was drawn, which happens only at the atmosphere, so the gain stays 0.005.
    QVERIFY(!bench.clampPressure());
    QCOMPARE(bench.pressure(), 190.0L);
    QCOMPARE(bench.gainError(), 0.005L);
    // Three scripted draws (creation, gain, last step) plus the 81 of the walk.
    QCOMPARE(draws.taken, 3 + 81);
    QCOMPARE(draws.reseeds, 2); // creation and the gain draw
}

// Leaving the atmosphere downwards draws no gain: only creation and the step's jitter are taken,
// and the -100 jitter makes the fine step -0.12.
void ModelControl::fineDownFromAtmosphereDrawsNoGain()
{
    ScriptedRandom draws{0, -100};
    Bench bench(draws);
    bench.stepPressure(StepKind::FineDown);
    QVERIFY(!bench.clampPressure());
    QVERIFY(std::fabs(bench.pressure() - (bench.atmosphere() - 0.12L)) < 1e-12L);
    QCOMPARE(bench.gainError(), 0.0L);
    QCOMPARE(draws.taken, 2);
}

void ModelControl::returnsToAtmosphereRedraw()
{
    // 0 is the creation; 10 and 20 are the gains drawn by the reset and by the first choice of
    // sensor 3; 30 is the gain when sensor 3 is chosen again after the walk; 40 is never reached.
    ScriptedRandom draws{0, 10, 20, 30, 40};
    Bench bench(draws);

    // "P.at" while already at the atmosphere still draws.
    bench.resetToAtmosphere();
    QVERIFY(bench.clampPressure());
    QVERIFY(std::fabs(bench.gainError() - 0.001L) < 1e-15L);

    bench.selectSensor(3);
    QVERIFY(bench.clampPressure());
    QVERIFY(std::fabs(bench.gainError() - 0.002L) < 1e-15L);

    // Choosing the same sensor again, away from the atmosphere.
    walkDown(bench, draws, 51, 0);
    QCOMPARE(bench.pressure(), 500.0L);
    // After 51 steps of 10 the bench is at 500; choosing the sensor already on the bench still
    // returns it to the atmosphere and draws a gain.
    bench.selectSensor(3);
    QCOMPARE(bench.pressure(), bench.atmosphere());
    QCOMPARE(bench.sensor(), 3);
    QVERIFY(bench.clampPressure());
    QVERIFY(std::fabs(bench.gainError() - 0.003L) < 1e-15L);
    QCOMPARE(draws.reseeds, 4);
}

// With no sensor chosen both voltages stay 0; -50 and 50 make steps of -10.5 and +10.5 mbar, the
// second landing back on the atmosphere, where 7 becomes the gain 0.0007.
void ModelControl::noSensorKeepsVoltages()
{
    ScriptedRandom draws{0, -50, 50, 7};
    Bench bench(draws);
    bench.stepPressure(StepKind::FastDown);
    QVERIFY(!bench.clampPressure());
    bench.computeVoltage();
    bench.stepPressure(StepKind::FastUp);
    QVERIFY(bench.clampPressure()); // back at the atmosphere: gain drawn all the same
    bench.computeVoltage();
    QCOMPARE(bench.voltage(), 0.0L);
    QCOMPARE(bench.idealVoltage(), 0.0L);
    QVERIFY(std::fabs(bench.gainError() - 0.0007L) < 1e-15L);
}

// Any sequence of cycles keeps the pressure in the tester's range, moves it by
// a step of the stated size unless clamped, draws gain errors only on arrival
// at the atmosphere and keeps the reading's relative error at k × g × w.
void ModelControl::randomOperationsKeepInvariants()
{
    // A fresh seed each run, printed so that a failing sequence of operations can be replayed; it
    // drives only the choice of operations and sensors, not the bench's own draws.
    const auto seed = std::random_device{}();
    qInfo("operation seed %u", seed);
    std::mt19937 pick(seed);

    struct Range {
        long double low, high;
    };
    // Indexed by op % 4, the same value cast to StepKind below, so the order must match the
    // enumerators' values 0 to 3: fast down, fast up, fine down, fine up.
    const Range stepRange[] = {{-11, -9.01L}, {9, 10.99L}, {-0.12L, -0.0802L}, {0.08L, 0.1198L}};
    // Indexed by sensor, entry 0 unused: k scales the gain error and band is how far below the
    // atmosphere the error grows to full size.
    const long double k[] = {0, 3, 2, 2, 2, 0};
    const long double band[] = {0, 200, 50, 50, 50, 1};

    barosim::ClockRandom random;
    Bench bench(random);
    QVERIFY(bench.atmosphere() >= 989.8L - 1e-12L && bench.atmosphere() <= 1029.998L + 1e-12L);
    for (int i = 0; i < 100000; ++i) {
        const long double before = bench.pressure();
        const long double gainBefore = bench.gainError();
        // 0 to 7 make a step, each kind twice; 8 returns to the atmosphere; 9 chooses a sensor.
        const int op = std::uniform_int_distribution<int>(0, 9)(pick);
        bool drawn = false;
        if (op < 8) {
            const auto kind = static_cast<StepKind>(op % 4);
            bench.stepPressure(kind);
            const long double change = bench.pressure() - before;
            const Range r = stepRange[op % 4];
            QVERIFY2(change >= r.low - 1e-9L && change <= r.high + 1e-9L, qPrintable(QString::number(i)));
            const long double stepped = bench.pressure();
            drawn = bench.clampPressure();
            // A gain is drawn exactly when the stepped pressure is not below the atmosphere.
            QCOMPARE(drawn, !(stepped < bench.atmosphere()));
            if (bench.pressure() != stepped)
                QVERIFY(bench.pressure() == bench.atmosphere()
                        || bench.pressure() == barosim::population::floorPressure);
        } else if (op == 8) {
            bench.resetToAtmosphere();
            drawn = bench.clampPressure();
            QVERIFY(drawn);
        } else {
            bench.selectSensor(std::uniform_int_distribution<int>(1, barosim::sensorCount)(pick));
            drawn = bench.clampPressure();
            QVERIFY(drawn);
        }
        bench.computeVoltage();

        QVERIFY2(bench.pressure() >= 190 && bench.pressure() <= bench.atmosphere(), qPrintable(QString::number(i)));
        if (!drawn)
            QCOMPARE(bench.gainError(), gainBefore);
        // The gain error is always a whole number of ten-thousandths from -100 to 99.
        const long double steps = bench.gainError() * 10000;
        QVERIFY(std::fabs(steps - std::round(steps)) < 1e-9L);
        QVERIFY(std::round(steps) >= -100 && std::round(steps) <= 99);

        if (bench.sensor() != 0) {
            const int s = bench.sensor();
            // w grows from 0 at the atmosphere to 1 at band[s] below it and stays 1 lower down:
            // for sensor 2, band 50, a pressure 25 mbar below gives w = 0.5 and a relative error
            // of 2 × g × 0.5.
            const long double w = bench.pressure() > bench.atmosphere() - band[s]
                ? (bench.atmosphere() - bench.pressure()) / band[s]
                : 1;
            const long double relative = bench.voltage() / bench.idealVoltage() - 1;
            QVERIFY2(std::fabs(relative - k[s] * bench.gainError() * w) < 1e-15L, qPrintable(QString::number(i)));
        }
    }
}

// Each bench draws from the source it was handed, whatever another bench does
// in between: a second bench takes none of the first one's draws.
void ModelControl::benchesDrawFromTheirOwnSource()
{
    // First bench: a step of -11, then a reset drawing the gain 10. Second: a step with jitter 99
    // and no gain. The calls interleave, yet each source is drawn only by its own bench.
    ScriptedRandom firstDraws{0, -100, 10};
    ScriptedRandom secondDraws{50, 99};
    Bench first(firstDraws);
    Bench second(secondDraws);
    first.stepPressure(StepKind::FastDown);
    second.stepPressure(StepKind::FastDown);
    first.resetToAtmosphere();
    QVERIFY(first.clampPressure());

    QCOMPARE(first.atmosphere(), 1010.0L);
    QVERIFY(std::fabs(first.gainError() - 0.001L) < 1e-15L);
    QVERIFY(std::fabs(second.atmosphere() - 1020.1L) < 1e-12L); // (50 / 5000 + 1) × 1010
    QVERIFY(std::fabs(second.pressure() - (1020.1L - 9.01L)) < 1e-12L);
    QCOMPARE(second.gainError(), 0.0L);
    QCOMPARE(firstDraws.taken, 3);
    QCOMPARE(firstDraws.reseeds, 2);
    QCOMPARE(secondDraws.taken, 2);
    QCOMPARE(secondDraws.reseeds, 1);
    QCOMPARE(firstDraws.missing + secondDraws.missing, 0);
}

// A number that is no sensor is refused and leaves the bench as it was: the
// sensor on the bench, the pressure, no draw.
void ModelControl::onlyFiveSensorsChosen_data()
{
    QTest::addColumn<int>("chosenBefore"); // 0: none
    QTest::addColumn<int>("refused");
    QTest::newRow("0 before any sensor") << 0 << 0;
    QTest::newRow("6 after sensor 5") << 5 << 6;
    QTest::newRow("-1 after sensor 1") << 1 << -1;
}

void ModelControl::onlyFiveSensorsChosen()
{
    QFETCH(int, chosenBefore);
    QFETCH(int, refused);

    // 0 is the creation; 30 is the gain drawn when a sensor is chosen first, so with none chosen
    // it is dropped and the script holds only the walk's draws.
    ScriptedRandom draws{0, 30};
    Bench bench(draws);
    if (chosenBefore != 0) {
        bench.selectSensor(chosenBefore);
        QVERIFY(bench.clampPressure());
    } else {
        draws.draws.clear();
    }
    // Ten steps of 10 from 1010 give the 910 checked after the refusal.
    walkDown(bench, draws, 10, 0);
    bench.computeVoltage();
    const long double voltage = bench.voltage();
    const int taken = draws.taken;

    // 0, 6 and -1 each throw std::out_of_range; the checks after it find the sensor, the pressure,
    // the voltage and the count of draws taken all unchanged.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bench.selectSensor(refused));
    QCOMPARE(bench.sensor(), chosenBefore);
    QCOMPARE(bench.pressure(), 910.0L);
    bench.computeVoltage();
    QCOMPARE(bench.voltage(), voltage);
    QCOMPARE(draws.taken, taken);
    QCOMPARE(draws.missing, 0);
}

QTEST_GUILESS_MAIN(ModelControl)
#include "tst_model_control.moc"
