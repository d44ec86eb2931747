// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The French way the checker's HTML report writes text, numbers and units:
// the kit's numbers (FrenchWriting.h) with the HTML entities for the
// no-break spaces before units and inside guillemets.

#include "FrenchWriting.h"

#include <string>
#include <vector>

namespace barosim::verifier::reportText {

inline const std::string nbsp = "&nbsp;";
inline const std::string thin = "&#8239;"; // narrow no-break space, before ; ! ?

std::string escaped(const std::string& text);
std::string quotedHtml(const std::string& html); // « html »

// "1013,25 mbar", with the report's no-break space.
std::string withUnit(long double value, int decimals, const std::string& unit, bool sign = false);
std::string volts(long long millivolts);
std::string millibars(long double mbar);
std::string gainPercent(int draw);

// "ligne 12", "lignes 12 à 20".
std::string lines(int first, int last);

// "1013,25 mbar", or the range of the draws and their count.
std::string atmosphereText(const std::vector<int>& draws);
// "+0,35 %", or "entre +0,30 % et +0,35 %".
std::string gainText(int low, int high);

} // namespace barosim::verifier::reportText
