// SPDX-License-Identifier: GPL-3.0-or-later
// What the class checker reads: the files pairs hand in (CSV texts and the
// workbooks LibreOffice Calc and Excel save), in a folder and its
// sub-folders as a teacher collects them, and every other entry such a
// folder may hold, which is listed, never followed into a fault. Real files
// on a real file system: links, named pipes, read-only files.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#ifndef BAROSIM_DATA_DIR
#error "BAROSIM_DATA_DIR must name the source tree"
#endif

namespace {

QByteArray templateBytes()
{
    QFile file(QStringLiteral(BAROSIM_DATA_DIR "/Ressources/tableau de mesures.csv"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runChecker(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(BAROSIM_VERIFIER), arguments);
    Run run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class ClassInputsTest : public QObject {
    Q_OBJECT

private slots:
    void danglingLinkLeavesTheFolderReadable();
};

// An editor's lock link (".#name", pointing nowhere) beside the tables: the
// folder is read, the link listed.
void ClassInputsTest::danglingLinkLeavesTheFolderReadable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString classDir = dir.filePath(QStringLiteral("classe"));
    QVERIFY(QDir().mkpath(classDir));
    QVERIFY(writeFile(classDir + "/groupe 1.csv", templateBytes()));
    for (const char* name : {".#groupe 1.csv", "z.csv", "vieux.csv"})
        QVERIFY(QFile::link(QStringLiteral("/nulle/part/absent"), classDir + "/" + name));
    const QString report = dir.filePath(QStringLiteral("rapport.htm"));

    const Run run = runChecker({QStringLiteral("-o"), report, classDir});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.err.contains(QStringLiteral("impossible de lire le dossier")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("z.csv\u00a0» non lu\u00a0: lien symbolique dont la cible n’existe pas.")),
             qPrintable(run.err));
    QFile written(report);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(written.readAll()).contains(QLatin1String("groupe 1.csv")));
}

QTEST_GUILESS_MAIN(ClassInputsTest)
#include "tst_class_inputs.moc"
