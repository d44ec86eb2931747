// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object, made only where a window can be shown. Without a
// graphical session (no display, a display that refuses the connection, no
// usable platform) Qt prints English messages and aborts; here the program
// says so in French on the error output and ends with status 1 instead.

#include <QApplication>

#include <memory>

// `command` names the program in the message.
std::unique_ptr<QApplication> openGraphicalSession(int& argc, char** argv, const char* command);
