// SPDX-License-Identifier: GPL-3.0-or-later
// The two values that give the sensors' laws away, the ideal voltage and the
// gain error: nowhere in the student's window, not even for a screen reader,
// and shown, labelled, in the teacher's. Accessibility is active, as a screen
// reader makes it.

#include "BenchWindow.h"
#include "ScriptedRandom.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Every name, value and description of the window's accessible objects.
void collect(QAccessibleInterface* face, QStringList& texts, int depth = 0)
{
    if (!face || depth > 20)
        return;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
        if (const QString text = face->text(t); !text.isEmpty())
            texts << text;
    for (int i = 0; i < face->childCount(); ++i)
        collect(face->child(i), texts, depth + 1);
}

} // namespace

class WindowTeacher : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QAccessible::setActive(true); }
    void hiddenValues_data();
    void hiddenValues();
};

void WindowTeacher::hiddenValues_data()
{
    QTest::addColumn<BenchWindow::Mode>("mode");
    QTest::newRow("élève") << BenchWindow::Mode::Student;
    QTest::newRow("enseignant") << BenchWindow::Mode::Teacher;
}

// Sensor 2, gain error −0,50 %, a coarse step down to 1000,00 mbar inside its
// 50 mbar band: the voltage reads 4,591 V where the law gives 4,600 V.
void WindowTeacher::hiddenValues()
{
    QFETCH(BenchWindow::Mode, mode);

    ScriptedRandom draws{0, -50, 0};
    BenchWindowServices services;
    services.holdPeriod = std::chrono::milliseconds(1);
    BenchWindow form(services, mode);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.findChild<QAction*>("sensor2Action")->trigger();
    QWidget* fastDown = form.findChild<QWidget*>("fastDownButton");
    QTimer::singleShot(0, [fastDown] { QTest::mouseRelease(fastDown, Qt::LeftButton); });
    QTest::mousePress(fastDown, Qt::LeftButton);
    QTRY_COMPARE(form.findChild<QLineEdit*>("pressureReadout")->text(), QString("1000,00"));
    QCOMPARE(form.findChild<QLineEdit*>("voltageReadout")->text(), QString("4,591"));

    QStringList heard;
    collect(QAccessible::queryAccessibleInterface(&form), heard);
    const bool teacher = mode == BenchWindow::Mode::Teacher;
    QCOMPARE(heard.contains("4,600"), teacher);
    QCOMPARE(heard.contains("-0,50"), teacher);
    QCOMPARE(heard.contains("Tension idéale (V)"), teacher);
    QCOMPARE(heard.contains("Erreur de gain (%)"), teacher);
    QVERIFY(heard.contains("4,591"));

    const auto* ideal = form.findChild<QLineEdit*>("idealVoltageReadout");
    const auto* gain = form.findChild<QLineEdit*>("gainErrorReadout");
    QCOMPARE(ideal != nullptr, teacher);
    QCOMPARE(gain != nullptr, teacher);
    if (teacher) {
        QVERIFY(ideal->isVisible() && gain->isVisible());
        QCOMPARE(ideal->geometry(), QRect(392, 24, 361, 32));
        QCOMPARE(gain->geometry(), QRect(656, 456, 121, 32));
        QCOMPARE(ideal->text(), QString("4,600"));
        QCOMPARE(gain->text(), QString("-0,50"));
    }
}

QTEST_MAIN(WindowTeacher)
#include "tst_window_teacher.moc"
