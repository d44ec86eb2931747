// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cells of a table as rows of texts, whatever file held them: a CSV text
// (split by the table reader) or the first sheet of a LibreOffice Calc
// (.ods) or Excel (.xlsx) workbook. A workbook is a zip archive, opened with
// libzip, of XML parts, read with expat as they unpack; each cell gives the
// text the spreadsheet displays, as its CSV export would write it. Only the
// cells that hold something are kept, so that repeated or far-off empty
// cells cost nothing, and every count is held to InputLimits.h.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace barosim::verifier {

// One row of a table: the cells that hold a text, by column (0-based).
struct CellRow {
    std::vector<std::pair<long long, std::string>> cells;
    // The text of a column, empty when the cell is.
    std::string_view at(long long column) const;
};

// Rows by number: row n of the sheet or line n of the text at [n − 1]. Adding
// a cell past a limit sets `error` (French, without the file's name) and
// keeps nothing more.
class CellTable {
public:
    void add(long long row, long long column, std::string text);
    // Cells added out of column order are put back in order.
    std::vector<CellRow> rows() &&;
    const std::string& error() const { return error_; }
    void fail(std::string why);

private:
    std::vector<CellRow> rows_;
    std::size_t filled_ = 0;
    bool unordered_ = false;
    std::string error_;
};

struct SheetCells {
    std::vector<CellRow> rows;
    std::string error; // why the sheet could not be read (French), or empty
};

// A zip archive's first bytes (workbooks, but also any zipped document).
bool isZipArchive(std::string_view bytes);

// The first sheet of an .ods or .xlsx workbook, told apart by its parts.
SheetCells readWorkbook(std::string_view bytes);

} // namespace barosim::verifier
