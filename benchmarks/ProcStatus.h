// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads one numeric field ("VmRSS", "VmHWM", … in KiB) of a process's
// /proc/<pid>/status; -1 when it is not there.

#include <cstring>
#include <fstream>
#include <string>

inline long procStatusField(const std::string& statusPath, const char* field)
{
    std::ifstream status(statusPath);
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::stol(line.substr(length + 1));
    return -1;
}
