// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How much the checker reads from a class's folder, whatever is in it: a
// file, a workbook's unpacked XML or a table beyond these is refused with a
// French message naming it, so that no input makes it run out of memory or
// time. A filled-in template is about 40 rows of 13 columns and a few
// kilobytes; a workbook with charts and pictures, a few megabytes.

#include <cstddef>
#include <cstdint>
#include <string>

namespace barosim::verifier::limits {

inline constexpr std::uintmax_t fileBytes = 20 * 1024 * 1024;
// One XML part of a workbook once decompressed (a zip bomb stops here).
inline constexpr std::uintmax_t partBytes = 32 * 1024 * 1024;
inline constexpr long long rows = 10000;
// Column XFD, the last of both spreadsheets.
inline constexpr long long columns = 16384;
inline constexpr std::size_t filledCells = 500000;
inline constexpr std::size_t cellCharacters = 10000;
// A cell quoted in the report or a message is cut to this many characters.
inline constexpr std::size_t shownCharacters = 80;
// A class's folder: one sub-folder per pair, perhaps one more per session.
inline constexpr int folderDepth = 8;
inline constexpr std::size_t folderEntries = 5000;

// "10 000", "32 Mo": a limit as the messages write it.
inline std::string countText(std::uintmax_t n)
{
    std::string digits = std::to_string(n);
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), "\u202f");
    return digits;
}
inline std::string megabytesText(std::uintmax_t bytes) { return countText(bytes / (1024 * 1024)) + "\u00a0Mo"; }

} // namespace barosim::verifier::limits
