// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's readouts, for demonstrations: the ideal voltage of the
// sensor (its nominal law) above the bench and the gain error drawn for the
// unit on the bench below it, each labelled for what it shows, on plain
// parts of the picture. They follow the bench window's update cycles. Only
// the teacher's program links this file: the students' program has no
// place for these values, not even a hidden one.

class BenchWindow;

void addTeacherReadouts(BenchWindow& bench);
