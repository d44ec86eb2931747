// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files pairs hand in to the class checker, made for its tests: zip
// archives made by libzip (.ods and .xlsx workbooks), the Ressources
// template, and the checker run as a command.

#include <QDir>
#include <QFile>
#include <QPair>
#include <QProcess>
#include <QTemporaryDir>

#include "ClassFileParsing.h"
#include "ClassFolder.h"
#include "ClassReport.h"
#include "Files.h"
#include "InputLimits.h"
#include "SpreadsheetCells.h"

#include <zip.h>

#include <tuple>

#ifndef BAROSIM_DATA_DIR
#error "BAROSIM_DATA_DIR must name the source tree"
#endif
#ifndef BAROSIM_VERIFIER
#error "BAROSIM_VERIFIER must name the checker's command"
#endif

using namespace barosim::verifier;
namespace limits = barosim::verifier::limits;

// Folder of the checker's stored input files, made at compile time, so BAROSIM_DATA_DIR must
// expand to a string literal.
inline const QString fixtures = QStringLiteral(BAROSIM_DATA_DIR "/tests/fixtures/class-inputs/");
// A single non-breaking space (U+00A0), for building texts spaced the French way.
inline const QString nb = QStringLiteral("\u00a0");

// A file's whole contents, or an empty array when it cannot be opened, so a missing file and an
// empty one look the same to the caller.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Parts = QList<QPair<QString, QByteArray>>;

// A zip archive of these parts, in this order, made by libzip.
inline QByteArray zipOf(const Parts& parts)
{
    // The archive is written to a temporary folder and read back at the end; the folder and its
    // file go away when dir leaves scope, after that read.
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("a.zip")).toLocal8Bit();
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    for (const auto& [name, bytes] : parts) {
        // With 0 as the last argument libzip does not free the buffer, and it reads it only at
        // zip_close; the bytes live in parts, which outlives that call.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), bytes.size(), 0);
        // A part that cannot be added is freed here and left out without any report, and the
        // archive is still written without it.
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0)
            zip_source_free(source);
    }
    // zip_close writes the parts in the order they were added; on failure zip_discard frees the
    // archive unwritten and the result is empty.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return {};
    }
    return fileBytes(QString::fromLocal8Bit(path));
}

// An .ods whose first table has these rows (table:table-row elements).
inline QByteArray odsOf(const QByteArray& rows, const QByteArray& padding = {})
{
    // Only Feuille1 carries the given rows; Feuille2 always holds the one cell "ailleurs". padding
    // lands after the office:body element and before the closing tag.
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
    // mimetype is the first entry, since parts are added in list order.
    return zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
}

// The text goes into the XML unescaped, so any markup in it becomes part of the cell.
inline QByteArray odsCell(const QByteArray& text)
{
    return "<table:table-cell><text:p>" + text + "</text:p></table:table-cell>";
}

// An .xlsx with this first worksheet's sheetData, these shared strings and
// styles.
inline QByteArray xlsxOf(const QByteArray& sheetData, const QByteArray& sharedStrings = {},
                         const QByteArray& styles = {})
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The workbook lists Mesures first, bound to rId2, which targets sheet2.xml by an absolute
    // path; Autre (rId1) targets sheet1.xml relatively. So the first sheet lives in the second
    // file and holds sheetData.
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
    // A null array leaves the part out entirely, while an empty non-null one writes an empty sst;
    // rId3 points at sharedStrings.xml in both cases.
    if (!sharedStrings.isNull())
        parts.append({"xl/sharedStrings.xml", "<sst xmlns=\"" + main + "\">" + sharedStrings + "</sst>"});
    if (!styles.isNull())
        parts.append({"xl/styles.xml", "<styleSheet xmlns=\"" + main + "\">" + styles + "</styleSheet>"});
    return zipOf(parts);
}

using Cells = QList<std::tuple<int, int, QString>>; // 1-based row, 0-based column, text

// The bytes are handed over as a view, not copied, so they must live for the call.
inline SheetCells sheetOf(const QByteArray& bytes)
{
    return readWorkbook(std::string_view(bytes.constData(), bytes.size()));
}

// A French number as a value: "899,96" → 89996 / 10^2, trailing zeros dropped.
inline QPair<long long, int> canonical(WrittenNumber n)
{
    // Example: scaled 899600 with 3 decimals gives 89960 with 2, then 8996 with 1, and stops since
    // 6 is not 0. Zero with any decimals comes out as {0, 0}.
    while (n.decimals > 0 && n.scaled % 10 == 0) {
        n.scaled /= 10;
        --n.decimals;
    }
    return {n.scaled, n.decimals};
}

inline QByteArray templateBytes()
{
    // Raw bytes of the template, with any byte-order mark kept; empty when absent.
    QFile file(QStringLiteral(BAROSIM_DATA_DIR "/Ressources/tableau de mesures.csv"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Run {
    // Stays -1 when the checker did not finish in time, could not start, or crashed.
    int exitCode = -1;
    QString out;
    QString err;
};

inline Run runChecker(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(BAROSIM_VERIFIER), arguments);
    Run run;
    // After 60 s the result keeps -1 and empty texts; the still-running process is killed by
    // QProcess's destructor.
    if (!process.waitForFinished(60000))
        return run;
    // A crash gives -1 rather than whatever exit code was left.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
