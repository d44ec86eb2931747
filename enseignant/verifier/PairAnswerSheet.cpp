// SPDX-License-Identifier: GPL-3.0-or-later
#include "PairAnswerSheet.h"

namespace barosim::verifier {

SeriesAnswers seriesAnswers(const std::vector<long double>&, const std::vector<long double>&) { return {}; }
SensorSheet sensorSheet(int sensor, const std::vector<Reading>&, const BenchFit&) { return {sensor}; }
std::vector<int> pairRanking(const std::array<SensorSheet, tableSensorCount>&) { return {}; }
std::vector<int> benchRanking(const std::array<SensorSheet, tableSensorCount>&) { return {}; }
bool benchRankingSettled(const std::array<SensorSheet, tableSensorCount>&) { return false; }
std::optional<long double> targetOf(long double) { return {}; }

} // namespace barosim::verifier
