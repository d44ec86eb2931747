// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which entries of a class's folder are read, judged by their names alone,
// and the reasons given for those that are not: one set of rules for the
// command's folders (ClassFolder.cpp) and the folders dropped on the web
// kit's page.

#include <cstdint>
#include <optional>
#include <string>

namespace barosim::verifier {

// Why an entry of a folder is left out (French), or nothing for a table to
// read or a folder to search. `depth` counts the folders between the one
// named by the teacher and the entry (0 for that folder's own entries).
std::optional<std::string> folderEntryProblem(const std::string& name, bool isFolder, int depth);

// A folder named by the teacher that holds no table.
std::string noTableInFolder();
// The folders hold more entries than limits::folderEntries in all.
std::string tooManyEntries();
// A file over limits::fileBytes, or nothing.
std::optional<std::string> fileSizeProblem(std::uintmax_t bytes);

} // namespace barosim::verifier
