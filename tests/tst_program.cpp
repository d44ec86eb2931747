// SPDX-License-Identifier: GPL-3.0-or-later
// The programs as they are started: the students' barosim and the teacher's
// barosim-demonstration, each with its own main().
//
// Driven from inside by a preloaded probe (tests/program/ProgramProbe.cpp)
// through the menu: the side windows answer their menu items, Qt's own texts
// are French, the teacher's readouts are in the teacher's program only, and
// "OK" to the close question ends the program with status 0.
//
// On a terminal without a graphical session: the options are answered in
// French before any window is needed, an unknown one with status 2, and no
// option at all gets a French message and status 1, nothing from Qt.

#include "Version.h"

#include <QtTest>

namespace {

// The output, the error output and the exit status of `program` run with
// `arguments` where no graphical session exists; status −1 for a crash.
struct Run {
    QString output;
    QString errors;
    int status = -1;
};

Run runWithoutDisplay(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", "");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
    return {QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()),
            ended ? process.exitCode() : -1};
}

const QString student = QStringLiteral(BAROSIM_PROGRAM);
const QString teacher = QStringLiteral(BAROSIM_DEMONSTRATION);

} // namespace

class Program : public QObject {
    Q_OBJECT
private slots:
    void menuReachesEveryWindow_data();
    void menuReachesEveryWindow();
    void answersOnTheTerminal_data();
    void answersOnTheTerminal();
    void helpSaysWhatTheProgramTakes_data();
    void helpSaysWhatTheProgramTakes();
};

void Program::menuReachesEveryWindow_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("readouts");
    QTest::newRow("barosim") << student << "pressureReadout,voltageReadout";
    QTest::newRow("barosim-demonstration")
        << teacher << "gainErrorReadout,idealVoltageReadout,pressureReadout,voltageReadout";
}

void Program::menuReachesEveryWindow()
{
    QFETCH(QString, program);
    QFETCH(QString, readouts);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkpath("Ressources"));
    const QString report = work.filePath("report.txt");

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_PRELOAD", BAROSIM_PROBE);
    env.insert("BAROSIM_PROBE_REPORT", report);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", work.path());
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(work.path());
    process.start(program, {});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).trimmed().split('\n');
    QCOMPARE(lines,
             QStringList({"bench: BenchWindow", "readouts: " + readouts, "Qt's texts: Annuler",
                          "resourcesAction: ResourcesWindow", "helpAction: HelpRemarksDialog", "aboutAction: AboutBox",
                          "close: Fermer le programme?"}));
}

void Program::answersOnTheTerminal_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");

    const QString version = QString::fromLatin1(barosim::version);
    QTest::newRow("barosim --version") << student << QStringList{"--version"} << 0 << "barosim " + version + "\n"
                                       << "";
    QTest::newRow("barosim-demonstration --version")
        << teacher << QStringList{"--version"} << 0 << "barosim-demonstration " + version + "\n"
        << "";
    // The students' program has no teacher's mode: the option is unknown to it.
    QTest::newRow("barosim --enseignant")
        << student << QStringList{"--enseignant"} << 2 << ""
        << "barosim\u00a0: option inconnue\u00a0: --enseignant\nAide\u00a0: barosim --aide\n";
    QTest::newRow("barosim -x") << student << QStringList{"-x"} << 2 << ""
                                << "barosim\u00a0: option inconnue\u00a0: -x\nAide\u00a0: barosim --aide\n";
    QTest::newRow("barosim-demonstration --ensignant") << teacher << QStringList{"--ensignant"} << 2 << ""
                                                       << "barosim-demonstration\u00a0: option inconnue\u00a0: "
                                                          "--ensignant\nAide\u00a0: barosim-demonstration --aide\n";
    // The first argument that asks something decides.
    QTest::newRow("barosim --bof --help")
        << student << QStringList{"--bof", "--help"} << 2 << ""
        << "barosim\u00a0: option inconnue\u00a0: --bof\nAide\u00a0: barosim --aide\n";
    QTest::newRow("barosim cours.txt")
        << student << QStringList{"cours.txt"} << 2 << ""
        << "barosim\u00a0: argument inattendu\u00a0: cours.txt\nAide\u00a0: barosim --aide\n";
    // Qt's own options (-platform, -display…) are not the program's.
    QTest::newRow("barosim -platform offscreen")
        << student << QStringList{"-platform", "offscreen"} << 2 << ""
        << "barosim\u00a0: option inconnue\u00a0: -platform\nAide\u00a0: barosim --aide\n";
    const QString noSession = "\u00a0: aucune session graphique n’est ouverte ici, la fenêtre ne peut pas "
                              "s’afficher. Lancez le programme depuis le menu du bureau, ou depuis un "
                              "terminal ouvert dans le bureau.\n";
    QTest::newRow("barosim, no display") << student << QStringList{} << 1 << ""
                                         << "barosim" + noSession;
    QTest::newRow("barosim-demonstration, no display") << teacher << QStringList{} << 1 << ""
                                                       << "barosim-demonstration" + noSession;
}

void Program::answersOnTheTerminal()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    const Run run = runWithoutDisplay(program, arguments);
    QCOMPARE(run.errors, errors);
    QCOMPARE(run.output, output);
    QCOMPARE(run.status, status);
}

void Program::helpSaysWhatTheProgramTakes_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("said");

    const QStringList options{"-h, --aide, --help", "--version", "Code de retour"};
    for (const char* option : {"-h", "--aide", "--help"}) {
        QTest::addRow("barosim %s", option)
            << student << QString(option) << QStringList{"Utilisation\u00a0: barosim [OPTION]\n"} + options;
        QTest::addRow("barosim-demonstration %s", option)
            << teacher << QString(option)
            << QStringList{"Utilisation\u00a0: barosim-demonstration [OPTION]\n", "tension idéale",
                           "erreur de gain tirée"}
                + options;
    }
}

void Program::helpSaysWhatTheProgramTakes()
{
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(QStringList, said);

    const Run run = runWithoutDisplay(program, {option});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.errors, QString());
    for (const QString& text : said)
        QVERIFY2(run.output.contains(text), qPrintable(text + " is not in:\n" + run.output));
    QCOMPARE(run.output.contains("enseignant"), program == teacher);
}

QTEST_GUILESS_MAIN(Program)
#include "tst_program.moc"
