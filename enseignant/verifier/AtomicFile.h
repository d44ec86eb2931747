// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a file whole or not at all: the bytes go to a new file of the same
// folder, created for this write only, then renamed over the path. A reader
// never sees half a report, a failed write leaves the old one, and a
// symbolic link at the path is replaced, never followed: its target keeps
// its contents.

#include <filesystem>
#include <string>
#include <string_view>

namespace barosim::verifier {

// Empty when written; otherwise why not (French, naming the path).
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace barosim::verifier
