// SPDX-License-Identifier: GPL-3.0-or-later
// The first sheet of an Excel (.xlsx) workbook.
#include "WorkbookFormats.h"

#include "ClassFile.h"
#include "InputLimits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#if !defined(__cpp_lib_to_chars)
#include <locale>
#include <sstream>
#endif

namespace barosim::verifier::workbook {

namespace {

using Name = XmlName;

// Both the usual and the strict namespaces of the workbook's parts.
bool isSheetSpace(std::string_view space)
{
    // Any other namespace is ignored, so elements of unknown extensions never match.
    return space == "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
        || space == "http://purl.oclc.org/ooxml/spreadsheetml/main";
}
bool isRelationSpace(std::string_view space)
{
    return space == "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
        || space == "http://purl.oclc.org/ooxml/officeDocument/relationships";
}

// xl/workbook.xml: the relation of the first sheet.
class WorkbookSheets : public XmlHandler {
public:
    std::string firstSheet;
    void start(Name e, XmlAttributes attributes) override
    {
        // Only the first sheet element is looked at: `done` is set right after it, whether or not
        // it carried an id. Without one, firstSheet stays empty and readXlsx reports no sheet.
        if (!isSheetSpace(e.space) || e.local != "sheet")
            return;
        for (auto a = attributes; *a; a += 2)
            if (const Name n = splitXmlName(a[0]); n.local == "id" && isRelationSpace(n.space))
                firstSheet = a[1];
        done = true;
    }
    void end(Name) override {}
};

// xl/_rels/workbook.xml.rels: the parts the workbook names, by relation.
class Relations : public XmlHandler {
public:
    std::map<std::string, std::string> targets; // Id → part
    std::string sharedStrings;
    void start(Name e, XmlAttributes attributes) override
    {
        // The namespace is not checked here; the attributes are read without one.
        if (e.local != "Relationship")
            return;
        const char* id = attribute(attributes, {}, "Id");
        const char* target = attribute(attributes, {}, "Target");
        const char* type = attribute(attributes, {}, "Type");
        if (!id || !target)
            return;
        // Targets are relative to xl/, or absolute in the package.
        std::string part = target[0] == '/' ? std::string(target + 1) : "xl/" + std::string(target);
        if (type && std::string_view(type).ends_with("/sharedStrings"))
            sharedStrings = part;
        // A repeated Id keeps the last target given.
        targets[id] = std::move(part);
    }
    void end(Name) override {}
};

// xl/sharedStrings.xml: each string's runs, its phonetic guides left out.
class SharedStrings : public XmlHandler {
public:
    std::vector<std::string> strings;
    void start(Name e, XmlAttributes) override
    {
        if (!isSheetSpace(e.space))
            return;
        // Every si adds an entry, even one with no text, so a cell's shared-string index lands on
        // the right entry.
        if (e.local == "si") {
            strings.emplace_back();
            inString_ = true;
        } else if (e.local == "rPh") {
            // A counter rather than a flag, so nested phonetic runs are skipped until the
            // outermost one closes.
            ++phonetic_;
        } else if (e.local == "t" && inString_ && phonetic_ == 0) {
            inText_ = true;
        }
    }
    void end(Name e) override
    {
        if (!isSheetSpace(e.space))
            return;
        if (e.local == "si")
            inString_ = false;
        else if (e.local == "rPh")
            --phonetic_;
        else if (e.local == "t")
            inText_ = false;
    }
    void text(std::string_view s) override
    {
        // Expat may deliver one text in several pieces, so they are appended. inText_ is only set
        // inside an si, so back() exists.
        if (inText_)
            strings.back() += s;
    }

private:
    bool inString_ = false;
    bool inText_ = false;
    int phonetic_ = 0;
};

// A cell's value as a number: a decimal text, finite and under 10^17 in
// magnitude, or nothing.
std::optional<double> cellNumber(std::string_view value)
{
    double x = 0;
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), x);
    // The whole text must be read: "4.4 " or "4,4" gives nothing, and the cell keeps its text.
    if (error != std::errc() || end != value.data() + value.size())
        return std::nullopt;
#else
    // Emscripten's C++ library reads no floating-point number with
    // from_chars: a stream in the classic locale reads the same texts, once
    // those it would take and from_chars would not are set aside.
    if (value.empty() || value.front() == '+' || std::isspace(static_cast<unsigned char>(value.front()))
        || value.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    std::istringstream in{std::string(value)};
    in.imbue(std::locale::classic());
    if (!(in >> x) || in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
#endif
    // The bound keeps the 80-byte buffers of the formatters wide enough for any number.
    if (!std::isfinite(x) || std::fabs(x) >= 1e17)
        return std::nullopt;
    return x;
}

// What Excel's General format shows of a number: 15 significant digits at
// most, a decimal comma (4.4000000000000004 → "4,4", 899.96 → "899,96").
std::string generalNumber(std::string_view value)
{
    // A text that is not a number is shown as written.
    const std::optional<double> read = cellNumber(value);
    if (!read)
        return std::string(value);
    const double x = *read;
    // Zero returns early, since log10(0) is −∞.
    if (x == 0)
        return "0";
    // The decimals give 15 significant digits. For 899.96, floor(log10) is 2, so there are 12
    // decimals: "899.960000000000", trimmed to "899.96". Numbers of 10^15 and above get no
    // decimals; tiny ones get at most 40.
    const int decimals = std::clamp(14 - static_cast<int>(std::floor(std::log10(std::fabs(x)))), 0, 40);
    std::array<char, 80> buffer;
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, x);
    std::string text(buffer.data());
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.'))
            text.pop_back();
    }
    std::replace(text.begin(), text.end(), '.', ',');
    // A tiny negative number rounds to "-0,000…", which trims to "-0" and is shown as "0".
    return text == "-0" ? "0" : text;
}

// The decimals a number format shows, when it is a plain fixed-point one
// ("0.00", "#,##0.000"); none for any other (General, dates, percents…).
std::optional<int> fixedDecimals(std::string_view code)
{
    // Only the first section, the one for positive numbers, is looked at.
    code = code.substr(0, code.find(';'));
    const auto point = code.find('.');
    const std::string_view whole = code.substr(0, point);
    // "#,##0" passes; "0%", "#" or an empty whole part such as ".00" do not.
    if (whole.empty() || whole.find_first_not_of("#,0") != std::string_view::npos || whole.back() != '0')
        return std::nullopt;
    if (point == std::string_view::npos)
        return 0;
    const std::string_view fraction = code.substr(point + 1);
    // "0.0#" or more than 15 decimals gives nothing, so the number falls back to the General
    // format.
    if (fraction.empty() || fraction.size() > 15 || fraction.find_first_not_of('0') != std::string_view::npos)
        return std::nullopt;
    return static_cast<int>(fraction.size());
}

// xl/styles.xml: the decimals each cell style shows, by its index.
class CellStyles : public XmlHandler {
public:
    std::vector<std::optional<int>> decimals;
    void start(Name e, XmlAttributes attributes) override
    {
        if (!isSheetSpace(e.space))
            return;
        // The same attribute is the format of a numFmt and the format used by an xf.
        const char* id = attribute(attributes, {}, "numFmtId");
        if (e.local == "numFmt" && id) {
            const char* code = attribute(attributes, {}, "formatCode");
            // A custom format overrides a built-in one with the same id. It must come before
            // cellXfs, because each xf is resolved when it is met.
            formats_[id] = code ? fixedDecimals(code) : std::nullopt;
        } else if (e.local == "cellXfs") {
            inCellStyles_ = true;
        } else if (e.local == "xf" && inCellStyles_) {
            // Only xf elements inside cellXfs are counted, in order, so position n is the style a
            // cell names with s="n". An xf without a format still takes a place.
            decimals.push_back(id ? decimalsOf(id) : std::nullopt);
        }
    }
    void end(Name e) override
    {
        if (isSheetSpace(e.space) && e.local == "cellXfs")
            inCellStyles_ = false;
    }

private:
    std::optional<int> decimalsOf(const std::string& id) const
    {
        // Excel's built-in formats: 1 "0", 2 "0.00", 3 "#,##0", 4 "#,##0.00".
        static const std::map<std::string, int> builtIn = {{"1", 0}, {"2", 2}, {"3", 0}, {"4", 2}};
        if (const auto it = formats_.find(id); it != formats_.end())
            return it->second;
        if (const auto it = builtIn.find(id); it != builtIn.end())
            return it->second;
        return std::nullopt;
    }
    std::map<std::string, std::optional<int>> formats_;
    bool inCellStyles_ = false;
};

// A number as a fixed-point format shows it: 4.4 in "0.000" → "4,400".
std::string fixedNumber(std::string_view value, int decimals)
{
    const std::optional<double> read = cellNumber(value);
    if (!read)
        return std::string(value);
    const double x = *read;
    std::array<char, 80> buffer;
    // snprintf rounds to the decimals given: 4.4 at 3 decimals gives "4.400", then "4,400".
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, x);
    std::string text(buffer.data());
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// A cell reference, "AB12": its 0-based column and row.
std::optional<std::pair<long long, long long>> cellReference(std::string_view reference)
{
    long long column = 0, row = 0;
    std::size_t i = 0;
    // At most 4 capital letters and 8 digits, which keeps both numbers far from overflow. "AB12"
    // gives column 1·26 + 2 = 28 and row 12, returned 0-based as 27 and 11.
    for (; i < reference.size() && i < 4 && reference[i] >= 'A' && reference[i] <= 'Z'; ++i)
        column = column * 26 + (reference[i] - 'A' + 1);
    const std::size_t letters = i;
    for (; i < reference.size() && i - letters < 8 && reference[i] >= '0' && reference[i] <= '9'; ++i)
        row = row * 10 + (reference[i] - '0');
    // Refuses a missing letter or digit, trailing characters (lowercase, "$"…) and row 0.
    if (letters == 0 || i == letters || i != reference.size() || row == 0)
        return std::nullopt;
    return std::pair{column - 1, row - 1};
}

// A worksheet's cells: shared strings, inline strings, formulas' last
// results, numbers as their fixed-point format or else the General format
// shows them, booleans as French Excel shows them. Rows and cells without a
// reference follow the previous.
class XlsxSheet : public XmlHandler {
public:
    // Keeps references only: the SharedStrings and CellStyles in readXlsx must outlive the sheet.
    XlsxSheet(const std::vector<std::string>& strings, const std::vector<std::optional<int>>& decimals)
        : strings_(strings), decimals_(decimals)
    {}
    CellTable table;

    void start(Name e, XmlAttributes attributes) override
    {
        if (!isSheetSpace(e.space))
            return;
        if (e.local == "row") {
            const char* r = attribute(attributes, {}, "r");
            long long n = 0;
            // A row without a readable r follows the previous row. The column is reset so that a
            // reference-less first cell falls at column 0.
            if (r && std::from_chars(r, r + std::char_traits<char>::length(r), n).ec == std::errc() && n >= 1)
                row_ = n - 1;
            else
                ++row_;
            column_ = -1;
        } else if (e.local == "c") {
            inCell_ = true;
            if (const char* r = attribute(attributes, {}, "r")) {
                const auto at = cellReference(r);
                if (!at) {
                    // The error stops the parse at this cell.
                    error = "référence de cellule «\u00a0" + shortened(r) + "\u00a0» illisible";
                    return;
                }
                column_ = at->first;
                row_ = at->second;
            } else {
                ++column_;
            }
            const char* t = attribute(attributes, {}, "t");
            const char* style = attribute(attributes, {}, "s");
            std::size_t index = 0;
            // A missing, unreadable or out-of-range style leaves no fixed decimals, so the General
            // format is used.
            style_ = style
                    && std::from_chars(style, style + std::char_traits<char>::length(style), index).ec == std::errc()
                    && index < decimals_.size()
                ? decimals_[index]
                : std::nullopt;
            // A cell without a type is a number.
            type_ = t ? t : "n";
            value_.clear();
            inline_.clear();
        } else if (inCell_ && e.local == "v") {
            inValue_ = true;
        } else if (inCell_ && e.local == "rPh") {
            ++phonetic_;
        } else if (inCell_ && e.local == "t" && phonetic_ == 0) {
            inInline_ = true;
        }
    }

    void end(Name e) override
    {
        if (!isSheetSpace(e.space))
            return;
        if (e.local == "v") {
            inValue_ = false;
        } else if (e.local == "t") {
            inInline_ = false;
        } else if (e.local == "rPh") {
            --phonetic_;
        } else if (e.local == "c" && inCell_) {
            inCell_ = false;
            // An empty text is not stored. A limit the table reaches becomes the refusal, which
            // stops the parse.
            table.add(row_, column_, cellText());
            refusal = table.error();
        } else if (e.local == "sheetData") {
            // Nothing after the cells is needed, so the rest of the part is not parsed.
            done = true;
        }
    }

    void text(std::string_view s) override
    {
        if (inValue_)
            value_ += s;
        else if (inInline_)
            inline_ += s;
    }

private:
    std::string cellText()
    {
        if (type_ == "s") {
            std::size_t index = 0;
            const auto [end, problem] = std::from_chars(value_.data(), value_.data() + value_.size(), index);
            // The index must be all digits and name an existing string. The column in the message
            // is capped so that columnLetter gets a bounded value.
            if (problem != std::errc() || end != value_.data() + value_.size() || index >= strings_.size()) {
                error = "la cellule " + columnLetter(static_cast<int>(std::min(column_, limits::columns)))
                    + std::to_string(row_ + 1) + " renvoie à un texte absent";
                return {};
            }
            return strings_[index];
        }
        if (type_ == "inlineStr")
            return inline_;
        // Values other than "1" and "0" are shown as written.
        if (type_ == "b")
            return value_ == "1" ? "VRAI" : value_ == "0" ? "FAUX" : value_;
        // A number cell with no value gives an empty text, which the table does not store.
        if (type_ == "n" && !value_.empty())
            return style_ ? fixedNumber(value_, *style_) : generalNumber(value_);
        return value_; // "str" (a formula's text), "e" (an error such as #DIV/0!), "d" (a date)
    }

    const std::vector<std::string>& strings_;
    const std::vector<std::optional<int>>& decimals_;
    std::optional<int> style_;
    long long row_ = -1;
    long long column_ = -1;
    bool inCell_ = false;
    bool inValue_ = false;
    bool inInline_ = false;
    int phonetic_ = 0;
    std::string type_;
    std::string value_;
    std::string inline_;
};

} // namespace

// The order is required: the sheet's part comes from the first sheet's relation, and its cells
// need the shared strings and the styles already read. The workbook and its relations must exist,
// since read() reports a missing part; the strings and the styles are optional.
SheetCells readXlsx(WorkbookParts& parts)
{
    WorkbookSheets workbook;
    if (auto problem = parts.read("xl/workbook.xml", workbook))
        return {{}, *problem};
    if (workbook.firstSheet.empty())
        return {{}, "le classeur n’a aucune feuille."};
    Relations relations;
    if (auto problem = parts.read("xl/_rels/workbook.xml.rels", relations))
        return {{}, *problem};
    const auto sheetPart = relations.targets.find(workbook.firstSheet);
    if (sheetPart == relations.targets.end())
        return {{}, damaged() + " (la première feuille n’a pas de partie)."};
    SharedStrings strings;
    if (!relations.sharedStrings.empty() && parts.has(relations.sharedStrings))
        if (auto problem = parts.read(relations.sharedStrings, strings))
            return {{}, *problem};
    CellStyles styles;
    if (parts.has("xl/styles.xml"))
        if (auto problem = parts.read("xl/styles.xml", styles))
            return {{}, *problem};
    XlsxSheet sheet(strings.strings, styles.decimals);
    if (auto problem = parts.read(sheetPart->second, sheet))
        return {{}, *problem};
    // rows() sorts cells that arrived out of column order, for instance through cell references
    // going backwards.
    return {std::move(sheet.table).rows(), {}};
}

} // namespace barosim::verifier::workbook
