// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportText.h"

#include "BenchCycles.h"
#include "Population.h"

namespace barosim::verifier::reportText {

// Each of &, <, > and " becomes its entity. Every other byte passes through unchanged, so
// multibyte UTF-8 text stays intact.
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Wraps text in guillemets with a non-breaking space inside each. It does not escape, so callers
// pass HTML that is already escaped.
std::string quotedHtml(const std::string& html) { return "«" + nbsp + html + nbsp + "»"; }

std::string withUnit(long double value, int decimals, const std::string& unit, bool sign)
{
    return barosim::withUnit(value, decimals, unit, sign, nbsp);
}

// Converts the display's whole millivolts to volts: 1234 mV becomes 1.234 at the voltage format's
// decimals.
std::string volts(long long millivolts) { return withUnit(millivolts / 1000.0L, voltageFormat.digits, "V"); }
std::string millibars(long double mbar) { return withUnit(mbar, pressureFormat.digits, "mbar"); }
std::string gainPercent(int draw)
{
    // The gain error is a fraction, so it is scaled to a percent and always carries its sign.
    return withUnit(population::gainError(draw) * 100, gainErrorFormat.digits, "%", true);
}

std::string lines(int first, int last)
{
    return first == last ? "ligne " + std::to_string(first)
                         : "lignes " + std::to_string(first) + " à " + std::to_string(last);
}

std::string atmosphereText(const std::vector<int>& draws)
{
    if (draws.empty())
        return "aucune";
    // If every draw the model has is still possible, the readings pinned nothing down.
    if (draws.size() == static_cast<std::size_t>(population::drawCount))
        return "non déterminée par ces lectures";
    const long double low = population::atmosphere(draws.front());
    const long double high = population::atmosphere(draws.back());
    if (draws.size() == 1)
        return millibars(low);
    // Gives the pressures at the first and last draw, plus how many draws remain.
    return "entre " + millibars(low) + " et " + millibars(high) + " (" + std::to_string(draws.size())
        + " tirages possibles)";
}

std::string gainText(int low, int high)
{
    if (low == high)
        return gainPercent(low);
    return "entre " + gainPercent(low) + " et " + gainPercent(high);
}

} // namespace barosim::verifier::reportText
