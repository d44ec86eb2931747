// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// When a side window builds its content (its form, the file list's model):
// when it is created, or when it is first shown. The program creates all its
// windows at start but shows only the bench, so it defers the side windows'
// content and starts as fast as a single window.
enum class BuildContent { AtCreation, AtFirstShowing };
