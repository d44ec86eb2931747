// SPDX-License-Identifier: GPL-3.0-or-later
// Holding a step button: by the mouse, by the keyboard or by a screen
// reader's "Press"; one step per hold period until a step button is released,
// on the clock even when each step is slow; presses that take over, menu
// commands between two steps, the ways a hold ends without a release (a
// dialog, closing the program), and input that never waits on queued clicks.
//
// The hold's clock is moved by hand (ManualHoldClock), so each step comes at
// its exact time; two tests keep the real timer, to show it keeps the period.

#include "AccessibilityBus.h"
#include "BenchWindow.h"
#include "ManualHoldClock.h"
#include "MessageBoxes.h"
#include "Readouts.h"
#include "ScriptedRandom.h"
#include "Watchdog.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <thread>

using namespace std::chrono_literals;

namespace {

QWidget* control(BenchWindow& form, const char* name) { return form.findChild<QWidget*>(name); }

QLineEdit* pressureReadout(BenchWindow& form) { return form.findChild<QLineEdit*>("pressureReadout"); }

// Every draw 0: each coarse step is exactly 10 mbar and atmosphere is 1010.
ScriptedRandom* zeroDraws()
{
    auto* draws = new ScriptedRandom;
    draws->draws = std::deque<int>(5000, 0);
    return draws;
}

// On a precise timer: a coarse one may move by 5 %, onto a step's slot.
void releaseAfter(int ms, BenchWindow& form, const char* button)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, &form,
                       [&form, button] { QTest::mouseRelease(control(form, button), Qt::LeftButton); });
}

// With every draw 0 the atmosphere is 1010 mbar and each coarse step 10 mbar.
int stepsDown(const BenchWindow& form) { return static_cast<int>((1010 - shownPressure(form)) / 10 + 0.5L); }

// A key as the window system sends it, to the widget that has the focus.
void sendKey(QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "\r", autoRepeat);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}

} // namespace

class WindowHold : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickGivesOneStep();
    void holdOfOneSecond();
    void stepsOfAHold_data();
    void stepsOfAHold();
    void keyboardHold_data();
    void keyboardHold();
    void focusLostEndsTheKeyboardHold();
    void screenReaderPress_data();
    void screenReaderPress();
    void cadenceKeepsToTheClock_data();
    void cadenceKeepsToTheClock();
    void anyReleaseEndsTheHold_data();
    void anyReleaseEndsTheHold();
    void sensorChosenDuringHold();
    void pressDuringHoldTakesOver();
    void queuedClicksDoNotHoldUpTheMenu();
    void windowDeletedDuringHold();
    void dialogTakingTheReleaseEndsTheHold();
    void closingDuringHoldEndsTheProgram();
    void holdingDownReachesTheFloor();

private:
    // A new window on the clock moved by hand, or on the real one.
    void showForm(bool realTime = false);

    std::unique_ptr<ScriptedRandom> draws;
    std::unique_ptr<ManualHoldClock> clock;
    std::unique_ptr<BenchWindow> form;
};

void WindowHold::init()
{
    draws.reset(zeroDraws());
    clock = std::make_unique<ManualHoldClock>();
    showForm();
}

void WindowHold::showForm(bool realTime)
{
    BenchWindowServices services;
    services.holdPeriod = 200ms;
    if (!realTime)
        services.holdTimer = clock->timers();
    form = std::make_unique<BenchWindow>(services);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void WindowHold::cleanup()
{
    form.reset();
    clock.reset();
    draws.reset();
}

// On the real timer: the press returns at once; the step comes one hold
// period later.
void WindowHold::clickGivesOneStep()
{
    showForm(true);
    const int reseeds = draws->reseeds;
    QSignalSpy shown(pressureReadout(*form), &QLineEdit::textChanged);
    QElapsedTimer stopwatch;
    releaseAfter(0, *form, "fastDownButton");
    stopwatch.start();
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    const qint64 pressTook = stopwatch.elapsed();
    QVERIFY2(pressTook < 100, qPrintable(QString::number(pressTook)));

    QVERIFY(shown.wait(1000));
    const qint64 stepAfter = stopwatch.elapsed();
    QVERIFY2(stepAfter >= 195 && stepAfter < 400, qPrintable(QString::number(stepAfter)));
    QCOMPARE(stepsDown(*form), 1);
    QCOMPARE(draws->reseeds, reseeds + 1); // the press
    QTest::qWait(450);
    QCOMPARE(shown.count(), 1);
}

// The real timer's cadence, about five steps a second: steps at 200, 400,
// 600 and 800 ms, the release at 900 ms, and the step after it; a slot lost
// to the machine's load may cost one.
void WindowHold::holdOfOneSecond()
{
    showForm(true);
    releaseAfter(900, *form, "fastDownButton");
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    QTest::qWait(1400);
    const int steps = stepsDown(*form);
    QVERIFY2(steps >= 4 && steps <= 5, qPrintable(QString::number(steps)));
}

void WindowHold::stepsOfAHold_data()
{
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<int>("steps");
    QTest::newRow("click") << 0 << 1;
    QTest::newRow("released 1 ms before the first step") << 199 << 1;
    QTest::newRow("released at the first step") << 200 << 2;
    QTest::newRow("released 900 ms") << 900 << 5;
    QTest::newRow("released 2 s") << 2000 << 11;
}

// A step at each period while held, the release seen at the step after it.
void WindowHold::stepsOfAHold()
{
    QFETCH(int, heldMs);
    QFETCH(int, steps);
    QWidget* fastDown = control(*form, "fastDownButton");
    QTest::mousePress(fastDown, Qt::LeftButton);
    clock->advance(std::chrono::milliseconds(heldMs));
    QTest::mouseRelease(fastDown, Qt::LeftButton);
    clock->advance(5s);
    QCOMPARE(stepsDown(*form), steps);
    QCOMPARE(draws->reseeds, 2); // creation, then the press
}

void WindowHold::keyboardHold_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("heldMs");
    QTest::newRow("Espace tenue 2 s") << int(Qt::Key_Space) << 2000;
    QTest::newRow("Entrée tenue 1 s") << int(Qt::Key_Return) << 1000;
    QTest::newRow("Espace tapée") << int(Qt::Key_Space) << 0;
    QTest::newRow("Entrée tapée") << int(Qt::Key_Return) << 0;
    QTest::newRow("Entrée du pavé tapée") << int(Qt::Key_Enter) << 0;
}

// Tab from the pressure readout reaches "- -", the fourth stop; a held key
// sends auto-repeated releases and presses every 30 ms, which change
// nothing. Held 2 s: eleven steps; tapped: one.
void WindowHold::keyboardHold()
{
    QFETCH(int, key);
    QFETCH(int, heldMs);

    pressureReadout(*form)->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control(*form, "fastDownButton"));

    sendKey(QEvent::KeyPress, key);
    for (int held = 0; held < heldMs; held += 30) {
        clock->advance(std::chrono::milliseconds(std::min(30, heldMs - held)));
        sendKey(QEvent::KeyRelease, key, true);
        sendKey(QEvent::KeyPress, key, true);
    }
    sendKey(QEvent::KeyRelease, key);
    clock->advance(5s);

    QCOMPARE(stepsDown(*form), heldMs / 200 + 1);
    QCOMPARE(draws->reseeds, 2);
}

// Tab away with Space still down, between the second and third steps: the
// release goes to another control, the third step is the last.
void WindowHold::focusLostEndsTheKeyboardHold()
{
    QWidget* fastDown = control(*form, "fastDownButton");
    fastDown->setFocus();
    sendKey(QEvent::KeyPress, Qt::Key_Space);
    clock->advance(500ms);
    control(*form, "fineDownButton")->setFocus();
    clock->advance(5s);
    QCOMPARE(stepsDown(*form), 3);
    QVERIFY(!qobject_cast<QAbstractButton*>(fastDown)->isDown());
}

void WindowHold::screenReaderPress_data()
{
    QTest::addColumn<bool>("overTheBus");
    QTest::newRow("action du bouton") << false;
    QTest::newRow("bus d'accessibilité") << true;
}

// "Press" on "-": one fine step down, 0,1 mbar with a draw of 0.
void WindowHold::screenReaderPress()
{
    QFETCH(bool, overTheBus);
    QWidget* fineDown = control(*form, "fineDownButton");
    if (overTheBus) {
        if (!AccessibilityBus::wanted())
            QSKIP("No accessibility bus");
        const AccessibilityBus bus;
        QVERIFY(bus.isUp());
        const QString path = AccessibilityBus::pathOf(fineDown);
        const QString actions = bus.call(path, "org.a11y.atspi.Action.GetActions");
        QStringList names;
        auto found = QRegularExpression("\\('([^']*)', '").globalMatch(actions);
        while (found.hasNext())
            names << found.next().captured(1);
        const qsizetype press = names.indexOf("Press");
        QVERIFY2(press >= 0, qPrintable(actions));
        QVERIFY2(bus.call(path, "org.a11y.atspi.Action.DoAction", {QString::number(press)}).contains("true"),
                 qPrintable(path));
    } else {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(fineDown);
        QVERIFY(button && button->actionInterface());
        QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QTRY_COMPARE(draws->reseeds, 2); // pressed
    clock->advance(199ms);
    QCOMPARE(pressureReadout(*form)->text(), QString("1010,00"));
    clock->advance(5s);
    QCOMPARE(pressureReadout(*form)->text(), QString("1009,90"));
    QCOMPARE(draws->reseeds, 2);
}

void WindowHold::cadenceKeepsToTheClock_data()
{
    QTest::addColumn<int>("stepCostMs");
    QTest::addColumn<QList<int>>("stepsAtMs");
    QTest::newRow("a free step") << 0 << QList<int>{200, 400, 600, 800, 1000, 1200};
    QTest::newRow("a step of 120 ms") << 120 << QList<int>{200, 400, 600, 800, 1000, 1200};
    QTest::newRow("a step 1 ms short of the period") << 199 << QList<int>{200, 400, 600, 800, 1000, 1200};
    QTest::newRow("a step as long as the period") << 200 << QList<int>{200, 600, 1000, 1400};
    QTest::newRow("a step of 250 ms") << 250 << QList<int>{200, 600, 1000, 1400};
}

// Steps that take time still fall on the grid of the press (a step owed
// after each wait would come later each time); a slot a step overran is
// skipped, not made up in a burst. Released at 1 s.
void WindowHold::cadenceKeepsToTheClock()
{
    QFETCH(int, stepCostMs);
    QFETCH(QList<int>, stepsAtMs);
    const ManualHoldClock::TimePoint pressed = clock->now();
    QList<int> steps;
    connect(pressureReadout(*form), &QLineEdit::textChanged, [&] {
        steps << int(std::chrono::duration_cast<std::chrono::milliseconds>(clock->now() - pressed).count());
        clock->spend(std::chrono::milliseconds(stepCostMs));
    });
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    clock->advance(1000ms);
    QTest::mouseRelease(control(*form, "fastDownButton"), Qt::LeftButton);
    clock->advance(5s);
    QCOMPARE(steps, stepsAtMs);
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
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    clock->advance(450ms);
    QTest::mouseRelease(control(*form, name.constData()), Qt::LeftButton);
    clock->advance(5s);
    QCOMPARE(stepsDown(*form), 3);
}

// Steps from 1010 down, back to 1010 when the sensor is chosen at 500 ms,
// then on down from there until the step after the release at 1,1 s.
void WindowHold::sensorChosenDuringHold()
{
    QStringList readings;
    connect(pressureReadout(*form), &QLineEdit::textChanged, [&](const QString& t) { readings << t; });
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    clock->advance(500ms);
    form->findChild<QAction*>("sensor2Action")->trigger();
    clock->advance(600ms);
    QTest::mouseRelease(control(*form, "fastDownButton"), Qt::LeftButton);
    clock->advance(5s);

    QCOMPARE(form->findChild<QLabel*>("sensorLabel")->text(), QString("capteur n°2"));
    QCOMPARE(readings.join(' '), QString("1000,00 990,00 1010,00 1000,00 990,00 980,00 970,00"));
}

// A press of "-" at 300 ms during a hold of "- -": the coarse step already
// waiting comes at once, then only fine steps, one period apart from the
// press, and one release ends it all.
void WindowHold::pressDuringHoldTakesOver()
{
    QList<long double> pressures{shownPressure(*form)};
    connect(pressureReadout(*form), &QLineEdit::textChanged, [&] { pressures << shownPressure(*form); });
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    clock->advance(300ms);
    QTest::mousePress(control(*form, "fineDownButton"), Qt::LeftButton);
    clock->advance(700ms);
    QTest::mouseRelease(control(*form, "fineDownButton"), Qt::LeftButton);
    clock->advance(5s);

    QString steps;
    for (qsizetype i = 1; i < pressures.size(); ++i)
        steps += std::fabs(pressures[i - 1] - pressures[i] - 10) < 1e-9L ? 'C'
            : std::fabs(pressures[i - 1] - pressures[i] - 0.1L) < 1e-9L  ? 'f'
                                                                         : '?';
    QCOMPARE(steps, QString("CCffff")); // at 200, 300; 500, 700, 900, 1100 ms
    QCOMPARE(draws->reseeds, 3); // creation, then each press
}

// A hundred clicks on "- -" in one second, queued as the window system
// queues them, then a click on the menu bar: the menu opens at once, and
// every click has given its step.
void WindowHold::queuedClicksDoNotHoldUpTheMenu()
{
    QWidget* fastDown = control(*form, "fastDownButton");
    QWidget* menuBar = form->menuBar();
    auto* sensorMenu = form->findChild<QMenu*>("sensorMenu");
    const QPoint onButton = fastDown->rect().center();
    const QPoint onMenu = form->menuBar()->actionGeometry(sensorMenu->menuAction()).center();
    const QPoint onButtonGlobal = fastDown->mapToGlobal(onButton);
    const QPoint onMenuGlobal = menuBar->mapToGlobal(onMenu);
    const QPointingDevice* mouse = QPointingDevice::primaryPointingDevice();
    const auto click = [mouse](QWidget* widget, QPoint at, QPoint global, QEvent::Type type) {
        const Qt::MouseButtons down = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(widget,
                                    new QMouseEvent(type, at, global, Qt::LeftButton, down, Qt::NoModifier, mouse));
    };

    QElapsedTimer stopwatch;
    stopwatch.start();
    std::atomic<qint64> menuClickedAt{-1};
    qint64 menuShownAt = -1;
    connect(sensorMenu, &QMenu::aboutToShow, [&] { menuShownAt = stopwatch.elapsed(); });
    std::thread user([&] {
        for (int i = 0; i < 100; ++i) {
            click(fastDown, onButton, onButtonGlobal, QEvent::MouseButtonPress);
            click(fastDown, onButton, onButtonGlobal, QEvent::MouseButtonRelease);
            std::this_thread::sleep_for(10ms);
        }
        menuClickedAt = stopwatch.elapsed();
        click(menuBar, onMenu, onMenuGlobal, QEvent::MouseButtonPress);
    });
    bool opened = false;
    {
        // A window that waits on the clicks does not come back to the test.
        const Watchdog watchdog(5s, "opening the menu after 100 clicks");
        opened = QTest::qWaitFor([&] { return menuShownAt >= 0; }, 4000);
    }
    user.join();
    QVERIFY(opened);
    QVERIFY2(menuShownAt - menuClickedAt < 500, qPrintable(QString("%1 ms").arg(menuShownAt - menuClickedAt)));

    sensorMenu->close();
    clock->advance(5s);
    QCOMPARE(draws->taken, 1 + 100); // the atmosphere, then one step per click
}

void WindowHold::windowDeletedDuringHold()
{
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    clock->advance(300ms);
    const int takenAtDeletion = draws->taken;
    form.reset();
    clock->advance(5s);
    QCOMPARE(draws->taken, takenAtDeletion);
}

// A modal box opens between the first and second steps and takes the
// release: the second step is the last.
void WindowHold::dialogTakingTheReleaseEndsTheHold()
{
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    clock->advance(300ms);
    QMessageBox box(QMessageBox::Information, "Barosim", "boîte modale", QMessageBox::Ok, form.get());
    QTimer::singleShot(300, &box, &QMessageBox::accept);
    box.exec();
    clock->advance(5s);
    QCOMPARE(stepsDown(*form), 2);
}

void WindowHold::closingDuringHoldEndsTheProgram()
{
    int stepsAfterClose = 0;
    bool closed = false;
    connect(pressureReadout(*form), &QLineEdit::textChanged, [&] { stepsAfterClose += closed; });
    QTimer::singleShot(0, form.get(), [&] {
        QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
        clock->advance(500ms);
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

    QElapsedTimer stopwatch;
    stopwatch.start();
    // The last window closed: the application's event loop ends by itself.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(stopwatch.elapsed() < 2000);
    QVERIFY(closed);
    QVERIFY(!form->isVisible());
    QCOMPARE(stepsDown(*form), 2);
    clock->advance(5s);
    QCOMPARE(stepsAfterClose, 0);
}

// 82 steps of 10 mbar take 1010 to 190; the steps after them still draw,
// and stay there.
void WindowHold::holdingDownReachesTheFloor()
{
    QStringList readings;
    connect(pressureReadout(*form), &QLineEdit::textChanged, [&](const QString& t) { readings << t; });
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    clock->advance(82 * 200ms);
    QCOMPARE(readings.size(), 82);
    const int takenAtFloor = draws->taken;
    clock->advance(5 * 200ms);
    QCOMPARE(draws->taken, takenAtFloor + 5);
    QTest::mouseRelease(control(*form, "fastDownButton"), Qt::LeftButton);
    clock->advance(5s);

    QCOMPARE(readings.size(), 82);
    QCOMPARE(readings.last(), QString("190,00"));
    QCOMPARE(pressureReadout(*form)->text(), QString("190,00"));
}

QTEST_MAIN(WindowHold)
#include "tst_window_hold.moc"
