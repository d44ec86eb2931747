// SPDX-License-Identifier: GPL-3.0-or-later
// A random stream of user actions on the whole program, replayable from the
// printed seed (BAROSIM_SOAK_SEED=<seed>): presses and releases of the step
// buttons (nested ones too), "P.at", every menu command, the side windows and
// close requests answered "Annuler". After every action what the user sees
// must match the bench, and Qt must have warned about nothing.
//
// The seed decides the whole run: the bench draws from a generator seeded
// with it, and each hold lasts the number of steps the seed gives. The hold
// steps on a clock the test moves one period at a time, so the release and
// an action between two steps come exactly where the seed puts them.

#include "AboutBox.h"
#include "BenchWindow.h"
#include "FloatFormat.h"
#include "HelpRemarksDialog.h"
#include "ManualHoldClock.h"
#include "MessageBoxes.h"
#include "Readouts.h"
#include "ResourcesWindow.h"
#include "SeededRandom.h"
#include "SensorLaw.h"
#include "TeacherReadouts.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <random>

namespace {

QStringList warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // The headless platform says this of window calls it cannot honour
    // (raise, size hints); it is not the program's fault.
    if (message.startsWith("This plugin does not support"))
        return;
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << message;
}

const char* const stepButtons[] = {"fastUpButton", "fastDownButton", "fineDownButton", "fineUpButton"};
const char* const sensorItems[] = {"sensor1Action", "sensor2Action", "sensor3Action", "sensor4Action", "sensor5Action"};
const char* const documentItems[] = {"sensorNoticeAction", "testerNoticeAction", "assignmentAction",
                                     "precisionMethodAction", "linearityMethodAction"};

// Closes the next modal dialog, by Enter or by Esc. The poll belongs to
// `owner` and gives up after a while, so it cannot close a later dialog.
void answerNextDialog(QObject* owner, bool accept)
{
    onNextShown([] { return QApplication::activeModalWidget(); },
                [accept](QWidget* modal) { QTest::keyClick(modal, accept ? Qt::Key_Return : Qt::Key_Escape); }, owner);
}

} // namespace

class WindowSoak : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void randomActions();
    void sameSeedSameRun();

private:
    // One run of `actions` random actions on fresh windows; the digest of
    // every readout seen along the way, empty when a check failed.
    QByteArray soak(unsigned seed, int actions);
    void act();
    void actDuringHold();
    void checkWhatTheUserSees(int action);
    QString text(const char* name) const;
    QString formatted(long double value, int precision, int digits) const;

    QTemporaryDir workDir;
    std::mt19937 pick;
    ManualHoldClock clock;
    std::chrono::milliseconds holdPeriod{0};
    std::unique_ptr<BenchWindow> form;
    std::unique_ptr<ResourcesWindow> resources;
    std::unique_ptr<AboutBox> about;
    std::unique_ptr<HelpRemarksDialog> helpRemarks;
    QStringList opened;
    bool cycled = false; // a cycle has written the voltages
    bool gainShown = false; // an arrival at the atmosphere has written gainErrorReadout
    char separator = '.';
    long double atmosphere = 0; // as shown at start
};

void WindowSoak::initTestCase()
{
    QVERIFY(workDir.isValid());
    QVERIFY(QDir(workDir.path()).mkpath("Ressources/fiches"));
    // The documents are in place, as in the program's data folder: a missing
    // one would stop the run on its warning.
    for (const char* document :
         {"aide/capteur/notice capteur.htm", "aide/testeur/testeur.htm", "aide/travail/travail.htm",
          "aide/methode erreur/erreur precision.htm", "aide/methode erreur/erreur linearite.htm"}) {
        QFile file(workDir.filePath(document));
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(workDir.path()).mkpath("home"));
    qputenv("HOME", QFile::encodeName(workDir.filePath("home")));
    QVERIFY(QDir::setCurrent(workDir.path()));
    separator = QLocale::system().decimalPoint() == "," ? ',' : '.';
}

QString WindowSoak::text(const char* name) const
{
    if (auto* edit = form->findChild<QLineEdit*>(name))
        return edit->text();
    return form->findChild<QLabel*>(name)->text();
}

QString WindowSoak::formatted(long double value, int precision, int digits) const
{
    return QString::fromStdString(barosim::formatFixed(value, precision, digits, separator));
}

void WindowSoak::randomActions()
{
    const QByteArray fixed = qgetenv("BAROSIM_SOAK_SEED");
    const unsigned seed = fixed.isEmpty() ? std::random_device{}() : fixed.toUInt();
    qInfo("soak seed %u (replay with BAROSIM_SOAK_SEED=%u)", seed, seed);
    QElapsedTimer clock;
    clock.start();
    const QByteArray digest = soak(seed, 5000);
    qInfo("5000 actions in %lld ms, %d documents opened, readouts digest %s", clock.elapsed(), int(opened.size()),
          digest.constData());
}

void WindowSoak::sameSeedSameRun()
{
    const QByteArray first = soak(20261216, 400);
    QVERIFY(!first.isEmpty());
    QCOMPARE(soak(20261216, 400), first);
    QVERIFY(soak(20261217, 400) != first);
}

QByteArray WindowSoak::soak(unsigned seed, int actions)
{
    pick.seed(seed);
    SeededRandom draws(seed);
    opened.clear();
    cycled = gainShown = false;
    warnings.clear();
    const QtMessageHandler testLog = qInstallMessageHandler(collectWarnings);
    BenchWindowServices services;
    services.openDocument = [this](const QString& path, const QString&, QObject*, const OpenerFailed&) {
        opened << path;
        return true;
    };
    services.holdTimer = clock.timers();
    holdPeriod = services.holdPeriod;
    // The teacher's window, whose gain readout lets the checks recompute the voltage.
    form = std::make_unique<BenchWindow>(services);
    addTeacherReadouts(*form);
    atmosphere = shownPressure(*form);
    resources = std::make_unique<ResourcesWindow>();
    about = std::make_unique<AboutBox>();
    helpRemarks = std::make_unique<HelpRemarksDialog>();
    form->setSideWindows(resources.get(), about.get(), helpRemarks.get());
    form->show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(form.get())); }();

    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (int action = 0; action < actions && !QTest::currentTestFailed(); ++action) {
        act();
        checkWhatTheUserSees(action);
        for (const char* box :
             {"pressureReadout", "voltageReadout", "idealVoltageReadout", "gainErrorReadout", "sensorLabel"})
            digest.addData((text(box) + '\n').toUtf8());
    }
    qInstallMessageHandler(testLog);
    resources->close();
    const bool stillOpen = form->isVisible();
    helpRemarks.reset();
    about.reset();
    resources.reset();
    form.reset();
    if (QTest::currentTestFailed())
        return {};
    [&] { QVERIFY(stillOpen); }();
    return digest.result().toHex();
}

void WindowSoak::act()
{
    const int roll = std::uniform_int_distribution<int>(0, 99)(pick);
    if (roll < 3) {
        // A hold released after 1 to 4 steps, sometimes by another button,
        // with a nested press or a menu command after step `during` (0:
        // none); the step after the release is its last.
        QWidget* pressed = form->findChild<QWidget*>(stepButtons[pick() % 4]);
        const int steps = 1 + int(pick() % 4);
        QWidget* released = form->findChild<QWidget*>(stepButtons[pick() % 4]);
        const int during = steps > 1 && pick() % 2 == 0 ? 1 + int(pick() % (steps - 1)) : 0;
        QTest::mousePress(pressed, Qt::LeftButton);
        for (int step = 1; step <= steps; ++step) {
            clock.advance(holdPeriod);
            if (step == during)
                actDuringHold();
        }
        QTest::mouseRelease(released, Qt::LeftButton);
        clock.advance(holdPeriod);
        const QString last = text("pressureReadout");
        clock.advance(3 * holdPeriod);
        QVERIFY2(text("pressureReadout") == last, "the hold did not end");
        cycled = true;
    } else if (roll < 25) {
        QTest::mouseClick(form->findChild<QWidget*>("atmosphereButton"), Qt::LeftButton);
        cycled = gainShown = true;
    } else if (roll < 50) {
        form->findChild<QAction*>(sensorItems[pick() % 5])->trigger();
        cycled = gainShown = true;
    } else if (roll < 65) {
        const char* item = documentItems[pick() % 5];
        const qsizetype before = opened.size();
        form->findChild<QAction*>(item)->trigger();
        QCOMPARE(opened.size(), before + 1);
        QVERIFY2(opened.last().startsWith(QDir::currentPath() + "/aide/"), qPrintable(opened.last()));
    } else if (roll < 75) {
        form->findChild<QAction*>("resourcesAction")->trigger();
        QVERIFY(resources->isVisible());
    } else if (roll < 82) {
        resources->close();
    } else if (roll < 88) {
        answerNextDialog(form.get(), pick() % 2);
        form->findChild<QAction*>("aboutAction")->trigger();
    } else if (roll < 94) {
        answerNextDialog(form.get(), pick() % 2);
        form->findChild<QAction*>("helpAction")->trigger();
    } else {
        answerNextBox("Annuler", form.get());
        QVERIFY(!form->close());
    }
}

// Between two steps of a hold: a second press, or a menu command.
void WindowSoak::actDuringHold()
{
    switch (pick() % 3) {
    case 0: QTest::mousePress(form->findChild<QWidget*>(stepButtons[pick() % 4]), Qt::LeftButton); break;
    case 1:
        form->findChild<QAction*>(sensorItems[pick() % 5])->trigger();
        gainShown = true;
        break;
    default:
        QTest::mouseClick(form->findChild<QWidget*>("atmosphereButton"), Qt::LeftButton);
        gainShown = true;
        break;
    }
}

// The readouts agree with each other through the model's law: the pressure
// lies in the tester's range, the ideal voltage is the law at the pressure
// shown and the voltage the law with the gain error shown, each within the
// rounding of the displays.
void WindowSoak::checkWhatTheUserSees(int action)
{
    const QString where = QString("action %1").arg(action);

    QVERIFY2(warnings.isEmpty(), qPrintable(where + ": " + warnings.join(" | ")));
    for (const char* box : {"pressureReadout", "voltageReadout", "idealVoltageReadout", "gainErrorReadout"}) {
        const QString shown = text(box).toLower();
        QVERIFY2(!shown.contains("nan") && !shown.contains("inf"), qPrintable(where + ": " + shown));
    }
    const long double pressure = shownPressure(*form);
    QVERIFY2(pressure >= barosim::population::floorPressure && pressure <= atmosphere + 0.005L, qPrintable(where));
    QCOMPARE(text("pressureReadout"), formatted(pressure, 6, 2));
    QVERIFY2(!gainShown || !text("gainErrorReadout").isEmpty(), qPrintable(where));

    const QString label = text("sensorLabel");
    const int sensor = label.startsWith("capteur n°") ? label.right(1).toInt() : 0;
    QVERIFY2(sensor != 0 || label == "capteur non choisi", qPrintable(where + ": " + label));
    if (!cycled) {
        QCOMPARE(text("voltageReadout"), QString("0"));
        QCOMPARE(text("idealVoltageReadout"), QString());
    } else if (sensor == 0) {
        QCOMPARE(text("voltageReadout"), formatted(0, 5, 3));
    } else {
        const long double gain = readoutValue(*form, "gainErrorReadout") / 100;
        const barosim::SensorReading law = barosim::readSensor(sensor, pressure, atmosphere, gain);
        // 0.005 mbar of pressure rounding moves a law by at most 0.04 mV.
        QVERIFY2(std::fabs(readoutValue(*form, "idealVoltageReadout") - law.idealVoltage) < 0.00055L,
                 qPrintable(where));
        QVERIFY2(std::fabs(readoutValue(*form, "voltageReadout") - law.voltage) < 0.00055L, qPrintable(where));
    }
    QVERIFY2(!QApplication::activeModalWidget(), qPrintable(where + ": a dialog stayed open"));
}

QTEST_MAIN(WindowSoak)
#include "tst_window_soak.moc"
