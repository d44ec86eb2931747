// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerKey.h"

#include "BenchCycles.h"
#include "Datasheet.h"
#include "FloatFormat.h"
#include "Population.h"
#include "SensorLaw.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace barosim {
namespace {

// The assignment's series: from its first target down to the bottom of the
// measuring range, one point every targetStep.
constexpr long double firstTarget = 1000;
constexpr long double targetStep = 100;

long double law(int sensor, long double p) { return readSensor(sensor, p, p, 0).idealVoltage; }

long double halfUnit(int decimals) { return std::pow(10.0L, -decimals) / 2; }

// Straight pieces of the law, found by sampling it every millibar over the
// tester's range: a piece is a run of equal slopes; a single odd slope
// between two runs is the step across a joint. A law without any run of
// equal slopes is curved and gets no pieces.
std::vector<Segment> straightPieces(int sensor)
{
    constexpr long double tolerance = 1e-9L;
    const int floor = static_cast<int>(population::floorPressure);
    const int ceiling = static_cast<int>(std::ceil(population::atmosphere(population::drawHigh)));
    std::vector<Segment> pieces;
    int runStart = floor;
    long double runSlope = law(sensor, floor + 1) - law(sensor, floor);
    const auto close = [&](int end) {
        if (end - runStart >= 2)
            pieces.push_back(
                {static_cast<long double>(runStart), runSlope, law(sensor, runStart) - runSlope * runStart});
    };
    for (int p = floor + 1; p < ceiling; ++p) {
        const long double slope = law(sensor, p + 1) - law(sensor, p);
        if (std::fabs(slope - runSlope) > tolerance) {
            close(p);
            runStart = p;
            runSlope = slope;
        }
    }
    close(ceiling);
    // A piece found from the sampled run starts one millibar after its joint
    // when the law jumps there: the joint is where the two lines' domains meet.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const long double joint = pieces[i].from - 1;
        if (std::fabs(law(sensor, joint) - (pieces[i].slope * joint + pieces[i].offset)) < 1e-9L)
            pieces[i].from = joint;
    }
    return pieces;
}

// The first-order bound of how far each output of the analysis can move when
// every pressure read moves within the tolerance and every voltage within
// the display's rounding (and the pressure display's, through the slope).
struct Margins {
    long double slope = 0, offset = 0, fitGap = 0, endsGap = 0, deviation = 0, relative = 0;
};

struct Accumulator {
    std::vector<long double> fitGaps, endsGaps, deviations, relatives;
    long double slopeSum = 0, offsetSum = 0;
    explicit Accumulator(std::size_t n) : fitGaps(n), endsGaps(n), deviations(n), relatives(n) {}
    // A move proportional to the difference between two analyses.
    void add(const SeriesAnalysis& base, const SeriesAnalysis& moved, long double scale)
    {
        slopeSum += std::fabs(moved.fit.slope - base.fit.slope) * scale;
        offsetSum += std::fabs(moved.fit.offset - base.fit.offset) * scale;
        for (std::size_t j = 0; j < fitGaps.size(); ++j) {
            fitGaps[j] += std::fabs(moved.fitGaps[j] - base.fitGaps[j]) * scale;
            endsGaps[j] += std::fabs(moved.endsGaps[j] - base.endsGaps[j]) * scale;
            deviations[j] += std::fabs(moved.deviations[j] - base.deviations[j]) * scale;
            relatives[j] += std::fabs(moved.relatives[j] - base.relatives[j]) * scale;
        }
    }
    // The larger of two moves, component by component.
    void addLarger(const SeriesAnalysis& base, const SeriesAnalysis& a, const SeriesAnalysis& b)
    {
        const auto larger = [](long double x0, long double x1, long double x2) {
            return std::max(std::fabs(x1 - x0), std::fabs(x2 - x0));
        };
        slopeSum += larger(base.fit.slope, a.fit.slope, b.fit.slope);
        offsetSum += larger(base.fit.offset, a.fit.offset, b.fit.offset);
        for (std::size_t j = 0; j < fitGaps.size(); ++j) {
            fitGaps[j] += larger(base.fitGaps[j], a.fitGaps[j], b.fitGaps[j]);
            endsGaps[j] += larger(base.endsGaps[j], a.endsGaps[j], b.endsGaps[j]);
            deviations[j] += larger(base.deviations[j], a.deviations[j], b.deviations[j]);
            relatives[j] += larger(base.relatives[j], a.relatives[j], b.relatives[j]);
        }
    }
    Margins margins() const
    {
        const auto largest = [](const std::vector<long double>& v) { return *std::max_element(v.begin(), v.end()); };
        return {slopeSum, offsetSum, largest(fitGaps), largest(endsGaps), largest(deviations), largest(relatives)};
    }
};

void addWithMargin(Range& range, long double value, long double margin, bool nonNegative)
{
    range.add(nonNegative ? std::max(0.0L, value - margin) : value - margin);
    range.add(value + margin);
}

} // namespace

long double largestMagnitude(const std::vector<long double>& values)
{
    long double largest = 0;
    for (const long double v : values)
        largest = std::max(largest, std::fabs(v));
    return largest;
}

void Range::add(long double v)
{
    low = std::min(low, v);
    high = std::max(high, v);
}

void Range::add(const Range& r)
{
    if (!r.empty()) {
        add(r.low);
        add(r.high);
    }
}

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

SeriesAnalysis analyseSeries(const std::vector<long double>& p, const std::vector<long double>& u)
{
    SeriesAnalysis a;
    a.fit = leastSquares(p, u);
    a.ends.slope = (u.back() - u.front()) / (p.back() - p.front());
    a.ends.offset = u.front() - a.ends.slope * p.front();
    for (std::size_t i = 0; i < p.size(); ++i) {
        const long double nominal = datasheet::nominalVoltage(p[i]);
        a.fitGaps.push_back(u[i] - (a.fit.slope * p[i] + a.fit.offset));
        a.endsGaps.push_back(u[i] - (a.ends.slope * p[i] + a.ends.offset));
        a.deviations.push_back(u[i] - nominal);
        a.relatives.push_back((u[i] / nominal - 1) * 100);
    }
    return a;
}

long double percentOfFullScale(long double volts) { return volts / datasheet::fullScale() * 100; }

long double slopeGapPercent(long double slope)
{
    const long double sensitivity = datasheet::sensitivity();
    return (slope - sensitivity) / sensitivity * 100;
}

SeriesErrors seriesErrors(const SeriesAnalysis& a)
{
    return {percentOfFullScale(largestMagnitude(a.deviations)), percentOfFullScale(largestMagnitude(a.fitGaps)),
            percentOfFullScale(largestMagnitude(a.endsGaps))};
}

std::vector<long double> allTargets()
{
    std::vector<long double> targets;
    for (long double p = firstTarget; p >= datasheet::rangeLow - targetStep / 2; p -= targetStep)
        targets.push_back(p);
    return targets;
}

std::vector<long double> seriesTargets(long double atmosphere)
{
    std::vector<long double> targets;
    for (const long double p : allTargets()) {
        if (p <= atmosphere)
            targets.push_back(p);
    }
    return targets;
}

long double targetTolerance() { return std::fabs(population::stepSize(StepKind::FineUp)); }
long double voltageHalfUnit() { return halfUnit(voltageFormat.digits); }
long double pressureHalfUnit() { return halfUnit(pressureFormat.digits); }

long double lowestAtmosphere() { return population::atmosphere(population::drawLow); }
long double highestAtmosphere() { return population::atmosphere(population::drawHigh); }

long double shareOfShortSeries()
{
    int shortened = 0;
    for (int a = population::drawLow; a <= population::drawHigh; ++a)
        shortened += seriesTargets(population::atmosphere(a)).size() < allTargets().size() ? 1 : 0;
    return static_cast<long double>(shortened) / population::drawCount;
}

SensorKey computeSensorKey(int sensor)
{
    SensorKey key;
    key.sensor = sensor;
    key.errorFactor = sensorError(sensor).factor;
    key.band = sensorError(sensor).band;
    key.largestGainPercent = key.errorFactor
        * std::max(std::fabs(population::gainError(population::drawLow)),
                   std::fabs(population::gainError(population::drawHigh)))
        * 100;
    const long double read = targetTolerance(); // P lue − target
    const long double actual = read + pressureHalfUnit(); // pressure applied − target
    const long double voltageHalf = voltageHalfUnit();

    const std::vector<long double> targets = allTargets();
    std::vector<long double> ideals;
    for (const long double p : targets) {
        KeyPoint point;
        point.pressure = p;
        point.nominal = datasheet::nominalVoltage(p);
        point.ideal = law(sensor, p);
        ideals.push_back(point.ideal);
        key.points.push_back(point);
    }
    key.law = analyseSeries(targets, ideals);
    for (std::size_t i = 0; i < key.points.size(); ++i) {
        key.points[i].fitGap = key.law.fitGaps[i];
        key.points[i].endsGap = key.law.endsGaps[i];
    }
    const SeriesErrors lawErrors = seriesErrors(key.law);
    key.lawPrecision = lawErrors.precision;
    key.lawLinearity = lawErrors.linearity;
    key.lawLinearityEnds = lawErrors.linearityEnds;

    // Gain errors to enumerate: all of them, or one when the sensor has none.
    std::vector<long double> gains;
    for (int a = population::drawLow; a <= population::drawHigh; ++a) {
        if (key.errorFactor != 0 || a == 0)
            gains.push_back(population::gainError(a));
    }

    std::vector<int> peakCounts(targets.size());
    for (int drawn = population::drawLow; drawn <= population::drawHigh; ++drawn) {
        const long double atmosphere = population::atmosphere(drawn);
        const std::vector<long double> series = seriesTargets(atmosphere);
        const std::size_t n = series.size();
        const std::size_t skipped = targets.size() - n;
        Measurable& m = n == targets.size() ? key.full : key.shortened;
        m.points = n;
        ++m.atmospheres;
        key.atmosphereDeviation.add(law(sensor, atmosphere) - datasheet::nominalVoltage(atmosphere));

        // The response of the analysis to a voltage moved by one volt at one
        // point: linear, the same for every gain error of this atmosphere.
        std::vector<SeriesAnalysis> unitResponses;
        const SeriesAnalysis zero = analyseSeries(series, std::vector<long double>(n, 1));
        for (std::size_t i = 0; i < n; ++i) {
            std::vector<long double> u(n, 1);
            u[i] += 1;
            unitResponses.push_back(analyseSeries(series, u));
        }

        std::vector<Range> spread(n);
        for (const long double g : gains) {
            const auto reading = [&](long double p) { return readSensor(sensor, p, atmosphere, g).voltage; };
            std::vector<long double> u;
            for (const long double p : series)
                u.push_back(reading(p));
            const SeriesAnalysis base = analyseSeries(series, u);

            Accumulator acc(n);
            for (std::size_t i = 0; i < n; ++i) {
                // The pressure read off its target by up to the tolerance, the
                // voltage following the law: the larger move of the two sides.
                std::vector<SeriesAnalysis> sides;
                for (const long double side : {-read, read}) {
                    std::vector<long double> p = series, v = u;
                    p[i] += side;
                    v[i] = reading(p[i]);
                    sides.push_back(analyseSeries(p, v));
                }
                acc.addLarger(base, sides[0], sides[1]);
                // The voltage shown: rounded to the last digit, at a pressure
                // up to half a display unit from the one read. The analysis is
                // linear in the voltages.
                const long double localSlope = std::max(std::fabs(reading(series[i] + actual) - u[i]),
                                                        std::fabs(u[i] - reading(series[i] - actual)))
                    / actual;
                acc.add(zero, unitResponses[i], voltageHalf + localSlope * pressureHalfUnit());

                KeyPoint& point = key.points[skipped + i];
                for (const long double side : {-actual, actual}) {
                    point.reading.add(reading(series[i] + side));
                    spread[i].add(reading(series[i] + side));
                }
                if (i > 0) {
                    const long double up = series[i - 1], down = series[i];
                    for (const long double s1 : {-actual, actual}) {
                        for (const long double s2 : {-actual, actual}) {
                            const long double dv = reading(up + s1) - reading(down + s2);
                            for (const long double dp : {up - down - 2 * read, up - down + 2 * read}) {
                                point.slopeFromPrevious.add((dv - 2 * voltageHalf) / dp);
                                point.slopeFromPrevious.add((dv + 2 * voltageHalf) / dp);
                            }
                        }
                    }
                }
            }
            const Margins margin = acc.margins();
            addWithMargin(m.slope, base.fit.slope, margin.slope, false);
            addWithMargin(m.offset, base.fit.offset, margin.offset, false);
            const long double sensitivity = datasheet::sensitivity();
            addWithMargin(m.slopeRelative, slopeGapPercent(base.fit.slope), margin.slope / sensitivity * 100, false);
            const SeriesErrors errors = seriesErrors(base);
            addWithMargin(m.precision, errors.precision, percentOfFullScale(margin.deviation), true);
            addWithMargin(m.linearity, errors.linearity, percentOfFullScale(margin.fitGap), true);
            addWithMargin(m.linearityEnds, errors.linearityEnds, percentOfFullScale(margin.endsGap), true);
            addWithMargin(m.relative, largestMagnitude(base.relatives), margin.relative, true);
            for (const long double r : base.relatives)
                key.readingRelative.add(r);
        }

        // The widest spread between two series, each point read anywhere
        // within its tolerance and rounded by the display.
        long double widest = 0;
        std::size_t peak = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const long double width = spread[i].high - spread[i].low;
            if (width > widest) {
                widest = width;
                peak = i;
            }
        }
        key.repeatability.add(0);
        key.repeatability.add(percentOfFullScale(widest + 2 * voltageHalf));
        if (key.errorFactor != 0)
            ++peakCounts[skipped + peak];
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (peakCounts[i] > 0)
            key.spreadPeaks.push_back(targets[i]);
    }
    // The readings shown: the multimeter writes the extremes to its last
    // digit.
    const auto shown
        = [](long double v) { return std::stold(formatFixed(v, voltageFormat.precision, voltageFormat.digits, '.')); };
    for (KeyPoint& point : key.points) {
        if (!point.reading.empty())
            point.reading = {shown(point.reading.low), shown(point.reading.high)};
    }

    key.segments = straightPieces(sensor);
    for (std::size_t i = 1; i < key.segments.size(); ++i) {
        const Segment& below = key.segments[i - 1];
        const Segment& above = key.segments[i];
        key.breaks.push_back(above.from);
        key.jumps.push_back(law(sensor, above.from) - (below.slope * above.from + below.offset));
    }
    if (key.segments.empty()) {
        // Parabola through three points of the law: exact for a quadratic law.
        const long double x1 = targets.back(), x3 = targets.front(), x2 = (x1 + x3) / 2;
        const long double y1 = law(sensor, x1), y2 = law(sensor, x2), y3 = law(sensor, x3);
        const long double a = ((y3 - y2) / (x3 - x2) - (y2 - y1) / (x2 - x1)) / (x3 - x1);
        const long double b = (y2 - y1) / (x2 - x1) - a * (x1 + x2);
        key.parabola = {a, b, y1 - a * x1 * x1 - b * x1};
    }
    return key;
}

KitFigures kitFigures(const std::vector<SensorKey>& sensors)
{
    KitFigures figures;
    figures.fullPoints = sensors.front().full.points;
    figures.shortPoints = sensors.front().shortened.points;
    // The steepest slope between two targets, over the pressure read twice
    // within the tolerance, and the display's last digit twice.
    long double steepest = 0;
    const std::vector<long double> targets = allTargets();
    for (const SensorKey& k : sensors) {
        for (const KeyPoint& p : k.points)
            if (!p.slopeFromPrevious.empty())
                steepest = std::max(steepest, std::fabs(p.slopeFromPrevious.high));
        for (const long double b : k.breaks)
            figures.breaksOnTargets
                = figures.breaksOnTargets && std::find(targets.begin(), targets.end(), b) != targets.end();
        for (const long double jump : k.jumps)
            figures.jumpsHidden = figures.jumpsHidden && std::fabs(jump) < voltageHalfUnit();
    }
    figures.descentAscentGap = steepest * 2 * targetTolerance() + 2 * voltageHalfUnit();
    return figures;
}

} // namespace barosim
