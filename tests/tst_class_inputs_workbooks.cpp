// SPDX-License-Identifier: GPL-3.0-or-later
// The class checker reads the files pairs hand in: CSV texts in their
// encodings and the workbooks LibreOffice Calc and Excel save.
//
// Workbooks made by libzip, and the other helpers: ClassInputFiles.h.

#include <QtTest>

#include "ClassInputFiles.h"

class ClassInputsWorkbooks : public QObject {
    Q_OBJECT

private slots:
    void readsWhatSpreadsheetsSave_data();
    void readsWhatSpreadsheetsSave();
    void readsWorkbookCells_data();
    void readsWorkbookCells();
};

// The same honest table saved by LibreOffice Calc as a workbook and as its
// other CSV texts, and written by another program with inline strings and
// display formats: each gives the readings of the table it was made from.
void ClassInputsWorkbooks::readsWhatSpreadsheetsSave_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("Calc, .ods") << "binome.ods";
    QTest::newRow("Calc, .xlsx (shared strings)") << "binome.xlsx";
    QTest::newRow("XlsxWriter, .xlsx (inline strings, formats)") << "excel-inline.xlsx";
    QTest::newRow("CSV, commas, decimal numbers quoted") << "binome-virgules.csv";
    QTest::newRow("CSV, tabs, Windows-1252") << "binome-tabulations.csv";
}

void ClassInputsWorkbooks::readsWhatSpreadsheetsSave()
{
    QFETCH(QString, file);
    const ClassFile source = parsed(QStringLiteral("binome.csv"), fileBytes(fixtures + "binome.csv"));
    QCOMPARE(QString::fromStdString(source.fatal), QString());
    const ClassFile saved = parsed(file, fileBytes(fixtures + file));
    QCOMPARE(QString::fromStdString(saved.fatal), QString());
    QCOMPARE(saved.problems.size(), 0u);
    bool shownAsTyped = false;
    for (int k = 0; k < barosim::sensorCount; ++k) {
        QCOMPARE(saved.readings[k].size(), source.readings[k].size());
        QVERIFY(source.readings[k].size() >= 37);
        for (std::size_t i = 0; i < source.readings[k].size(); ++i) {
            const Reading& a = source.readings[k][i];
            const Reading& b = saved.readings[k][i];
            QCOMPARE(b.line, a.line);
            QCOMPARE(b.series, a.series);
            QCOMPARE(b.atmosphereRow, a.atmosphereRow);
            QCOMPARE(canonical(b.pressure), canonical(a.pressure));
            QCOMPARE(canonical(b.voltage), canonical(a.voltage));
            // A pressure stored as the value 899.96 comes out as shown.
            shownAsTyped |= a.pressureText == "899,96" && b.pressureText == "899,96";
        }
    }
    QVERIFY(shownAsTyped);
}

// Cells as the spreadsheet shows them, wherever the workbook puts them.
void ClassInputsWorkbooks::readsWorkbookCells_data()
{
    QTest::addColumn<QByteArray>("workbook");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<Cells>("cells");

    QTest::newRow("ods: repeated empty cells, then a value")
        << odsOf("<table:table-row><table:table-cell table:number-columns-repeated=\"3\"/>" + odsCell("D")
                 + "</table:table-row>")
        << 1 << Cells{{1, 0, ""}, {1, 2, ""}, {1, 3, "D"}};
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
    QTest::newRow("ods: empty rows between, kept as rows")
        << odsOf("<table:table-row>" + odsCell("1")
                 + "</table:table-row><table:table-row table:number-rows-repeated=\"3\">"
                   "<table:table-cell/></table:table-row><table:table-row>"
                 + odsCell("5") + "</table:table-row>")
        << 5 << Cells{{1, 0, "1"}, {5, 0, "5"}};
    QTest::newRow("ods: spaces, tabs, line breaks, paragraphs, spans") << odsOf(
        "<table:table-row><table:table-cell><text:p>Bin<text:span>ôme</text:span><text:s/>A<text:s text:c=\"3\"/>B"
        "<text:tab/>C</text:p><text:p>2<text:line-break/>3</text:p></table:table-cell></table:table-row>")
                                                                       << 1 << Cells{{1, 0, "Binôme A   B\tC\n2\n3"}};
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
    QTest::newRow("xlsx: shared strings, rich text, phonetic guide")
        << xlsxOf("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>0</v></c></row>",
                  "<si><t>P lue</t></si><si><r><t>Bin</t></r><r><t xml:space=\"preserve\">ôme  A</t></r>"
                  "<rPh><t>ビ</t></rPh></si>")
        << 1 << Cells{{1, 0, "Binôme  A"}, {1, 1, "P lue"}};
    QTest::newRow("xlsx: gaps between rows and cells, cells without reference")
        << xlsxOf("<row r=\"2\"><c r=\"C2\" t=\"inlineStr\"><is><t>c</t></is></c><c t=\"inlineStr\"><is><t>d</t></is>"
                  "</c></row><row><c r=\"AB3\"><v>7</v></c></row><row r=\"6\" ht=\"20\"/>")
        << 3 << Cells{{1, 2, ""}, {2, 2, "c"}, {2, 3, "d"}, {3, 27, "7"}};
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
    QTest::newRow("xlsx: the last column")
        << xlsxOf("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>") << 1 << Cells{{1, 16383, "1"}};
}

void ClassInputsWorkbooks::readsWorkbookCells()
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

QTEST_GUILESS_MAIN(ClassInputsWorkbooks)
#include "tst_class_inputs_workbooks.moc"
