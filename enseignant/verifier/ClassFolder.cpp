// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassFolder.h"

#include "ClassEntries.h"
#include "InputLimits.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <set>
#include <utility>

namespace barosim::verifier {
namespace {

namespace fs = std::filesystem;

std::string kindOf(fs::file_type type)
{
    switch (type) {
    case fs::file_type::fifo: return "c’est un tube nommé, pas un fichier";
    case fs::file_type::socket: return "c’est une socket, pas un fichier";
    case fs::file_type::block:
    case fs::file_type::character: return "c’est un périphérique, pas un fichier";
    default: return "ce n’est pas un fichier ordinaire";
    }
}

std::string kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return kindOf(fs::file_type::fifo);
    if (S_ISSOCK(mode))
        return kindOf(fs::file_type::socket);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return kindOf(fs::file_type::character);
    if (S_ISDIR(mode))
        return "c’est un dossier";
    return kindOf(fs::file_type::unknown);
}

// Turns an errno value into the French reason shown for a skipped entry. lstat checks whether the
// path itself is a symbolic link, so ENOENT or ENOTDIR on a link reads as a broken link rather
// than a missing file. The error is passed in rather than read here because lstat may overwrite
// errno.
std::string whyNotOpened(const fs::path& path, int error)
{
    struct stat link {};
    const bool isLink = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    switch (error) {
    case ENOENT:
    case ENOTDIR: return isLink ? "lien symbolique cassé (sa cible n’existe pas)" : "introuvable";
    case ELOOP: return "lien symbolique en boucle";
    case EACCES:
    case EPERM: return "illisible (droits insuffisants)";
    default: return "illisible (erreur " + std::to_string(error) + ")";
    }
}

// Gathers one ClassInput across every argument. seen_ and visited_ are never reset between
// arguments. So the entry limit counts every folder listed in the run, and a file reached through
// two arguments is read once.
class Reader {
public:
    ClassInput input;

    // A path that is not a directory, or whose status cannot be read (is_directory then returns
    // false), goes straight to file() with no check of its name. A folder that yields no table at
    // all is itself listed as skipped.
    void argument(const fs::path& path)
    {
        std::error_code error;
        if (!fs::is_directory(path, error)) {
            file(path);
            return;
        }
        const std::size_t before = input.files.size();
        folder(path, 0);
        if (input.files.size() == before)
            skip(path, noTableInFolder());
    }

private:
    void skip(const fs::path& path, std::string why) { input.skipped.push_back({path.string(), std::move(why)}); }

    // Lists the whole folder first, then sorts the paths and visits them, so the report follows
    // name order whatever order the directory returns. A listing error partway through keeps the
    // entries already gathered.
    void folder(const fs::path& path, int depth)
    {
        std::error_code error;
        fs::directory_iterator it(path, error);
        if (error) {
            skip(path, "dossier illisible (" + whyNotOpened(path, error.value()) + ")");
            return;
        }
        std::vector<fs::path> entries;
        for (; it != fs::directory_iterator(); it.increment(error)) {
            if (error) {
                skip(path, "dossier lu en partie seulement (" + whyNotOpened(path, error.value()) + ")");
                break;
            }
            // visited_ counts entries over all folders of the run. Once it passes
            // limits::folderEntries, each folder listed afterwards also stops at its first entry
            // and records its own skip.
            if (++visited_ > limits::folderEntries) {
                skip(path, tooManyEntries());
                break;
            }
            entries.push_back(it->path());
        }
        std::sort(entries.begin(), entries.end());
        for (const fs::path& entry : entries)
            this->entry(entry, depth);
    }

    // Each entry with its own error code: one bad entry says nothing of
    // the folder or of the others.
    void entry(const fs::path& path, int depth)
    {
        std::error_code error;
        // symlink_status does not follow links, so a link to a folder is not taken for a directory
        // here and is never descended into.
        fs::file_status status = fs::symlink_status(path, error);
        if (error) {
            skip(path, whyNotOpened(path, error.value()));
            return;
        }
        const std::string name = path.filename().string();
        if (fs::is_directory(status)) {
            // folderEntryProblem may veto a sub-folder by its name and depth. Otherwise the
            // recursion goes one level deeper.
            if (auto why = folderEntryProblem(name, true, depth))
                skip(path, std::move(*why));
            else
                folder(path, depth + 1);
            return;
        }
        if (fs::is_symlink(status)) {
            // For a link, the target's status replaces the link's: a looping, dangling or folder
            // target is skipped, and a link to a regular file goes on to the checks below.
            status = fs::status(path, error);
            if (error == std::errc::too_many_symbolic_link_levels)
                return skip(path, "lien symbolique en boucle");
            if (error || !fs::exists(status))
                return skip(path, "lien symbolique cassé (sa cible n’existe pas)");
            if (fs::is_directory(status))
                return skip(path, "lien symbolique vers un dossier\u00a0: non suivi");
        }
        // Only regular files, or links to them, get past here. Other kinds get the wording from
        // kindOf.
        if (!fs::is_regular_file(status))
            return skip(path, kindOf(status.type()));
        // The name check, with false for a file, happens only for entries found inside a folder.
        if (auto why = folderEntryProblem(name, false, depth))
            return skip(path, std::move(*why));
        file(path);
    }

    // Opened without waiting (a pipe put in place of the file since it was
    // listed does not block) and checked on the open file itself.
    void file(const fs::path& path)
    {
        // O_NONBLOCK keeps a FIFO swapped in since the listing from blocking the open, and
        // O_NOCTTY keeps a terminal from becoming the controlling one. The type is then checked
        // again with fstat on this descriptor, since the path may now name something else.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return skip(path, whyNotOpened(path, errno));
        std::string bytes;
        // The descriptor is closed before either outcome is handled, so it never outlives this
        // call.
        const std::string why = read(fd, bytes);
        ::close(fd);
        if (!why.empty())
            return skip(path, why);
        input.files.push_back(parseClassFile(path.string(), bytes));
    }

    // Empty when `bytes` holds the file; the reason it was not read, or
    // "" with no bytes for a file already read.
    std::string read(int fd, std::string& bytes)
    {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            return "illisible (erreur " + std::to_string(errno) + ")";
        if (!S_ISREG(st.st_mode))
            return kindOf(st.st_mode);
        // This is the message for any size over the limit. It is prepared from limit + 1 so the
        // loop can return it if the file grows past the size fstat reported.
        const std::string tooBig = *fileSizeProblem(limits::fileBytes + 1);
        if (auto why = fileSizeProblem(static_cast<std::uintmax_t>(st.st_size)))
            return *why;
        // A file named twice (itself and through its folder, or by two
        // links) would look copied from itself.
        if (!seen_.insert({st.st_dev, st.st_ino}).second)
            return "déjà lu sous un autre nom";
        std::array<char, 65536> buffer;
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            // A read interrupted by a signal is retried rather than reported. A count of 0 means
            // end of file and returns the empty reason, that is, success.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return "illisible (erreur de lecture " + std::to_string(errno) + ")";
            if (n == 0)
                return {};
            bytes.append(buffer.data(), static_cast<std::size_t>(n));
            // The running check stops a file that grew while being read. At most one buffer beyond
            // limits::fileBytes is ever held.
            if (bytes.size() > limits::fileBytes)
                return tooBig;
        }
    }

    std::set<std::pair<dev_t, ino_t>> seen_;
    std::size_t visited_ = 0;
};

} // namespace

// Arguments are handled in the order given. The gathered input is moved out rather than copied.
ClassInput readClassInput(const std::vector<std::filesystem::path>& arguments)
{
    Reader reader;
    for (const auto& argument : arguments)
        reader.argument(argument);
    return std::move(reader.input);
}

} // namespace barosim::verifier
