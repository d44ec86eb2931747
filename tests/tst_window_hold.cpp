// SPDX-License-Identifier: GPL-3.0-or-later
// Holding a step button: by the mouse, by the keyboard or by a screen
// reader's "Press"; one step per hold period until a step button is released,
// on the clock even when each step is slow; presses that take over, menu
// commands between two steps, the ways a hold ends without a release (a
// dialog, closing the program), and input that never waits on queued clicks.

#include "AccessibilityBus.h"
#include "BenchWindow.h"
#include "MessageBoxes.h"
#include "Readouts.h"
#include "ScriptedRandom.h"
#include "Watchdog.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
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
std::shared_ptr<ScriptedRandom> zeroDraws()
{
    auto draws = scriptedDraws();
    draws->draws = std::deque<int>(5000, 0);
    return draws;
}

// On a precise timer: a coarse one may move by 5 %, onto a step's slot.
void releaseAfter(int ms, BenchWindow& form, const char* button)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, &form,
                       [&form, button] { QTest::mouseRelease(control(form, button), Qt::LeftButton); });
}

// The steps of a hold released `heldMs` after its press: one each period
// while held, and the one after the release. A slot lost to the machine's
// load may cost one.
bool stepsOfHold(int steps, qint64 heldMs, int periodMs)
{
    const int expected = int(heldMs / periodMs) + 1;
    return steps <= expected && steps >= std::max(1, expected - 1);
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
    void keyboardHold_data();
    void keyboardHold();
    void focusLostEndsTheKeyboardHold();
    void screenReaderPress_data();
    void screenReaderPress();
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
    void showForm(std::chrono::milliseconds holdPeriod);

    std::shared_ptr<ScriptedRandom> draws;
    std::unique_ptr<BenchWindow> form;
};

void WindowHold::init()
{
    draws = zeroDraws();
    showForm(200ms);
}

void WindowHold::showForm(std::chrono::milliseconds holdPeriod)
{
    BenchWindowServices services;
    services.holdPeriod = holdPeriod;
    services.random = draws;
    form = std::make_unique<BenchWindow>(services);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void WindowHold::cleanup()
{
    form.reset();
    draws.reset();
}

// The press returns at once; the step comes one hold period later.
void WindowHold::clickGivesOneStep()
{
    QSignalSpy shown(pressureReadout(*form), &QLineEdit::textChanged);
    QElapsedTimer clock;
    releaseAfter(0, *form, "fastDownButton");
    clock.start();
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    const qint64 pressTook = clock.elapsed();
    QVERIFY2(pressTook < 100, qPrintable(QString::number(pressTook)));

    QVERIFY(shown.wait(1000));
    const qint64 stepAfter = clock.elapsed();
    QVERIFY2(stepAfter >= 195 && stepAfter < 400, qPrintable(QString::number(stepAfter)));
    QCOMPARE(stepsDown(*form), 1);
    QCOMPARE(draws->reseeds, 2); // creation, then the press
    QTest::qWait(450);
    QCOMPARE(shown.count(), 1);
}

// The real cadence, about five steps a second: steps at 200, 400, 600 and
// 800 ms, the release at 900 ms, and the step after it.
void WindowHold::holdOfOneSecond()
{
    releaseAfter(900, *form, "fastDownButton");
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    QTest::qWait(1400);
    const int steps = stepsDown(*form);
    QVERIFY2(steps >= 4 && steps <= 5, qPrintable(QString::number(steps)));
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
// sends auto-repeated releases and presses, which change nothing. Held 2 s:
// ten or eleven steps; tapped: one.
void WindowHold::keyboardHold()
{
    QFETCH(int, key);
    QFETCH(int, heldMs);

    pressureReadout(*form)->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control(*form, "fastDownButton"));

    QTimer autoRepeat;
    connect(&autoRepeat, &QTimer::timeout, [key] {
        sendKey(QEvent::KeyRelease, key, true);
        sendKey(QEvent::KeyPress, key, true);
    });
    QElapsedTimer clock;
    clock.start();
    sendKey(QEvent::KeyPress, key);
    QVERIFY(clock.elapsed() < 100);
    autoRepeat.start(30);
    QTest::qWait(heldMs);
    autoRepeat.stop();
    const qint64 held = clock.elapsed();
    sendKey(QEvent::KeyRelease, key);
    QTest::qWait(400);

    const int steps = stepsDown(*form);
    QVERIFY2(stepsOfHold(steps, held, 200), qPrintable(QString("%1 steps in %2 ms").arg(steps).arg(held)));
    QCOMPARE(draws->reseeds, 2);
    QTest::qWait(450);
    QCOMPARE(stepsDown(*form), steps);
}

// Tab away with Space still down: the release goes to another control.
void WindowHold::focusLostEndsTheKeyboardHold()
{
    QWidget* fastDown = control(*form, "fastDownButton");
    fastDown->setFocus();
    sendKey(QEvent::KeyPress, Qt::Key_Space);
    QTest::qWait(500);
    control(*form, "fineDownButton")->setFocus();
    QTest::qWait(400);
    const int steps = stepsDown(*form);
    QVERIFY2(steps >= 2 && steps <= 3, qPrintable(QString::number(steps)));
    QTest::qWait(450);
    QCOMPARE(stepsDown(*form), steps);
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
    QTRY_COMPARE(pressureReadout(*form)->text(), QString("1009,90"));
    QTest::qWait(450);
    QCOMPARE(pressureReadout(*form)->text(), QString("1009,90"));
    QCOMPARE(draws->reseeds, 2);
}

// Each step here takes 30 ms of a 50 ms period: steps still fall every
// 50 ms, where waiting a period after each step would give one every 80 ms
// (13 in a second, where the clock gives 21 with the one after the release).
// A loaded machine may make a step miss its slot: two such are let pass.
void WindowHold::cadenceKeepsToTheClock()
{
    showForm(50ms);
    connect(pressureReadout(*form), &QLineEdit::textChanged, [] { QThread::msleep(30); });
    QElapsedTimer clock;
    qint64 held = 0;
    QTimer::singleShot(1025, Qt::PreciseTimer, form.get(), [&] {
        held = clock.elapsed();
        QTest::mouseRelease(control(*form, "fastDownButton"), Qt::LeftButton);
    });
    clock.start();
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    QTest::qWait(1300);
    const int steps = stepsDown(*form);
    const int expected = int(held / 50) + 1;
    QVERIFY2(steps <= expected && steps >= expected - 2, qPrintable(QString("%1 steps in %2 ms").arg(steps).arg(held)));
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
    QTest::qWait(800);
    const int steps = stepsDown(*form);
    QVERIFY2(steps >= 2 && steps <= 3, qPrintable(QString::number(steps)));
    QTest::qWait(450);
    QCOMPARE(stepsDown(*form), steps);
}

void WindowHold::sensorChosenDuringHold()
{
    QStringList readings;
    connect(pressureReadout(*form), &QLineEdit::textChanged, [&](const QString& t) { readings << t; });
    QTimer::singleShot(500, form.get(), [&] { form->findChild<QAction*>("sensor2Action")->trigger(); });
    releaseAfter(1100, *form, "fastDownButton");
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    QTest::qWait(1500);

    QCOMPARE(form->findChild<QLabel*>("sensorLabel")->text(), QString("capteur n°2"));
    // Steps from 1010 down, back to 1010 when the sensor is chosen, then on down.
    const int back = readings.indexOf("1010,00");
    QVERIFY2(back >= 2, qPrintable(readings.join(' ')));
    QVERIFY2(back < readings.size() - 1, qPrintable(readings.join(' ')));
    QCOMPARE(readings.at(back + 1), readings.at(0));
}

// A press of "-" during a hold of "- -": the coarse step already waiting
// comes first, then only fine steps, and one release ends it all.
void WindowHold::pressDuringHoldTakesOver()
{
    QList<long double> pressures{shownPressure(*form)};
    connect(pressureReadout(*form), &QLineEdit::textChanged, [&] { pressures << shownPressure(*form); });
    QTimer::singleShot(300, form.get(), [&] { QTest::mousePress(control(*form, "fineDownButton"), Qt::LeftButton); });
    releaseAfter(1000, *form, "fineDownButton");
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    QTest::qWait(1400);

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

    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> menuClickedAt{-1};
    qint64 menuShownAt = -1;
    connect(sensorMenu, &QMenu::aboutToShow, [&] { menuShownAt = clock.elapsed(); });
    std::thread user([&] {
        for (int i = 0; i < 100; ++i) {
            click(fastDown, onButton, onButtonGlobal, QEvent::MouseButtonPress);
            click(fastDown, onButton, onButtonGlobal, QEvent::MouseButtonRelease);
            std::this_thread::sleep_for(10ms);
        }
        menuClickedAt = clock.elapsed();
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
    QTest::qWait(450);
    QCOMPARE(draws->taken, 1 + 100); // the atmosphere, then one step per click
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
    QTest::qWait(800);
    QVERIFY(!form);
    QCOMPARE(draws->taken, takenAtDeletion);
}

void WindowHold::dialogTakingTheReleaseEndsTheHold()
{
    QTimer::singleShot(300, form.get(), [&] {
        QMessageBox box(QMessageBox::Information, "Barosim", "boîte modale", QMessageBox::Ok, form.get());
        QTimer::singleShot(300, &box, &QMessageBox::accept);
        box.exec();
    });
    // Never reached when the hold ends as it should.
    releaseAfter(3000, *form, "fastDownButton");
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    QTest::qWait(1200);
    const long double pressure = shownPressure(*form);
    QTest::qWait(500);
    QCOMPARE(shownPressure(*form), pressure);
    QVERIFY(stepsDown(*form) < 6);
}

void WindowHold::closingDuringHoldEndsTheProgram()
{
    int stepsAfterClose = 0;
    bool closed = false;
    connect(pressureReadout(*form), &QLineEdit::textChanged, [&] { stepsAfterClose += closed; });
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
    QTest::qWait(450);
    QCOMPARE(stepsAfterClose, 0);
}

// 82 steps of 10 mbar take 1010 to 190; the steps after them stay there.
// A 20 ms period makes the walk short.
void WindowHold::holdingDownReachesTheFloor()
{
    showForm(20ms);
    QStringList readings;
    connect(pressureReadout(*form), &QLineEdit::textChanged, [&](const QString& t) { readings << t; });
    int takenAtFloor = 0;
    bool released = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        if (readings.size() >= 82 && takenAtFloor == 0)
            takenAtFloor = draws->taken;
        if (takenAtFloor > 0 && draws->taken >= takenAtFloor + 5) {
            poll.stop();
            QTest::mouseRelease(control(*form, "fastDownButton"), Qt::LeftButton);
            released = true;
        }
    });
    poll.start(5);
    QTest::mousePress(control(*form, "fastDownButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(released, 20000);
    QTest::qWait(100);

    QCOMPARE(readings.size(), 82);
    QCOMPARE(readings.last(), QString("190,00"));
    QCOMPARE(pressureReadout(*form)->text(), QString("190,00"));
}

QTEST_MAIN(WindowHold)
#include "tst_window_hold.moc"
