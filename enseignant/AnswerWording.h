// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces the answers of the key are written with: the paragraph of one
// answer, sentences over every sensor, and the few judgements several parts
// share (which sensors meet the datasheet, the worst precision error).

#include "AnswerKey.h"

#include <functional>
#include <string>
#include <vector>

namespace barosim {

// <p id="reponse-D1"><strong>D1.</strong> text</p>
std::string answer(const std::string& id, const std::string& text);

// "n°1 : text ; n°2 : text ; …".
std::string perSensor(const std::vector<SensorKey>& sensors, const std::function<std::string(const SensorKey&)>& text);
// "n°2, n°3 et n°4", or "aucun": the sensors `keep` accepts.
std::string sensorList(const std::vector<SensorKey>& sensors, const std::function<bool(const SensorKey&)>& keep);
// "n°5, n°1, n°2": an order of the sensors.
std::string rankingText(const std::vector<int>& sensors);
// "2,03 à 2,07 % (8 points : 2,03 à 2,07 %)": a range for both lengths of series.
std::string bothLengths(const SensorKey& k, Range Measurable::*quantity, int decimals, const char* unit);

// Whether every reading of every bench lies within the datasheet's accuracy.
bool conforms(const SensorKey& k);
// The largest precision error a series of either length can give (% PE).
long double precisionHigh(const SensorKey& k);

} // namespace barosim
