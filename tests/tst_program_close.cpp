// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the program: "OK" to "Fermer le programme?" ends the event loop
// whatever side window is open, shown, minimised or behind the bench.

#include "AboutBox.h"
#include "BenchWindow.h"
#include "HelpRemarksDialog.h"
#include "MessageBoxes.h"
#include "ResourcesWindow.h"
#include "ScriptedRandom.h"

#include <QtTest>

class ProgramClose : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void okEndsTheProgram_data();
    void okEndsTheProgram();

private:
    QTemporaryDir WorkingDir;
};

// A working directory with its resources folder, so that the resources
// window shows without an error box.
void ProgramClose::initTestCase()
{
    QVERIFY(WorkingDir.isValid());
    QVERIFY(QDir(WorkingDir.path()).mkdir("Ressources"));
    QVERIFY(QDir::setCurrent(WorkingDir.path()));
}

void ProgramClose::okEndsTheProgram_data()
{
    QTest::addColumn<bool>("resourcesShown");
    QTest::addColumn<bool>("resourcesMinimised");
    QTest::addColumn<bool>("resourcesBehind");

    QTest::newRow("bench alone") << false << false << false;
    QTest::newRow("resources window in front") << true << false << false;
    QTest::newRow("resources window minimised") << true << true << false;
    QTest::newRow("resources window behind the bench") << true << false << true;
}

void ProgramClose::okEndsTheProgram()
{
    QFETCH(bool, resourcesShown);
    QFETCH(bool, resourcesMinimised);
    QFETCH(bool, resourcesBehind);

    BenchWindow bench(BenchWindowServices{.random = scriptedDraws({0})});
    ResourcesWindow resources;
    AboutBox about;
    HelpRemarksDialog helpRemarks;
    bench.setSideWindows(&resources, &about, &helpRemarks);
    bench.show();
    if (resourcesShown)
        bench.findChild<QAction*>("resourcesAction")->trigger();
    if (resourcesMinimised)
        resources.showMinimized();
    if (resourcesBehind) {
        bench.raise();
        bench.activateWindow();
    }

    // The close request comes from the running program's own loop; a loop
    // still running after the answer would end on the watchdog with 1.
    QString question;
    QTimer::singleShot(0, &bench, [&bench, &question] {
        onNextBox([&question](QMessageBox* box) {
            question = box->text();
            buttonNamed(box, "OK")->click();
        });
        bench.close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(3000);

    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(question, QString("Fermer le programme?"));
    QVERIFY(!bench.isVisible());
}

QTEST_MAIN(ProgramClose)
#include "tst_program_close.moc"
