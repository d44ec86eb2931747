// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A step button held down repeats its step cycle (BenchCycles::step) once a
// hold period, the first one a period after the press: in the desktop window
// and in the web page alike.

#include <chrono>

namespace barosim {

inline constexpr std::chrono::milliseconds holdPeriod{200};

} // namespace barosim
