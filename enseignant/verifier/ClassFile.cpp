// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassFile.h"

#include "InputLimits.h"
#include "Windows1252.h"

#include <algorithm>
#include <optional>

namespace barosim::verifier {
namespace {

// French sets a no-break space before a colon; every message below uses it so the colon never
// starts a line.
const std::string nbsp = "\u00a0";

// The "Fichier « name », ligne N : " prefix of most messages; callers pass 1-based line numbers.
std::string where(const std::string& file, int line)
{
    return "Fichier " + quoted(file) + ", ligne " + std::to_string(line) + nbsp + ": ";
}

// --- Bytes to UTF-8 text ----------------------------------------------------

bool isValidUtf8(std::string_view s)
{
    // The lead byte gives the count of continuation bytes (0 to 3). Leads 0x80 to 0xC1 and above
    // 0xF4 are refused, and so is any byte after a lead that does not have the form 10xxxxxx.
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int more = 0;
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            more = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            more = 3;
        else
            return false;
        // A sequence cut off by the end of the text is refused: a lone 0xC3 as the last byte gives
        // i + 1 == size.
        if (i + more >= s.size())
            return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += more + 1;
    }
    return true;
}

// --- Rows and cells -----------------------------------------------------------

// A line that holds nothing but separators and spaces, as spreadsheets write
// the empty rows below a table.
bool isBlankLine(std::string_view line) { return line.find_first_not_of(";,\t ") == std::string_view::npos; }

// The lines of a text, at most limits::rows of them: `overflow` when a later
// line holds something.
std::vector<std::string_view> splitLines(std::string_view text, bool& overflow)
{
    // Lines may end in "\n", "\r" or "\r\n", and a final line with no line end still counts. Once
    // the limit is reached, blank lines are dropped without complaint. The views point into
    // `text`, which must outlive them.
    std::vector<std::string_view> lines;
    overflow = false;
    size_t start = 0;
    const auto push = [&](std::string_view line) {
        if (lines.size() < static_cast<size_t>(limits::rows))
            lines.push_back(line);
        else if (!isBlankLine(line))
            overflow = true;
    };
    for (size_t i = 0; i < text.size() && !overflow; ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            push(text.substr(start, i - start));
            // "\r\n" is one line end, so Windows files get no empty line between their rows.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    // The text after the last line end, if any. A file ending in a line end adds no empty line.
    if (start < text.size() && !overflow)
        push(text.substr(start));
    return lines;
}

// Cells between separators; a cell in double quotes may hold separators and
// doubled quotes, as both spreadsheets write them.
std::vector<std::string> splitCells(std::string_view line, char separator)
{
    // Starts with one empty cell, so an empty line gives one empty cell and "a;" gives two. The
    // quotes themselves are dropped from the cell text.
    std::vector<std::string> cells(1);
    bool inQuotes = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            // Inside quotes, a doubled quote stands for one quote: "a""b" gives a"b.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            inQuotes = true;
        } else if (c == separator) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

// Leading and trailing spaces, no-break spaces and narrow no-break spaces.
std::string_view trimmed(std::string_view s)
{
    // The byte width of the space starting at i: 1 for a space or tab, 2 for U+00A0 and 3 for
    // U+202F in UTF-8, 0 for anything else.
    const auto spaceAt = [&](size_t i) -> size_t {
        if (s.compare(i, 1, " ") == 0 || s.compare(i, 1, "\t") == 0)
            return 1;
        if (s.compare(i, 2, "\u00a0") == 0)
            return 2;
        if (s.compare(i, 3, "\u202f") == 0)
            return 3;
        return 0;
    };
    size_t from = 0;
    while (from < s.size() && spaceAt(from))
        from += spaceAt(from);
    size_t to = s.size();
    // From the end, each width is tried in turn, and a space is removed only if one of that exact
    // width ends at `to`. Example: for "4,4" followed by U+00A0, width 2 matches and the last two
    // bytes go.
    for (bool again = true; again && to > from;) {
        again = false;
        for (size_t width : {1, 2, 3})
            if (to >= from + width && spaceAt(to - width) == width) {
                to -= width;
                again = true;
                break;
            }
    }
    return s.substr(from, to - from);
}

// "1 013,25", "4,4", "4.400", "−0,5": a decimal comma or point, spaces between
// groups of digits. Anything else is not a number.
std::optional<WrittenNumber> parseNumber(std::string_view cell)
{
    // The digits are kept as an integer plus a count of decimals, so "899,96" gives scaled 89996
    // with decimals 2. The written precision is kept for the decimals checks, and no float
    // rounding happens here.
    std::string_view s = trimmed(cell);
    bool negative = false;
    if (s.starts_with("-") || s.starts_with("+")) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    } else if (s.starts_with("\u2212")) {
        negative = true;
        s.remove_prefix(3);
    }
    WrittenNumber n;
    int digits = 0;
    bool inFraction = false;
    bool lastWasDigit = false;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            // At most 17 digits in all, so scaled stays below 10^17.
            if (++digits > 17)
                return std::nullopt;
            n.scaled = n.scaled * 10 + (c - '0');
            if (inFraction)
                ++n.decimals;
            lastWasDigit = true;
            ++i;
            continue;
        }
        // Only the first comma or point opens the fraction. "4.400" gives scaled 4400 with
        // decimals 3, and "4.400,5" is refused at the comma.
        if ((c == ',' || c == '.') && !inFraction) {
            inFraction = true;
            lastWasDigit = false;
            ++i;
            continue;
        }
        const size_t space = s.compare(i, 1, " ") == 0 ? 1
            : s.compare(i, 2, "\u00a0") == 0           ? 2
            : s.compare(i, 3, "\u202f") == 0           ? 3
                                                       : 0;
        const bool digitFollows = i + space < s.size() && s[i + space] >= '0' && s[i + space] <= '9';
        // A group space is taken only in the integer part, between two digits. "1 013,25" gives
        // 101325 with decimals 2; "1  013" is refused because the first space is followed by a
        // space.
        if (space && !inFraction && lastWasDigit && digitFollows) {
            i += space;
            continue;
        }
        return std::nullopt;
    }
    // Refuses a bare sign, a lone separator and "5," (a separator with no decimal after it); ",5"
    // is taken as 0,5.
    if (digits == 0 || (inFraction && n.decimals == 0))
        return std::nullopt;
    if (negative)
        n.scaled = -n.scaled;
    return n;
}

std::string pressureHeading(int sensor) { return "P lue capteur n°" + std::to_string(sensor) + " (mbar)"; }
std::string voltageHeading(int sensor) { return "U capteur n°" + std::to_string(sensor) + " (V)"; }

// Spreadsheets may write no-break spaces inside a heading; each one (2 bytes) becomes a single
// space, so such headings match the plain ones.
std::string headingText(std::string_view cell)
{
    std::string s(trimmed(cell));
    for (size_t at; (at = s.find("\u00a0")) != std::string::npos;)
        s.replace(at, 2, " ");
    return s;
}

// Gives the column number of the first cell whose text matches the heading, or -1 when no cell
// does.
long long findColumn(const CellRow& row, const std::string& heading)
{
    for (const auto& [column, text] : row.cells)
        if (headingText(text) == heading)
            return column;
    return -1;
}

// Empty cells are left out but still counted, so each stored cell keeps its true column number.
CellRow csvRow(std::string_view line, char separator)
{
    CellRow row;
    long long column = 0;
    for (std::string& cell : splitCells(line, separator)) {
        if (!cell.empty())
            row.cells.emplace_back(column, std::move(cell));
        ++column;
    }
    return row;
}

ClassFile fatal(ClassFile file, std::string why)
{
    file.fatal = std::move(why);
    return file;
}

// The readings of a table's rows, found under the headings of the first row
// that names the first sensor's pressure. `sheet` says where a missing
// heading was looked for.
ClassFile readRows(ClassFile file, const std::vector<CellRow>& rows, const std::string& sheet)
{
    // A copy: `file` may be moved into fatal()'s result before the message
    // naming it is written (the order of a call's arguments is the compiler's).
    const std::string name = file.name;
    // rows.size() marks "not found"; the loop stops at the first row holding sensor 1's pressure
    // heading.
    size_t headingRow = rows.size();
    for (size_t i = 0; i < rows.size() && headingRow == rows.size(); ++i)
        if (findColumn(rows[i], pressureHeading(1)) >= 0)
            headingRow = i;
    if (headingRow == rows.size()) {
        size_t first = 0;
        while (first < rows.size() && rows[first].cells.empty())
            ++first;
        return fatal(std::move(file), where(name, static_cast<int>(std::min(first, rows.size())) + 1)
                         + "ce n’est pas le tableau de mesures de Barosim (la colonne " + quoted(pressureHeading(1))
                         + " manque" + sheet + ").");
    }

    const CellRow& headings = rows[headingRow];
    // Every sensor must have both its columns under that heading row; the first one missing,
    // pressure before voltage, ends the reading.
    std::array<long long, sensorCount> pressureColumn{}, voltageColumn{};
    for (int k = 0; k < sensorCount; ++k) {
        pressureColumn[k] = findColumn(headings, pressureHeading(k + 1));
        voltageColumn[k] = findColumn(headings, voltageHeading(k + 1));
        for (const auto& [column, heading] :
             {std::pair{pressureColumn[k], pressureHeading(k + 1)}, std::pair{voltageColumn[k], voltageHeading(k + 1)}})
            if (column < 0)
                return fatal(std::move(file), where(name, static_cast<int>(headingRow) + 1)
                                 + "ce n’est pas le tableau de mesures de Barosim (la colonne " + quoted(heading)
                                 + " manque).");
    }

    // Starts at -1 so the first data row opens series 0, and each "P.at" row opens the next one.
    // Data, data, P.at, data gives series 0, 0, 1, 1. A "P.at" first row still gives 0, because
    // the two conditions add only once.
    int series = -1;
    for (size_t i = headingRow + 1; i < rows.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const CellRow& cells = rows[i];
        // A row is an atmosphere row when its first column contains "P.at" anywhere.
        const bool atmosphereRow = cells.at(0).find("P.at") != std::string_view::npos;
        if (atmosphereRow || series < 0)
            ++series;
        for (int k = 0; k < sensorCount; ++k) {
            const std::string_view pCell = trimmed(cells.at(pressureColumn[k]));
            const std::string_view uCell = trimmed(cells.at(voltageColumn[k]));
            // A sensor with both cells empty was not measured on that row and is skipped without a
            // message.
            if (pCell.empty() && uCell.empty())
                continue;
            const auto cellProblem = [&](long long column, std::string_view cell) {
                return "Fichier " + quoted(name) + ", ligne " + std::to_string(line) + ", colonne "
                    + columnLetter(static_cast<int>(column)) + " (" + headingText(headings.at(column)) + ")" + nbsp
                    + ": " + quoted(shortened(cell)) + " n’est pas un nombre.";
            };
            const auto p = parseNumber(pCell);
            const auto u = parseNumber(uCell);
            // Both cells are checked before skipping, so a row with two unreadable cells gets two
            // problems.
            bool readable = true;
            if (!pCell.empty() && !p) {
                file.problems.push_back(cellProblem(pressureColumn[k], pCell));
                readable = false;
            }
            if (!uCell.empty() && !u) {
                file.problems.push_back(cellProblem(voltageColumn[k], uCell));
                readable = false;
            }
            if (!readable)
                continue;
            // Half a pair is reported and left out, never turned into a reading.
            if (pCell.empty() || uCell.empty()) {
                file.problems.push_back(where(name, line) + "capteur n°" + std::to_string(k + 1) + ", "
                                        + (pCell.empty() ? "tension sans pression" : "pression sans tension")
                                        + "\u00a0: la ligne n’est pas vérifiée.");
                continue;
            }
            // The reading keeps its line, its series, the atmosphere flag, the text as written and
            // the parsed numbers.
            file.readings[k].push_back({line, series, atmosphereRow, std::string(pCell), std::string(uCell), *p, *u});
        }
    }
    return file;
}

ClassFile readCsv(ClassFile file, std::string_view bytes)
{
    // A copy: `file` may be moved into fatal()'s result before the message
    // naming it is written (the order of a call's arguments is the compiler's).
    const std::string name = file.name;
    // Two-byte UTF-16 byte-order marks in either order are refused; the text is not decoded.
    if (bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff"))
        return fatal(std::move(file), where(name, 1) + "texte enregistré en UTF-16 (" + quoted("Texte Unicode")
                         + ")\u202f; l’enregistrer en classeur .ods ou .xlsx.");
    std::string text;
    // A UTF-8 byte-order mark is dropped. Any text that is not valid UTF-8 is then converted as
    // Windows-1252.
    if (bytes.starts_with("\xef\xbb\xbf"))
        bytes.remove_prefix(3);
    if (isValidUtf8(bytes))
        text.assign(bytes);
    else
        text = utf8FromWindows1252(bytes);

    bool overflow = false;
    const std::vector<std::string_view> lines = splitLines(text, overflow);
    // A NUL byte means the file is not text. Only the kept lines are searched.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find('\0') != std::string_view::npos)
            return fatal(std::move(file), where(name, static_cast<int>(i) + 1) + "ce n’est pas un fichier texte.");
    if (overflow)
        return fatal(std::move(file), "Fichier " + quoted(name) + nbsp + ": le tableau dépasse "
                         + limits::countText(limits::rows) + " lignes.");

    // The separator is the one that cuts the heading row into the headings.
    char separator = 0;
    // The first line that, split by a candidate, holds sensor 1's pressure heading fixes the
    // separator. Candidates are tried in the order semicolon, tab, comma.
    for (size_t i = 0; i < lines.size() && !separator; ++i)
        for (const char candidate : {';', '\t', ','})
            if (!separator && findColumn(csvRow(lines[i], candidate), pressureHeading(1)) >= 0)
                separator = candidate;
    if (!separator) {
        size_t first = 0;
        while (first < lines.size() && trimmed(lines[first]).empty())
            ++first;
        // Chooses the message: a first non-blank line with no separator at all means the columns
        // were not separated; otherwise the heading is missing.
        const bool separated = first < lines.size() && lines[first].find_first_of(";,\t") != std::string_view::npos;
        return fatal(std::move(file),
                     where(name, static_cast<int>(first) + 1) + "ce n’est pas le tableau de mesures de Barosim ("
                         + (separated ? "la colonne " + quoted(pressureHeading(1)) + " manque"
                                      : std::string("les colonnes ne sont pas séparées par des points-virgules, des "
                                                    "virgules ou des tabulations"))
                         + ").");
    }
    // Every line, the heading line and the lines above it included, goes into the table under its
    // own row number. Any error the table reports ends the reading.
    CellTable table;
    for (size_t i = 0; i < lines.size(); ++i) {
        long long column = 0;
        for (std::string& cell : splitCells(lines[i], separator))
            table.add(static_cast<long long>(i), column++, std::move(cell));
    }
    if (!table.error().empty())
        return fatal(std::move(file), "Fichier " + quoted(name) + nbsp + ": " + table.error());
    return readRows(std::move(file), std::move(table).rows(), "");
}

} // namespace

// Divides once per decimal: 89996 with 2 decimals gives 899.96.
long double valueOf(WrittenNumber n)
{
    long double v = static_cast<long double>(n.scaled);
    for (int i = 0; i < n.decimals; ++i)
        v /= 10;
    return v;
}

// Spreadsheet column letters, 0-based: 0 gives A, 25 gives Z, 26 gives AA (n = 27: 'A', then n =
// 1: 'A').
std::string columnLetter(int column)
{
    std::string letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

// The checks run in order: empty file, OLE container, zip archive read as a workbook by
// `readSheet`, and anything else read as delimited text.
ClassFile parseClassFile(const std::string& name, std::string_view bytes, const SheetReader& readSheet)
{
    ClassFile file;
    file.name = name;
    if (bytes.empty())
        return fatal(std::move(file), "Fichier " + quoted(name) + nbsp + ": le fichier est vide.");
    // Excel's own container: a workbook with a password, or one of Excel 97
    // to 2003.
    if (bytes.starts_with("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1"))
        return fatal(std::move(file), "Fichier " + quoted(name) + nbsp
                         + ": classeur Excel protégé par un mot de passe ou au format Excel 97-2003 (.xls)\u202f; "
                           "l’enregistrer au format .xlsx, sans mot de passe.");
    if (!isZipArchive(bytes))
        return readCsv(std::move(file), bytes);
    // Only the sheet the reader returns is read; the missing-heading message names the workbook's
    // first sheet.
    const SheetCells sheet = readSheet(bytes);
    if (!sheet.error.empty())
        return fatal(std::move(file), "Fichier " + quoted(name) + nbsp + ": " + sheet.error);
    return readRows(std::move(file), sheet.rows, " dans la première feuille du classeur");
}

// French guillemets, with a no-break space inside each one.
std::string quoted(const std::string& text) { return "«" + nbsp + text + nbsp + "»"; }

// Characters are counted by their UTF-8 lead bytes. The text is cut at the start of the character
// after the first limits::shownCharacters, so no multibyte character is split.
std::string shortened(std::string_view text)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == limits::shownCharacters)
            return std::string(text.substr(0, i)) + "…";
    return std::string(text);
}

} // namespace barosim::verifier
