// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the program: "OK" to "Fermer le programme?" ends the event loop
// whatever side window is open, shown, minimised or behind the bench.

#include "MessageBoxes.h"
#include "ScriptedRandom.h"
#include "Uaide.h"
#include "Uapropos.h"
#include "Ubanc.h"
#include "Uressources.h"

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

    ScriptedRandom draws{0};
    TForm1 Form1;
    TForm4 Form4;
    TAboutBox AboutBox;
    TOKBottomDlg OKBottomDlg;
    Form1.setSideWindows(&Form4, &AboutBox, &OKBottomDlg);
    Form1.show();
    if (resourcesShown)
        Form1.findChild<QAction*>("Ressources1")->trigger();
    if (resourcesMinimised)
        Form4.showMinimized();
    if (resourcesBehind) {
        Form1.raise();
        Form1.activateWindow();
    }

    // The close request comes from the running program's own loop; a loop
    // still running after the answer would end on the watchdog with 1.
    QString question;
    QTimer::singleShot(0, &Form1, [&Form1, &question] {
        onNextBox([&question](QMessageBox* box) {
            question = box->text();
            buttonNamed(box, "OK")->click();
        });
        Form1.close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(3000);

    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(question, QString("Fermer le programme?"));
    QVERIFY(!Form1.isVisible());
}

QTEST_MAIN(ProgramClose)
#include "tst_program_close.moc"
