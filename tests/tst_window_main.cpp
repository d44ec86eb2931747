// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with the teacher's readouts, which also show the ideal
// voltage and the drawn gain error (window-teacher checks that the
// student's has neither): its controls, which update cycle each control
// runs and where each display of it goes (the numbers themselves are the
// model's, tested there), and the close confirmation. Run under French, C
// and Pashto locales: the readouts follow the locale's decimal separator,
// and a separator that is not one ASCII character (Pashto's U+066B) gives a
// point.

#include "Background.h"
#include "BenchWindow.h"
#include "ManualHoldClock.h"
#include "MessageBoxes.h"
#include "Placement.h"
#include "RequireLocale.h"
#include "ScriptedRandom.h"
#include "SeededRandom.h"
#include "TeacherReadouts.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>

using barosim::BenchCycles;
using barosim::DisplayTexts;
using barosim::StepKind;

namespace {

// The bench window as the teacher's program makes it.
class TeacherWindow : public BenchWindow {
public:
    // Builds the plain bench window from the services first, then adds the teacher's readouts, so
    // addTeacherReadouts always works on a fully constructed BenchWindow.
    explicit TeacherWindow(BenchWindowServices services = {}) : BenchWindow(std::move(services))
    {
        addTeacherReadouts(*this);
    }
    // Shortcut for tests that only choose the draws; every other service keeps its default from
    // BenchWindowServices.
    explicit TeacherWindow(std::shared_ptr<barosim::RandomSource> random)
        : TeacherWindow(BenchWindowServices{.random = std::move(random)})
    {
    }
};

// The decimal sign of the locale under test.
char separator() { return qgetenv("LC_ALL").startsWith("fr") ? ',' : '.'; }

// "1002,37" written with the separator of the locale under test.
QString num(QString text) { return text.replace(',', separator()); }

// Where each display of an update cycle goes.
const std::pair<barosim::Display, const char*> routes[] = {{barosim::Display::SensorName, "sensorLabel"},
                                                           {barosim::Display::Pressure, "pressureReadout"},
                                                           {barosim::Display::Voltage, "voltageReadout"},
                                                           {barosim::Display::IdealVoltage, "idealVoltageReadout"},
                                                           {barosim::Display::GainError, "gainErrorReadout"}};

// The cycle each control runs, on the model.
using Cycle = std::function<DisplayTexts(BenchCycles&)>;
// Keyed by the object name a test clicks or triggers, so controlsRunTheirCycle can replay the same
// names on the model with cycles.at, which throws on a name not listed. The step buttons call
// startHold and then one step through the comma operator, so the texts returned are those of the
// step alone.
const std::map<QString, Cycle> cycles = {
    {"sensor1Action", [](BenchCycles& b) { return b.chooseSensor(1); }},
    {"sensor2Action", [](BenchCycles& b) { return b.chooseSensor(2); }},
    {"sensor3Action", [](BenchCycles& b) { return b.chooseSensor(3); }},
    {"sensor4Action", [](BenchCycles& b) { return b.chooseSensor(4); }},
    {"sensor5Action", [](BenchCycles& b) { return b.chooseSensor(5); }},
    {"atmosphereButton", [](BenchCycles& b) { return b.returnToAtmosphere(); }},
    {"fastUpButton", [](BenchCycles& b) { return b.startHold(), b.step(StepKind::FastUp); }},
    {"fastDownButton", [](BenchCycles& b) { return b.startHold(), b.step(StepKind::FastDown); }},
    {"fineDownButton", [](BenchCycles& b) { return b.startHold(), b.step(StepKind::FineDown); }},
    {"fineUpButton", [](BenchCycles& b) { return b.startHold(), b.step(StepKind::FineUp); }},
};

// "0=capteur n°1 4=0,25 1=1010,00": the writes of a cycle in order, each
// display by its number.
QString written(const DisplayTexts& texts)
{
    QStringList out;
    // Writes keep the order the cycle gave them in, and joining them into one string makes a
    // failed QCOMPARE print both whole sequences side by side.
    for (const auto& [display, text] : texts)
        out << QString::number(int(display)) + "=" + QString::fromStdString(text);
    return out.join(' ');
}

// Tries a line edit, then a label, then any button, in that order. A name matching none of them
// yields a "<no name>" text, so a missing widget fails as a text mismatch rather than a null
// dereference.
QString textOf(const QWidget& form, const char* name)
{
    if (auto* edit = form.findChild<QLineEdit*>(name))
        return edit->text();
    if (auto* label = form.findChild<QLabel*>(name))
        return label->text();
    if (auto* button = form.findChild<QAbstractButton*>(name))
        return button->text();
    return "<no " + QString(name) + ">";
}

void trigger(BenchWindow& form, const char* action)
{
    QAction* a = form.findChild<QAction*>(action);
    // QVERIFY2 returns from this helper only: a missing action records the failure, but the caller
    // goes on with its own checks.
    QVERIFY2(a, action);
    a->trigger();
}

// Every text the window shows or holds, in a fixed order.
QStringList shownTexts(const BenchWindow& form)
{
    QStringList texts;
    // The list follows the order of routes, so entry i always belongs to routes[i];
    // controlsRunTheirCycle finds a display's text by that position.
    for (const auto& [display, name] : routes)
        texts << textOf(form, name);
    return texts;
}

} // namespace

class WindowMain : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { requireLocaleOfEnvironment(); }
    void controls_data();
    void controls();
    void clientAreaAndMenu();
    void screenReaderNames();
    void controlsRunTheirCycle_data();
    void controlsRunTheirCycle();
    void atmosphereButtonAnswersTheKeyboard();
    void closeCancelled();
    void closeConfirmed();
    void pictureFallback_data();
    void pictureFallback();
};

// Each row gives a widget's object name, its exact geometry relative to its parent, its text as
// textOf reads it, the tooltip (checked only on push buttons) and whether it is visible after
// show.
void WindowMain::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("shown");

    QTest::newRow("testerLabel") << "testerLabel" << QRect(8, 80, 153, 25) << "Testeur pression (mbar)"
                                 << "" << true;
    QTest::newRow("multimeterLabel") << "multimeterLabel" << QRect(640, 80, 105, 25) << "multimètre (volt)"
                                     << "" << true;
    QTest::newRow("sensorLabel") << "sensorLabel" << QRect(296, 80, 185, 25) << "capteur non choisi"
                                 << "" << true;
    QTest::newRow("voltageReadout") << "voltageReadout" << QRect(656, 152, 81, 36) << "0"
                                    << "" << true;
    QTest::newRow("fineDownButton") << "fineDownButton" << QRect(48, 214, 41, 17) << "-"
                                    << "- 0.1mb environ" << true;
    QTest::newRow("fineUpButton") << "fineUpButton" << QRect(88, 214, 41, 17) << "+"
                                  << "+ 0.1 mb environ" << true;
    QTest::newRow("fastDownButton") << "fastDownButton" << QRect(48, 230, 41, 17) << "- -"
                                    << "- 10 mbar environ" << true;
    QTest::newRow("fastUpButton") << "fastUpButton" << QRect(88, 230, 41, 17) << "+ +"
                                  << "+10 mb environ" << true;
    QTest::newRow("atmosphereButton") << "atmosphereButton" << QRect(48, 246, 81, 17) << "P.at"
                                      << "Retour  pression atmosphérique" << true;
    // The teacher's two extra readouts start empty, since no sensor has been chosen yet.
    QTest::newRow("idealVoltageReadout") << "idealVoltageReadout" << QRect(392, 24, 361, 32) << ""
                                         << "" << true;
    QTest::newRow("gainErrorReadout") << "gainErrorReadout" << QRect(392, 519, 121, 32) << ""
                                      << "" << true;
}

void WindowMain::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(bool, shown);

    // One draw, 0, is enough for the cycle the window runs as it is made.
    const auto draws = scriptedDraws({0});
    TeacherWindow form(draws);
    form.show();
    auto* widget = form.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(textOf(form, qPrintable(name)), text);
    QCOMPARE(widget->isVisible(), shown);
    // Only push buttons are checked for a tooltip and the pointing-hand cursor; for labels and
    // line edits the hint column is empty and ignored.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        QVERIFY(edit->isReadOnly());
}

void WindowMain::clientAreaAndMenu()
{
    const auto draws = scriptedDraws({0});
    TeacherWindow form(draws);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.centralWidget()->size(), QSize(792, 554));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // A fixed size: no maximise button, the others kept.
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(centredOnScreen(form));
    // Only the opening words and the closing parenthesis are fixed, so whatever stands inside the
    // parentheses can change without failing.
    QVERIFY(form.windowTitle().startsWith("Logiciel de simulation de test de capteurs ("));
    QVERIFY(form.windowTitle().endsWith(")"));

    QStringList bar;
    for (QAction* a : form.menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar,
             QStringList({"Choix du capteur", "Notice capteur", "Notice testeur", "Travail à faire", "Méthodes",
                          "Ressources", "Aide", "A propos...."}));
    QStringList sensors;
    // Each sensor entry is paired with its object name, because other tests find the actions by
    // name and a rename must fail here first.
    for (QAction* a : form.findChild<QMenu*>("sensorMenu")->actions())
        sensors << a->objectName() + "=" + a->text();
    QCOMPARE(sensors,
             QStringList({"sensor1Action=Capteur n°1", "sensor2Action=Capteur n°2", "sensor3Action=Capteur n°3",
                          "sensor4Action=Capteur n°4", "sensor5Action=Capteur n°5"}));
    QStringList methods;
    for (QAction* a : form.findChild<QMenu*>("methodsMenu")->actions())
        methods << a->text();
    QCOMPARE(methods, QStringList({"Erreur de précision", "Erreur de linéarité"}));

    // Tab order through the focusable controls.
    QStringList chain;
    // Starts at the pressure readout and follows nextInFocusChain seven times, skipping widgets
    // that take no focus or are hidden. The chain is circular, so if fewer focusable widgets
    // existed, names would repeat in the list.
    QWidget* w = form.findChild<QWidget*>("pressureReadout");
    for (int i = 0; i < 7; ++i) {
        chain << w->objectName();
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || !w->isVisible());
    }
    QCOMPARE(chain,
             QStringList({"pressureReadout", "voltageReadout", "atmosphereButton", "fastUpButton", "fastDownButton",
                          "fineDownButton", "fineUpButton"}));
}

void WindowMain::screenReaderNames()
{
    const auto draws = scriptedDraws({0});
    TeacherWindow form(draws);
    form.show();
    // Gives an empty string when there is no accessible interface, so a missing widget fails as a
    // text mismatch.
    const auto nameOf = [&](const char* object) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(form.findChild<QWidget*>(object));
        return face ? face->text(QAccessible::Name) : QString();
    };
    QCOMPARE(nameOf("pressureReadout"), QString("Pression (mbar)"));
    QCOMPARE(nameOf("voltageReadout"), QString("Tension (V)"));
    QCOMPARE(nameOf("atmosphereButton"), QString("P.at"));
    QCOMPARE(nameOf("multimeterLabel"), QString("multimètre (volt)"));
    QAccessibleInterface* step = QAccessible::queryAccessibleInterface(form.findChild<QWidget*>("fastDownButton"));
    // The button's tooltip, checked in controls_data, is what a screen reader gives as the
    // description.
    QCOMPARE(step->text(QAccessible::Description), QString("- 10 mbar environ"));
}

void WindowMain::controlsRunTheirCycle_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("control");

    // No control here: used stays empty, so only the start cycle's texts are compared, not the
    // signal.
    QTest::newRow("at start") << QStringList() << "";
    for (int n = 1; n <= 5; ++n)
        QTest::addRow("Capteur n°%d", n) << QStringList() << QString("sensor%1Action").arg(n);
    // Sensor 2 and then two fast-down steps leave the pressure below the atmosphere; each of the
    // following rows acts from there.
    const QStringList below{"sensor2Action", "fastDownButton", "fastDownButton"};
    QTest::newRow("+ +") << below << "fastUpButton";
    QTest::newRow("- -") << below << "fastDownButton";
    QTest::newRow("-") << below << "fineDownButton";
    QTest::newRow("+") << below << "fineUpButton";
    QTest::newRow("P.at") << below << "atmosphereButton";
    QTest::newRow("- - without a sensor") << QStringList() << "fastDownButton";
    // Arriving at the atmosphere draws and writes a new gain error.
    QTest::newRow("+ at the atmosphere") << QStringList{"sensor1Action"} << "fineUpButton";
}

// A control, after others, writes what the model's cycle for it gives with
// the same draws, each text in the widget of its display.
void WindowMain::controlsRunTheirCycle()
{
    QFETCH(QStringList, before);
    QFETCH(QString, control);
    QStringList used = before;
    if (!control.isEmpty())
        used << control;
    // Window and model each get a SeededRandom with this seed, so they see the same draws as long
    // as both draw in the same order.
    const unsigned seed = 20261216;

    // The window lives in the block below and is destroyed before the model runs; its texts are
    // copied out first.
    DisplayTexts shown;
    QStringList texts;
    {
        // The hold timer comes from this clock, so a held button only ticks when the test advances
        // it.
        ManualHoldClock clock;
        BenchWindowServices services;
        services.random = std::make_shared<SeededRandom>(seed);
        services.holdTimer = clock.timers();
        TeacherWindow form(services);
        // Each emission overwrites the last, so shown ends up holding the writes of the final
        // control.
        connect(&form, &BenchWindow::displayed, [&](const DisplayTexts& texts) { shown = texts; });
        form.show();
        for (const QString& name : std::as_const(used)) {
            // Menu names are triggered as actions. Anything else is clicked as a widget, then the
            // clock is advanced by one holdPeriod, which stands for startHold followed by one step
            // in cycles.
            if (auto* action = form.findChild<QAction*>(name)) {
                action->trigger();
            } else {
                QTest::mouseClick(form.findChild<QWidget*>(name), Qt::LeftButton);
                clock.advance(services.holdPeriod);
            }
        }
        texts = shownTexts(form);
    }

    SeededRandom draws(seed);
    // The model writes numbers with the separator the window uses under the locale of this run.
    BenchCycles model(draws, separator());
    DisplayTexts expected = model.start();
    for (const QString& name : std::as_const(used))
        expected = cycles.at(name)(model);
    if (!used.isEmpty()) // the first cycle's signal goes out as the window is made
        QCOMPARE(written(shown), written(expected));
    // Each written display finds its widget by its index in routes; a display missing from routes
    // would make find_if return the end, and texts.at would throw.
    for (const auto& [display, text] : expected) {
        const auto route = std::find_if(std::begin(routes), std::end(routes),
                                        [display = display](const auto& r) { return r.first == display; });
        QCOMPARE(texts.at(route - std::begin(routes)), QString::fromStdString(text));
    }
}

// "P.at" answers the keyboard like a click (the step buttons' keys are
// window-hold's).
void WindowMain::atmosphereButtonAnswersTheKeyboard()
{
    // The window takes 0 at start and 5 when P.at is pressed; the test expects the second draw to
    // show as a gain error of 0,05.
    const auto draws = scriptedDraws({0, 5});
    TeacherWindow form(draws);
    form.show();
    auto* pAt = form.findChild<QWidget*>("atmosphereButton");
    pAt->setFocus();
    // Space clicks a focused push button in Qt, so this runs the same cycle as a mouse click.
    QTest::keyClick(pAt, Qt::Key_Space);
    QCOMPARE(textOf(form, "pressureReadout"), num("1010,00"));
    QCOMPARE(textOf(form, "gainErrorReadout"), num("0,05"));
    // One draw at start and one on the return to atmosphere.
    QCOMPARE(draws->taken, 2);
}

void WindowMain::closeCancelled()
{
    // The second draw, 30, is used when sensor 2 is chosen.
    const auto draws = scriptedDraws({0, 30});
    TeacherWindow form(draws);
    form.show();
    trigger(form, "sensor2Action");
    const QStringList before = shownTexts(form);

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton, escapeButton;
    // The handler records the box and presses Escape, which picks the escape button, Annuler, so
    // the close is refused.
    onNextBox(
        [&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            defaultButton = box->defaultButton()->text();
            escapeButton = box->escapeButton()->text();
            QTest::keyClick(box, Qt::Key_Escape);
        },
        &form);
    // close returns false when the window ignores its close event.
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    QCOMPARE(title, QString("Confirmation"));
    QCOMPARE(text, QString("Fermer le programme?"));
    QCOMPARE(icon, QMessageBox::Question);
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Annuler", "OK"}));
    QCOMPARE(defaultButton, QString("OK"));
    QCOMPARE(escapeButton, QString("Annuler"));

    // Cancelling changes no readout and takes no draw beyond the two already used.
    QCOMPARE(shownTexts(form), before);
    QCOMPARE(draws->taken, 2);
}

void WindowMain::closeConfirmed()
{
    const auto draws = scriptedDraws({0});
    TeacherWindow form(draws);
    form.show();
    // Return presses the default button, OK, so the close goes through and the window hides.
    onNextBox([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, &form);
    QVERIFY(form.close());
    QVERIFY(!form.isVisible());
}

void WindowMain::pictureFallback_data()
{
    // The program's own picture from the resources; the data rows also use its first half to make
    // a truncated JPEG.
    QFile file(":/fond.jpg");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray picture = file.readAll();
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<bool>("readable");
    QTest::newRow("no picture") << QByteArray() << false;
    QTest::newRow("not a picture") << QByteArray("not a picture") << false;
    QTest::newRow("truncated picture") << picture.left(picture.size() / 2) << false;
    QTest::newRow("the program's picture") << picture << true;
}

// A picture that cannot be decoded leaves the window open on its ground;
// the program's own picture covers it.
void WindowMain::pictureFallback()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(bool, readable);
    // The temporary file is removed when it goes out of scope at the end of the test.
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(jpeg);
    file.close();

    BenchWindowServices services;
    services.picture = file.fileName();
    services.random = scriptedDraws({0});
    BenchWindow form(services);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto* picture = form.findChild<QLabel*>("picture");
    // The pixmap is null exactly when the file cannot be decoded; a decoded picture must be
    // 799×482.
    QCOMPARE(picture->pixmap().isNull(), !readable);
    if (readable)
        QCOMPARE(picture->pixmap().size(), QSize(799, 482));
    // The ground colour is set whether or not the picture loads, so a bad file still leaves a
    // painted background.
    QCOMPARE(form.centralWidget()->palette().color(QPalette::Window), pictureGroundColour);

    // The middle of the bench, free of controls: drawn, or bare ground.
    const QRect middle(form.centralWidget()->mapTo(&form, QPoint(150, 270)), QSize(480, 180));
    const QImage shown = form.grab(middle).toImage();
    // Counts the pixels in a 480×180 area that differ from the ground. The area starts at (150,
    // 270) in the central widget, mapped to window coordinates because grab is called on the form.
    // Over 1000 such pixels means the picture was drawn; none means bare ground.
    int notGround = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            notGround += shown.pixelColor(x, y) != pictureGroundColour;
    if (readable)
        QVERIFY(notGround > 1000);
    else
        QCOMPARE(notGround, 0);
    QVERIFY(form.isVisible());
}

QTEST_MAIN(WindowMain)
#include "tst_window_main.moc"
