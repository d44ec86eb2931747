// SPDX-License-Identifier: GPL-3.0-or-later
// Holding a step button: one step per 200 ms until a step button is released,
// nested holds, menu commands between two steps, and the ways a hold ends
// without a release (a dialog, closing the program).

#include "BenchWindow.h"
#include "MessageBoxes.h"
#include "Readouts.h"
#include "ScriptedRandom.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <cmath>
#include <deque>

namespace {

QWidget* control(BenchWindow& form, const char* name) { return form.findChild<QWidget*>(name); }

QString pressureText(BenchWindow& form) { return form.findChild<QLineEdit*>("pressureReadout")->text(); }

// Every draw 0: each coarse step is exactly 10 mbar and atmosphere is 1010.
ScriptedRandom* zeroDraws()
{
    auto* draws = new ScriptedRandom;
    draws->draws = std::deque<int>(5000, 0);
    return draws;
}

void releaseAfter(int ms, BenchWindow& form, const char* button)
{
    QTimer::singleShot(ms, &form, [&form, button] { QTest::mouseRelease(control(form, button), Qt::LeftButton); });
}

// With every draw 0 the atmosphere is 1010 mbar and each coarse step 10 mbar.
int stepsDown(const BenchWindow& form) { return static_cast<int>((1010 - shownPressure(form)) / 10 + 0.5L); }

} // namespace

class WindowHold : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickGivesOneStep();
    void holdOfOneSecond();
    void anyReleaseEndsTheHold_data();
    void anyReleaseEndsTheHold();
    void sensorChosenDuringHold();
    void nestedHoldEndsWithOneRelease();
    void windowDeletedDuringHold();
    void dialogTakingTheReleaseEndsTheHold();
    void closingDuringHoldEndsTheProgram();
    void holdingDownReachesTheFloor();

private:
    std::unique_ptr<ScriptedRandom> draws;
    std::unique_ptr<BenchWindow> form;
};

void WindowHold::init()
{
    draws.reset(zeroDraws());
    form = std::make_unique<BenchWindow>();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void WindowHold::cleanup()
{
    form.reset();
    draws.reset();
}

void WindowHold::clickGivesOneStep()
{
    QSignalSpy shown(form->findChild<QLineEdit*>("pressureReadout"), &QLineEdit::textChanged);
    QElapsedTimer clock;
    releaseAfter(0, *form, "fastDownButton");
    clock.start();
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(stepsDown(*form), 1);
    QCOMPARE(shown.count(), 1);
    QVERIFY2(elapsed >= 195 && elapsed < 400, qPrintable(QString::number(elapsed)));
    QCOMPARE(draws->reseeds, 2); // creation, then the press
    QTest::qWait(450);
    QCOMPARE(stepsDown(*form), 1);
}

void WindowHold::holdOfOneSecond()
{
    releaseAfter(1000, *form, "fastDownButton");
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    const int steps = stepsDown(*form);
    QVERIFY2(steps >= 4 && steps <= 5, qPrintable(QString::number(steps)));
}

void WindowHold::anyReleaseEndsTheHold_data()
{
    QTest::addColumn<QString>("released");
    QTest::newRow("same button") << "fastDownButton";
    QTest::newRow("fast up") << "fastUpButton";
    QTest::newRow("fine down") << "fineDownButton";
    QTest::newRow("fine up") << "fineUpButton";
}

void WindowHold::anyReleaseEndsTheHold()
{
    QFETCH(QString, released);
    const QByteArray name = released.toLatin1();
    QTimer::singleShot(450, form.get(), [&] { QTest::mouseRelease(control(*form, name.constData()), Qt::LeftButton); });
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    const int steps = stepsDown(*form);
    QVERIFY2(steps >= 2 && steps <= 3, qPrintable(QString::number(steps)));
    QTest::qWait(450);
    QCOMPARE(stepsDown(*form), steps);
}

void WindowHold::sensorChosenDuringHold()
{
    QStringList readings;
    connect(form->findChild<QLineEdit*>("pressureReadout"), &QLineEdit::textChanged,
            [&](const QString& t) { readings << t; });
    QTimer::singleShot(500, form.get(), [&] { form->findChild<QAction*>("sensor2Action")->trigger(); });
    releaseAfter(1100, *form, "fastDownButton");
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);

    QCOMPARE(form->findChild<QLabel*>("sensorLabel")->text(), QString("capteur n°2"));
    // Steps from 1010 down, back to 1010 when the sensor is chosen, then on down.
    const int back = readings.indexOf(readings.first().contains(',') ? "1010,00" : "1010.00");
    QVERIFY2(back >= 2, qPrintable(readings.join(' ')));
    QVERIFY2(back < readings.size() - 1, qPrintable(readings.join(' ')));
    QCOMPARE(readings.at(back + 1), readings.at(0));
}

void WindowHold::nestedHoldEndsWithOneRelease()
{
    QList<long double> pressures{shownPressure(*form)};
    connect(form->findChild<QLineEdit*>("pressureReadout"), &QLineEdit::textChanged,
            [&] { pressures << shownPressure(*form); });
    QElapsedTimer clock;
    // The nested press of "-" runs its own hold loop inside the one of "- -".
    QTimer::singleShot(300, form.get(), [&] { QTest::mousePress(control(*form, "fineDownButton"), Qt::LeftButton); });
    releaseAfter(900, *form, "fineDownButton");
    clock.start();
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed < 1300, qPrintable(QString::number(elapsed)));

    // Steps of 10 mbar, then only steps of 0.1 mbar: the inner hold stepped
    // with its own button, and the outer one did not resume after the release.
    QString steps;
    for (qsizetype i = 1; i < pressures.size(); ++i)
        steps += std::fabs(pressures[i - 1] - pressures[i] - 10) < 1e-9L ? 'C'
            : std::fabs(pressures[i - 1] - pressures[i] - 0.1L) < 1e-9L  ? 'f'
                                                                         : '?';
    QVERIFY2(QRegularExpression("^C+f+$").match(steps).hasMatch(), qPrintable(steps));
    QCOMPARE(draws->reseeds, 3); // creation, then each press

    const long double pressure = shownPressure(*form);
    QTest::qWait(450);
    QCOMPARE(shownPressure(*form), pressure);
}

void WindowHold::windowDeletedDuringHold()
{
    int takenAtDeletion = -1;
    QTimer::singleShot(300, this, [&] {
        takenAtDeletion = draws->taken;
        form.reset();
    });
    // Goes with the window; keeps the test from hanging if it outlives the hold.
    releaseAfter(3000, *form, "fastDownButton");
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    QVERIFY(!form);
    QCOMPARE(draws->taken, takenAtDeletion);
}

void WindowHold::dialogTakingTheReleaseEndsTheHold()
{
    QElapsedTimer clock;
    QTimer::singleShot(300, form.get(), [&] {
        QMessageBox box(QMessageBox::Information, "Barosim", "boîte modale", QMessageBox::Ok, form.get());
        QTimer::singleShot(300, &box, &QMessageBox::accept);
        box.exec();
    });
    // Never reached when the hold ends as it should; keeps the test from hanging otherwise.
    releaseAfter(3000, *form, "fastDownButton");
    clock.start();
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
}

void WindowHold::closingDuringHoldEndsTheProgram()
{
    int stepsAfterClose = 0;
    bool closed = false;
    connect(form->findChild<QLineEdit*>("pressureReadout"), &QLineEdit::textChanged,
            [&] { stepsAfterClose += closed; });
    QTimer::singleShot(0, form.get(), [&] { QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton); });
    QTimer::singleShot(500, form.get(), [&] {
        onNextBox(
            [&](QMessageBox* box) {
                buttonNamed(box, "OK")->click();
                closed = true;
            },
            form.get());
        form->close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);

    QElapsedTimer clock;
    clock.start();
    // The last window closed: the application's event loop ends by itself.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(closed);
    QVERIFY(!form->isVisible());
    QCOMPARE(stepsAfterClose, 0);
}

void WindowHold::holdingDownReachesTheFloor()
{
    // 82 steps of 10 mbar take 1010 to 190; a few more steps must stay there.
    QStringList readings;
    connect(form->findChild<QLineEdit*>("pressureReadout"), &QLineEdit::textChanged,
            [&](const QString& t) { readings << t; });
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        if (readings.size() >= 82) {
            poll.stop();
            releaseAfter(700, *form, "fastDownButton");
        }
    });
    poll.start(20);
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);

    const QString floor = readings.first().contains(',') ? "190,00" : "190.00";
    QCOMPARE(readings.size(), 82);
    QCOMPARE(readings.last(), floor);
    QCOMPARE(pressureText(*form), floor);
    QVERIFY(draws->taken >= 1 + 85);
}

QTEST_MAIN(WindowHold)
#include "tst_window_hold.moc"
