// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One pair's filled-in measurement table, as LibreOffice Calc or Excel saves
// the "tableau de mesures.csv" template: semicolon separator, decimal comma,
// UTF-8 with or without a byte order mark or Windows-1252, CRLF or LF line
// ends, empty rows. Each sensor has two columns, "P lue capteur n°k (mbar)"
// and "U capteur n°k (V)", found by their headings; a row whose label
// (column A) holds "P.at" starts a new series, since the pressure went back
// to the atmosphere there.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace barosim::verifier {

inline constexpr int tableSensorCount = 5;

// A decimal number exactly as written: value = scaled / 10^decimals.
struct WrittenNumber {
    long long scaled = 0;
    int decimals = 0;
};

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
    std::array<std::vector<Reading>, tableSensorCount> readings; // sensor n°k at [k − 1], in row order
};

// Reads a table from its bytes; `name` names the file in the messages.
ClassFile parseClassFile(const std::string& name, std::string_view bytes);

// Opens the file read-only and parses it; a file that cannot be read gets a
// fatal message naming it.
ClassFile readClassFile(const std::filesystem::path& path);

// The column letter of a 0-based column index: 0 → "A", 27 → "AB".
std::string columnLetter(int column);

// « text », with non-breaking spaces inside the quotes, for plain-text messages.
std::string quoted(const std::string& text);

// A file or entry of the class's folder that was not checked, and why (French).
struct SkippedEntry {
    std::string name;
    std::string reason;
};

} // namespace barosim::verifier
