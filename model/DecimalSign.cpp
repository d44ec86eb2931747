// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecimalSign.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace barosim {

namespace {

// The subtags of "ll_RR.codeset@modifier" or "ll-RR-…", lower case.
struct LocaleName {
    std::string language;
    std::string region;
};

LocaleName parts(std::string_view locale)
{
    const auto lower = [](std::string_view text) {
        std::string out(text);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    constexpr std::string_view separators = "_-.@";
    // With no separator, find_first_of returns npos and the min keeps the whole name, so "C" gives
    // language "c" and no region.
    const std::size_t languageEnd = std::min(locale.find_first_of(separators), locale.size());
    LocaleName name{lower(locale.substr(0, languageEnd)), {}};
    // A region follows only '_' or '-'; after '.' or '@' comes a codeset or modifier, so
    // "fr.UTF-8" has language "fr" and no region.
    if (languageEnd < locale.size() && (locale[languageEnd] == '_' || locale[languageEnd] == '-')) {
        const std::string_view rest = locale.substr(languageEnd + 1);
        name.region = lower(rest.substr(0, std::min(rest.find_first_of(separators), rest.size())));
    }
    return name;
}

} // namespace

std::optional<char> languageDecimalSign(std::string_view locale)
{
    const LocaleName name = parts(locale);
    if (name.language == "fr")
        return ',';
    // English under another region, such as "en-CA" or "en_IN", falls through to the number rules.
    if (name.language == "en" && (name.region.empty() || name.region == "us" || name.region == "gb"))
        return '.';
    return std::nullopt;
}

char writableDecimalSign(std::string_view rulesSign)
{
    if (rulesSign.size() != 1)
        return '.';
    const auto sign = static_cast<unsigned char>(rulesSign[0]);
    // A zero byte or a single byte of 0x80 or above falls back to a point; a multibyte sign was
    // already turned away by the size test.
    return sign > 0 && sign < 0x80 ? rulesSign[0] : '.';
}

} // namespace barosim
