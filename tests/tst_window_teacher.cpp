// SPDX-License-Identifier: GPL-3.0-or-later
// The two values that give the sensors' laws away, the ideal voltage and the
// drawn gain error: nowhere in the student's window, not even for a screen
// reader, and shown, labelled for what they are, in the teacher's, where
// they hide nothing of the bench's picture and stand on white like the panels. Accessibility is active, as a
// screen reader makes it.

#include "BenchWindow.h"
#include "ManualHoldClock.h"
#include "ScriptedRandom.h"
#include "TeacherReadouts.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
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

// The largest difference, on any colour channel, between two pixels of
// `image` inside `area`.
int spread(const QImage& image, const QRect& area)
{
    int low[3] = {255, 255, 255};
    int high[3] = {0, 0, 0};
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], channels[c]);
                high[c] = std::max(high[c], channels[c]);
            }
        }
    return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

} // namespace

class WindowTeacher : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QAccessible::setActive(true); }
    void hiddenValues_data();
    void hiddenValues();
    void teacherBoxesHideNothing();
    void captionsOnWhite();
};

void WindowTeacher::hiddenValues_data()
{
    QTest::addColumn<bool>("teacher");
    QTest::newRow("élève") << false;
    QTest::newRow("enseignant") << true;
}

// Sensor 2, gain error −0,50 %, a coarse step down to 1000,00 mbar inside its
// 50 mbar band: the voltage reads 4,591 V where the law gives 4,600 V.
void WindowTeacher::hiddenValues()
{
    QFETCH(bool, teacher);

    ScriptedRandom draws{0, -50, 0};
    ManualHoldClock clock;
    BenchWindowServices services;
    services.holdTimer = clock.timers();
    BenchWindow form(services);
    if (teacher)
        addTeacherReadouts(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.findChild<QAction*>("sensor2Action")->trigger();
    QWidget* fastDown = form.findChild<QWidget*>("fastDownButton");
    QTest::mouseClick(fastDown, Qt::LeftButton);
    clock.advance(services.holdPeriod);
    QCOMPARE(form.findChild<QLineEdit*>("pressureReadout")->text(), QString("1000,00"));
    QCOMPARE(form.findChild<QLineEdit*>("voltageReadout")->text(), QString("4,591"));

    QStringList heard;
    collect(QAccessible::queryAccessibleInterface(&form), heard);
    QCOMPARE(heard.contains("4,600"), teacher);
    QCOMPARE(heard.contains("-0,50"), teacher);
    QCOMPARE(heard.contains("Tension idéale (V)"), teacher);
    QCOMPARE(heard.contains("Erreur de gain tirée g (%)"), teacher);
    QCOMPARE(heard.contains("Erreur de gain (%)"), false);
    QVERIFY(heard.contains("4,591"));

    const auto* ideal = form.findChild<QLineEdit*>("idealVoltageReadout");
    const auto* gain = form.findChild<QLineEdit*>("gainErrorReadout");
    QCOMPARE(ideal != nullptr, teacher);
    QCOMPARE(gain != nullptr, teacher);
    if (teacher) {
        QVERIFY(ideal->isVisible() && gain->isVisible());
        QCOMPARE(ideal->geometry(), QRect(392, 24, 361, 32));
        QCOMPARE(ideal->text(), QString("4,600"));
        QCOMPARE(gain->text(), QString("-0,50"));
    }
}

// The teacher's captions and boxes lie where the student's window shows a
// plain part of the picture (its ground: no drawing of the tester, the hose,
// the sensor, the leads or the multimeter, no panel, readout or button;
// within a few units of one colour, the picture's JPEG noise), and clear of
// each other.
void WindowTeacher::teacherBoxesHideNothing()
{
    BenchWindow student;
    student.show();
    QVERIFY(QTest::qWaitForWindowExposed(&student));
    const QImage plain = student.centralWidget()->grab().toImage();

    BenchWindow form;
    addTeacherReadouts(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QList<QWidget*> boxes;
    for (const char* name : {"idealVoltageReadout", "gainErrorReadout"})
        boxes << form.findChild<QWidget*>(name);
    for (auto* label : form.centralWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (boxes.contains(label->buddy()))
            boxes << label;
    QCOMPARE(boxes.size(), 4);

    for (QWidget* box : std::as_const(boxes)) {
        const QString name = box->objectName() + box->property("text").toString();
        QVERIFY2(plain.rect().contains(box->geometry()), qPrintable(name + " leaves the client area"));
        QVERIFY2(spread(plain, box->geometry()) <= 12, qPrintable(name + " hides part of the bench"));
        for (QWidget* other : std::as_const(boxes))
            QVERIFY2(other == box || !box->geometry().intersects(other->geometry()), qPrintable(name));
    }
}

// The captions stand on white, as the panels do, not on the picture's pale
// ground: the strip left of their right-aligned text is all panel colour.
void WindowTeacher::captionsOnWhite()
{
    BenchWindow form;
    addTeacherReadouts(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shown = form.centralWidget()->grab().toImage();
    const QColor panel = form.findChild<QLabel*>("sensorLabel")->palette().color(QPalette::Window);
    QCOMPARE(panel, QColor(Qt::white));

    int captions = 0;
    for (auto* label : form.centralWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!label->buddy())
            continue;
        ++captions;
        const QRect strip = label->geometry().adjusted(2, 2, 0, -2);
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x < strip.left() + 10; ++x)
                QVERIFY2(shown.pixelColor(x, y) == panel,
                         qPrintable(QString("%1 at (%2, %3): %4")
                                        .arg(label->text())
                                        .arg(x)
                                        .arg(y)
                                        .arg(shown.pixelColor(x, y).name())));
    }
    QCOMPARE(captions, 2);
}

QTEST_MAIN(WindowTeacher)
#include "tst_window_teacher.moc"
