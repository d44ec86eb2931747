// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the teacher's kit and the class checker write French: numbers with a
// decimal comma and a true minus sign (never "−0"), a no-break space before
// a unit, lists ending in "et", sensors named "n°3" or "capteur n°3".
// The kit's pages are XHTML and carry the no-break space itself; the
// checker's HTML report hands in its entity as the space.

#include "AnswerKey.h"

#include <string>
#include <vector>

namespace barosim {

inline const std::string nbsp = "\u00a0";

// Writes a number the French way, rounded half away from zero: decimal comma,
// U+2212 minus, and a plus sign when `sign` is set and the value is positive.
// A value that rounds to zero is written without a sign: "0,00", never
// "−0,00" nor "+0,00".
std::string frenchNumber(long double value, int decimals, bool sign = false);

// "1013,25 mbar": the number, the space, the unit.
std::string withUnit(long double value, int decimals, const std::string& unit, bool sign = false,
                     const std::string& space = nbsp);
// "30,4 %": a share (0 … 1) in percent, to one decimal.
std::string percentOf(long double share);
// "500 mbar": a pressure of the assignment, in whole millibars.
std::string millibars(long double pressure);

// A value rounded towards −∞ or +∞ to `decimals` decimals.
long double roundedDown(long double value, int decimals);
long double roundedUp(long double value, int decimals);

// "1,74 à 2,61": the range widened outwards to `decimals` decimals, so that
// it holds every value of the range; one number when both ends meet.
std::string rangeText(const Range& range, int decimals, bool sign = false);

// "a, b et c": the items with `separator` between them and `last` before the
// last one.
std::string joined(const std::vector<std::string>& items, const std::string& last = " et ",
                   const std::string& separator = ", ");

// "deux décimales": a display's count of decimals in words.
std::string decimalsInWords(int decimals);
// "au centième de millibar": a display's last digit, in words, for a unit
// named in full.
std::string lastDigitInWords(int decimals, const std::string& unitName);

// "n°3" and "capteur n°3".
std::string sensorNumber(int sensor);
std::string sensorName(int sensor);

} // namespace barosim
