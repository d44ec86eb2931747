// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pair's answer sheet as the report prints it: for each sensor, a table
// of the assignment's questions with the pair's answer beside their bench's,
// and for the file the ranking of the sensors both ways.

#include "PairAnswerSheet.h"

#include <array>
#include <string>

namespace barosim::verifier {

// Empty when the pair has no descending series for this sensor.
std::string answerSheetTable(const SensorSheet& sheet);

// G1: the pair's ranking and their bench's, and whether their readings
// settle the bench's.
std::string rankingParagraph(const std::array<SensorSheet, sensorCount>& sheets);

} // namespace barosim::verifier
