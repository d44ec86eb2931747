// SPDX-License-Identifier: GPL-3.0-or-later
#include "LawText.h"

#include "Datasheet.h"
#include "FrenchWriting.h"

#include <cmath>

namespace barosim {

// Writes the law piece by piece. With no straight piece, it writes the parabola instead: its first
// coefficient is multiplied by 1e7 and printed beside ×10⁻⁷, so a coefficient of 1.234e-7 prints
// with the digits 1,234.
std::string lawText(const SensorKey& key)
{
    // Prints the sign as a separate spaced symbol and the magnitude through frenchNumber. For
    // example, -0.8 with 3 decimals gives "− " followed by 0.8 to three decimals.
    const auto signedTerm = [](long double v, int decimals) {
        return std::string(v < 0 ? "− " : "+ ") + frenchNumber(std::fabs(v), decimals);
    };
    if (key.segments.empty()) {
        return "courbe sans partie droite, parabole U = " + frenchNumber(key.parabola[0] * 1e7L, 3) + nbsp + "×" + nbsp
            + "10<sup>−7</sup>" + nbsp + "×" + nbsp + "P² " + signedTerm(key.parabola[1], 7) + nbsp + "×" + nbsp + "P "
            + signedTerm(key.parabola[2], 3);
    }
    std::string text;
    for (std::size_t i = 0; i < key.segments.size(); ++i) {
        const Segment& s = key.segments[i];
        // Each piece ends where the next one begins, and the last runs up to atmospheric pressure,
        // so the order of key.segments is the order printed.
        const std::string upper = i + 1 < key.segments.size() ? millibars(key.segments[i + 1].from) : "P<sub>atm</sub>";
        if (!text.empty())
            text += " ; ";
        text += "de " + frenchNumber(s.from, 0) + " à " + upper + " : U = " + frenchNumber(s.slope, 7) + nbsp + "×"
            + nbsp + "P " + signedTerm(s.offset, 3);
    }
    // Prefixes "droite unique" for one piece, or the piece count, e.g. "3 segments, …".
    return key.segments.size() == 1 ? "droite unique, " + text
                                    : std::to_string(key.segments.size()) + " segments, " + text;
}

// A piece is reported as shifted only when its slope equals the datasheet sensitivity within 1e-12
// and its offset differs from nominalVoltage(0) by more than 1e-9. The shift is written signed, in
// volts.
LawFaults lawFaults(const SensorKey& key)
{
    LawFaults faults;
    faults.curved = key.segments.empty();
    const long double nominalOffset = datasheet::nominalVoltage(0);
    for (std::size_t i = 0; i < key.segments.size(); ++i) {
        const Segment& s = key.segments[i];
        const bool parallel = std::fabs(s.slope - datasheet::sensitivity()) < 1e-12L;
        if (parallel && std::fabs(s.offset - nominalOffset) > 1e-9L) {
            const std::string where
                = i == 0 ? "au-dessous de " + millibars(key.segments[1].from) : "au-dessus de " + millibars(s.from);
            faults.offsets.push_back(withUnit(s.offset - nominalOffset, 3, "V", true) + " " + where);
        }
    }
    // Each slope break of the key is listed by its pressure in mbar.
    for (const long double b : key.breaks)
        faults.slopes.push_back(millibars(b));
    return faults;
}

} // namespace barosim
