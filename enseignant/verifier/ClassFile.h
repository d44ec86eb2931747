// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One pair's filled-in measurement table, as LibreOffice Calc or Excel saves
// the "tableau de mesures.csv" template: a workbook (.ods or .xlsx, its
// first sheet), or a CSV text (semicolon, comma or tab separator, decimal
// comma or point, UTF-8 with or without a byte order mark or Windows-1252,
// CRLF or LF line ends, empty rows). Each sensor has two columns, "P lue
// capteur n°k (mbar)" and "U capteur n°k (V)", found by their headings; a
// row whose label (column A) holds "P.at" starts a new series, since the
// pressure went back to the atmosphere there.

#include "SensorLaw.h"
#include "SpreadsheetCells.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace barosim::verifier {

// A decimal number exactly as written: value = scaled / 10^decimals.
struct WrittenNumber {
    long long scaled = 0;
    int decimals = 0;
};

// Its value: scaled / 10^decimals.
long double valueOf(WrittenNumber n);

struct Reading {
    int line = 0; // 1-based line of the file, the spreadsheet's row number
    int series = 0; // 0-based; a new one at each row labelled "P.at"
    bool atmosphereRow = false; // the reading was taken at the atmosphere itself
    std::string pressureText; // as written, UTF-8
    std::string voltageText;
    WrittenNumber pressure; // mbar
    WrittenNumber voltage; // V
};

struct ClassFile {
    std::string name; // the file's name, for the report
    std::string fatal; // why the file could not be checked at all (French), or empty
    std::vector<std::string> problems; // cells that could not be read (French), one per cell
    std::array<std::vector<Reading>, sensorCount> readings; // sensor n°k at [k − 1], in row order
};

// Reads a table from its bytes, a workbook or a CSV text whatever the
// file's name; `name` names the file in the messages. `readSheet` reads a
// workbook's first sheet from the bytes: readWorkbook natively, the parts
// the browser unpacked in the web kit.
using SheetReader = std::function<SheetCells(std::string_view bytes)>;
ClassFile parseClassFile(const std::string& name, std::string_view bytes, const SheetReader& readSheet);
inline ClassFile parseClassFile(const std::string& name, std::string_view bytes)
{
    return parseClassFile(name, bytes, [](std::string_view workbook) { return readWorkbook(workbook); });
}

// The column letter of a 0-based column index: 0 → "A", 27 → "AB".
std::string columnLetter(int column);

// « text », with non-breaking spaces inside the quotes, for plain-text messages.
std::string quoted(const std::string& text);

// A cell's text as the report and the messages show it: cut after
// limits::shownCharacters characters, « … » marking the cut.
std::string shortened(std::string_view text);

// A file or entry of the class's folder that was not checked, and why (French).
struct SkippedEntry {
    std::string name;
    std::string reason;
};

} // namespace barosim::verifier
