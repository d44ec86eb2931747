// SPDX-License-Identifier: GPL-3.0-or-later
// The program as it is started: its own main(), driven from inside by a
// preloaded probe (tests/program/ProgramProbe.cpp) through the menu. The side
// windows answer their menu items, Qt's own texts are French, and "OK" to
// the close question ends the program with status 0.

#include <QtTest>

class Program : public QObject {
    Q_OBJECT
private slots:
    void menuReachesEveryWindow();
};

void Program::menuReachesEveryWindow()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkpath("Ressources"));
    const QString report = work.filePath("report.txt");

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_PRELOAD", BAROSIM_PROBE);
    env.insert("BAROSIM_PROBE_REPORT", report);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", work.path());
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(work.path());
    program.start(BAROSIM_PROGRAM, {});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).trimmed().split('\n');
    QCOMPARE(lines,
             QStringList({"bench: BenchWindow", "Qt's texts: Annuler", "resourcesAction: ResourcesWindow",
                          "helpAction: HelpRemarksDialog", "aboutAction: AboutBox", "close: Fermer le programme?"}));
}

QTEST_GUILESS_MAIN(Program)
#include "tst_program.moc"
