// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpreadsheetCells.h"

#include "ClassFile.h"
#include "InputLimits.h"
#include "WorkbookFormats.h"

#include <algorithm>
#include <optional>

namespace barosim::verifier {

std::string_view CellRow::at(long long column) const
{
    // The binary search relies on cells sorted by column, which rows() ensures. The view points
    // into the row's string and lasts only as long as the row.
    const auto found = std::lower_bound(cells.begin(), cells.end(), column,
                                        [](const auto& cell, long long c) { return cell.first < c; });
    return found != cells.end() && found->first == column ? std::string_view(found->second) : std::string_view();
}

namespace {

std::size_t utf8Length(std::string_view text)
{
    // Counts every byte except UTF-8 continuation bytes (top bits 10), that is code points: "é" is
    // two bytes but counts one.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

void CellTable::fail(std::string why)
{
    // Only the first reason is kept; later failures leave it as it is.
    if (error_.empty())
        error_ = std::move(why);
}

void CellTable::add(long long row, long long column, std::string text)
{
    // After a failure nothing more is stored. Empty texts are skipped before any limit, so they
    // never count toward the filled cells.
    if (!error_.empty() || text.empty())
        return;
    if (row >= limits::rows)
        return fail("le tableau dépasse " + limits::countText(limits::rows) + " lignes.");
    if (column >= limits::columns)
        return fail("une cellule est remplie au-delà de la colonne " + columnLetter(limits::columns - 1) + ".");
    if (++filled_ > limits::filledCells)
        return fail("le tableau compte plus de " + limits::countText(limits::filledCells) + " cellules remplies.");
    if (utf8Length(text) > limits::cellCharacters)
        return fail("la cellule " + columnLetter(static_cast<int>(column)) + std::to_string(row + 1)
                    + " compte plus de " + limits::countText(limits::cellCharacters) + " caractères.");
    // Rows skipped in between stay as empty rows, so index n remains row n.
    if (rows_.size() <= static_cast<std::size_t>(row))
        rows_.resize(static_cast<std::size_t>(row) + 1);
    auto& cells = rows_[static_cast<std::size_t>(row)].cells;
    // A column not above the row's last one, including a repeated column, marks the table for
    // sorting in rows().
    if (!cells.empty() && cells.back().first >= column)
        unordered_ = true;
    cells.emplace_back(column, std::move(text));
}

// Callable only on an rvalue, because it moves the rows out. The stable sort keeps repeated
// columns in the order they were added, so unique keeps the first text given for a column.
std::vector<CellRow> CellTable::rows() &&
{
    if (unordered_)
        for (CellRow& row : rows_) {
            std::stable_sort(row.cells.begin(), row.cells.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            row.cells.erase(std::unique(row.cells.begin(), row.cells.end(),
                                        [](const auto& a, const auto& b) { return a.first == b.first; }),
                            row.cells.end());
        }
    return std::move(rows_);
}

bool isZipArchive(std::string_view bytes)
{
    // A local file header, or the end record of an empty archive.
    return bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06");
}

XmlName splitXmlName(std::string_view name)
{
    const auto at = name.find(' ');
    // Splits at the first space: "ns local" gives "ns" and "local"; a name without a space has an
    // empty namespace.
    return at == std::string_view::npos ? XmlName{{}, name} : XmlName{name.substr(0, at), name.substr(at + 1)};
}

namespace workbook {

std::string damaged() { return "le classeur est abîmé"; }

const char* attribute(XmlAttributes attributes, std::string_view space, std::string_view local)
{
    // Walks name/value pairs until the null that ends the list.
    for (; *attributes; attributes += 2)
        if (splitXmlName(attributes[0]).is(space, local))
            return attributes[1];
    return nullptr;
}

} // namespace workbook

using workbook::damaged;

std::string workbookProblem(WorkbookProblem problem)
{
    // Unreadable, and any value outside the enum, falls through to the final sentence.
    switch (problem) {
    case WorkbookProblem::Password:
        return "le classeur est protégé par un mot de passe\u202f; l’enregistrer sans mot de passe.";
    case WorkbookProblem::Memory: return damaged() + " (mémoire insuffisante pour le décompresser).";
    case WorkbookProblem::ParserMemory: return damaged() + " (mémoire insuffisante pour le lire).";
    case WorkbookProblem::Unreadable: break;
    }
    return damaged() + " (archive zip illisible).";
}

// The names of an .xlsx's parts come from the workbook itself: they are
// shortened like any text of the file.
std::string missingPart(const std::string& part) { return damaged() + " (la partie " + shortened(part) + " manque)."; }

std::string partTooBig(const std::string& part)
{
    return "la partie " + shortened(part) + " du classeur dépasse " + limits::megabytesText(limits::partBytes)
        + " une fois décompressée.";
}

std::string doctypeError() { return "déclaration de type de document inattendue"; }

std::optional<std::string> partOutcome(const std::string& part, const XmlHandler& handler, bool wellFormed,
                                       long long line)
{
    // A refusal takes precedence over an error, and an error over a parse failure.
    if (!handler.refusal.empty())
        return handler.refusal;
    if (!handler.error.empty())
        return damaged() + " (" + shortened(part) + "\u00a0: " + handler.error + ").";
    // A handler that set `done` stops its parser, which then reports an error, so `done` counts as
    // success here whatever `wellFormed` says.
    if (handler.done || wellFormed)
        return std::nullopt;
    return damaged() + " (" + shortened(part) + ", ligne " + std::to_string(line) + "\u00a0: XML illisible).";
}
SheetCells readWorkbook(WorkbookParts& parts)
{
    const std::string other
        = "c’est une archive zip, mais ni un classeur LibreOffice Calc (.ods) ni un classeur Excel (.xlsx).";
    // An OpenDocument names its kind in its first part; a text or a drawing
    // is not a workbook.
    if (parts.has("mimetype"))
        return parts.start("mimetype").starts_with("application/vnd.oasis.opendocument.spreadsheet")
            ? workbook::readOds(parts)
            : SheetCells{{}, other};
    if (parts.has("xl/workbook.xml"))
        return workbook::readXlsx(parts);
    // An archive with content.xml but no mimetype is still read as .ods.
    if (parts.has("content.xml"))
        return workbook::readOds(parts);
    return {{}, other};
}

} // namespace barosim::verifier
