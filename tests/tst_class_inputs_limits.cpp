// SPDX-License-Identifier: GPL-3.0-or-later
// The class checker's limits on what it reads: files, workbooks and cells
// beyond them refused or cut, files up to them read, and the manual page
// stating them.
//
// Workbooks made by libzip, and the other helpers: ClassInputFiles.h.

#include <QtTest>

#include "ClassInputFiles.h"

// The private slots run in the order they are declared, and QTest feeds each row of a _data slot
// to the slot with the same name without that suffix.
class ClassInputsLimits : public QObject {
    Q_OBJECT

private slots:
    void refusesBeyondLimits_data();
    void refusesBeyondLimits();
    void cutsLongCellsInTheReport();
    void readsFilesUpToTheSizeLimit();
    void manualPageStatesTheLimits();
};

// Each limit with a message naming the file; the largest accepted input
// beside the smallest refused one.
void ClassInputsLimits::refusesBeyondLimits_data()
{
    // A row gives the file name the parser sees, the raw bytes of that file and the whole refusal
    // text expected in ClassFile::fatal.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // Prefix shared by the refusal messages: %1 takes the file name, with the nb pieces placed
    // where the checker places them.
    const QString file = "Fichier «" + nb + "%1" + nb + "»" + nb + ": ";
    // A table with this heading alone lacks the voltage column, so the checker reads it to its end
    // and then reports the missing column; that message, not a limit's, is the sign that a file
    // was accepted.
    const QString heading = QStringLiteral("P lue capteur n°1 (mbar)");
    // What an accepted table with only that heading gets: read to its end.
    const QString accepted = "Fichier «" + nb + "%1" + nb + "», ligne 1" + nb
        + ": ce n’est pas le tableau de mesures de Barosim (la colonne «" + nb + "U capteur n°1 (V)" + nb
        + "» manque).";
    // The heading line plus limits::rows − 1 lines of "x" make limits::rows lines in all: 1 + 9
    // 999 = 10 000 when the limit is 10 000.
    QByteArray rows = heading.toUtf8() + "\n";
    for (int i = 1; i < limits::rows; ++i)
        rows += "x\n";
    // The empty-cell lines and the blank line added past the limit must not count as rows, or this
    // accepted table would be refused.
    QTest::newRow("CSV of 10 000 rows, blank lines below") << "a.csv" << rows + ";;\n\n;;\n" << accepted.arg("a.csv");
    // One more "x" line gives limits::rows + 1 lines, the smallest table that is refused.
    QTest::newRow("CSV of 10 001 rows") << "a.csv" << rows + "x\n"
                                        << file.arg("a.csv") + "le tableau dépasse 10\u202f000 lignes.";
    // The cell is A2, the line after the heading; the row names give it as 10 000 characters, so
    // the limit counts characters, not bytes.
    const QByteArray longCell(limits::cellCharacters - 1, 'e');
    QTest::newRow("cell of 10 000 characters")
        << "c.csv" << heading.toUtf8() + "\n\xc3\xa9" + longCell << accepted.arg("c.csv");
    // One more "e" makes A2 a single character longer than the limit, and the message names that
    // cell.
    QTest::newRow("cell of 10 001 characters") << "c.csv"
                                               << heading.toUtf8()
            + "\n\xc3\xa9"
              "e"
            + longCell << file.arg("c.csv") + "la cellule A2 compte plus de 10\u202f000 caractères.";

    // %1 is replaced later with QByteArray::replace on a copy, so one template serves both row
    // counts.
    const QByteArray filledRow
        = "<table:table-row table:number-rows-repeated=\"%1\">" + odsCell("x") + "</table:table-row>";
    // One heading row plus 9 999 repeats of the filled row reach row 10 000 exactly.
    QTest::newRow("ods, a filled row repeated to row 10 000")
        << "r.ods"
        << odsOf("<table:table-row>" + odsCell(heading.toUtf8()) + "</table:table-row>"
                 + QByteArray(filledRow).replace("%1", "9999"))
        << accepted.arg("r.ods");
    // One row plus 10 000 repeats reach row 10 001; the first row is not the heading, so the
    // refusal comes from the count alone.
    QTest::newRow("ods, a filled row repeated to row 10 001")
        << "r.ods"
        << odsOf("<table:table-row>" + odsCell("x") + "</table:table-row>"
                 + QByteArray(filledRow).replace("%1", "10000"))
        << file.arg("r.ods") + "le tableau dépasse 10\u202f000 lignes.";
    // One cell and 16 384 repeated filled cells fill 16 385 columns, one past XFD, the 16 384th
    // column.
    QTest::newRow("ods, a filled cell repeated past column XFD")
        << "c.ods"
        << odsOf("<table:table-row>" + odsCell("x")
                 + "<table:table-cell table:number-columns-repeated=\"16384\">"
                   "<text:p>x</text:p></table:table-cell></table:table-row>")
        << file.arg("c.ods") + "une cellule est remplie au-delà de la colonne XFD.";
    // 31 rows × 16 384 columns = 507 904 filled cells, over 500 000, although rows stay under the
    // row limit and columns stop at XFD; only the cell count can refuse it.
    QTest::newRow("ods, half a million filled cells from a few bytes")
        << "m.ods"
        << odsOf("<table:table-row table:number-rows-repeated=\"31\"><table:table-cell "
                 "table:number-columns-repeated=\"16384\"><text:p>x</text:p></table:table-cell></table:table-row>")
        << file.arg("m.ods") + "le tableau compte plus de 500\u202f000 cellules remplies.";
    // A single cell whose row attribute is 10001 is refused: the row is taken from its number, not
    // from how many rows come before it.
    QTest::newRow("xlsx, a cell past row 10 000")
        << "r.xlsx" << xlsxOf("<row r=\"10001\"><c r=\"A10001\"><v>1</v></c></row>")
        << file.arg("r.xlsx") + "le tableau dépasse 10\u202f000 lignes.";

    // A part that unpacks to the limit is read; one byte more is not.
    const auto padded = [](std::uintmax_t size) {
        // The smallest content.xml holding one empty table; the padding goes between it and the
        // closing tag.
        const QByteArray empty = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content"
                                 " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                                 " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\">"
                                 "<office:body><office:spreadsheet><table:table/></office:spreadsheet></office:body>";
        const QByteArray end = "</office:document-content>";
        // Total length is exactly size: for example, a 300-byte head and a 26-byte end leave size
        // − 326 spaces, which compress to little inside the zip.
        const QByteArray content = empty + QByteArray(qsizetype(size) - empty.size() - end.size(), ' ') + end;
        return zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
    };
    // At limits::partBytes the part is unpacked and parsed, and only then is the heading found
    // missing from the first sheet.
    QTest::newRow("content.xml of 32 MB unpacked") << "b.ods" << padded(limits::partBytes)
                                                   << "Fichier «" + nb + "b.ods" + nb + "», ligne 1" + nb
            + ": ce n’est pas le tableau de mesures de Barosim (la colonne «" + nb + heading + nb
            + "» manque dans la première feuille du classeur).";
    // One byte more is refused before parsing, with the unpacked-size message.
    QTest::newRow("content.xml of 32 MB and a byte unpacked (zip bomb)")
        << "b.ods" << padded(limits::partBytes + 1)
        << file.arg("b.ods") + "la partie content.xml du classeur dépasse 32" + nb + "Mo une fois décompressée.";

    // The explicit length keeps the embedded zero bytes, which the C-string constructor would stop
    // at.
    QTest::newRow("truncated archive") << "t.ods" << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8)
                                       << file.arg("t.ods") + "le classeur est abîmé (archive zip illisible).";
    // The archive opens, but its mimetype names neither workbook kind.
    QTest::newRow("a text document, not a workbook")
        << "t.ods" << zipOf({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<a/>"}})
        << file.arg("t.ods")
            + "c’est une archive zip, mais ni un classeur LibreOffice Calc (.ods) ni un classeur Excel (.xlsx).";
    QTest::newRow("XML cut short") << "x.ods" << zipOf({{"content.xml", "<?xml version=\"1.0\"?>\n<a><b>"}})
                                   << file.arg("x.ods") + "le classeur est abîmé (content.xml, ligne 2" + nb
            + ": XML illisible).";
    // The document type declaration is refused as such, so the entities are never expanded.
    QTest::newRow("entities that expand (billion laughs)")
        << "e.ods"
        << zipOf({{"content.xml",
                   "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY l \"lol\"><!ENTITY m \"&l;&l;&l;&l;\">]><a>&m;</a>"}})
        << file.arg("e.ods") + "le classeur est abîmé (content.xml" + nb
            + ": déclaration de type de document inattendue).";
    // The cell points at string 3 while the string table holds only one string.
    QTest::newRow("xlsx, a shared string that is not there")
        << "s.xlsx" << xlsxOf("<row r=\"1\"><c r=\"B1\" t=\"s\"><v>3</v></c></row>", "<si><t>a</t></si>")
        << file.arg("s.xlsx") + "le classeur est abîmé (xl/worksheets/sheet2.xml" + nb
            + ": la cellule B1 renvoie à un texte absent).";
    // The manifest marks content.xml as encrypted, so the password message is given instead of an
    // XML error on its bytes.
    QTest::newRow("ods saved with a password")
        << "p.ods"
        << zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                  {"META-INF/manifest.xml",
                   "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                   "<manifest:file-entry manifest:full-path=\"content.xml\"><manifest:encryption-data/>"
                   "</manifest:file-entry></manifest:manifest>"},
                  {"content.xml", "\x8f\x02\xa7"}})
        << file.arg("p.ods") + "le classeur est protégé par un mot de passe\u202f; l’enregistrer sans mot de passe.";
    // Explicit length again for the zero bytes; one message covers both cases named in the row.
    QTest::newRow("xlsx saved with a password, or an .xls")
        << "p.xlsx" << QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\x00\x00", 10)
        << file.arg("p.xlsx")
            + "classeur Excel protégé par un mot de passe ou au format Excel 97-2003 (.xls)\u202f; "
              "l’enregistrer au format .xlsx, sans mot de passe.";
    // A part's name comes from the workbook: it is quoted cut, as cells are.
    const QByteArray farName(200, 'w');
    // The relationship targets a 200-character name; the message quotes "xl/" and 77 letters, 80
    // characters in all, then "…".
    QTest::newRow("xlsx, first sheet in a part that is not there")
        << "n.xlsx"
        << zipOf({{"xl/workbook.xml",
                   "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                   "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
                   "r:id=\"a\"/></sheets></workbook>"},
                  {"xl/_rels/workbook.xml.rels",
                   "<Relationships><Relationship Id=\"a\" Target=\"" + farName + "\"/></Relationships>"}})
        << file.arg("n.xlsx") + "le classeur est abîmé (la partie xl/" + QString(77, QLatin1Char('w')) + "… manque).";
    // A workbook part with no sheets element at all.
    QTest::newRow("xlsx, no worksheet") << "w.xlsx" << zipOf({{"xl/workbook.xml", "<workbook/>"}})
                                        << file.arg("w.xlsx") + "le classeur n’a aucune feuille.";
}

// The empty check fails a row whose builder produced nothing, rather than letting it compare
// against whatever an empty file gets.
void ClassInputsLimits::refusesBeyondLimits()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QVERIFY(!bytes.isEmpty());
    // Only fatal is compared, and whole, so any change of wording or of the nb spacing fails the
    // row.
    const ClassFile file = parsed(name, bytes);
    QCOMPARE(QString::fromStdString(file.fatal), message);
}

// A cell of 10 000 characters is read, and quoted in the report by its first
// 80 only.
void ClassInputsLimits::cutsLongCellsInTheReport()
{
    // The fixture's honest table, in which one cell is swapped for an over-long text.
    QByteArray table = fileBytes(fixtures + "binome.csv");
    const QByteArray cell = "1000,04";
    // 1 + 79 + 1 + (cellCharacters − 81) = cellCharacters characters, exactly at the limit, so the
    // file is read; "Z" is the 81st character, the first one past those quoted.
    const QByteArray longCell
        = QByteArray("9") + QByteArray(79, 'a') + "Z" + QByteArray(limits::cellCharacters - 81, 'b');
    // The fixture must still contain the cell between separators, or the replace below would
    // change nothing.
    QVERIFY(table.contains(";" + cell + ";"));
    table.replace(";" + cell + ";", ";" + longCell + ";");
    const ClassFile file = parsed(QStringLiteral("long.csv"), table);
    QCOMPARE(QString::fromStdString(file.fatal), QString());
    // The long text is the only cell that is not a number, so it is the only problem.
    QCOMPARE(file.problems.size(), 1u);
    // The first 80 bytes are plain ASCII, so fromLatin1 gives the same 80 characters.
    const QString shown = QString::fromLatin1(longCell.left(80)) + "…";
    QVERIFY2(QString::fromStdString(file.problems.front()).contains("«" + nb + shown + nb + "» n’est pas un nombre."),
             file.problems.front().c_str());
    const QString html = QString::fromStdString(classReport({file}));
    QVERIFY(html.contains(shown));
    // The 81st character must not reach the HTML, so the report applies the cut too.
    QVERIFY(!html.contains(QLatin1Char('Z')));
}

// a.csv is padded with newlines to exactly limits::fileBytes, and b.csv is the same plus one byte.
void ClassInputsLimits::readsFilesUpToTheSizeLimit()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray bytes = templateBytes() + QByteArray(qsizetype(limits::fileBytes) - templateBytes().size(), '\n');
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a.csv")), bytes));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("b.csv")), bytes + "\n"));
    // The folder is read as a whole: files within the limit become ClassFile entries, and larger
    // ones go to skipped with a reason.
    const ClassInput input = readClassInput({dir.path().toStdString()});
    QCOMPARE(input.files.size(), 1u);
    // The name may carry the folder path, so only its end is compared.
    QVERIFY(input.files.front().name.ends_with("a.csv"));
    QCOMPARE(QString::fromStdString(input.files.front().fatal), QString());
    QCOMPARE(input.skipped.size(), 1u);
    QCOMPARE(QString::fromStdString(input.skipped.front().reason),
             "fichier de plus de 20" + nb + "Mo, trop gros pour un tableau de mesures");
}

// The manual page tells the teacher the limits the checker holds to.
void ClassInputsLimits::manualPageStatesTheLimits()
{
    // simplified() collapses line breaks and runs of spaces, so a phrase split across source lines
    // still matches.
    const QString page
        = QString::fromUtf8(fileBytes(QStringLiteral(BAROSIM_DATA_DIR "/enseignant/verifier/barosim-verifier.1.in")))
              .simplified();
    QVERIFY(!page.isEmpty());
    // Turns the narrow and nb spaces in the checker's texts into roff's unbreakable space "\~", as
    // the page writes them.
    const auto roff = [](const std::string& text) {
        return QString::fromStdString(text)
            .replace(QStringLiteral("\u202f"), QStringLiteral("\\~"))
            .replace(nb, QStringLiteral("\\~"));
    };
    // Each phrase is built from the same limits and text helpers that the messages use, so the
    // page and the checker cannot state different numbers.
    for (const QString& limit : {"plus de " + roff(limits::megabytesText(limits::fileBytes)),
                                 "plus de " + roff(limits::megabytesText(limits::partBytes)),
                                 "plus de " + roff(limits::countText(limits::rows)) + " lignes",
                                 "plus de " + roff(limits::countText(limits::filledCells)) + " cellules remplies",
                                 "plus de " + roff(limits::countText(limits::cellCharacters)) + " caractères",
                                 QString::number(limits::shownCharacters) + " premiers"})
        QVERIFY2(page.contains(limit), qPrintable(limit));
}

// Runs the tests with a core application only, no GUI.
QTEST_GUILESS_MAIN(ClassInputsLimits)
#include "tst_class_inputs_limits.moc"
