// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerWording.h"

#include "Datasheet.h"
#include "FrenchWriting.h"

#include <algorithm>
#include <cmath>

namespace barosim {
namespace {

// The larger of the two upper ends, where an empty range counts as 0. Two empty ranges therefore
// give 0.
long double worst(const Range& a, const Range& b) { return std::max(a.empty() ? 0 : a.high, b.empty() ? 0 : b.high); }

} // namespace

std::string answer(const std::string& id, const std::string& text)
{
    return "<p class=\"reponse\" id=\"reponse-" + id + "\"><strong>" + id + ".</strong> " + text + "</p>\n";
}

// Takes the larger magnitude of the two ends of readingRelative and compares it with the
// datasheet's accuracy in percent. The 1e-9 margin keeps a reading that sits exactly on the limit,
// give or take rounding, counted as conforming.
bool conforms(const SensorKey& k)
{
    return std::max(std::fabs(k.readingRelative.low), std::fabs(k.readingRelative.high))
        <= datasheet::accuracyPercent + 1e-9L;
}

long double precisionHigh(const SensorKey& k) { return worst(k.full.precision, k.shortened.precision); }

std::string perSensor(const std::vector<SensorKey>& sensors, const std::function<std::string(const SensorKey&)>& text)
{
    // " ; " goes before every entry but the first, and an empty `sensors` gives an empty string.
    std::string out;
    for (const SensorKey& k : sensors)
        out += std::string(out.empty() ? "" : " ; ") + sensorNumber(k.sensor) + " : " + text(k);
    return out;
}

// `quantity` is a pointer to a Range member, so the same wording serves precision, linearity and
// linearityEnds.
std::string bothLengths(const SensorKey& k, Range Measurable::*quantity, int decimals, const char* unit)
{
    const Measurable& full = k.full;
    const Measurable& shortened = k.shortened;
    return rangeText(full.*quantity, decimals) + nbsp + unit + " (" + std::to_string(shortened.points)
        + " points : " + rangeText(shortened.*quantity, decimals) + nbsp + unit + ")";
}

std::string sensorList(const std::vector<SensorKey>& sensors, const std::function<bool(const SensorKey&)>& keep)
{
    std::vector<std::string> names;
    for (const SensorKey& k : sensors) {
        if (keep(k))
            names.push_back(sensorNumber(k.sensor));
    }
    return names.empty() ? "aucun" : joined(names);
}

std::string rankingText(const std::vector<int>& sensors)
{
    std::vector<std::string> names;
    for (const int n : sensors)
        names.push_back(sensorNumber(n));
    return joined(names, ", ");
}

} // namespace barosim
