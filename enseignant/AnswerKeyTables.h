// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answer key's tables: each sensor's voltages at the targets, the
// expected summary for each length of series, and the repeatability.

#include "AnswerKey.h"
#include "BenchAnswers.h"

#include <string>
#include <vector>

namespace barosim {

std::string sensorTable(const SensorKey& key);
// `full`: the series of every target, or the one that starts at the second.
std::string summaryTable(const std::vector<SensorKey>& sensors, bool full);
std::string repeatabilityTable(const std::vector<SensorKey>& sensors, const BenchShares& shares);

} // namespace barosim
