// SPDX-License-Identifier: GPL-3.0-or-later
// formatFixed against a second, independent formatter, on values built from
// the input: bench readouts computed by the real model, decimal fractions
// close to rounding ties, exact binary fractions and any finite long double.
//
// Input: mode, precision selector, digits selector, separator selector, then
// the mode's payload (see valueFrom). Any difference aborts with both texts.
//
// The reference keeps the same starting point, the value's 18-significant-
// digit decimal form from "%.17Le", but rounds in 128-bit integer arithmetic:
// the 18 digits as an integer M scaled by a power of ten, rounded half away
// from zero with a remainder test, where the formatter walks a digit string.

#include "Bench.h"
#include "FloatFormat.h"
#include "Random.h"
#include "SensorLaw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using u128 = unsigned __int128;

u128 pow10(int n)
{
    u128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

std::string toText(u128 n)
{
    std::string text;
    do {
        text.insert(text.begin(), char('0' + int(n % 10)));
        n /= 10;
    } while (n != 0);
    return text;
}

// Divides by 10^s, rounding half away from zero (n is a magnitude).
u128 divideRounded(u128 n, int s)
{
    if (s > 38)
        return 0;
    const u128 p = pow10(s);
    const u128 q = n / p;
    const u128 r = n % p;
    return r >= p - r ? q + 1 : q; // 2r ≥ p without overflow
}

struct Decimal18 {
    bool negative;
    std::uint64_t mantissa; // 18 digits, or 0: |value| ≈ mantissa × 10^(exponent − 17)
    int exponent;
};

Decimal18 decimal18(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", std::fabs(value));
    Decimal18 d{std::signbit(value), 0, 0};
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.mantissa = d.mantissa * 10 + std::uint64_t(*p - '0');
    d.exponent = static_cast<int>(std::strtol(p + 1, nullptr, 10));
    return d;
}

std::string scientificReference(const Decimal18& d, int precision, int digits, char separator)
{
    u128 m = d.mantissa;
    int exponent = d.exponent;
    if (precision < 18) {
        m = divideRounded(m, 18 - precision);
        if (m == pow10(precision)) {
            m /= 10;
            ++exponent;
        }
    }
    const std::string mantissa = toText(m);
    std::string out = d.negative ? "-" : "";
    out += mantissa.substr(0, 1);
    if (precision > 1)
        out += separator + mantissa.substr(1);
    std::string power = std::to_string(std::abs(exponent));
    const std::size_t width = std::size_t(std::min(digits, 4));
    if (power.size() < width)
        power = std::string(width - power.size(), '0') + power;
    return out + 'E' + (exponent < 0 ? '-' : '+') + power;
}

std::string reference(long double value, int precision, int digits, char separator)
{
    const Decimal18 d = decimal18(value);
    if (d.mantissa == 0)
        return digits > 0 ? "0" + std::string(1, separator) + std::string(digits, '0') : "0";

    const int integerDigits = d.exponent + 1;
    if (integerDigits > precision)
        return scientificReference(d, precision, digits, separator);

    // Decimals actually rounded to: `digits`, fewer when the significant
    // digits run out first; the remaining decimals are written as zeros.
    const int kept = std::min(digits, precision - integerDigits);
    const int shift = d.exponent - 17 + kept;
    const u128 scaled = shift >= 0 ? u128(d.mantissa) * pow10(shift) : divideRounded(d.mantissa, -shift);
    const u128 unit = pow10(kept);
    const std::string integerPart = toText(scaled / unit);
    if (scaled / unit != 0 && static_cast<int>(integerPart.size()) > precision) // carry: 999999,996 → 1,0E+06
        return scientificReference(d, precision, digits, separator);

    std::string out = d.negative && scaled != 0 ? "-" : "";
    out += integerPart;
    if (digits > 0) {
        std::string fraction = kept > 0 ? toText(scaled % unit) : "";
        fraction.insert(0, std::size_t(kept) - fraction.size(), '0');
        out += separator + fraction + std::string(std::size_t(digits - kept), '0');
    }
    return out;
}

// The shape of any readout, whatever the value.
const char* shapeError(const std::string& text, int precision, int digits, char separator)
{
    const char other = separator == ',' ? '.' : ',';
    if (text.find_first_not_of("0123456789+-E,.") != std::string::npos || text.find(other) != std::string::npos)
        return "a character other than digits, sign, separator and exponent";
    if (std::count(text.begin(), text.end(), separator) > 1)
        return "more than one separator";
    const std::size_t start = text[0] == '-' ? 1 : 0;
    const std::size_t e = text.find('E');
    if (e == std::string::npos) {
        if (text.find_first_of("+-", start) != std::string::npos)
            return "a sign inside the number";
        const std::size_t point = text.find(separator);
        const std::size_t integerEnd = point == std::string::npos ? text.size() : point;
        if (integerEnd == start)
            return "no integer digit";
        if (text[start] == '0' && integerEnd - start > 1)
            return "a leading zero";
        if (digits == 0 ? point != std::string::npos
                        : point == std::string::npos || text.size() - point - 1 != std::size_t(digits))
            return "not exactly `digits` decimals";
        if (start == 1 && text.find_first_of("123456789") == std::string::npos)
            return "a minus sign on zero";
    } else {
        const std::string mantissa = text.substr(start, e - start);
        const std::size_t shown
            = std::size_t(std::count_if(mantissa.begin(), mantissa.end(), [](char c) { return c >= '0' && c <= '9'; }));
        if (shown != std::size_t(precision) || mantissa[0] == '0')
            return "a mantissa without `precision` significant digits";
        if (precision > 1 && mantissa[1] != separator)
            return "no separator after the mantissa's first digit";
        if (e + 2 >= text.size() || (text[e + 1] != '+' && text[e + 1] != '-'))
            return "an exponent without sign or digits";
        if (text.size() - e - 2 < std::size_t(std::min(digits, 4)))
            return "an exponent shorter than min(digits, 4)";
    }
    return nullptr;
}

// Draws taken from the input for the model's generator; 0 once it runs out.
class InputRandom final : public barosim::RandomSource {
public:
    InputRandom(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    void randomize() override {}
    int randomRange(int from, int to) override { return from + (next() % (to - from)); }
    int next() { return used_ < size_ ? data_[used_++] : 0; }
    bool empty() const { return used_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

std::uint64_t readU64(const std::uint8_t* data, std::size_t size, std::size_t at)
{
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 8; ++i)
        v = v << 8 | (at + i < size ? data[at + i] : 0);
    return v;
}

// The value to format, from the payload after the four header bytes.
std::optional<long double> valueFrom(int mode, const std::uint8_t* data, std::size_t size)
{
    switch (mode) {
    case 0: { // any finite long double: 64-bit significand, 15-bit exponent, sign
        std::uint64_t significand = readU64(data, size, 0);
        const unsigned top = (size > 8 ? data[8] : 0) << 8 | (size > 9 ? data[9] : 0);
        const int biased = int(top & 0x7fff);
        if (biased == 0x7fff)
            return std::nullopt; // infinities and NaNs
        const long double magnitude
            = std::ldexp(static_cast<long double>(significand), std::max(biased, 1) - 16383 - 63);
        return (top & 0x8000) ? -magnitude : magnitude;
    }
    case 1: { // a decimal fraction n / 10^s, often just off a rounding tie
        const auto n = static_cast<std::int64_t>(readU64(data, size, 0));
        const int s = size > 8 ? data[8] % 25 : 0;
        return static_cast<long double>(n) / std::pow(10.0L, s);
    }
    case 2: { // an exact binary fraction m × 2^k, ties included
        const auto m = static_cast<std::int32_t>(readU64(data, size, 0) >> 32);
        const int k = size > 4 ? int(data[4]) - 128 : 0;
        return std::ldexp(static_cast<long double>(m), k);
    }
    default: { // a readout of the bench after a run of steps, draws from the input
        if (size < 2)
            return std::nullopt;
        const int which = data[0] % 4;
        const int sensor = 1 + data[1] % barosim::sensorCount;
        InputRandom random(data + 2, size - 2);
        barosim::Bench bench(random);
        bench.selectSensor(sensor);
        bench.clampPressure();
        bench.computeVoltage();
        for (int step = 0; step < 400 && !random.empty(); ++step) {
            bench.stepPressure(static_cast<barosim::StepKind>(random.next() % 4));
            bench.clampPressure();
            bench.computeVoltage();
        }
        const long double readouts[]
            = {bench.pressure(), bench.voltage(), bench.idealVoltage(), bench.gainError() * 100};
        return readouts[which];
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const int mode = data[0] % 4;
    const int precision = 1 + data[1] % 18;
    const int digits = data[2] % 19;
    const char separator = data[3] & 1 ? ',' : '.';
    const std::optional<long double> value = valueFrom(mode, data + 4, size - 4);
    if (!value || !std::isfinite(*value))
        return 0;

    const std::string got = barosim::formatFixed(*value, precision, digits, separator);
    const std::string expected = reference(*value, precision, digits, separator);
    const char* shape = shapeError(got, precision, digits, separator);
    if (got != expected || shape) {
        std::fprintf(stderr, "formatFixed(%.21Lg, %d, %d, '%c'): got \"%s\", expected \"%s\"%s%s\n", *value, precision,
                     digits, separator, got.c_str(), expected.c_str(), shape ? ": " : "", shape ? shape : "");
        std::abort();
    }
    return 0;
}
