// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownReadouts.h"

#include "FloatFormat.h"
#include "Population.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace barosim::verifier {
namespace {

long long shown(long double value, int precision, int decimals)
{
    std::string text = formatFixed(value, precision, decimals, '.');
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    return std::stoll(text);
}

// A value on a rounding boundary (4.7005 V at 1020.10 mbar with sensor 2)
// shows one way or the other as the last bits of its arithmetic fall: both
// are taken.
constexpr long double nearBoundary = 1e-12L;

} // namespace

std::optional<long long> inUnits(WrittenNumber n, int decimals)
{
    while (n.decimals > decimals && n.scaled % 10 == 0) {
        n.scaled /= 10;
        --n.decimals;
    }
    if (n.decimals > decimals)
        return std::nullopt;
    // Beyond this a cell is far off any display: saturating keeps it so.
    constexpr long long limit = std::numeric_limits<long long>::max() / 10;
    for (; n.decimals < decimals; ++n.decimals)
        n.scaled = std::clamp(n.scaled, -limit, limit) * 10;
    return n.scaled;
}

long long shownPressure(long double mbar) { return shown(mbar, pressureFormat.precision, pressureFormat.digits); }
long long shownVoltage(long double volts) { return shown(volts, voltageFormat.precision, voltageFormat.digits); }

namespace fitting {

bool shownAtLeast(long double v, long long mv)
{
    const long double boundary = (mv - 0.5L) / voltageUnits;
    return v > boundary - nearBoundary;
}

bool shownAtMost(long double v, long long mv)
{
    const long double boundary = (mv + 0.5L) / voltageUnits;
    return v < boundary + nearBoundary;
}

// Worked out once for every draw.
long long shownAtmosphere(int draw)
{
    using population::drawCount;
    using population::drawHigh;
    using population::drawLow;
    static const auto table = [] {
        std::array<long long, drawCount> shownAt{};
        for (int a = drawLow; a <= drawHigh; ++a)
            shownAt[a - drawLow] = shownPressure(population::atmosphere(a));
        return shownAt;
    }();
    return table[draw - drawLow];
}

} // namespace fitting
} // namespace barosim::verifier
