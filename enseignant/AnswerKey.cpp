// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerKey.h"

#include "Bench.h"

#include <algorithm>
#include <cmath>

namespace barosim {
namespace {

constexpr long double kLowestGain = -0.0100L; // a = −100
constexpr long double kHighestGain = 0.0099L; // a = 99

// What the multimeter shows for `sensor` at `pressure`, the unit on the bench
// having `gain` as its gain error; `ideal` receives the law without error.
long double reading(int sensor, long double pressure, long double gain, long double atmosphere,
                    long double* ideal = nullptr)
{
    Bench bench;
    bench.atmosphere = atmosphere;
    bench.selectSensor(sensor);
    bench.pressure = pressure;
    bench.gainError = gain;
    bench.computeVoltage();
    if (ideal)
        *ideal = bench.idealVoltage;
    return bench.voltage;
}

long double law(int sensor, long double pressure)
{
    long double ideal = 0;
    reading(sensor, pressure, 0, kMiddleAtmosphere, &ideal);
    return ideal;
}

// Straight pieces of the law, found by sampling it every millibar over the
// tester's range: a piece is a run of equal slopes; a single odd slope
// between two runs is the step across a joint. A law without any run of
// equal slopes is curved and gets no pieces.
std::vector<Segment> straightPieces(int sensor)
{
    constexpr long double tolerance = 1e-9L;
    std::vector<Segment> pieces;
    int runStart = 190;
    long double runSlope = law(sensor, 191) - law(sensor, 190);
    const auto close = [&](int end) {
        if (end - runStart >= 2)
            pieces.push_back(
                {static_cast<long double>(runStart), runSlope, law(sensor, runStart) - runSlope * runStart});
    };
    for (int p = 191; p < 1030; ++p) {
        const long double slope = law(sensor, p + 1) - law(sensor, p);
        if (std::fabs(slope - runSlope) > tolerance) {
            close(p);
            runStart = p;
            runSlope = slope;
        }
    }
    close(1030);
    return pieces;
}

} // namespace

Line leastSquares(const std::vector<long double>& x, const std::vector<long double>& y)
{
    const auto n = static_cast<long double>(x.size());
    long double xMean = 0, yMean = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        xMean += x[i] / n;
        yMean += y[i] / n;
    }
    long double sxy = 0, sxx = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - xMean) * (y[i] - yMean);
        sxx += (x[i] - xMean) * (x[i] - xMean);
    }
    const long double slope = sxy / sxx;
    return {slope, yMean - slope * xMean};
}

SensorKey computeSensorKey(int sensor, long double atmosphere)
{
    SensorKey key;
    key.sensor = sensor;
    std::vector<long double> xs, ys;
    for (int p = 1000; p >= 200; p -= 100) {
        KeyPoint point;
        point.pressure = p;
        point.nominal = 0.005L * p - 0.6L; // the notice's characteristic
        const long double low = reading(sensor, p, kLowestGain, atmosphere, &point.ideal);
        const long double high = reading(sensor, p, kHighestGain, atmosphere);
        point.lowest = std::min(low, high);
        point.highest = std::max(low, high);
        key.points.push_back(point);
        xs.push_back(point.pressure);
        ys.push_back(point.ideal);
    }

    key.fit = leastSquares(xs, ys);
    const KeyPoint& first = key.points.front();
    const KeyPoint& last = key.points.back();
    key.ends.slope = (last.ideal - first.ideal) / (last.pressure - first.pressure);
    key.ends.offset = first.ideal - key.ends.slope * first.pressure;

    long double precision = 0, precisionWithGain = 0, linearity = 0, linearityEnds = 0, spread = 0, gain = 0,
                nominalRelative = 0;
    for (KeyPoint& point : key.points) {
        point.fitGap = point.ideal - (key.fit.slope * point.pressure + key.fit.offset);
        point.endsGap = point.ideal - (key.ends.slope * point.pressure + key.ends.offset);
        precision = std::max(precision, std::fabs(point.ideal - point.nominal));
        precisionWithGain = std::max(
            {precisionWithGain, std::fabs(point.lowest - point.nominal), std::fabs(point.highest - point.nominal)});
        linearity = std::max(linearity, std::fabs(point.fitGap));
        linearityEnds = std::max(linearityEnds, std::fabs(point.endsGap));
        spread = std::max(spread, point.highest - point.lowest);
        nominalRelative = std::max({nominalRelative, std::fabs(point.lowest / point.nominal - 1),
                                    std::fabs(point.highest / point.nominal - 1)});
        gain = std::max({gain, std::fabs(point.lowest / point.ideal - 1), std::fabs(point.highest / point.ideal - 1)});
    }
    key.precisionPercent = precision / kFullScale * 100;
    key.precisionWithGainPercent = precisionWithGain / kFullScale * 100;
    key.linearityPercent = linearity / kFullScale * 100;
    key.linearityEndsPercent = linearityEnds / kFullScale * 100;
    key.spreadPercent = spread / kFullScale * 100;
    key.gainPercent = gain * 100;
    key.nominalRelativePercent = nominalRelative * 100;
    key.calibratedError = spread / 2;
    key.atmosphereLow = law(sensor, kLowestAtmosphere);
    key.atmosphereHigh = law(sensor, kHighestAtmosphere);

    key.segments = straightPieces(sensor);
    if (key.segments.empty()) {
        // Parabola through three points of the law: exact for a quadratic law.
        const long double x1 = 200, x2 = 600, x3 = 1000;
        const long double y1 = law(sensor, x1), y2 = law(sensor, x2), y3 = law(sensor, x3);
        const long double a = ((y3 - y2) / (x3 - x2) - (y2 - y1) / (x2 - x1)) / (x3 - x1);
        const long double b = (y2 - y1) / (x2 - x1) - a * (x1 + x2);
        key.parabola = {a, b, y1 - a * x1 * x1 - b * x1};
    }
    return key;
}

} // namespace barosim
