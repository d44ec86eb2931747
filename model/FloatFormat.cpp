// SPDX-License-Identifier: GPL-3.0-or-later
#include "FloatFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace barosim {
namespace {

// The value as 18 significant decimal digits and the position of the decimal
// point: value = 0.digits × 10^exponent. Rounding the readouts from this
// decimal form (not from the binary value) makes 4.1685 show as 4,169.
struct Decimal {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

// "d.ddddddddddddddddde±XX": 18 significant digits, correctly rounded.
// std::to_chars, unlike printf, ignores the C library's locale, which
// QApplication sets from the environment: the point is always a '.'. A
// library without the floating-point std::to_chars (the WebAssembly build's)
// gets printf, where the locale stays "C" and the point is a '.' as well.
std::string scientific17(long double magnitude)
{
    char buffer[64];
#if defined(__cpp_lib_to_chars)
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17).ptr;
    return std::string(buffer, end);
#else
    const int length = std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    return std::string(buffer, static_cast<std::size_t>(std::max(length, 0)));
#endif
}

Decimal toDecimal(long double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    const std::string text = scientific17(std::fabs(value));
    const auto e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::atoi(text.c_str() + e + 1) + 1;
    if (d.digits.find_first_not_of('0') == std::string::npos)
        d.exponent = 0;
    return d;
}

// Keeps `count` leading digits, rounding half away from zero; a carry out of
// the first digit moves the decimal point one place to the right.
void roundTo(Decimal& d, int count)
{
    if (count < 0) {
        d.digits.clear();
        return;
    }
    if (count >= static_cast<int>(d.digits.size()))
        return;
    const bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    if (!up)
        return;
    int i = count - 1;
    while (i >= 0 && d.digits[i] == '9')
        d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.exponent;
    }
}

bool isZero(const Decimal& d) { return d.digits.find_first_not_of('0') == std::string::npos; }

char digitAt(const Decimal& d, int i) { return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0'; }

std::string scientific(Decimal d, int precision, int digits, char separator)
{
    roundTo(d, precision);
    std::string out = d.negative ? "-" : "";
    out += digitAt(d, 0);
    if (precision > 1) {
        out += separator;
        for (int i = 1; i < precision; ++i)
            out += digitAt(d, i);
    }
    const int exponent = d.exponent - 1;
    std::string power = std::to_string(std::abs(exponent));
    power.insert(0, static_cast<size_t>(std::max(0, std::min(digits, 4) - static_cast<int>(power.size()))), '0');
    return out + 'E' + (exponent < 0 ? '-' : '+') + power;
}

} // namespace

std::string formatFixed(long double value, int precision, int digits, char decimalSeparator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    const Decimal exact = toDecimal(value);
    if (exact.exponent > precision)
        return scientific(exact, precision, digits, decimalSeparator);

    Decimal d = exact;
    roundTo(d, std::min(precision, d.exponent + digits));
    if (d.exponent > precision) // a carry such as 999999,996 → 1000000
        return scientific(exact, precision, digits, decimalSeparator);

    std::string out = d.negative && !isZero(d) ? "-" : "";
    if (d.exponent <= 0)
        out += '0';
    for (int i = 0; i < d.exponent; ++i)
        out += digitAt(d, i);
    if (digits > 0) {
        out += decimalSeparator;
        for (int i = 0; i < digits; ++i)
            out += digitAt(d, d.exponent + i);
    }
    return out;
}

} // namespace barosim
