// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report's French sentences for what the checker finds in a pair's
// readings, each naming its most likely cause in words a teacher can check
// at the bench: a slip in writing, a return to the atmosphere, a new launch
// of the program, a reading no bench shows, a copied series. HTML, with the
// report's no-break spaces; every sentence holds for the file it describes.

#include "BenchFit.h"
#include "ClassFile.h"
#include "CopySearch.h"

#include <string>
#include <vector>

namespace barosim::verifier {

// The cause of a flagged reading, for the report's table of flags. The
// atmospheres are those of the reading's launch.
std::string flawCause(Flaw flaw, const std::vector<int>& launchAtmospheres);

// Short name of a flaw's kind: « erreur de relevé » or « lecture impossible ».
std::string flawKindName(Flaw flaw);

// A return to the atmosphere inside series `series` (0-based) between two
// lines, with the gain draws on each side; `alone` when one side holds a
// single reading.
std::string returnSentence(int series, int lineBefore, int lineAfter, DrawRange before, DrawRange after,
                           bool alone);

// A new launch of the program between two lines.
std::string launchSentence(int lineBefore, int lineAfter, const std::vector<int>& atmospheresBefore,
                           const std::vector<int>& atmospheresAfter);

// A copy, as said in the section of `file` (one of its two files).
std::string copySentence(const CopiedSeries& copy, std::size_t file, const std::vector<ClassFile>& files);

} // namespace barosim::verifier
