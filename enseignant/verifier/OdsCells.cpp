// SPDX-License-Identifier: GPL-3.0-or-later
// The first sheet of a LibreOffice Calc (.ods) workbook.
#include "WorkbookFormats.h"

#include "ClassFile.h"
#include "InputLimits.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace barosim::verifier::workbook {

namespace {

using Name = XmlName;

// A count written in an attribute: 1 when absent or unreadable, at most 2^31.
long long countAttribute(XmlAttributes attributes, std::string_view space, std::string_view local)
{
    // An absent, malformed, partly numeric or non-positive count gives 1 (for example "3x" or
    // "0"); an overflowing one gives the cap, 2^31.
    const char* text = attribute(attributes, space, local);
    long long n = 1;
    if (!text)
        return 1;
    const std::string_view s(text);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (error == std::errc::result_out_of_range)
        return 1LL << 31;
    return error != std::errc() || end != s.data() + s.size() || n < 1 ? 1 : std::min(n, 1LL << 31);
}

constexpr std::string_view tableSpace = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view textSpace = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view officeSpace = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view drawSpace = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";

// A cell's comment, or a drawing anchored to it: neither is the cell's text.
bool isBesideTheText(Name e) { return e.is(officeSpace, "annotation") || e.space == drawSpace; }

// The first table of content.xml. A cell's text is its paragraphs, one per
// line, as Calc shows it; comments, drawings and the hidden contents of
// merged cells are left out. Repeated rows and cells are repeated only when
// they hold something, and within the limits.
class OdsSheet : public XmlHandler {
public:
    CellTable table;

    void start(Name e, XmlAttributes attributes) override
    {
        // Tables are counted by depth, and only depth 1 is read: a table nested in a cell, and
        // everything in it, is left out.
        if (e.is(tableSpace, "table")) {
            ++tableDepth_;
            return;
        }
        if (tableDepth_ != 1)
            return;
        if (inCell_) {
            // A comment or drawing may hold paragraphs of its own; the depth counter keeps them
            // out of the cell's text.
            if (isBesideTheText(e))
                ++besideDepth_;
            if (besideDepth_ > 0 || inCovered_)
                return;
            if (e.is(textSpace, "p") || e.is(textSpace, "h")) {
                // Paragraphs after the first start on a new line: "a" then "b" give "a\nb".
                if (paragraphs_++ > 0)
                    cellText_ += '\n';
                ++paragraphDepth_;
            } else if (paragraphDepth_ > 0 && e.is(textSpace, "s")) {
                // The space count can reach 2^31, so the length is checked before any space is
                // added; a cell past four times cellCharacters is refused.
                const long long n = countAttribute(attributes, textSpace, "c");
                if (cellText_.size() + static_cast<std::size_t>(n) > 4 * limits::cellCharacters)
                    refuse(tooLong());
                else
                    cellText_.append(static_cast<std::size_t>(n), ' ');
            } else if (paragraphDepth_ > 0 && e.is(textSpace, "tab")) {
                cellText_ += '\t';
            } else if (paragraphDepth_ > 0 && e.is(textSpace, "line-break")) {
                cellText_ += '\n';
            }
            return;
        }
        if (e.is(tableSpace, "table-row")) {
            // A row starts at column 0 with no pending cells; its repeat applies when the row
            // ends.
            rowRepeat_ = countAttribute(attributes, tableSpace, "number-rows-repeated");
            column_ = 0;
            rowCells_.clear();
        } else if (e.is(tableSpace, "table-cell") || e.is(tableSpace, "covered-table-cell")) {
            inCell_ = true;
            // A covered cell still takes up its columns but gives no text.
            inCovered_ = e.local == "covered-table-cell";
            cellRepeat_ = countAttribute(attributes, tableSpace, "number-columns-repeated");
            cellText_.clear();
            paragraphs_ = 0;
            const char* type = attribute(attributes, officeSpace, "value-type");
            const char* value = attribute(attributes, officeSpace, "value");
            // A value is kept only for a float cell, and it is used only when the cell has no
            // paragraph.
            value_ = type && value && std::string_view(type) == "float" ? value : "";
        }
    }

    void end(Name e) override
    {
        if (e.is(tableSpace, "table")) {
            // When the depth is back to zero, the first sheet has been read.
            if (--tableDepth_ == 0)
                done = true; // the first sheet is all that is read
            return;
        }
        if (tableDepth_ != 1)
            return;
        if (inCell_) {
            if (e.is(tableSpace, "table-cell") || e.is(tableSpace, "covered-table-cell"))
                endCell();
            else if (isBesideTheText(e))
                --besideDepth_;
            else if (besideDepth_ == 0 && !inCovered_ && (e.is(textSpace, "p") || e.is(textSpace, "h")))
                --paragraphDepth_;
            return;
        }
        if (e.is(tableSpace, "table-row"))
            endRow();
    }

    void text(std::string_view s) override
    {
        // A cell's text comes only from within its paragraphs.
        if (!inCell_ || inCovered_ || besideDepth_ > 0 || paragraphDepth_ == 0)
            return;
        if (cellText_.size() + s.size() > 4 * limits::cellCharacters)
            refuse(tooLong());
        else
            cellText_ += s;
    }

    // False when content.xml held no table element.
    bool sawTable() const { return tableDepth_ > 0 || done; }

private:
    // The table keeps the error, and refusal mirrors it for the parser.
    void refuse(const std::string& why)
    {
        table.fail(why);
        refusal = table.error();
    }

    std::string tooLong() const
    {
        // The column is capped at limits::columns for its letter; the row is shown 1-based.
        return "la cellule " + columnLetter(static_cast<int>(std::min(column_, limits::columns)))
            + std::to_string(row_ + 1) + " compte plus de " + limits::countText(limits::cellCharacters)
            + " caractères.";
    }

    void endCell()
    {
        // A number written without its displayed text (by another program
        // than Calc) is read from its value.
        if (paragraphs_ == 0 && !inCovered_)
            cellText_ = value_;
        if (!cellText_.empty() && !inCovered_) {
            // An empty repeated cell only moves the column on; only a filled cell is expanded, and
            // its repeat is checked first.
            if (column_ + cellRepeat_ > limits::columns)
                table.fail("une cellule est remplie au-delà de la colonne " + columnLetter(limits::columns - 1) + ".");
            else
                for (long long c = 0; c < cellRepeat_; ++c)
                    rowCells_.emplace_back(column_ + c, cellText_);
        }
        // The column moves on for empty and covered cells too, so the cells after them keep their
        // columns.
        column_ += cellRepeat_;
        inCell_ = inCovered_ = false;
        besideDepth_ = paragraphDepth_ = 0;
        refusal = table.error();
    }

    void endRow()
    {
        if (!rowCells_.empty()) {
            // An empty repeated row only moves the row on; a filled row is copied until its repeat
            // ends or the table fails.
            if (row_ + rowRepeat_ > limits::rows)
                table.fail("le tableau dépasse " + limits::countText(limits::rows) + " lignes.");
            for (long long r = 0; r < rowRepeat_ && table.error().empty(); ++r)
                for (const auto& [column, text] : rowCells_)
                    table.add(row_ + r, column, text);
        }
        row_ += rowRepeat_;
        refusal = table.error();
    }

    int tableDepth_ = 0;
    long long row_ = 0;
    long long rowRepeat_ = 1;
    long long column_ = 0;
    std::vector<std::pair<long long, std::string>> rowCells_;
    bool inCell_ = false;
    bool inCovered_ = false;
    long long cellRepeat_ = 1;
    int besideDepth_ = 0;
    int paragraphDepth_ = 0;
    int paragraphs_ = 0;
    std::string cellText_;
    std::string value_;
};

// META-INF/manifest.xml: a workbook saved with a password has its parts
// encrypted, content.xml among them.
class Manifest : public XmlHandler {
public:
    void start(Name e, XmlAttributes) override
    {
        // Any encryption-data element in the manifest means a password-protected workbook.
        if (e.is("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0", "encryption-data"))
            refusal = workbookProblem(WorkbookProblem::Password);
    }
    void end(Name) override {}
};

} // namespace

SheetCells readOds(WorkbookParts& parts)
{
    Manifest manifest;
    // A workbook without a manifest is read as it is.
    if (parts.has("META-INF/manifest.xml"))
        if (auto problem = parts.read("META-INF/manifest.xml", manifest))
            return {{}, *problem};
    OdsSheet sheet;
    if (auto problem = parts.read("content.xml", sheet))
        return {{}, *problem};
    if (!sheet.sawTable())
        return {{}, "le classeur n’a aucune feuille."};
    // Rows are moved out of the table, which is not used afterwards.
    return {std::move(sheet.table).rows(), {}};
}

} // namespace barosim::verifier::workbook
