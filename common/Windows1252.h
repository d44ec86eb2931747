// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows-1252, the one-byte encoding in which Windows wrote French: a file
// name from an old USB stick, a table saved by Excel as "CSV". It is Latin-1
// except for the bytes 80 to 9F, which hold "€", "’", "œ"… where Latin-1
// has invisible control characters; its five unassigned bytes read as U+FFFD.

#include <string>
#include <string_view>

namespace barosim {

// The character that `byte` stands for.
char32_t windows1252Character(unsigned char byte);

// A Windows-1252 text in UTF-8.
std::string utf8FromWindows1252(std::string_view text);

} // namespace barosim
