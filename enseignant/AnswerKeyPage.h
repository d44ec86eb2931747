// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's answer key as one self-contained XHTML page (inline SVG,
// print styles), written from the figures of computeSensorKey(): the
// introduction, the summary tables and charts, the expected answers
// (ExpectedAnswers.h), then one section per sensor.

#include "AnswerKey.h"
#include "BenchAnswers.h"

#include <string>
#include <vector>

namespace barosim {

std::string answerKeyPage(const std::vector<SensorKey>& sensors, const BenchShares& shares);

} // namespace barosim
