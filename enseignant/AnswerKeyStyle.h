// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answer key's style sheet: screen and A4 print, the charts' curves told
// apart by dash pattern as well as by colour.

namespace barosim {

extern const char* const answerKeyStyle;

} // namespace barosim
