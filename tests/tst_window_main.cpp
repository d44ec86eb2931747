// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with the teacher's readouts, which also show the ideal
// voltage and the drawn gain error (window-teacher checks that the
// student's has neither):
// its controls, the readouts after each kind of update cycle (with scripted
// draws) and the close confirmation. Run under French, C and
// Pashto locales: the readouts follow the locale's decimal separator, and a
// separator that is not one ASCII character (Pashto's U+066B) gives a point.

#include "Background.h"
#include "BenchWindow.h"
#include "MessageBoxes.h"
#include "RequireLocale.h"
#include "ScriptedRandom.h"
#include "TeacherReadouts.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

namespace {

// The bench window as the teacher's program makes it.
class TeacherWindow : public BenchWindow {
public:
    TeacherWindow() { addTeacherReadouts(*this); }
};

// "1002,37" written with the separator of the locale under test.
QString num(QString text)
{
    const bool french = qgetenv("LC_ALL").startsWith("fr");
    return text.replace(',', french ? ',' : '.');
}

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
    QVERIFY2(a, action);
    a->trigger();
}

// Every text the window shows or holds, in a fixed order.
QStringList shownTexts(const BenchWindow& form)
{
    QStringList texts;
    for (const char* name :
         {"sensorLabel", "pressureReadout", "voltageReadout", "idealVoltageReadout", "gainErrorReadout"})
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
    void startReadouts_data();
    void startReadouts();
    void sensorCycle_data();
    void sensorCycle();
    void stepWithoutSensor();
    void fineUpClickAtAtmosphere();
    void pAtCycle();
    void atmosphereButtonAnswersTheKeyboard();
    void closeCancelled();
    void closeConfirmed();
    void pictureFallback_data();
    void pictureFallback();
};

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

    ScriptedRandom draws{0};
    TeacherWindow form;
    form.show();
    auto* widget = form.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(textOf(form, qPrintable(name)), text);
    QCOMPARE(widget->isVisible(), shown);
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        QVERIFY(edit->isReadOnly());
}

void WindowMain::clientAreaAndMenu()
{
    ScriptedRandom draws{0};
    TeacherWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.centralWidget()->size(), QSize(792, 554));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(form.windowTitle().startsWith("Logiciel de simulation de test de capteurs ("));
    QVERIFY(form.windowTitle().endsWith(")"));

    QStringList bar;
    for (QAction* a : form.menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar,
             QStringList({"Choix du capteur", "Notice capteur", "Notice testeur", "Travail à faire", "Méthodes",
                          "Ressources", "Aide", "A propos...."}));
    QStringList sensors;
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
    ScriptedRandom draws{0};
    TeacherWindow form;
    form.show();
    const auto nameOf = [&](const char* object) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(form.findChild<QWidget*>(object));
        return face ? face->text(QAccessible::Name) : QString();
    };
    QCOMPARE(nameOf("pressureReadout"), QString("Pression (mbar)"));
    QCOMPARE(nameOf("voltageReadout"), QString("Tension (V)"));
    QCOMPARE(nameOf("atmosphereButton"), QString("P.at"));
    QCOMPARE(nameOf("multimeterLabel"), QString("multimètre (volt)"));
    QAccessibleInterface* step = QAccessible::queryAccessibleInterface(form.findChild<QWidget*>("fastDownButton"));
    QCOMPARE(step->text(QAccessible::Description), QString("- 10 mbar environ"));
}

void WindowMain::startReadouts_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<QString>("pressure");
    QTest::newRow("atmosphere 1010") << 0 << "1010,00";
    QTest::newRow("atmosphere 1002.526, no grouping") << -37 << "1002,53";
    QTest::newRow("highest atmosphere") << 99 << "1030,00";
    QTest::newRow("lowest atmosphere") << -100 << "989,80";
}

void WindowMain::startReadouts()
{
    QFETCH(int, a);
    QFETCH(QString, pressure);

    ScriptedRandom draws{a};
    TeacherWindow form;
    QCOMPARE(textOf(form, "pressureReadout"), num(pressure));
    QCOMPARE(textOf(form, "voltageReadout"), QString("0"));
    QCOMPARE(textOf(form, "idealVoltageReadout"), QString());
    QCOMPARE(textOf(form, "gainErrorReadout"), QString());
    QCOMPARE(textOf(form, "sensorLabel"), QString("capteur non choisi"));
    QCOMPARE(draws.reseeds, 1);
}

void WindowMain::sensorCycle_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("voltage");

    // No error at the atmosphere: the reading is the nominal law at 1010 mbar.
    QTest::newRow("sensor 1") << "sensor1Action"
                              << "capteur n°1"
                              << "4,450";
    QTest::newRow("sensor 2") << "sensor2Action"
                              << "capteur n°2"
                              << "4,650";
    QTest::newRow("sensor 3") << "sensor3Action"
                              << "capteur n°3"
                              << "4,207";
    QTest::newRow("sensor 4") << "sensor4Action"
                              << "capteur n°4"
                              << "4,250";
    QTest::newRow("sensor 5") << "sensor5Action"
                              << "capteur n°5"
                              << "4,436";
}

void WindowMain::sensorCycle()
{
    QFETCH(QString, action);
    QFETCH(QString, panel);
    QFETCH(QString, voltage);

    ScriptedRandom draws{0, -37};
    TeacherWindow form;
    trigger(form, qPrintable(action));
    QCOMPARE(textOf(form, "sensorLabel"), panel);
    QCOMPARE(textOf(form, "pressureReadout"), num("1010,00"));
    QCOMPARE(textOf(form, "voltageReadout"), num(voltage));
    QCOMPARE(textOf(form, "idealVoltageReadout"), num(voltage));
    QCOMPARE(textOf(form, "gainErrorReadout"), num("-0,37"));
    QCOMPARE(draws.reseeds, 2);
    QCOMPARE(draws.missing, 0);
}

void WindowMain::stepWithoutSensor()
{
    ScriptedRandom draws{0, -50};
    TeacherWindow form;
    form.show();
    QTimer::singleShot(0, [&] { QTest::mouseRelease(form.findChild<QWidget*>("fastDownButton"), Qt::LeftButton); });
    QTest::mousePress(form.findChild<QWidget*>("fastDownButton"), Qt::LeftButton);
    QTRY_COMPARE(textOf(form, "pressureReadout"), num("999,50")); // 1010 − 10 − 0.50
    QCOMPARE(textOf(form, "voltageReadout"), num("0,000"));
    QCOMPARE(textOf(form, "idealVoltageReadout"), num("0,000"));
    QCOMPARE(textOf(form, "gainErrorReadout"), QString());
}

void WindowMain::fineUpClickAtAtmosphere()
{
    ScriptedRandom draws{0, 12, 99, 25};
    TeacherWindow form;
    form.show();
    trigger(form, "sensor1Action");
    QCOMPARE(textOf(form, "gainErrorReadout"), num("0,12"));
    QTimer::singleShot(0, [&] { QTest::mouseRelease(form.findChild<QWidget*>("fineUpButton"), Qt::LeftButton); });
    QTest::mousePress(form.findChild<QWidget*>("fineUpButton"), Qt::LeftButton);
    QTRY_COMPARE(textOf(form, "gainErrorReadout"), num("0,25"));
    QCOMPARE(textOf(form, "pressureReadout"), num("1010,00"));
    QCOMPARE(textOf(form, "voltageReadout"), num("4,450"));
    QCOMPARE(draws.missing, 0);
}

void WindowMain::pAtCycle()
{
    ScriptedRandom draws{0, -100, -100, 50};
    TeacherWindow form;
    form.show();
    trigger(form, "sensor1Action");
    QTimer::singleShot(0, [&] { QTest::mouseRelease(form.findChild<QWidget*>("fastDownButton"), Qt::LeftButton); });
    QTest::mousePress(form.findChild<QWidget*>("fastDownButton"), Qt::LeftButton);
    QTRY_COMPARE(textOf(form, "pressureReadout"), num("999,00"));
    // Inside the 200 mbar band: w = 11/200, error 3 × −1 % × 0.055.
    QCOMPARE(textOf(form, "voltageReadout"), num("4,388"));
    QCOMPARE(textOf(form, "idealVoltageReadout"), num("4,395"));

    QTest::mouseClick(form.findChild<QWidget*>("atmosphereButton"), Qt::LeftButton);
    QCOMPARE(textOf(form, "pressureReadout"), num("1010,00"));
    QCOMPARE(textOf(form, "gainErrorReadout"), num("0,50"));
    QCOMPARE(textOf(form, "voltageReadout"), num("4,450"));
    QCOMPARE(draws.missing, 0);
}

// "P.at" answers the keyboard like a click (the step buttons' keys are
// window-hold's).
void WindowMain::atmosphereButtonAnswersTheKeyboard()
{
    ScriptedRandom draws{0, 5};
    TeacherWindow form;
    form.show();
    auto* pAt = form.findChild<QWidget*>("atmosphereButton");
    pAt->setFocus();
    QTest::keyClick(pAt, Qt::Key_Space);
    QCOMPARE(textOf(form, "pressureReadout"), num("1010,00"));
    QCOMPARE(textOf(form, "gainErrorReadout"), num("0,05"));
    QCOMPARE(draws.taken, 2);
}

void WindowMain::closeCancelled()
{
    ScriptedRandom draws{0, 30};
    TeacherWindow form;
    form.show();
    trigger(form, "sensor2Action");
    const QStringList before = shownTexts(form);

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton, escapeButton;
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
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    QCOMPARE(title, QString("Confirmation"));
    QCOMPARE(text, QString("Fermer le programme?"));
    QCOMPARE(icon, QMessageBox::Question);
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Annuler", "OK"}));
    QCOMPARE(defaultButton, QString("OK"));
    QCOMPARE(escapeButton, QString("Annuler"));

    QCOMPARE(shownTexts(form), before);
    QCOMPARE(draws.taken, 2);
}

void WindowMain::closeConfirmed()
{
    ScriptedRandom draws{0};
    TeacherWindow form;
    form.show();
    onNextBox([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, &form);
    QVERIFY(form.close());
    QVERIFY(!form.isVisible());
}

void WindowMain::pictureFallback_data()
{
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
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(jpeg);
    file.close();

    ScriptedRandom draws{0};
    BenchWindowServices services;
    services.picture = file.fileName();
    BenchWindow form(services);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto* picture = form.findChild<QLabel*>("picture");
    QCOMPARE(picture->pixmap().isNull(), !readable);
    if (readable)
        QCOMPARE(picture->pixmap().size(), QSize(799, 482));
    QCOMPARE(form.centralWidget()->palette().color(QPalette::Window), pictureGroundColour);

    // The middle of the bench, free of controls: drawn, or bare ground.
    const QRect middle(form.centralWidget()->mapTo(&form, QPoint(150, 270)), QSize(480, 180));
    const QImage shown = form.grab(middle).toImage();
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
