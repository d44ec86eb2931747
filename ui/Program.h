// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program's start, shared by the students' barosim and the teacher's
// barosim-demonstration: reads the command line before anything needs a
// display, then creates the four windows, the bench first and alone
// visible, and runs the event loop until the bench window has closed.

#include "CommandLine.h"

class BenchWindow;

// `addToBench`, when given, adds what this program shows beyond the
// students' bench. Returns the exit status.
int runProgram(int argc, char* argv[], const ProgramIdentity& program, void (*addToBench)(BenchWindow&) = nullptr);
