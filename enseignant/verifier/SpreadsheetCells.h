// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cells of a table as rows of texts, whatever file held them: a CSV text
// (split by the table reader) or the first sheet of a LibreOffice Calc
// (.ods) or Excel (.xlsx) workbook. A workbook is a zip archive of XML
// parts; the handlers (OdsCells.cpp, XlsxCells.cpp) turn their elements
// into the text each cell displays, as the spreadsheet's CSV export would
// write it, whoever unpacks and parses the parts: libzip and expat in
// WorkbookArchive.cpp, the browser in the teacher's web kit. Only the cells
// that hold something are kept, so that repeated or far-off empty cells cost
// nothing, and every count is held to InputLimits.h.

#include <optional>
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

// An element's or attribute's name, its namespace apart ("" for none).
struct XmlName {
    std::string_view space;
    std::string_view local;
    bool is(std::string_view s, std::string_view l) const { return local == l && space == s; }
};

// "namespace local", or "local" alone, as expat writes a name when it is
// told to separate namespaces with a space.
XmlName splitXmlName(std::string_view name);

// An element's attributes, as expat hands them: name, value, name, value…,
// then a null; names written as splitXmlName reads them.
using XmlAttributes = const char* const*;

// What a part's reader does with its elements, fed one event at a time in
// document order. Setting `error` (what is wrong in the part), `refusal` (a
// limit reached, the whole sentence) or `done` asks for no more events.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void start(XmlName element, XmlAttributes attributes) = 0;
    virtual void end(XmlName element) = 0;
    virtual void text(std::string_view) {}
    bool stopped() const { return done || !error.empty() || !refusal.empty(); }
    std::string error;
    std::string refusal;
    bool done = false;
};

// Why a workbook or one of its parts could not be read (French, the whole
// sentence). `part` is the part's name in the archive.
enum class WorkbookProblem { Unreadable, Password, Memory, ParserMemory };
std::string workbookProblem(WorkbookProblem problem);
std::string missingPart(const std::string& part);
std::string partTooBig(const std::string& part);
// The handler's error for a part that declares a document type: spreadsheet
// parts never do, and one that does may carry entity definitions, which are
// refused before any is read.
std::string doctypeError();
// After a part's events: the handler's refusal or error, else an XML text
// that was not well formed (`line` where its parser stopped), else nothing.
std::optional<std::string> partOutcome(const std::string& part, const XmlHandler& handler, bool wellFormed,
                                       long long line);

// A workbook's parts, however they are unpacked and parsed.
class WorkbookParts {
public:
    virtual ~WorkbookParts() = default;
    virtual bool has(const std::string& part) = 0;
    // The first bytes of a small part (an OpenDocument's mimetype).
    virtual std::string start(const std::string& part) = 0;
    // Feeds the part's XML to `handler`; why it could not, as above.
    virtual std::optional<std::string> read(const std::string& part, XmlHandler& handler) = 0;
};

// The first sheet of an .ods or .xlsx workbook, told apart by its parts.
SheetCells readWorkbook(WorkbookParts& parts);

// The same from the archive's bytes, with libzip and expat
// (WorkbookArchive.cpp, natively only).
SheetCells readWorkbook(std::string_view bytes);

} // namespace barosim::verifier
