// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a program's command line asks, read before any window exists, so
// that a terminal without a graphical session gets its answer too: open the
// window (no argument), print the help or the version (status 0), or refuse
// anything else (status 2). The first argument decides. The texts are
// French, in UTF-8.

#include <string>
#include <string_view>
#include <vector>

// The program the command line is read for.
struct ProgramIdentity {
    const char* command; // "barosim"
    const char* purpose; // the help's description, lines ended by '\n'
};

struct CommandLineAnswer {
    bool openWindow = true;
    int status = 0; // when the program answers instead of opening its window
    std::string output; // for the standard output
    std::string errors; // for the error output
};

// `arguments` without the program's name.
CommandLineAnswer readCommandLine(const std::vector<std::string_view>& arguments, const ProgramIdentity& program);
