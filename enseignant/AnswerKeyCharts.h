// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answer key's charts: the five laws with the datasheet's line, their
// deviations from it at the targets, and one sensor's deviations with the
// extreme readings and its two lines.

#include "AnswerKey.h"

#include <string>
#include <vector>

namespace barosim {

std::string lawsChart(const std::vector<SensorKey>& sensors);
std::string gapsChart(const std::vector<SensorKey>& sensors);
std::string sensorChart(const SensorKey& key);

} // namespace barosim
