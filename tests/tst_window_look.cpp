// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the user sees it, pixel for pixel: the picture, the
// panels, the readouts, the keypad and the menu bar, rendered with scripted
// draws and compared with reference pictures in tests/reference/. A window
// that differs writes what it drew beside the build, for a look.
// BAROSIM_WRITE_REFERENCE=1 writes the references anew (after a change of
// looks that is meant).

#include "BenchWindow.h"
#include "ScriptedRandom.h"

#include <QAction>
#include <QtTest>

class WindowLook : public QObject {
    Q_OBJECT
private slots:
    void matchesReference_data();
    void matchesReference();
};

void WindowLook::matchesReference_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QString>("sensorAction");

    // The atmosphere draw -37 gives 1002,53 mbar: a readout with all its digits.
    QTest::newRow("at start") << "start" << QList<int>{-37} << "";
    // Choosing sensor 2 draws a gain error (42) and writes the panel and voltage.
    QTest::newRow("sensor 2 chosen") << "sensor-2" << QList<int>{-37, 42} << "sensor2Action";
}

void WindowLook::matchesReference()
{
    QFETCH(QString, picture);
    QFETCH(QList<int>, draws);
    QFETCH(QString, sensorAction);

    const auto random = scriptedDraws();
    random->draws.assign(draws.begin(), draws.end());
    BenchWindow form(BenchWindowServices{.random = random});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (!sensorAction.isEmpty()) {
        auto* action = form.findChild<QAction*>(sensorAction);
        QVERIFY(action);
        action->trigger();
    }
    QCOMPARE(random->missing, 0);
    const QImage drawn = form.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QString reference = QStringLiteral(BAROSIM_REFERENCE_DIR "/main-window-%1.png").arg(picture);
    if (qEnvironmentVariableIntValue("BAROSIM_WRITE_REFERENCE")) {
        QVERIFY(drawn.save(reference));
        return;
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!expected.isNull(), qPrintable("no reference picture " + reference));
    if (drawn != expected) {
        const QString seen = QDir::current().absoluteFilePath("main-window-" + picture + "-drawn.png");
        drawn.save(seen);
        QFAIL(qPrintable("the window differs from " + reference + "; drawn: " + seen));
    }
}

QTEST_MAIN(WindowLook)
#include "tst_window_look.moc"
