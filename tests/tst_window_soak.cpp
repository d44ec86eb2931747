// SPDX-License-Identifier: GPL-3.0-or-later
// A random stream of user actions on the whole program, replayable from the
// printed seed (BAROSIM_SOAK_SEED=<seed>): presses and releases of the step
// buttons (nested ones too), "P.at", every menu command, the side windows and
// close requests answered "Annuler". After every action what the user sees
// must match the bench, and Qt must have warned about nothing.
//
// The seed decides the whole run: the bench draws from a generator seeded
// with it, and each hold lasts the number of steps the seed gives, its
// release and any action in between coming as queued calls that the hold
// handles in the event processing of those steps.

#include "FloatFormat.h"
#include "MessageBoxes.h"
#include "Random.h"
#include "Uaide.h"
#include "Uapropos.h"
#include "Ubanc.h"
#include "Uressources.h"

#include <QtTest>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>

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

const char* const stepButtons[] = {"BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5"};
const char* const sensorItems[] = {"Capteurn11", "capteurn21", "Capteurn31", "Capteurn41", "Capteurn51"};
const char* const documentItems[] = {"Noticecapteur1", "Noticetesteur1", "ravailfaire1", "Erreurdeprcision1", "Erreurdelinarit1"};

// Closes the next modal dialog, by Enter or by Esc. The poll belongs to
// `owner` and gives up after a while, so it cannot close a later dialog.
void answerNextDialog(QObject* owner, bool accept)
{
    onNextShown(
        [] { return QApplication::activeModalWidget(); },
        [accept](QWidget* modal) { QTest::keyClick(modal, accept ? Qt::Key_Return : Qt::Key_Escape); }, owner);
}

// The bench's draws, from a generator seeded once: re-seeding does not read
// the clock, so the draws depend on the seed alone.
class SeededRandom final : public barosim::RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed), previous_(barosim::SetRandomSource(this)) {}
    ~SeededRandom() override { barosim::SetRandomSource(previous_); }
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;

    void Randomize() override {}
    int RandomRange(int from, int to) override { return std::uniform_int_distribution<int>(from, to - 1)(engine_); }

private:
    std::mt19937 engine_;
    barosim::RandomSource* previous_;
};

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
    void holdStep(int id);
    void actDuringHold();
    void checkWhatTheUserSees(int action);
    QString text(const char* name) const;
    QString formatted(long double value, int precision, int digits) const;

    QTemporaryDir workDir;
    std::mt19937 pick;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TAboutBox> aboutBox;
    std::unique_ptr<TOKBottomDlg> okBottomDlg;
    QStringList opened;
    bool cycled = false;    // a cycle has written the voltages
    bool gainShown = false; // an arrival at the atmosphere has written Edit4
    char separator = '.';

    // The hold under way: its release comes in the event processing of step
    // `steps`, and an action between two steps after step `during` (0: none).
    struct Hold {
        int id = 0;
        int step = 0;
        int steps = 0;
        int during = 0;
        QWidget* released = nullptr;
    } hold;
};

void WindowSoak::initTestCase()
{
    QVERIFY(workDir.isValid());
    QVERIFY(QDir(workDir.path()).mkpath("Ressources/fiches"));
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
    return QString::fromStdString(barosim::FloatToStrF(value, precision, digits, separator));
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
    hold = {};
    warnings.clear();
    const QtMessageHandler testLog = qInstallMessageHandler(collectWarnings);
    form = std::make_unique<TForm1>();
    form4 = std::make_unique<TForm4>();
    aboutBox = std::make_unique<TAboutBox>();
    okBottomDlg = std::make_unique<TOKBottomDlg>();
    form->setSideWindows(form4.get(), aboutBox.get(), okBottomDlg.get());
    form->setDocumentOpener([this](const QString& path, const QString&) { opened << path; return true; });
    form->setHoldPeriodForTests(1);
    form->show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(form.get())); }();

    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (int action = 0; action < actions && !QTest::currentTestFailed(); ++action) {
        act();
        checkWhatTheUserSees(action);
        for (const char* box : {"Edit1", "Edit2", "Edit3", "Edit4", "Panel1"})
            digest.addData((text(box) + '\n').toUtf8());
    }
    qInstallMessageHandler(testLog);
    form4->close();
    const bool stillOpen = form->isVisible();
    okBottomDlg.reset();
    aboutBox.reset();
    form4.reset();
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
        // A hold of 1 to 4 steps, sometimes released by another button, with
        // a nested press or a menu command in between.
        QWidget* pressed = form->findChild<QWidget*>(stepButtons[pick() % 4]);
        const int id = hold.id + 1;
        hold = {id, 0, 1 + int(pick() % 4), 0, form->findChild<QWidget*>(stepButtons[pick() % 4])};
        if (hold.steps > 1 && pick() % 2 == 0)
            hold.during = 1 + int(pick() % (hold.steps - 1));
        QMetaObject::invokeMethod(form.get(), [this, id] { holdStep(id); }, Qt::QueuedConnection);
        QTest::mousePress(pressed, Qt::LeftButton);
        hold.released = nullptr; // a hold ended otherwise leaves no release behind
        cycled = true;
    } else if (roll < 25) {
        QTest::mouseClick(form->findChild<QWidget*>("BitBtn1"), Qt::LeftButton);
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
        form->findChild<QAction*>("Ressources1")->trigger();
        QVERIFY(form4->isVisible());
    } else if (roll < 82) {
        form4->close();
    } else if (roll < 88) {
        answerNextDialog(form.get(), pick() % 2);
        form->findChild<QAction*>("apropos1")->trigger();
    } else if (roll < 94) {
        answerNextDialog(form.get(), pick() % 2);
        form->findChild<QAction*>("Aide1")->trigger();
    } else {
        answerNextBox("Annuler", form.get());
        QVERIFY(!form->close());
    }
}

// Runs in the event processing of each step of hold `id`. The next step's
// call is queued first, so that a nested hold started here handles it.
void WindowSoak::holdStep(int id)
{
    if (id != hold.id || !hold.released)
        return;
    if (++hold.step >= hold.steps) {
        QTest::mouseRelease(std::exchange(hold.released, nullptr), Qt::LeftButton);
        return;
    }
    QMetaObject::invokeMethod(form.get(), [this, id] { holdStep(id); }, Qt::QueuedConnection);
    if (hold.step == hold.during)
        actDuringHold();
}

// Between two steps of a hold: a second press, or a menu command.
void WindowSoak::actDuringHold()
{
    switch (pick() % 3) {
    case 0:
        QTest::mousePress(form->findChild<QWidget*>(stepButtons[pick() % 4]), Qt::LeftButton);
        break;
    case 1:
        form->findChild<QAction*>(sensorItems[pick() % 5])->trigger();
        gainShown = true;
        break;
    default:
        QTest::mouseClick(form->findChild<QWidget*>("BitBtn1"), Qt::LeftButton);
        gainShown = true;
        break;
    }
}

void WindowSoak::checkWhatTheUserSees(int action)
{
    const barosim::TBench& bench = form->bench();
    const QString where = QString("action %1").arg(action);

    QVERIFY2(warnings.isEmpty(), qPrintable(where + ": " + warnings.join(" | ")));
    QVERIFY2(bench.Pressure >= 190 && bench.Pressure <= bench.PAtm, qPrintable(where));
    QCOMPARE(text("Edit1"), formatted(bench.Pressure, 6, 2));
    QCOMPARE(text("Edit2"), cycled ? formatted(bench.Voltage, 5, 3) : QString("0"));
    QCOMPARE(text("Edit3"), cycled ? formatted(bench.IdealVoltage, 5, 3) : QString("Edit3"));
    if (gainShown || text("Edit4") != "Edit4")
        QCOMPARE(text("Edit4"), formatted(bench.GainError * 100, 6, 2));
    QCOMPARE(text("Panel1"), bench.SensorNo ? QString("capteur n°%1").arg(bench.SensorNo) : QString("capteur non choisi"));
    for (const char* box : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
        const QString shown = text(box).toLower();
        QVERIFY2(!shown.contains("nan") && !shown.contains("inf"), qPrintable(where + ": " + shown));
    }
    QVERIFY2(!QApplication::activeModalWidget(), qPrintable(where + ": a dialog stayed open"));
}

QTEST_MAIN(WindowSoak)
#include "tst_window_soak.moc"
