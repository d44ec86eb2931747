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

#include "ClassFolder.h"
#include "ClassReport.h"
#include "InputLimits.h"
#include "SpreadsheetCells.h"

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#ifndef BAROSIM_DATA_DIR
#error "BAROSIM_DATA_DIR must name the source tree"
#endif

using namespace barosim::verifier;
namespace limits = barosim::verifier::limits;

namespace {

// Fixtures are looked up in the source tree, not the build tree: the macro is pasted into the
// literal at compile time, and the trailing slash lets each test append a bare file name.
const QString fixtures = QStringLiteral(BAROSIM_DATA_DIR "/tests/fixtures/class-inputs/");
// The checker's messages put this no-break space inside « » and before each colon, in the French
// manner, so every expected message is built with it to compare exactly.
const QString nb = QStringLiteral("\u00a0");

// Returns an empty array when the file cannot be opened, so a missing fixture shows up as empty
// input rather than as an error of its own.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The string_view points into the caller's QByteArray, which stays alive for the whole call.
ClassFile parsed(const QString& name, const QByteArray& bytes)
{
    return parseClassFile(name.toStdString(), std::string_view(bytes.constData(), bytes.size()));
}

using Parts = QList<QPair<QString, QByteArray>>;

// A zip archive of these parts, in this order, made by libzip.
QByteArray zipOf(const Parts& parts)
{
    // QTemporaryDir deletes the folder when it goes out of scope, so the finished archive is read
    // back into memory at the end of this function, while the folder still exists.
    QTemporaryDir dir;
    // libzip takes a char path, so the path is passed in the local 8-bit encoding.
    const QByteArray path = dir.filePath(QStringLiteral("a.zip")).toLocal8Bit();
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive. On failure, libzip puts its error code in error
    // and the function returns an empty array.
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    // Parts go in the list's order. With freep 0, zip_source_buffer leaves the bytes owned by
    // parts, which lives until zip_close reads them.
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), bytes.size(), 0);
        // On success, zip_file_add owns the source; on failure it is freed here and that part is
        // left out, while the other parts are still written. ZIP_FL_ENC_UTF_8 marks the part name
        // as UTF-8.
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0)
            zip_source_free(source);
    }
    // zip_close writes the archive to disk. If it fails, zip_discard releases the handle without
    // writing, and callers get an empty array.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return {};
    }
    return fileBytes(QString::fromLocal8Bit(path));
}

// An .ods whose first table has these rows (table:table-row elements).
QByteArray odsOf(const QByteArray& rows, const QByteArray& padding = {})
{
    // The first table holds the caller's rows. The second table, Feuille2, holds text of its own,
    // so any of it in the results would show that more than the first table was read.
    const QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<office:document-content"
                               " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                               " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
                               " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
                               "<office:body><office:spreadsheet><table:table table:name=\"Feuille1\">"
        + rows
        + "</table:table><table:table table:name=\"Feuille2\"><table:table-row><table:table-cell>"
          "<text:p>ailleurs</text:p></table:table-cell></table:table-row></table:table>"
          "</office:spreadsheet></office:body>"
        + padding + "</office:document-content>";
    // The mimetype part comes first, as ODF packages put it. It declares a spreadsheet, so the
    // reader takes the archive for a workbook.
    return zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
}

// The text goes in as raw XML, so callers pass it already escaped or as markup.
QByteArray odsCell(const QByteArray& text)
{
    return "<table:table-cell><text:p>" + text + "</text:p></table:table-cell>";
}

// An .xlsx with this first worksheet's sheetData, these shared strings and
// styles.
QByteArray xlsxOf(const QByteArray& sheetData, const QByteArray& sharedStrings = {}, const QByteArray& styles = {})
{
    // Namespace URIs of SpreadsheetML and of the relationship attributes, spliced into each part
    // below.
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The workbook lists Mesures first but points it at rId2, an absolute target sheet2.xml, and
    // lists the second sheet at rId1, a target relative to xl/. The reader must therefore follow
    // the sheet order and the relationship ids, not part names, and resolve both kinds of target.
    // The caller's cells always land in sheet2.xml.
    Parts parts = {
        {"xl/workbook.xml",
         "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel
             + "\"><sheets><sheet name=\"Mesures\" sheetId=\"1\" r:id=\"rId2\"/>"
               "<sheet name=\"Autre\" sheetId=\"2\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\""
             + rel
             + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
               "<Relationship Id=\"rId2\" Type=\""
             + rel
             + "/worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
               "<Relationship Id=\"rId3\" Type=\""
             + rel
             + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
               "</Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet xmlns=\"" + main
             + "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>autre feuille</t></is></c>"
               "</row></sheetData></worksheet>"},
        {"xl/worksheets/sheet2.xml",
         "<worksheet xmlns=\"" + main + "\"><sheetData>" + sheetData + "</sheetData></worksheet>"},
    };
    if (!sharedStrings.isNull())
        parts.append({"xl/sharedStrings.xml", "<sst xmlns=\"" + main + "\">" + sharedStrings + "</sst>"});
    if (!styles.isNull())
        parts.append({"xl/styles.xml", "<styleSheet xmlns=\"" + main + "\">" + styles + "</styleSheet>"});
    return zipOf(parts);
}

using Cells = QList<std::tuple<int, int, QString>>; // 1-based row, 0-based column, text

// The workbook reader on its own, without the table checks parseClassFile adds.
SheetCells sheetOf(const QByteArray& bytes) { return readWorkbook(std::string_view(bytes.constData(), bytes.size())); }

// A French number as a value: "899,96" → 89996 / 10^2, trailing zeros dropped.
QPair<long long, int> canonical(WrittenNumber n)
{
    // Drops trailing zeros while decimals remain. For example, "1000,00" read as (100000, 2)
    // becomes (1000, 0) and so equals a workbook's "1000". The decimals > 0 guard keeps 1000 from
    // turning into 1 with negative decimals.
    while (n.decimals > 0 && n.scaled % 10 == 0) {
        n.scaled /= 10;
        --n.decimals;
    }
    // Returned as a pair so QCOMPARE checks the scaled value and the decimals together.
    return {n.scaled, n.decimals};
}

// The blank table shipped for the pairs: a heading row the checker takes as the measurement table.
// It is empty if the file is missing.
QByteArray templateBytes()
{
    QFile file(QStringLiteral(BAROSIM_DATA_DIR "/Ressources/tableau de mesures.csv"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Succeeds only when every byte is written. WriteOnly truncates a file already there, which
// checksAClassOfSubFolders relies on to plant an old report.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a checker run left: exitCode stays -1 unless the process ended normally within the wait.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built executable, whose path the build passes in BAROSIM_VERIFIER, with the given
// arguments.
Run runChecker(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(BAROSIM_VERIFIER), arguments);
    Run run;
    // A run that takes more than 60 s returns -1 and empty outputs, so every exit-code comparison
    // fails instead of hanging.
    if (!process.waitForFinished(60000))
        return run;
    // A crash gives -1, which differs from the 0 and 1 the tests expect.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Both streams are decoded as UTF-8, because the messages carry « », ’ and no-break spaces.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

// Qt Test runs these slots in declaration order. Each _data slot fills the rows for the slot of
// the same name without the suffix, and that slot then runs once per row.
class ClassInputsTest : public QObject {
    Q_OBJECT

private slots:
    void readsWhatSpreadsheetsSave_data();
    void readsWhatSpreadsheetsSave();
    void readsWorkbookCells_data();
    void readsWorkbookCells();
    void refusesBeyondLimits_data();
    void refusesBeyondLimits();
    void cutsLongCellsInTheReport();
    void listsEntriesThatAreNotTables_data();
    void listsEntriesThatAreNotTables();
    void readsFilesUpToTheSizeLimit();
    void danglingLinkLeavesTheFolderReadable();
    void checksAClassOfSubFolders();
    void refusesAnEmptyClass();
    void replacesAReportLinkWithoutFollowingIt();
    void manualPageStatesTheLimits();
};

// The same honest table saved by LibreOffice Calc as a workbook and as its
// other CSV texts, and written by another program with inline strings and
// display formats: each gives the readings of the table it was made from.
void ClassInputsTest::readsWhatSpreadsheetsSave_data()
{
    // Each row names a fixture that holds the same table as binome.csv in another format.
    QTest::addColumn<QString>("file");
    QTest::newRow("Calc, .ods") << "binome.ods";
    QTest::newRow("Calc, .xlsx (shared strings)") << "binome.xlsx";
    QTest::newRow("XlsxWriter, .xlsx (inline strings, formats)") << "excel-inline.xlsx";
    QTest::newRow("CSV, commas, decimal numbers quoted") << "binome-virgules.csv";
    QTest::newRow("CSV, tabs, Windows-1252") << "binome-tabulations.csv";
}

// The reference CSV and the saved variant are parsed and compared reading by reading, sensor by
// sensor, so any lost row, moved line number or reformatted number fails at the first difference.
void ClassInputsTest::readsWhatSpreadsheetsSave()
{
    QFETCH(QString, file);
    // The reference is parsed under its real name; a fatal error here would make the comparisons
    // below meaningless.
    const ClassFile source = parsed(QStringLiteral("binome.csv"), fileBytes(fixtures + "binome.csv"));
    QCOMPARE(QString::fromStdString(source.fatal), QString());
    const ClassFile saved = parsed(file, fileBytes(fixtures + file));
    QCOMPARE(QString::fromStdString(saved.fatal), QString());
    // Not even a warning: a saved workbook must read exactly as cleanly as the CSV.
    QCOMPARE(saved.problems.size(), 0u);
    // Gathered over all readings. Only one reading needs to show 899,96 in both files to prove
    // that the displayed text is kept rather than the stored float.
    bool shownAsTyped = false;
    for (int k = 0; k < barosim::sensorCount; ++k) {
        // Equal counts per sensor first, so the index loop below never reads past the saved
        // readings.
        QCOMPARE(saved.readings[k].size(), source.readings[k].size());
        // At least 37 readings per sensor, so the comparison cannot pass on a table that has lost
        // its rows.
        QVERIFY(source.readings[k].size() >= 37);
        for (std::size_t i = 0; i < source.readings[k].size(); ++i) {
            const Reading& a = source.readings[k][i];
            const Reading& b = saved.readings[k][i];
            QCOMPARE(b.line, a.line);
            QCOMPARE(b.series, a.series);
            QCOMPARE(b.atmosphereRow, a.atmosphereRow);
            // Compared after canonical, because a workbook may give "1000" where the CSV wrote
            // "1000,00".
            QCOMPARE(canonical(b.pressure), canonical(a.pressure));
            QCOMPARE(canonical(b.voltage), canonical(a.voltage));
            // A pressure stored as the value 899.96 comes out as shown.
            shownAsTyped |= a.pressureText == "899,96" && b.pressureText == "899,96";
        }
    }
    QVERIFY(shownAsTyped);
}

// Cells as the spreadsheet shows them, wherever the workbook puts them.
void ClassInputsTest::readsWorkbookCells_data()
{
    // The bytes of a whole workbook, built in memory with odsOf or xlsxOf.
    QTest::addColumn<QByteArray>("workbook");
    // The exact number of rows the reader reports.
    QTest::addColumn<int>("rowCount");
    // Only the listed cells are checked; the others may hold anything.
    QTest::addColumn<Cells>("cells");

    // Three repeated empty cells take columns 0 to 2, so "D" lands in column 3, and the skipped
    // columns read as empty strings.
    QTest::newRow("ods: repeated empty cells, then a value")
        << odsOf("<table:table-row><table:table-cell table:number-columns-repeated=\"3\"/>" + odsCell("D")
                 + "</table:table-row>")
        << 1 << Cells{{1, 0, ""}, {1, 2, ""}, {1, 3, "D"}};
    // A filled cell repeated twice fills columns 0 and 1. The repeated row duplicates the whole
    // row, giving two identical rows of x, x, y.
    QTest::newRow("ods: a filled cell repeated, a filled row repeated") << odsOf(
        "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell table:number-columns-repeated=\"2\">"
        "<text:p>x</text:p></table:table-cell>"
        + odsCell("y")
        + "</table:table-row>") << 2 << Cells{{1, 0, "x"}, {1, 1, "x"}, {1, 2, "y"}, {2, 1, "x"}, {2, 2, "y"}};
    // Calc writes the empty rows below a table and the empty columns to its
    // right as one repeated element each: nothing is made of them.
    QTest::newRow("ods: a million empty rows and columns")
        << odsOf("<table:table-row>" + odsCell("a")
                 + "<table:table-cell table:number-columns-repeated=\"16383\"/></table:table-row>"
                   "<table:table-row table:number-rows-repeated=\"1048575\"><table:table-cell "
                   "table:number-columns-repeated=\"16384\"/></table:table-row>")
        << 1 << Cells{{1, 0, "a"}};
    // The three repeated empty rows still count as rows, so "5" is on row 1 + 3 + 1 = 5.
    QTest::newRow("ods: empty rows between, kept as rows")
        << odsOf("<table:table-row>" + odsCell("1")
                 + "</table:table-row><table:table-row table:number-rows-repeated=\"3\">"
                   "<table:table-cell/></table:table-row><table:table-row>"
                 + odsCell("5") + "</table:table-row>")
        << 5 << Cells{{1, 0, "1"}, {5, 0, "5"}};
    // text:s is one space and c="3" is three. A tab becomes \t, and a new paragraph or a line
    // break becomes \n. Spans are joined into their paragraph.
    QTest::newRow("ods: spaces, tabs, line breaks, paragraphs, spans") << odsOf(
        "<table:table-row><table:table-cell><text:p>Bin<text:span>ôme</text:span><text:s/>A<text:s text:c=\"3\"/>B"
        "<text:tab/>C</text:p><text:p>2<text:line-break/>3</text:p></table:table-cell></table:table-row>")
                                                                       << 1 << Cells{{1, 0, "Binôme A   B\tC\n2\n3"}};
    // With a paragraph, its displayed text wins over office:value. The cell without a paragraph
    // falls back to the stored value, "4.4", as written, with its point.
    QTest::newRow("ods: displayed text, not the stored value")
        << odsOf("<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"899.96000000000004\">"
                 "<text:p>899,96</text:p></table:table-cell><table:table-cell office:value-type=\"float\" "
                 "office:value=\"4.4\"/></table:table-row>")
        << 1 << Cells{{1, 0, "899,96"}, {1, 1, "4.4"}};
    // A merged cell shows its own text only; a comment or a text box is
    // not the cell's.
    QTest::newRow("ods: merged cells, comments, drawings") << odsOf(
        "<table:table-row><table:table-cell table:number-columns-spanned=\"2\"><office:annotation><text:p>note"
        "</text:p></office:annotation><draw:frame xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\">"
        "<draw:text-box><text:p>cadre</text:p></draw:text-box></draw:frame><text:p>fusion</text:p></"
        "table:table-cell><table:covered-table-cell>"
        "<text:p>caché</text:p></table:covered-table-cell>"
        + odsCell("C") + "</table:table-row>") << 1 << Cells{{1, 0, "fusion"}, {1, 1, ""}, {1, 2, "C"}};
    // Shared-string indexes start at 0. A1 points to entry 1, whose rich-text runs are joined with
    // the double space kept and the phonetic rPh left out; B1 points to entry 0.
    QTest::newRow("xlsx: shared strings, rich text, phonetic guide")
        << xlsxOf("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>0</v></c></row>",
                  "<si><t>P lue</t></si><si><r><t>Bin</t></r><r><t xml:space=\"preserve\">ôme  A</t></r>"
                  "<rPh><t>ビ</t></rPh></si>")
        << 1 << Cells{{1, 0, "Binôme  A"}, {1, 1, "P lue"}};
    // A cell without r takes the column after the previous one (C2, then D2). A row without r
    // follows the last one (row 3), and AB is column 27. Row 6 has no cells and is not counted, so
    // the rows number 3. Row 1 has no element yet must read as at least three empty cells.
    QTest::newRow("xlsx: gaps between rows and cells, cells without reference")
        << xlsxOf("<row r=\"2\"><c r=\"C2\" t=\"inlineStr\"><is><t>c</t></is></c><c t=\"inlineStr\"><is><t>d</t></is>"
                  "</c></row><row><c r=\"AB3\"><v>7</v></c></row><row r=\"6\" ht=\"20\"/>")
        << 3 << Cells{{1, 2, ""}, {2, 2, "c"}, {2, 3, "d"}, {3, 27, "7"}};
    // With no styles part, every cell is General. 4.4000000000000004 shows as 4,4, a boolean 1 as
    // VRAI, and an error as its text. The t="str" formula result stays the string "899.96", point
    // included, because only numbers are reformatted.
    QTest::newRow("xlsx: numbers as the General format shows them")
        << xlsxOf(
               "<row r=\"1\"><c r=\"A1\" s=\"2\"><v>899.96</v></c><c r=\"B1\"><v>4.4000000000000004</v></c>"
               "<c r=\"C1\"><v>1000</v></c><c r=\"D1\"><v>-0.5</v></c><c r=\"E1\" t=\"b\"><v>1</v></c>"
               "<c r=\"F1\" t=\"str\"><f>A1&amp;\"\"</f><v>899.96</v></c><c r=\"G1\" t=\"e\"><v>#DIV/0!</v></c></row>")
        << 1 << Cells{{1, 0, "899,96"}, {1, 1, "4,4"},    {1, 2, "1000"},   {1, 3, "-0,5"},
                      {1, 4, "VRAI"},   {1, 5, "899.96"}, {1, 6, "#DIV/0!"}};
    // As the cell shows it when its format has fixed decimals (a style
    // of its own, or Excel's built-in "0.00"); otherwise as General does.
    QTest::newRow("xlsx: numbers in their display format")
        << xlsxOf(
               "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>4.4</v></c><c r=\"B1\" s=\"2\"><v>899.96</v></c>"
               "<c r=\"C1\" s=\"2\"><v>1000</v></c><c r=\"D1\" s=\"3\"><v>0.5</v></c><c r=\"E1\" s=\"0\">"
               "<v>4.4</v></c><c r=\"F1\" s=\"9\"><v>4.4</v></c><c r=\"G1\" s=\"4\"><v>2.1236</v></c></row>",
               {},
               "<numFmts count=\"3\"><numFmt numFmtId=\"164\" formatCode=\"0.000\"/><numFmt numFmtId=\"165\" "
               "formatCode=\"0.00&quot; V&quot;\"/><numFmt numFmtId=\"166\" formatCode=\"#,##0.000;[Red]-#,##0.000\"/>"
               "</numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"2\"/>"
               "<xf numFmtId=\"165\"/><xf numFmtId=\"166\"/></cellXfs>")
        << 1 << Cells{{1, 0, "4,400"}, {1, 1, "899,96"}, {1, 2, "1000,00"}, {1, 3, "0,5"},
                      {1, 4, "4,4"},   {1, 5, "4,4"},    {1, 6, "2,124"}};
    // XFD is the last of 16384 columns, index 16383. A single cell there must not be refused as
    // out of range.
    QTest::newRow("xlsx: the last column")
        << xlsxOf("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>") << 1 << Cells{{1, 16383, "1"}};
}

// at() rather than operator[], so a row shorter than the expected column throws instead of reading
// past its end.
void ClassInputsTest::readsWorkbookCells()
{
    QFETCH(QByteArray, workbook);
    QFETCH(int, rowCount);
    QFETCH(Cells, cells);
    const SheetCells sheet = sheetOf(workbook);
    QCOMPARE(QString::fromStdString(sheet.error), QString());
    QCOMPARE(sheet.rows.size(), std::size_t(rowCount));
    for (const auto& [row, column, text] : cells)
        QCOMPARE(QString::fromStdString(std::string(sheet.rows[row - 1].at(column))), text);
}

// Each limit with a message naming the file; the largest accepted input
// beside the smallest refused one.
void ClassInputsTest::refusesBeyondLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // The prefix of a refusal: the file name between « » with no-break spaces; %1 takes the name
    // through arg().
    const QString file = "Fichier «" + nb + "%1" + nb + "»" + nb + ": ";
    // A table with this heading but no voltage column is refused only once it has been read
    // through. Getting that message therefore shows the input passed every size limit.
    const QString heading = QStringLiteral("P lue capteur n°1 (mbar)");
    // What an accepted table with only that heading gets: read to its end.
    const QString accepted = "Fichier «" + nb + "%1" + nb + "», ligne 1" + nb
        + ": ce n’est pas le tableau de mesures de Barosim (la colonne «" + nb + "U capteur n°1 (V)" + nb
        + "» manque).";
    // The heading plus limits::rows - 1 lines of "x" make exactly limits::rows lines.
    QByteArray rows = heading.toUtf8() + "\n";
    for (int i = 1; i < limits::rows; ++i)
        rows += "x\n";
    // The blank and ";;" lines after the last row carry no filled cell, so they do not push the
    // table past the limit.
    QTest::newRow("CSV of 10 000 rows, blank lines below") << "a.csv" << rows + ";;\n\n;;\n" << accepted.arg("a.csv");
    // One more filled line than the limit.
    QTest::newRow("CSV of 10 001 rows") << "a.csv" << rows + "x\n"
                                        << file.arg("a.csv") + "le tableau dépasse 10\u202f000 lignes.";
    // "é" is two UTF-8 bytes but one character. With cellCharacters - 1 'e', the cell is exactly
    // at the limit in characters but over it in bytes, which shows characters are counted.
    const QByteArray longCell(limits::cellCharacters - 1, 'e');
    QTest::newRow("cell of 10 000 characters")
        << "c.csv" << heading.toUtf8() + "\n\xc3\xa9" + longCell << accepted.arg("c.csv");
    // One 'e' more: cellCharacters + 1 characters.
    QTest::newRow("cell of 10 001 characters") << "c.csv"
                                               << heading.toUtf8()
            + "\n\xc3\xa9"
              "e"
            + longCell << file.arg("c.csv") + "la cellule A2 compte plus de 10\u202f000 caractères.";

    // %1 is filled with QByteArray::replace on a copy, so filledRow stays reusable.
    const QByteArray filledRow
        = "<table:table-row table:number-rows-repeated=\"%1\">" + odsCell("x") + "</table:table-row>";
    // One heading row and 9999 repeats give exactly 10 000 rows.
    QTest::newRow("ods, a filled row repeated to row 10 000")
        << "r.ods"
        << odsOf("<table:table-row>" + odsCell(heading.toUtf8()) + "</table:table-row>"
                 + QByteArray(filledRow).replace("%1", "9999"))
        << accepted.arg("r.ods");
    // 1 + 10 000 = 10 001 rows, from a few bytes of XML.
    QTest::newRow("ods, a filled row repeated to row 10 001")
        << "r.ods"
        << odsOf("<table:table-row>" + odsCell("x") + "</table:table-row>"
                 + QByteArray(filledRow).replace("%1", "10000"))
        << file.arg("r.ods") + "le tableau dépasse 10\u202f000 lignes.";
    // One cell and 16384 repeats fill 16385 columns, one past XFD.
    QTest::newRow("ods, a filled cell repeated past column XFD")
        << "c.ods"
        << odsOf("<table:table-row>" + odsCell("x")
                 + "<table:table-cell table:number-columns-repeated=\"16384\">"
                   "<text:p>x</text:p></table:table-cell></table:table-row>")
        << file.arg("c.ods") + "une cellule est remplie au-delà de la colonne XFD.";
    // 31 rows of 16384 filled cells make 507 904 cells. Each row fits within XFD, so only the
    // limit on filled cells can refuse it.
    QTest::newRow("ods, half a million filled cells from a few bytes")
        << "m.ods"
        << odsOf("<table:table-row table:number-rows-repeated=\"31\"><table:table-cell "
                 "table:number-columns-repeated=\"16384\"><text:p>x</text:p></table:table-cell></table:table-row>")
        << file.arg("m.ods") + "le tableau compte plus de 500\u202f000 cellules remplies.";
    // A single cell beyond row 10 000 is refused by its row number alone.
    QTest::newRow("xlsx, a cell past row 10 000")
        << "r.xlsx" << xlsxOf("<row r=\"10001\"><c r=\"A10001\"><v>1</v></c></row>")
        << file.arg("r.xlsx") + "le tableau dépasse 10\u202f000 lignes.";

    // A part that unpacks to the limit is read; one byte more is not.
    const auto padded = [](std::uintmax_t size) {
        // A content.xml left open, so the padding can be set between it and the closing tag.
        const QByteArray empty = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content"
                                 " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                                 " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\">"
                                 "<office:body><office:spreadsheet><table:table/></office:spreadsheet></office:body>";
        const QByteArray end = "</office:document-content>";
        // The spaces bring the part to exactly size bytes once unpacked, while the archive stays
        // small.
        const QByteArray content = empty + QByteArray(qsizetype(size) - empty.size() - end.size(), ' ') + end;
        return zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
    };
    // Exactly partBytes unpacked: the part is read, and the file is refused only because its first
    // sheet lacks the heading.
    QTest::newRow("content.xml of 32 MB unpacked") << "b.ods" << padded(limits::partBytes)
                                                   << "Fichier «" + nb + "b.ods" + nb + "», ligne 1" + nb
            + ": ce n’est pas le tableau de mesures de Barosim (la colonne «" + nb + heading + nb
            + "» manque dans la première feuille du classeur).";
    // partBytes + 1 is refused by the unpacked size, with no table message.
    QTest::newRow("content.xml of 32 MB and a byte unpacked (zip bomb)")
        << "b.ods" << padded(limits::partBytes + 1)
        << file.arg("b.ods") + "la partie content.xml du classeur dépasse 32" + nb + "Mo une fois décompressée.";

    // An archive cut short after eight bytes.
    QTest::newRow("truncated archive") << "t.ods" << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8)
                                       << file.arg("t.ods") + "le classeur est abîmé (archive zip illisible).";
    // A valid zip whose mimetype is not a spreadsheet, and which is not a workbook of the other
    // kind either.
    QTest::newRow("a text document, not a workbook")
        << "t.ods" << zipOf({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<a/>"}})
        << file.arg("t.ods")
            + "c’est une archive zip, mais ni un classeur LibreOffice Calc (.ods) ni un classeur Excel (.xlsx).";
    QTest::newRow("XML cut short") << "x.ods" << zipOf({{"content.xml", "<?xml version=\"1.0\"?>\n<a><b>"}})
                                   << file.arg("x.ods") + "le classeur est abîmé (content.xml, ligne 2" + nb
            + ": XML illisible).";
    // Refused at the DOCTYPE declaration itself, before any entity is expanded.
    QTest::newRow("entities that expand (billion laughs)")
        << "e.ods"
        << zipOf({{"content.xml",
                   "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY l \"lol\"><!ENTITY m \"&l;&l;&l;&l;\">]><a>&m;</a>"}})
        << file.arg("e.ods") + "le classeur est abîmé (content.xml" + nb
            + ": déclaration de type de document inattendue).";
    // Index 3 where only entry 0 exists. The message names the worksheet part and the cell.
    QTest::newRow("xlsx, a shared string that is not there")
        << "s.xlsx" << xlsxOf("<row r=\"1\"><c r=\"B1\" t=\"s\"><v>3</v></c></row>", "<si><t>a</t></si>")
        << file.arg("s.xlsx") + "le classeur est abîmé (xl/worksheets/sheet2.xml" + nb
            + ": la cellule B1 renvoie à un texte absent).";
    // The manifest marks content.xml with encryption-data. The password message comes from that
    // mark, not from the few opaque bytes that stand for the content.
    QTest::newRow("ods saved with a password")
        << "p.ods"
        << zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                  {"META-INF/manifest.xml",
                   "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                   "<manifest:file-entry manifest:full-path=\"content.xml\"><manifest:encryption-data/>"
                   "</manifest:file-entry></manifest:manifest>"},
                  {"content.xml", "\x8f\x02\xa7"}})
        << file.arg("p.ods") + "le classeur est protégé par un mot de passe\u202f; l’enregistrer sans mot de passe.";
    // Ten bytes that are not a zip archive, refused with a message that tells how to save the file
    // again.
    QTest::newRow("xlsx saved with a password, or an .xls")
        << "p.xlsx" << QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\x00\x00", 10)
        << file.arg("p.xlsx")
            + "classeur Excel protégé par un mot de passe ou au format Excel 97-2003 (.xls)\u202f; "
              "l’enregistrer au format .xlsx, sans mot de passe.";
    // A part's name comes from the workbook: it is quoted cut, as cells are.
    const QByteArray farName(200, 'w');
    // The sheet's relationship points at a 200-character name under xl/. The message quotes "xl/"
    // plus 77 'w', 80 characters in all, then an ellipsis, as cells are quoted.
    QTest::newRow("xlsx, first sheet in a part that is not there")
        << "n.xlsx"
        << zipOf({{"xl/workbook.xml",
                   "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                   "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
                   "r:id=\"a\"/></sheets></workbook>"},
                  {"xl/_rels/workbook.xml.rels",
                   "<Relationships><Relationship Id=\"a\" Target=\"" + farName + "\"/></Relationships>"}})
        << file.arg("n.xlsx") + "le classeur est abîmé (la partie xl/" + QString(77, QLatin1Char('w')) + "… manque).";
    // A workbook part that lists no sheet at all.
    QTest::newRow("xlsx, no worksheet") << "w.xlsx" << zipOf({{"xl/workbook.xml", "<workbook/>"}})
                                        << file.arg("w.xlsx") + "le classeur n’a aucune feuille.";
}

void ClassInputsTest::refusesBeyondLimits()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // zipOf returns an empty array on failure, so a broken fixture fails here rather than at a
    // misleading message.
    QVERIFY(!bytes.isEmpty());
    const ClassFile file = parsed(name, bytes);
    // The whole message, no-break spaces included, must match exactly.
    QCOMPARE(QString::fromStdString(file.fatal), message);
}

// A cell of 10 000 characters is read, and quoted in the report by its first
// 80 only.
void ClassInputsTest::cutsLongCellsInTheReport()
{
    QByteArray table = fileBytes(fixtures + "binome.csv");
    // The cell to replace must stand as a whole field between semicolons.
    const QByteArray cell = "1000,04";
    // "9" and 79 'a' make the first 80 characters, and "Z" is the 81st. The 'b' padding brings the
    // total to exactly cellCharacters, so the cell is read rather than refused.
    const QByteArray longCell
        = QByteArray("9") + QByteArray(79, 'a') + "Z" + QByteArray(limits::cellCharacters - 81, 'b');
    // Without this check, a fixture lacking the cell would make replace do nothing and the test
    // would prove nothing.
    QVERIFY(table.contains(";" + cell + ";"));
    table.replace(";" + cell + ";", ";" + longCell + ";");
    const ClassFile file = parsed(QStringLiteral("long.csv"), table);
    QCOMPARE(QString::fromStdString(file.fatal), QString());
    // One problem only: the long cell is not a number, so every occurrence of the cell was
    // replaced by a single one.
    QCOMPARE(file.problems.size(), 1u);
    // The problem quotes the first 80 characters followed by an ellipsis.
    const QString shown = QString::fromLatin1(longCell.left(80)) + "…";
    QVERIFY2(QString::fromStdString(file.problems.front()).contains("«" + nb + shown + nb + "» n’est pas un nombre."),
             file.problems.front().c_str());
    const QString html = QString::fromStdString(classReport({file}));
    QVERIFY(html.contains(shown));
    // The "Z" sits just past the cut, so its absence shows the report quotes 80 characters. This
    // holds only while no other Z appears in the report.
    QVERIFY(!html.contains(QLatin1Char('Z')));
}

// What a teacher's folder may hold beside the tables: each entry listed with
// its reason, the tables of the sub-folders read.
void ClassInputsTest::listsEntriesThatAreNotTables_data()
{
    QTest::addColumn<QString>("entry");
    // Empty: the entry must be read as a table; otherwise, the exact reason it is listed.
    QTest::addColumn<QString>("reason"); // empty: read as a table

    QTest::newRow("table in a sub-folder") << "binome 1/tableau.ods"
                                           << "";
    QTest::newRow("upper-case extension") << "binome 2/TABLEAU.XLSX"
                                          << "";
    // The name looks hidden, yet the reason given is the broken link, so a link's state is judged
    // before the hidden-name rule.
    QTest::newRow("dangling link") << ".#tableau.csv"
                                   << "lien symbolique cassé (sa cible n’existe pas)";
    QTest::newRow("looping link") << "boucle.csv"
                                  << "lien symbolique en boucle";
    QTest::newRow("named pipe") << "tube.csv"
                                << "c’est un tube nommé, pas un fichier";
    QTest::newRow("link to a device") << "zero.csv"
                                      << "c’est un périphérique, pas un fichier";
    // The link points to the folder that holds the class folder; following it would lead back into
    // the class.
    QTest::newRow("link to a folder") << "ailleurs"
                                      << "lien symbolique vers un dossier" + nb + ": non suivi";
    // A link to a table outside the folder is followed and read.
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
    // root/1/…/8 is eight levels below the class folder, still read.
    QTest::newRow("eight folders deep") << "1/2/3/4/5/6/7/8/tableau.csv"
                                        << "";
    QTest::newRow("nine folders deep") << "1/2/3/4/5/6/7/8/9"
                                       << "dossier à plus de 8 niveaux" + nb + ": non lu";
}

// Builds the whole folder for each row, then checks only the entry the row names.
void ClassInputsTest::listsEntriesThatAreNotTables()
{
    QFETCH(QString, entry);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("classe"));
    // mkpath also creates the nine nested levels and the hidden .git folder.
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
    // Written outside root, so only the link lien.csv can bring it in.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("modele.csv")), templateBytes()));
    // QFile::link(target, linkName): this one points to nulle-part, which is never created.
    QVERIFY(QFile::link(root + "/nulle-part", root + "/.#tableau.csv"));
    // A link to itself, which can never resolve.
    QVERIFY(QFile::link(root + "/boucle.csv", root + "/boucle.csv"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), root + "/zero.csv"));
    // Points to dir.path(), the parent of root.
    QVERIFY(QFile::link(dir.path(), root + "/ailleurs"));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("modele.csv")), root + "/lien.csv"));
    // A named pipe. Opening one for reading blocks until a writer comes, so the reader must list
    // it without opening it.
    QCOMPARE(::mkfifo(QFile::encodeName(root + "/tube.csv").constData(), 0600), 0);

    const ClassInput input = readClassInput({root.toStdString()});
    // Entries are reported by their full path under root.
    const std::string path = (root + "/" + entry).toStdString();
    const auto read = std::find_if(input.files.begin(), input.files.end(),
                                   [&](const ClassFile& file) { return file.name == path; });
    const auto skipped = std::find_if(input.skipped.begin(), input.skipped.end(),
                                      [&](const SkippedEntry& skip) { return skip.name == path; });
    // A readable entry must be read without a fatal error and not listed; any other must be listed
    // with its reason and not read.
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

void ClassInputsTest::readsFilesUpToTheSizeLimit()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The template padded with newlines to exactly limits::fileBytes; b.csv is one byte larger.
    QByteArray bytes = templateBytes() + QByteArray(qsizetype(limits::fileBytes) - templateBytes().size(), '\n');
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a.csv")), bytes));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("b.csv")), bytes + "\n"));
    const ClassInput input = readClassInput({dir.path().toStdString()});
    // Only a.csv is read: b.csv is refused by its size, and its contents never count.
    QCOMPARE(input.files.size(), 1u);
    QVERIFY(input.files.front().name.ends_with("a.csv"));
    QCOMPARE(QString::fromStdString(input.files.front().fatal), QString());
    QCOMPARE(input.skipped.size(), 1u);
    // The reason states the size limit in megabytes.
    QCOMPARE(QString::fromStdString(input.skipped.front().reason),
             "fichier de plus de 20" + nb + "Mo, trop gros pour un tableau de mesures");
}

// An editor's lock link (".#name", pointing nowhere) beside the tables: the
// folder is read, the link listed.
void ClassInputsTest::danglingLinkLeavesTheFolderReadable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString classDir = dir.filePath(QStringLiteral("classe"));
    QVERIFY(QDir().mkpath(classDir));
    QVERIFY(writeFile(classDir + "/groupe 1.csv", templateBytes()));
    // Three links to the same absent path, with names that sort before and after the table.
    for (const char* name : {".#groupe 1.csv", "z.csv", "vieux.csv"})
        QVERIFY(QFile::link(QStringLiteral("/nulle/part/absent"), classDir + "/" + name));
    const QString report = dir.filePath(QStringLiteral("rapport.htm"));

    // Runs the built checker as the teacher would, with -o naming the report.
    const Run run = runChecker({QStringLiteral("-o"), report, classDir});
    // Exit code 0: one table was read despite the broken links.
    QCOMPARE(run.exitCode, 0);
    // A broken link must not make the folder as a whole unreadable.
    QVERIFY2(!run.err.contains(QStringLiteral("impossible de lire le dossier")), qPrintable(run.err));
    // Each broken link gets its own "non lu" line on standard error; z.csv stands for the three.
    QVERIFY2(
        run.err.contains(QStringLiteral("z.csv\u00a0» non lu\u00a0: lien symbolique cassé (sa cible n’existe pas).")),
        qPrintable(run.err));
    QFile written(report);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(written.readAll()).contains(QLatin1String("groupe 1.csv")));
}

// A class as a shared drive hands it back: one sub-folder per pair, each in
// its own format, and what else the pairs left there.
void ClassInputsTest::checksAClassOfSubFolders()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("1STI2D-A"));
    // Maps each path inside the class folder to the fixture copied there, one format per pair.
    const QMap<QString, QString> tables = {
        {"binome 1/mesures.ods", "binome.ods"},
        {"binome 2/mesures.xlsx", "excel-inline.xlsx"},
        {"binome 3/mesures.csv", "binome-virgules.csv"},
    };
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        // Creates the pair's sub-folder before the file is written into it.
        QVERIFY(QDir(root).mkpath(QFileInfo(it.key()).path()));
        QVERIFY(writeFile(root + "/" + it.key(), fileBytes(fixtures + it.value())));
    }
    QVERIFY(writeFile(root + "/binome 3/graphique.png", "\x89PNG"));
    // The report goes inside the class folder, over an old report.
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
    // Standard error holds exactly one line, for the picture. The old report at the -o path is not
    // listed as an unread entry.
    QCOMPARE(run.err,
             "barosim-verifier" + nb + ": «" + nb + root + "/binome 3/graphique.png" + nb + "» non lu" + nb
                 + ": ni .csv, ni .ods, ni .xlsx.\n");
    // The previous report is replaced, and no temporary file stays behind.
    QCOMPARE(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("rapport.htm")});
}

// No table can be checked, so the run fails and writes no report.
void ClassInputsTest::refusesAnEmptyClass()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("classe"));
    QVERIFY(QDir().mkpath(root + "/binome 1"));
    // Refused by its extension alone, whatever its bytes.
    QVERIFY(writeFile(root + "/binome 1/mesures.xls", "\xd0\xcf\x11\xe0"));
    // Read as a CSV but refused, because its headings are not those of the measurement table.
    QVERIFY(writeFile(root + "/notes.csv", "Nom;Note\r\n"));
    const QString report = dir.filePath(QStringLiteral("rapport.htm"));

    const Run run = runChecker({QStringLiteral("-o"), report, root});
    // Exit code 1 when no table passed.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("«" + nb + root + "/binome 1/mesures.xls" + nb + "» non lu" + nb
                              + ": ni .csv, ni .ods, ni .xlsx."),
             qPrintable(run.err));
    QVERIFY(run.err.contains(QStringLiteral("ce n’est pas le tableau de mesures de Barosim")));
    QVERIFY(run.err.contains("barosim-verifier" + nb
                             + ": aucun tableau de mesures n’a pu être vérifié\u202f; le rapport "
                               "n’est pas écrit."));
    // No report file exists after the failed run.
    QVERIFY(!QFile::exists(report));

    // A folder that holds no table at all gets a message of its own, naming the folder.
    const Run nothing = runChecker({QStringLiteral("-o"), report, root + "/binome 1"});
    QCOMPARE(nothing.exitCode, 1);
    QVERIFY2(nothing.err.contains("«" + nb + root + "/binome 1" + nb + "» non lu" + nb
                                  + ": aucun tableau (.csv, .ods ou .xlsx) dans ce dossier ni dans ses sous-dossiers."),
             qPrintable(nothing.err));
}

// A report path that is a link: the link gives way to the report, the file
// it pointed to keeps its contents.
void ClassInputsTest::replacesAReportLinkWithoutFollowingIt()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString table = dir.filePath(QStringLiteral("binome.ods"));
    QVERIFY(writeFile(table, fileBytes(fixtures + "binome.ods")));
    const QString precious = dir.filePath(QStringLiteral("bulletin.txt"));
    QVERIFY(writeFile(precious, "notes du trimestre"));
    const QString report = dir.filePath(QStringLiteral("rapport.htm"));
    // The report path is a link to another file before the run.
    QVERIFY(QFile::link(precious, report));

    const Run run = runChecker({QStringLiteral("-o"), report, table});
    QCOMPARE(run.exitCode, 0);
    // The file the link pointed to keeps its bytes: the report was not written through the link.
    QCOMPARE(fileBytes(precious), QByteArray("notes du trimestre"));
    // The link itself is replaced by a regular file holding the report.
    QVERIFY(!QFileInfo(report).isSymLink());
    QVERIFY(fileBytes(report).startsWith("<!DOCTYPE html>"));
}

// The manual page tells the teacher the limits the checker holds to.
void ClassInputsTest::manualPageStatesTheLimits()
{
    // simplified() folds line breaks and runs of spaces into single spaces, so a phrase split
    // across lines of the page still matches.
    const QString page
        = QString::fromUtf8(fileBytes(QStringLiteral(BAROSIM_DATA_DIR "/enseignant/verifier/barosim-verifier.1.in")))
              .simplified();
    QVERIFY(!page.isEmpty());
    // The page writes the no-break and narrow no-break spaces of the limit texts as \~, the roff
    // unbreakable space.
    const auto roff = [](const std::string& text) {
        return QString::fromStdString(text)
            .replace(QStringLiteral("\u202f"), QStringLiteral("\\~"))
            .replace(nb, QStringLiteral("\\~"));
    };
    // The expected phrases come from the limits constants, so changing a limit fails here until
    // the manual page states the new value.
    for (const QString& limit : {"plus de " + roff(limits::megabytesText(limits::fileBytes)),
                                 "plus de " + roff(limits::megabytesText(limits::partBytes)),
                                 "plus de " + roff(limits::countText(limits::rows)) + " lignes",
                                 "plus de " + roff(limits::countText(limits::filledCells)) + " cellules remplies",
                                 "plus de " + roff(limits::countText(limits::cellCharacters)) + " caractères",
                                 QString::number(limits::shownCharacters) + " premiers"})
        QVERIFY2(page.contains(limit), qPrintable(limit));
}

// Runs the tests with a QCoreApplication, no GUI. The moc include follows because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(ClassInputsTest)
#include "tst_class_inputs.moc"
