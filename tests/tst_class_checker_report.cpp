// SPDX-License-Identifier: GPL-3.0-or-later
// The class checker's report and gradebook summary: every file and finding
// named, the summary on the first printed page, skipped entries listed, and
// the inputs left untouched by the command.
//
// Tables made as a pair makes them, and their helpers: ClassTables.h.

#include <QtTest>

#include "ClassTables.h"

// Tests the class report and the command that writes it. One test builds files in memory and
// searches the HTML from classReport. Another passes extra context for the entries that were
// skipped. Three run the built checker, whose path comes from BAROSIM_VERIFIER, as a separate
// process on files in a temporary folder. They check its exit code, its terminal output, the
// report or gradebook CSV it writes, and that its inputs are unchanged. The printing test also
// needs chromium, pdftotext and pdfinfo to be installed, to turn the report into a PDF and read it
// back page by page.
class ClassCheckerReport : public QObject {
    Q_OBJECT

private slots:
    void reportNamesEveryFileAndFinding();
    void commandLeavesInputsUntouched();
    void reportPrintsTheSummaryOnItsFirstPage();
    void commandWritesTheGradebookSummary();
    void summaryListsSkippedEntries();
};

void ClassCheckerReport::reportNamesEveryFileAndFinding()
{
    // One voltage of sensor 2 in the 700 mbar descent row is moved by 0.006 V. The report must
    // call it "lecture impossible".
    Table forged = studentTable(51, 5);
    QString& cell = forged[rowOf(forged, descent, "700")][voltageColumn(2)];
    cell = moved(cell, 0.006);
    // This is the row index of the 500 mbar descent row. It is passed to the options of the
    // "retour.csv" table. Rows are file lines counted after the header, so row back is line back +
    // 1, and the gain change is expected between lines back + 1 and back + 2.
    const int back = rowOf(templateTable(), descent, "500");
    // Part B in a first session, the repetitions after starting the program
    // again: a new atmosphere from the second start row on.
    Table twoSessions = studentTable(54, 60);
    // The second session uses another seed and another atmosphere draw. Both tables have the same
    // rows, so one row index points to the same place in either.
    const Table second = studentTable(55, -70);
    const int secondStart = rowOf(second, QStringLiteral("Répétition 2 — départ (P.at)"), "");
    // From the start row of the second repetition to the end, the rows come from the second
    // session, so the part B rows before it keep the first atmosphere.
    for (int row = secondStart; row < second.size(); ++row)
        twoSessions[row] = second[row];
    // "a&b.csv" checks that names are escaped in the HTML. "vide.csv" cannot be read. The other
    // three each carry one finding the assertions below count.
    const std::vector<ClassFile> files = {
        parsed(QStringLiteral("a&b.csv"), saved(studentTable(52, -60), Saved::Calc)),
        parsed(QStringLiteral("vide.csv"), QByteArray()),
        parsed(QStringLiteral("faux.csv"), saved(forged, Saved::ExcelBom)),
        parsed(QStringLiteral("retour.csv"), saved(studentTable(53, 5, nullptr, {1, back, -70, 80}), Saved::Calc)),
        parsed(QStringLiteral("deux séances.csv"), saved(twoSessions, Saved::ExcelBom)),
    };
    const QString html = QString::fromStdString(classReport(files));
    QVERIFY(html.startsWith(QLatin1String("<!DOCTYPE html>")));
    QVERIFY(html.contains(QLatin1String("<html lang=\"fr\">")));
    const QString nb = QStringLiteral("&nbsp;");
    // Headings write the name with &nbsp; entities and & turned into &amp;.
    for (const char* name : {"a&amp;b.csv", "vide.csv", "faux.csv", "retour.csv", "deux séances.csv"})
        QVERIFY2(html.contains("<h2>Fichier «" + nb + name + nb + "»</h2>"), name);
    // Messages in the body carry real no-break space characters, unlike the headings above.
    QVERIFY(html.contains("Fichier «\u00a0vide.csv\u00a0»\u00a0: le fichier est vide."));
    QVERIFY(html.contains("lecture impossible"));
    QVERIFY(html.contains("l’erreur de gain change entre la ligne " + QString::number(back + 1) + " et la ligne "
                          + QString::number(back + 2)));
    // Only "retour.csv" changes gain between two rows, so this sentence appears once in the whole
    // report.
    QCOMPARE(html.count(QStringLiteral("l’erreur de gain change entre")), 1);
    // No single bench gives the results of a descent read with two gains.
    QCOMPARE(html.count(QStringLiteral("l’erreur de gain change pendant la descente")), 1);
    QCOMPARE(html.count(QStringLiteral("mais pas avec l’erreur de gain des lectures voisines")), 1);
    // No two files share a series, so no copy wording may appear.
    QVERIFY(!html.contains(QStringLiteral("mêmes lectures")));
    QVERIFY(!html.contains(QStringLiteral(" reprend ")));
    // Braces are allowed only inside the style sheet; none may appear anywhere after it.
    QVERIFY(!html.mid(html.indexOf(QLatin1String("</style>"))).contains(QLatin1Char('{')));
    // The honest files' results, beside the model's, for every sensor.
    QCOMPARE(html.count(QStringLiteral("Selon le modèle pour leur banc")), 20);
    // Two sessions are two launches, said as such, and nothing is flagged.
    const QString sessions = html.mid(html.indexOf(QStringLiteral("<h2>Fichier «&nbsp;deux séances.csv")));
    // Row secondStart is file line secondStart + 1, so each sensor's new launch is placed just
    // before the first row copied from the second session. There is one such sentence per sensor,
    // five in all.
    QCOMPARE(sessions.count(QStringLiteral("Nouveau lancement du programme entre la ligne %1 et la ligne %2")
                                .arg(secondStart)
                                .arg(secondStart + 1)),
             5);
    QVERIFY(!sessions.contains(QStringLiteral("lecture impossible")));
    QVERIFY(!sessions.contains(QStringLiteral("erreur de relevé")));
    // The summary row is matched whole, so this string also fixes the order of its columns.
    QVERIFY(html.contains(QStringLiteral("<tr><td>deux séances.csv</td><td class=\"bon\">conforme</td>"
                                         "<td>1, 2, 3, 4, 5</td><td class=\"n\">0</td><td class=\"n\">0</td>"
                                         "<td class=\"n\">0</td><td class=\"n\">2</td>")));
}

void ClassCheckerReport::commandLeavesInputsUntouched()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir(dir.path()).mkdir(QStringLiteral("classe"));
    const QString classDir = dir.filePath(QStringLiteral("classe"));
    // The inputs are saved two ways, one with an upper-case extension, and a CSV that is not a
    // measurement table. The directory scan must pick up all three.
    QMap<QString, QByteArray> inputs = {
        {classDir + "/groupe 1.csv", saved(studentTable(61, -10), Saved::Windows1252)},
        {classDir + "/groupe 2.CSV", saved(studentTable(62, 30), Saved::ExcelBom)},
        {classDir + "/notes.csv", QByteArray("Nom;Note\r\n")},
    };
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) {
        QFile file(it.key());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.value());
        file.close();
        // Read-only, as a shared folder may be: the checker only reads.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    const QString report = dir.filePath(QStringLiteral("rapport.htm"));

    QProcess run;
    // One file named a second time, on its own: read once, not a copy of itself.
    run.start(QStringLiteral(BAROSIM_VERIFIER), {QStringLiteral("-o"), report, classDir, classDir + "/groupe 1.csv"});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    QFile written(report);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(written.readAll());
    QVERIFY(html.contains(QLatin1String("groupe 1.csv")));
    QVERIFY(html.contains(QLatin1String("groupe 2.CSV")));
    QVERIFY(html.contains(QStringLiteral("ce n’est pas le tableau de mesures de Barosim")));
    // There is one heading per input, in spite of the file named twice.
    QCOMPARE(html.count(QLatin1String("<h2>Fichier")), 3);
    QVERIFY(!html.contains(QStringLiteral("mêmes lectures")));
    QVERIFY(!html.contains(QStringLiteral(" reprend ")));

    // A report path that names an input is refused.
    QProcess refused;
    // "--rapport" sets the report path like "-o". Pointing it at an input must end with exit code
    // 1 and the message on standard error.
    refused.start(QStringLiteral(BAROSIM_VERIFIER), {QStringLiteral("--rapport"), classDir + "/notes.csv", classDir});
    QVERIFY(refused.waitForFinished(60000));
    QCOMPARE(refused.exitCode(), 1);
    QVERIFY(QString::fromUtf8(refused.readAllStandardError()).contains(QLatin1String("remplacerait le fichier lu")));

    // Every input keeps its bytes. The class folder still holds three files, because the report
    // was written in the parent folder.
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) {
        QFile file(it.key());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), it.value());
    }
    QCOMPARE(QDir(classDir).entryList(QDir::Files).size(), 3);

    QProcess help;
    // "--aide" prints the usage on standard output and exits with 0.
    help.start(QStringLiteral(BAROSIM_VERIFIER), {QStringLiteral("--aide")});
    QVERIFY(help.waitForFinished(10000));
    QCOMPARE(help.exitCode(), 0);
    QVERIFY(QString::fromUtf8(help.readAllStandardOutput()).startsWith("Utilisation\u00a0: barosim-verifier"));
}

void ClassCheckerReport::reportPrintsTheSummaryOnItsFirstPage()
{
    // Seventeen pairs, one of them with a forged reading: printed on A4,
    // page 1 holds the whole summary with every file's verdict, and every
    // file's section starts a page of its own.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QMap<QString, QByteArray> files;
    for (unsigned i = 0; i < 17; ++i) {
        // Seeds run from 80 to 96 and atmosphere draws from −90 up by 11; the last, i = 16, gives
        // −90 + 176 = 86.
        Table table = studentTable(80 + i, -90 + 11 * int(i));
        // With names counted from 1, i = 5 is "binome 06.csv", the only file the summary may call
        // "anomalies".
        if (i == 5) {
            QString& cell = table[rowOf(table, descent, "700")][voltageColumn(2)];
            cell = moved(cell, 0.040);
        }
        // Padding to two digits (6 gives "06") keeps the names in number order when sorted as
        // text, as QMap sorts them.
        files[QStringLiteral("binome %1.csv").arg(i + 1, 2, 10, QLatin1Char('0'))] = saved(table, Saved::Calc);
    }
    QVERIFY(writeClass(dir.path(), files));
    const QString report = dir.filePath(QStringLiteral("rapport.htm"));
    QProcess run;
    run.start(QStringLiteral(BAROSIM_VERIFIER),
              {QStringLiteral("-o"), report, QStringLiteral("--classe"), QStringLiteral("1STI2D-A"), dir.path()});
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitCode(), 0);

    const QString pdf = dir.filePath(QStringLiteral("rapport.pdf"));
    QProcess print;
    // The browser gets its own profile inside the temporary folder, and no page header or footer.
    // Without that, page text would not begin with the report's own "Fichier" heading, which the
    // page count below relies on.
    print.start(QStringLiteral("chromium"),
                {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                 QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                 QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profil")),
                 QStringLiteral("--no-pdf-header-footer"), QStringLiteral("--print-to-pdf=") + pdf,
                 QUrl::fromLocalFile(report).toString()});
    QVERIFY2(print.waitForFinished(120000), "chromium (Debian package chromium) prints the report");
    QVERIFY(QFileInfo::exists(pdf));
    // pdftotext prints one page (-f and -l set to the same number) in layout mode to standard
    // output ("-").
    const auto pageText = [&](int page) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                    QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput());
    };
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(30000));
    static const QRegularExpression pagesLine(QStringLiteral("Pages:\\s+(\\d+)"));
    // If the "Pages:" line is missing, the capture is empty and toInt gives 0, which fails the
    // next check.
    const int pages = pagesLine.match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
    // At least 18 pages: the summary page plus one page opened by each of the 17 files.
    QVERIFY2(pages >= 18, qPrintable(QString::number(pages)));

    const QString first = pageText(1);
    QVERIFY2(first.contains(QStringLiteral("1STI2D-A")), qPrintable(first));
    QVERIFY(first.contains(QStringLiteral("barosim-verifier")));
    QVERIFY(first.contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // In layout mode the summary row stays on one line, so the text from the file name to the
        // end of that line holds its verdict.
        const QString line = first.section(it.key(), 1).section(QLatin1Char('\n'), 0, 0);
        const QString verdict
            = it.key() == QStringLiteral("binome 06.csv") ? QStringLiteral("anomalies") : QStringLiteral("conforme");
        QVERIFY2(line.contains(verdict), qPrintable(it.key() + QStringLiteral(": ") + line));
    }
    // Each file's section opens a page; none starts on the summary's.
    int opened = 0;
    // 17 pages opening with "Fichier" means every file's section starts a new page.
    for (int page = 2; page <= pages; ++page)
        opened += pageText(page).trimmed().startsWith(QStringLiteral("Fichier")) ? 1 : 0;
    QCOMPARE(opened, 17);
    // No sensor section may spill onto the summary's page.
    QVERIFY(!first.contains(QStringLiteral("Capteur n°1 —")));
}

void ClassCheckerReport::commandWritesTheGradebookSummary()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Table slipped = studentTable(91, 12);
    // The letter O typed for a zero leaves one cell unreadable, which puts "b.csv" under "à
    // regarder".
    slipped[rowOf(slipped, descent, "600")][voltageColumn(4)] = QStringLiteral("2,4O1");
    Table forged = studentTable(92, -12);
    QString& cell = forged[rowOf(forged, descent, "300")][voltageColumn(1)];
    // Moving one descent voltage of sensor 1 by 0.05 V makes "c.csv" "anomalies". The empty
    // "d.csv" cannot be checked at all and is also "à regarder".
    cell = moved(cell, 0.050);
    QVERIFY(writeClass(dir.path(),
                       {{QStringLiteral("a; honnête.csv"), saved(studentTable(90, 0), Saved::Calc)},
                        {QStringLiteral("b.csv"), saved(slipped, Saved::ExcelBom)},
                        {QStringLiteral("c.csv"), saved(forged, Saved::Calc)},
                        {QStringLiteral("d.csv"), QByteArray()}}));
    const QString csv = dir.filePath(QStringLiteral("notes.csv"));
    QProcess run;
    run.start(QStringLiteral(BAROSIM_VERIFIER),
              {QStringLiteral("--rapport"), dir.filePath(QStringLiteral("r.htm")), QStringLiteral("--csv"), csv,
               QStringLiteral("--classe"), QStringLiteral("BTS CIRA 1"), dir.path()});
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitCode(), 0);
    // The terminal counts the cell it could not read and the file it could
    // not check.
    const QString said = QString::fromUtf8(run.readAllStandardOutput());
    // The terminal totals count one file not checked, one unreadable cell, one "conforme" and one
    // "avec anomalies".
    QVERIFY2(said.contains(QStringLiteral("1 non vérifié")) && said.contains(QStringLiteral("1 cellule illisible")),
             qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("1 conforme")) && said.contains(QStringLiteral("1 avec anomalies")),
             qPrintable(said));

    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The three bytes checked first are skipped before the rest is read as UTF-8 and split on
    // CRLF: one header row and one row per file.
    const QStringList rows = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 5);
    QVERIFY2(rows[0].startsWith(QStringLiteral("Classe;Date;Fichier;Verdict;")), qPrintable(rows[0]));
    // The date is written as dd/MM/yyyy. The first file's name holds the separator, so it is
    // written between quotes.
    QVERIFY2(rows[1].startsWith(QStringLiteral("BTS CIRA 1;")
                                + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
                                + QStringLiteral(";\"a; honnête.csv\";conforme;")),
             qPrintable(rows[1]));
    // Fields 2 to 3 are the file name and its verdict. Splitting on ';' works here only because
    // these names contain no semicolon.
    QVERIFY2(rows[2].section(QLatin1Char(';'), 2, 3) == QStringLiteral("b.csv;à regarder"), qPrintable(rows[2]));
    QVERIFY2(rows[3].section(QLatin1Char(';'), 2, 3) == QStringLiteral("c.csv;anomalies"), qPrintable(rows[3]));
    QVERIFY2(rows[4].section(QLatin1Char(';'), 2, 3) == QStringLiteral("d.csv;à regarder"), qPrintable(rows[4]));
}

// Each skipped entry, a name and a reason, must be listed before the first file section, that is,
// on the summary page. Its name must be HTML-escaped: < and > become &lt; and &gt;.
void ClassCheckerReport::summaryListsSkippedEntries()
{
    ReportContext context;
    context.skipped
        = {{"notes.txt", "ce n’est pas un tableau (.csv, .ods ou .xlsx)"}, {".#binome<1>.ods", "lien cassé"}};
    const QString html = QString::fromStdString(
        classReport({parsed(QStringLiteral("binome.csv"), saved(studentTable(95, 3), Saved::Calc))}, context));
    const QString firstPage = html.section(QStringLiteral("<section"), 0, 0);
    QVERIFY(firstPage.contains(
        QStringLiteral("<li>«&nbsp;notes.txt&nbsp;»&nbsp;: ce n’est pas un tableau (.csv, .ods ou .xlsx)</li>")));
    QVERIFY(firstPage.contains(QStringLiteral("<li>«&nbsp;.#binome&lt;1&gt;.ods&nbsp;»&nbsp;: lien cassé</li>")));
}

QTEST_GUILESS_MAIN(ClassCheckerReport)
#include "tst_class_checker_report.moc"
