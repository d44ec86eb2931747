// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the teacher's answer key states about each sensor, computed from the
// bench model itself (Bench::computeVoltage) so that it cannot disagree
// with what the simulator shows.
//
// The points are the assignment's target pressures, 1000 mbar down to
// 200 mbar by 100 mbar. The gain-error band uses the extreme draws −1.00 %
// and +0.99 % with a given atmosphere, since the error fades near it.

#include <array>
#include <vector>

namespace barosim {

// U = slope × P + offset (V, P in mbar), valid from `from` (mbar) upwards.
struct Segment {
    long double from = 0;
    long double slope = 0;
    long double offset = 0;
};

struct Line {
    long double slope = 0;
    long double offset = 0;
};

struct KeyPoint {
    long double pressure = 0; // mbar
    long double nominal = 0; // reference characteristic 0.005·P − 0.6 (V)
    long double ideal = 0; // this sensor's law without gain error (V)
    long double lowest = 0; // reading with the most negative gain error (V)
    long double highest = 0; // reading with the most positive gain error (V)
    long double fitGap = 0; // ideal − least-squares line (V)
    long double endsGap = 0; // ideal − end-point line (V)
};

struct SensorKey {
    int sensor = 0;
    std::vector<KeyPoint> points; // 1000 mbar first, 200 mbar last
    std::vector<Segment> segments; // straight pieces of the law; empty when it is curved
    std::array<long double, 3> parabola{}; // a·P² + b·P + c through 200, 600 and 1000 mbar, for a curved law
    Line fit; // least squares over the points
    Line ends; // through the first and the last point
    long double precisionPercent = 0; // max |ideal − nominal| / 4.250 V × 100
    long double precisionWithGainPercent = 0; // the same over the gain-error band
    long double linearityPercent = 0; // max |fitGap| / 4.250 V × 100
    long double linearityEndsPercent = 0; // max |endsGap| / 4.250 V × 100
    long double spreadPercent = 0; // widest band (highest − lowest) / 4.250 V × 100
    long double gainPercent = 0; // largest relative error of the reading, in %
    long double nominalRelativePercent = 0; // largest |reading / nominal − 1| over the band, in %
    long double calibratedError = 0; // half the widest band: what a correction table cannot remove (V)
    long double atmosphereLow = 0; // ideal voltage at the lowest atmosphere (V)
    long double atmosphereHigh = 0; // ideal voltage at the highest atmosphere (V)
};

constexpr long double kFullScale = 4.250L; // 4.650 V − 0.400 V
constexpr long double kLowestAtmosphere = 989.8L; // a = −100
constexpr long double kHighestAtmosphere = 1029.998L; // a = 99
constexpr long double kMiddleAtmosphere = 1010.0L; // a = 0

SensorKey computeSensorKey(int sensor, long double atmosphere = kMiddleAtmosphere);

// Least-squares line through (x, y) pairs.
Line leastSquares(const std::vector<long double>& x, const std::vector<long double>& y);

} // namespace barosim
