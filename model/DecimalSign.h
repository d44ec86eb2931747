// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readouts' decimal sign under the user's locale: a comma in every French
// locale and a point in English (bare, United States, Britain), whatever the
// platform's number rules say; under any other locale the sign of its number
// rules, when that is one ASCII character (the readouts are written byte by
// byte), a point when it is not (ps_AF's U+066B).
//
// The locale is named as the platform names it: the C library's numeric
// locale on the desktop ("fr_FR.UTF-8", "C"), the preferred language in a
// browser ("fr-CA", "en").
//
//   decimalSign("fr_CH.UTF-8", …) == ','    decimalSign("de-CH", [] { return "."; }) == '.'

#include <optional>
#include <string_view>

namespace barosim {

// The sign the locale's language decides alone; none when its number rules do.
std::optional<char> languageDecimalSign(std::string_view locale);

// A number rules' sign as the readouts can write it.
char writableDecimalSign(std::string_view rulesSign);

// The whole rule. rulesSign() gives the locale's number rules' sign; it is
// asked only when the language does not decide, as a browser takes tens of
// milliseconds to load those rules.
template <typename RulesSign>
char decimalSign(std::string_view locale, RulesSign&& rulesSign)
{
    const std::optional<char> sign = languageDecimalSign(locale);
    return sign ? *sign : writableDecimalSign(rulesSign());
}

} // namespace barosim
