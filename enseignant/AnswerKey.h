// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the teacher's answer key states about each sensor, computed from the
// bench model over every bench it can draw: every atmosphere and every gain
// error of the population, the pressures a student reaches around each
// target (within one fine step, as the assignment asks) and the multimeter's
// rounding to its last digit. Each result is the range a student can
// measure, for the full series and for the series that loses its first
// point when the atmosphere lies below it.

#include <array>
#include <limits>
#include <vector>

namespace barosim {

// The largest |v| of the values, 0 for none: a series' worst deviation.
long double largestMagnitude(const std::vector<long double>& values);

struct Range {
    long double low = std::numeric_limits<long double>::infinity();
    long double high = -std::numeric_limits<long double>::infinity();
    void add(long double v);
    void add(const Range& r);
    bool empty() const { return low > high; }
};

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

// Least-squares line through (x, y) pairs.
Line leastSquares(const std::vector<long double>& x, const std::vector<long double>& y);

// What a student computes from one series of readings (P lue, U lue): the two
// lines and, point by point, the gaps to them and the deviation from the
// nominal voltage at the pressure read, in volts and in % of that voltage.
struct SeriesAnalysis {
    Line fit;
    Line ends;
    std::vector<long double> fitGaps;
    std::vector<long double> endsGaps;
    std::vector<long double> deviations;
    std::vector<long double> relatives;
};
SeriesAnalysis analyseSeries(const std::vector<long double>& pressures, const std::vector<long double>& voltages);

// A voltage as a share of the datasheet's full scale (% PE).
long double percentOfFullScale(long double volts);
// The slope's gap to the datasheet's sensitivity (% of it).
long double slopeGapPercent(long double slope);

// The errors a student states from one series (% PE): the precision error
// (the largest |U − Unom|) and the linearity error against each line.
struct SeriesErrors {
    long double precision = 0;
    long double linearity = 0;
    long double linearityEnds = 0;
};
SeriesErrors seriesErrors(const SeriesAnalysis& analysis);

// The assignment's targets, first to last, that a series reaches below this
// atmosphere.
std::vector<long double> seriesTargets(long double atmosphere);
std::vector<long double> allTargets();

// How far the pressure read may lie from its target: one fine step.
long double targetTolerance();
// Half a unit of the last digit of the voltage and pressure displays.
long double voltageHalfUnit();
long double pressureHalfUnit();

// The ranges a student can measure on the series of one length; percents are
// of the datasheet's full scale, except `relative` (of the nominal voltage)
// and `slopeRelative` (of the nominal sensitivity).
struct Measurable {
    std::size_t points = 0;
    int atmospheres = 0; // draws of the atmosphere that give this length
    Range slope, offset, slopeRelative, precision, linearity, linearityEnds, relative;
};

struct KeyPoint {
    long double pressure = 0; // target (mbar)
    long double nominal = 0; // datasheet characteristic (V)
    long double ideal = 0; // this sensor's law without gain error (V)
    Range reading; // what the multimeter can show there (V)
    Range slopeFromPrevious; // from the previous target of the series (V/mbar)
    long double fitGap = 0; // law − its least-squares line over the full series (V)
    long double endsGap = 0; // law − its end-point line (V)
};

struct SensorKey {
    int sensor = 0;
    long double errorFactor = 0; // k
    long double band = 0; // B (mbar)
    std::vector<KeyPoint> points; // first target first
    std::vector<Segment> segments; // straight pieces of the law; empty when it is curved
    std::array<long double, 3> parabola{}; // a·P² + b·P + c through three points, for a curved law
    std::vector<long double> breaks; // pressures where the slope of the law changes
    std::vector<long double> jumps; // the law's step at each break (V), 0 where continuous
    SeriesAnalysis law; // the law itself over the full series
    long double lawPrecision = 0, lawLinearity = 0, lawLinearityEnds = 0; // % PE, full series
    Measurable full, shortened;
    Range repeatability; // widest spread between series (% PE)
    Range atmosphereDeviation; // U − Unom at the atmosphere (V)
    Range readingRelative; // reading / nominal − 1 over every bench, exact (%)
    long double largestGainPercent = 0; // k × the largest |g| (%)
    std::vector<long double> spreadPeaks; // targets where the widest spread falls
};

SensorKey computeSensorKey(int sensor);

// Figures drawn from every sensor's key at once, which the guide and the
// answer key both print.
struct KitFigures {
    std::size_t fullPoints = 0; // points of a series that starts at the first target
    std::size_t shortPoints = 0; // points of a series whose atmosphere lies below it
    // The widest gap between a descent and an ascent at one target, from the
    // pressure reached and the display alone (V).
    long double descentAscentGap = 0;
    bool breaksOnTargets = true; // every break of slope falls on a target
    bool jumpsHidden = true; // every step of a law lies under half the multimeter's last digit
};
KitFigures kitFigures(const std::vector<SensorKey>& sensors);

// Lowest and highest atmosphere of the population (mbar); share of the draws
// below the first target.
long double lowestAtmosphere();
long double highestAtmosphere();
long double shareOfShortSeries();

} // namespace barosim
