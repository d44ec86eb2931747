// SPDX-License-Identifier: GPL-3.0-or-later
#include "Windows1252.h"

namespace barosim {
namespace {

// Writes one, two or three bytes, enough for every value below 0x10000; for example 0xE9 gives
// 0xC3 (0xC0 | 3) and then 0xA9 (0x80 | 0x29).
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

char32_t windows1252Character(unsigned char byte)
{
    static constexpr char32_t from80To9F[32]
        = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
           0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
           0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    // Only bytes 0x80 to 0x9F go through the table, at byte − 0x80; every other byte is its own
    // code point.
    return byte >= 0x80 && byte < 0xA0 ? from80To9F[byte - 0x80] : byte;
}

std::string utf8FromWindows1252(std::string_view text)
{
    std::string out;
    // Leaves room for about one widened character in eight; more only makes the string grow again.
    out.reserve(text.size() + text.size() / 8);
    for (const char ch : text)
        appendUtf8(out, windows1252Character(static_cast<unsigned char>(ch)));
    return out;
}

} // namespace barosim
