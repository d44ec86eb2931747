// SPDX-License-Identifier: GPL-3.0-or-later
// The class checker reads a class's folder and its sub-folders as a teacher
// collects them; every other entry such a folder may hold is listed, never
// followed into a fault. Real files on a real file system: links, named
// pipes, read-only files.
//
// Workbooks made by libzip, and the other helpers: ClassInputFiles.h.

#include <QtTest>

#include "ClassInputFiles.h"

#include <sys/stat.h>
#include <unistd.h>

class ClassInputsFolders : public QObject {
    Q_OBJECT

private slots:
    void listsEntriesThatAreNotTables_data();
    void listsEntriesThatAreNotTables();
    void danglingLinkLeavesTheFolderReadable();
    void checksAClassOfSubFolders();
    void refusesAnEmptyClass();
    void replacesAReportLinkWithoutFollowingIt();
};

// What a teacher's folder may hold beside the tables: each entry listed with
// its reason, the tables of the sub-folders read.
void ClassInputsFolders::listsEntriesThatAreNotTables_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("reason"); // empty: read as a table

    QTest::newRow("table in a sub-folder") << "binome 1/tableau.ods"
                                           << "";
    QTest::newRow("upper-case extension") << "binome 2/TABLEAU.XLSX"
                                          << "";
    QTest::newRow("dangling link") << ".#tableau.csv"
                                   << "lien symbolique cassé (sa cible n’existe pas)";
    QTest::newRow("looping link") << "boucle.csv"
                                  << "lien symbolique en boucle";
    QTest::newRow("named pipe") << "tube.csv"
                                << "c’est un tube nommé, pas un fichier";
    QTest::newRow("link to a device") << "zero.csv"
                                      << "c’est un périphérique, pas un fichier";
    QTest::newRow("link to a folder") << "ailleurs"
                                      << "lien symbolique vers un dossier" + nb + ": non suivi";
    QTest::newRow("link to a table") << "lien.csv"
                                     << "";
    QTest::newRow("Calc's lock file") << "binome 1/.~lock.tableau.ods#"
                                      << "fichier de verrouillage d’un tableur ouvert, pas un tableau";
    QTest::newRow("Excel's owner file") << "binome 2/~$TABLEAU.XLSX"
                                        << "fichier de verrouillage d’un tableur ouvert, pas un tableau";
    QTest::newRow("hidden file") << ".DS_Store"
                                 << "fichier caché";
    QTest::newRow("hidden folder") << ".git"
                                   << "dossier caché";
    QTest::newRow("compte rendu") << "binome 1/compte rendu.odt"
                                  << "ni .csv, ni .ods, ni .xlsx";
    QTest::newRow("eight folders deep") << "1/2/3/4/5/6/7/8/tableau.csv"
                                        << "";
    QTest::newRow("nine folders deep") << "1/2/3/4/5/6/7/8/9"
                                       << "dossier à plus de 8 niveaux" + nb + ": non lu";
}

void ClassInputsFolders::listsEntriesThatAreNotTables()
{
    QFETCH(QString, entry);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("classe"));
    for (const char* folder : {"binome 1", "binome 2", ".git", "1/2/3/4/5/6/7/8/9"})
        QVERIFY(QDir(root).mkpath(QString::fromUtf8(folder)));
    QVERIFY(writeFile(root + "/binome 1/tableau.ods", fileBytes(fixtures + "binome.ods")));
    QVERIFY(writeFile(root + "/binome 2/TABLEAU.XLSX", fileBytes(fixtures + "binome.xlsx")));
    QVERIFY(writeFile(root + "/binome 1/.~lock.tableau.ods#", "x"));
    QVERIFY(writeFile(root + "/binome 2/~$TABLEAU.XLSX", "x"));
    QVERIFY(writeFile(root + "/binome 1/compte rendu.odt", "x"));
    QVERIFY(writeFile(root + "/.DS_Store", "x"));
    QVERIFY(writeFile(root + "/1/2/3/4/5/6/7/8/tableau.csv", templateBytes()));
    QVERIFY(writeFile(root + "/1/2/3/4/5/6/7/8/9/tableau.csv", templateBytes()));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("modele.csv")), templateBytes()));
    QVERIFY(QFile::link(root + "/nulle-part", root + "/.#tableau.csv"));
    QVERIFY(QFile::link(root + "/boucle.csv", root + "/boucle.csv"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), root + "/zero.csv"));
    QVERIFY(QFile::link(dir.path(), root + "/ailleurs"));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("modele.csv")), root + "/lien.csv"));
    QCOMPARE(::mkfifo(QFile::encodeName(root + "/tube.csv").constData(), 0600), 0);

    const ClassInput input = readClassInput({root.toStdString()});
    const std::string path = (root + "/" + entry).toStdString();
    const auto read = std::find_if(input.files.begin(), input.files.end(),
                                   [&](const ClassFile& file) { return file.name == path; });
    const auto skipped = std::find_if(input.skipped.begin(), input.skipped.end(),
                                      [&](const SkippedEntry& skip) { return skip.name == path; });
    if (reason.isEmpty()) {
        QVERIFY(read != input.files.end());
        QCOMPARE(QString::fromStdString(read->fatal), QString());
        QVERIFY(skipped == input.skipped.end());
    } else {
        QVERIFY(read == input.files.end());
        QVERIFY2(skipped != input.skipped.end(), path.c_str());
        QCOMPARE(QString::fromStdString(skipped->reason), reason);
    }
    // Whatever else is there, the four tables are read, in name order.
    QCOMPARE(input.files.size(), 4u);
    QVERIFY(input.files[0].name.ends_with("8/tableau.csv"));
    QVERIFY(input.files[3].name.ends_with("lien.csv"));
}

// An editor's lock link (".#name", pointing nowhere) beside the tables: the
// folder is read, the link listed.
void ClassInputsFolders::danglingLinkLeavesTheFolderReadable()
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
    QVERIFY2(
        run.err.contains(QStringLiteral("z.csv\u00a0» non lu\u00a0: lien symbolique cassé (sa cible n’existe pas).")),
        qPrintable(run.err));
    QFile written(report);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(written.readAll()).contains(QLatin1String("groupe 1.csv")));
}

// A class as a shared drive hands it back: one sub-folder per pair, each in
// its own format, and what else the pairs left there.
void ClassInputsFolders::checksAClassOfSubFolders()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("1STI2D-A"));
    const QMap<QString, QString> tables = {
        {"binome 1/mesures.ods", "binome.ods"},
        {"binome 2/mesures.xlsx", "excel-inline.xlsx"},
        {"binome 3/mesures.csv", "binome-virgules.csv"},
    };
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        QVERIFY(QDir(root).mkpath(QFileInfo(it.key()).path()));
        QVERIFY(writeFile(root + "/" + it.key(), fileBytes(fixtures + it.value())));
    }
    QVERIFY(writeFile(root + "/binome 3/graphique.png", "\x89PNG"));
    const QString report = root + "/rapport.htm";
    QVERIFY(writeFile(report, "ancien rapport"));

    const Run run = runChecker({QStringLiteral("-o"), report, root});
    QCOMPARE(run.exitCode, 0);
    QFile written(report);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(written.readAll());
    // The folder is named once, on the first page; each table by its path in it.
    QVERIFY(html.contains("du dossier «&nbsp;" + root + "/&nbsp;»"));
    for (const QString& table : tables.keys())
        QVERIFY2(html.contains("<h2>Fichier «&nbsp;" + table + "&nbsp;»</h2>"), qPrintable(table));
    QVERIFY(!html.contains(QStringLiteral("lecture impossible")));
    QCOMPARE(run.err,
             "barosim-verifier" + nb + ": «" + nb + root + "/binome 3/graphique.png" + nb + "» non lu" + nb
                 + ": ni .csv, ni .ods, ni .xlsx.\n");
    // The previous report is replaced, and no temporary file stays behind.
    QCOMPARE(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("rapport.htm")});
}

void ClassInputsFolders::refusesAnEmptyClass()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("classe"));
    QVERIFY(QDir().mkpath(root + "/binome 1"));
    QVERIFY(writeFile(root + "/binome 1/mesures.xls", "\xd0\xcf\x11\xe0"));
    QVERIFY(writeFile(root + "/notes.csv", "Nom;Note\r\n"));
    const QString report = dir.filePath(QStringLiteral("rapport.htm"));

    const Run run = runChecker({QStringLiteral("-o"), report, root});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("«" + nb + root + "/binome 1/mesures.xls" + nb + "» non lu" + nb
                              + ": ni .csv, ni .ods, ni .xlsx."),
             qPrintable(run.err));
    QVERIFY(run.err.contains(QStringLiteral("ce n’est pas le tableau de mesures de Barosim")));
    QVERIFY(run.err.contains("barosim-verifier" + nb
                             + ": aucun tableau de mesures n’a pu être vérifié\u202f; le rapport "
                               "n’est pas écrit."));
    QVERIFY(!QFile::exists(report));

    const Run nothing = runChecker({QStringLiteral("-o"), report, root + "/binome 1"});
    QCOMPARE(nothing.exitCode, 1);
    QVERIFY2(nothing.err.contains("«" + nb + root + "/binome 1" + nb + "» non lu" + nb
                                  + ": aucun tableau (.csv, .ods ou .xlsx) dans ce dossier ni dans ses sous-dossiers."),
             qPrintable(nothing.err));
}

// A report path that is a link: the link gives way to the report, the file
// it pointed to keeps its contents.
void ClassInputsFolders::replacesAReportLinkWithoutFollowingIt()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString table = dir.filePath(QStringLiteral("binome.ods"));
    QVERIFY(writeFile(table, fileBytes(fixtures + "binome.ods")));
    const QString precious = dir.filePath(QStringLiteral("bulletin.txt"));
    QVERIFY(writeFile(precious, "notes du trimestre"));
    const QString report = dir.filePath(QStringLiteral("rapport.htm"));
    QVERIFY(QFile::link(precious, report));

    const Run run = runChecker({QStringLiteral("-o"), report, table});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(precious), QByteArray("notes du trimestre"));
    QVERIFY(!QFileInfo(report).isSymLink());
    QVERIFY(fileBytes(report).startsWith("<!DOCTYPE html>"));
}

QTEST_GUILESS_MAIN(ClassInputsFolders)
#include "tst_class_inputs_folders.moc"
