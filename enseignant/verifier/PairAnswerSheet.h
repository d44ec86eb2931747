// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pair's answer sheet: for each sensor, what the pair's own bench (the
// atmosphere and gain errors inferred from their readings) gives for every
// question of the assignment that has a number or an order, beside what the
// pair's readings give. The bench's answers are those of the model's
// readings at the pressures the pair wrote, over every atmosphere and gain
// error the inference leaves; the teacher marks the pair against them.

#include "AnswerKey.h"
#include "BenchFit.h"
#include "ClassFile.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace barosim::verifier {

// What one descending series answers (C3, D1 to D3, E1 to E3).
struct SeriesAnswers {
    long double slope = 0; // V/mbar
    long double intercept = 0; // V
    long double slopeRelative = 0; // % of the nominal sensitivity
    long double precision = 0; // % PE
    long double linearity = 0; // % PE, regression line
    long double linearityEnds = 0; // % PE, end-point line
    long double relative = 0; // largest |U / Unom − 1|, %
    std::vector<long double> largestAt; // the targets (mbar) where |U − Unom| is largest
};

SeriesAnswers seriesAnswers(const std::vector<long double>& pressures, const std::vector<long double>& voltages);

// The same answers over the benches the inference leaves.
struct BenchAnswerRange {
    Range slope, intercept, slopeRelative, precision, linearity, linearityEnds, relative;
    std::vector<std::vector<long double>> largestAt; // each answer found, in the order found
    int inverse = 0; // benches whose linearity error exceeds the precision error
    int benches = 0;
};

struct SensorSheet {
    int sensor = 0;
    std::vector<std::size_t> descent; // the points of the descending series
    std::optional<SeriesAnswers> pair;
    std::optional<BenchAnswerRange> bench; // nothing when no single bench gives the descent
    // F1: the spread between the descending series at the same target.
    std::size_t repeatSeries = 0; // how many series it compares
    std::optional<long double> pairRepeatability; // % PE
    std::optional<Range> benchRepeatability; // % PE
};

SensorSheet sensorSheet(int sensor, const std::vector<Reading>& readings, const BenchFit& fit);

// G1: the sensors from the smallest precision error to the largest, by the
// pair's own results or by the middle of their bench's; a tie puts the
// smaller number first. Sensors without results are left out.
std::vector<int> pairRanking(const std::array<SensorSheet, sensorCount>& sheets);
std::vector<int> benchRanking(const std::array<SensorSheet, sensorCount>& sheets);

// Whether the bench's precision ranges of two neighbours in the ranking
// overlap, so that their order is not settled by the inference.
bool benchRankingSettled(const std::array<SensorSheet, sensorCount>& sheets);

// The target (mbar) a written pressure was meant for, when it lies within a
// coarse step of one.
std::optional<long double> targetOf(long double pressure);

} // namespace barosim::verifier
