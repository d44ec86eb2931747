// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number type of the bench: extended precision, a 64-bit significand.
//
// Where long double is that format (x86), Real is long double. Where
// long double is wider (WebAssembly: 113 bits), Real holds a long double
// rounded to 64 significant bits, to nearest with ties to even, after every
// operation, so that both builds step, clamp and compute the same values and
// show the same readouts. A result rounded first to 113 bits and then to 64
// could differ from one rounded once only when it falls exactly halfway
// between two 64-bit values, one chance in about 2^48 per operation.
//
// BAROSIM_PLAIN_LONG_DOUBLE keeps long double as it is: the teacher's web kit
// (web/kit/) compiles the answer key and the checker, written with long double
// throughout, that way.

#include <cfloat>

#if LDBL_MANT_DIG == 64 || defined(BAROSIM_PLAIN_LONG_DOUBLE)

namespace barosim {
using Real = long double;
}

#else

#include <cmath>
#include <type_traits>

namespace barosim {

class Real {
public:
    constexpr Real() = default;
    constexpr Real(long double value) : value_(round64(value)) {}
    constexpr explicit operator long double() const { return value_; }

    constexpr Real operator-() const { return Real(-value_); }
    friend constexpr Real operator+(Real a, Real b) { return Real(a.value_ + b.value_); }
    friend constexpr Real operator-(Real a, Real b) { return Real(a.value_ - b.value_); }
    friend constexpr Real operator*(Real a, Real b) { return Real(a.value_ * b.value_); }
    friend constexpr Real operator/(Real a, Real b) { return Real(a.value_ / b.value_); }
    friend constexpr bool operator==(Real a, Real b) { return a.value_ == b.value_; }
    friend constexpr bool operator<(Real a, Real b) { return a.value_ < b.value_; }
    friend constexpr bool operator>(Real a, Real b) { return a.value_ > b.value_; }
    friend constexpr bool operator<=(Real a, Real b) { return a.value_ <= b.value_; }
    friend constexpr bool operator>=(Real a, Real b) { return a.value_ >= b.value_; }

private:
    // x scaled by 2^k into [2^63, 2^64) is rounded to an integer by adding and
    // taking away 2^112, where the spacing of long double values is 1.
    static constexpr long double round64(long double x)
    {
        if (x == 0 || !(x - x == 0)) // zero, infinity, not a number
            return x;
        const long double magnitude = x < 0 ? -x : x;
        constexpr long double integerSpacing = 0x1p112L;
        if (std::is_constant_evaluated()) {
            long double scaled = magnitude, scale = 1;
            while (scaled < 0x1p63L)
                scaled *= 2, scale *= 2;
            while (scaled >= 0x1p64L)
                scaled /= 2, scale /= 2;
            const long double rounded = ((scaled + integerSpacing) - integerSpacing) / scale;
            return x < 0 ? -rounded : rounded;
        }
        int exponent = 0;
        const long double scaled = std::ldexp(std::frexp(magnitude, &exponent), 64);
        const long double rounded = std::ldexp((scaled + integerSpacing) - integerSpacing, exponent - 64);
        return x < 0 ? -rounded : rounded;
    }

    long double value_ = 0;
};

} // namespace barosim

#endif
