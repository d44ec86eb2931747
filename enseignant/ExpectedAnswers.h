// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answer key's "Réponses attendues", one function per part of the
// assignment, each writing the paragraphs of its questions in order.

#include "AnswerKey.h"
#include "BenchAnswers.h"

#include <string>
#include <vector>

namespace barosim {

// A1 to A5: the datasheet, absolute pressure, the nominal table, the resolution.
std::string preparationAnswers(const std::vector<SensorKey>& sensors);
// C1 to C5: the curves, the laws, the regression lines, hysteresis, breaks of slope.
std::string characteristicAnswers(const std::vector<SensorKey>& sensors, const KitFigures& figures);
// D1 to D3: the precision error, where the deviation is largest, conformity.
std::string precisionAnswers(const std::vector<SensorKey>& sensors, const BenchShares& shares);
// E1 to E3: the linearity error against each line, trueness against linearity.
std::string linearityAnswers(const std::vector<SensorKey>& sensors, const BenchShares& shares);
// F1 to F3: repeatability, where the spread is largest, kinds of error.
std::string repeatabilityAnswers(const std::vector<SensorKey>& sensors, const BenchShares& shares);
// G1 to G3 and H1: the ranking, conformity, the choice for a required accuracy, the conclusion.
std::string conclusionAnswers(const std::vector<SensorKey>& sensors, const BenchShares& shares,
                              const KitFigures& figures);

} // namespace barosim
