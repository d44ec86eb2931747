// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrenchWriting.h"

#include "FloatFormat.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace barosim {

std::string frenchNumber(long double value, int decimals, bool sign)
{
    // Computed values carry a trace of binary rounding: an exact half such as
    // −0.09375 may come out as −0.0937499…; clearing the last digits first
    // rounds every exact half the same way, away from zero.
    const long double cleaned = std::round(value * 1e12L) / 1e12L;
    // formatFixed writes no sign on a value that rounds to zero.
    const std::string digits = formatFixed(cleaned, 18, decimals, ',');
    // A result made only of zeros and commas is a zero. This stops a "+" from being put on "0,00".
    const bool zero = digits.find_first_not_of("0,") == std::string::npos;
    std::string out = sign && !zero && digits.front() != '-' ? "+" : "";
    // Each ASCII hyphen becomes the multi-byte U+2212 minus, so the output can be longer than
    // `digits`.
    for (const char c : digits)
        out += c == '-' ? std::string("−") : std::string(1, c);
    return out;
}

std::string withUnit(long double value, int decimals, const std::string& unit, bool sign, const std::string& space)
{
    return frenchNumber(value, decimals, sign) + space + unit;
}

std::string percentOf(long double share) { return withUnit(share * 100, 1, "%"); }

std::string millibars(long double pressure) { return withUnit(pressure, 0, "mbar"); }

// The 1e-9 nudge absorbs binary residue. For example, 1.74 × 100 may come out as 173.999…, which
// floor would take to 1,73; with the nudge it stays at 1,74.
long double roundedDown(long double value, int decimals)
{
    const long double scale = std::pow(10.0L, decimals);
    return std::floor(value * scale + 1e-9L) / scale;
}

// Mirrors roundedDown. If 2.61 × 100 comes out as 261.000…03, ceil alone would give 2,62, while
// subtracting 1e-9 first keeps 2,61.
long double roundedUp(long double value, int decimals)
{
    const long double scale = std::pow(10.0L, decimals);
    return std::ceil(value * scale - 1e-9L) / scale;
}

// The two ends are compared as written text, not as values, so ends that print alike collapse into
// one number.
std::string rangeText(const Range& range, int decimals, bool sign)
{
    const std::string low = frenchNumber(roundedDown(range.low, decimals), decimals, sign);
    const std::string high = frenchNumber(roundedUp(range.high, decimals), decimals, sign);
    return low == high ? low : low + " à " + high;
}

// An empty list gives an empty string and one item gives just that item. For {a, b, c}, b is
// preceded by `separator` and c by `last`: "a, b et c".
std::string joined(const std::vector<std::string>& items, const std::string& last, const std::string& separator)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? last : separator;
        text += items[i];
    }
    return text;
}

// Counts 0 to 6 are written in words and any other count in digits. The plural starts at 2, so 0
// gives "aucune décimale".
std::string decimalsInWords(int decimals)
{
    static const char* const words[] = {"aucune", "une", "deux", "trois", "quatre", "cinq", "six"};
    const std::string count
        = decimals >= 0 && decimals < int(std::size(words)) ? std::string(words[decimals]) : std::to_string(decimals);
    return count + (decimals > 1 ? " décimales" : " décimale");
}

// Decimals 1 to 3 use the named fraction, e.g. 2 gives "au centième de millibar". Other counts
// write the step as a number: 0 gives "à 1 millibar près" and 4 gives "à 0,0001 millibar près".
std::string lastDigitInWords(int decimals, const std::string& unitName)
{
    static const char* const fractions[] = {"dixième", "centième", "millième"};
    if (decimals < 1 || decimals > int(std::size(fractions)))
        return "à " + withUnit(std::pow(10.0L, -decimals), std::max(decimals, 0), unitName) + " près";
    return std::string("au ") + fractions[decimals - 1] + " de " + unitName;
}

// Built by appending: GCC 12 warns (-Wrestrict) on "literal" + std::string&&.
std::string sensorNumber(int sensor) { return std::string("n°").append(std::to_string(sensor)); }
std::string sensorName(int sensor) { return std::string("capteur ").append(sensorNumber(sensor)); }

} // namespace barosim
