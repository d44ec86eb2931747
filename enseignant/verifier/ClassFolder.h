// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tables of a class, as the teacher names them: files, and folders
// searched with their sub-folders (one per pair, as a shared drive or an
// online workspace hands them back). In a folder only the regular files
// named like a table (.csv, .ods, .xlsx) are read; every other entry is
// listed with the reason it was left out. A file named on the command line is
// read whatever its name. Each file is read once, at most
// limits::fileBytes of it, and nothing is written. No entry can stop the
// reading: a named pipe, a device, a dangling or looping link is listed, a
// link to a folder is not followed.

#include "ClassFile.h"

#include <filesystem>
#include <vector>

namespace barosim::verifier {

struct ClassInput {
    std::vector<ClassFile> files; // in the order named, a folder's in name order
    std::vector<SkippedEntry> skipped;
};

ClassInput readClassInput(const std::vector<std::filesystem::path>& arguments);

} // namespace barosim::verifier
