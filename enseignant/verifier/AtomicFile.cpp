// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFile.h"

#include "ClassFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace barosim::verifier {
namespace {

// Maps the errno values met when creating, writing and renaming to a short French reason. Any
// other value is shown by its number.
std::string reason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return "droits insuffisants sur le dossier";
    case ENOENT:
    case ENOTDIR: return "dossier introuvable";
    case EISDIR: return "c’est un dossier";
    case ENOSPC:
    case EDQUOT: return "disque plein";
    default: return "erreur " + std::to_string(error);
    }
}

} // namespace

std::string writeFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    const auto failed
        = [&](int error) { return "impossible d’écrire " + quoted(path.string()) + " (" + reason(error) + ")."; };
    const std::string name = path.filename().string();
    // A path ending in a separator, ".", or ".." names no file, so it is reported like a
    // directory.
    if (name.empty() || name == "." || name == "..")
        return failed(EISDIR);
    // The temporary file goes in the target's own folder, so the rename at the end stays within
    // one filesystem.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";

    // O_EXCL: a name taken in the meantime, even by a link, is never opened.
    std::filesystem::path temporary;
    int fd = -1;
    // Names are built from the process id and the attempt number. Only EEXIST moves on to the next
    // name; any other failure ends the write. After 100 taken names, EEXIST is reported.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = folder / ("." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp");
        // O_EXCL with O_CREAT creates a new file or fails, and O_NOFOLLOW refuses a link at the
        // final component. The mode 0666 is still reduced by the process umask.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return failed(errno);
    }
    if (fd < 0)
        return failed(EEXIST);

    int error = 0;
    // Repeats short writes from where they stopped, and retries a write interrupted by a signal
    // (EINTR).
    for (std::size_t done = 0; done < bytes.size() && !error;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n > 0)
            done += static_cast<std::size_t>(n);
    }
    // fsync comes before the rename, so the name never points to a file whose bytes are still only
    // in memory.
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    // rename replaces the target name in one step. Readers see either the old file or the new one.
    if (!error && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    // On any failure the temporary file is removed. The target is untouched, since the rename
    // either was not reached or did not happen.
    if (error) {
        ::unlink(temporary.c_str());
        return failed(error);
    }
    return {};
}

} // namespace barosim::verifier
