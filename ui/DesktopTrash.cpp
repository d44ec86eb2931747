// SPDX-License-Identifier: GPL-3.0-or-later
// GIO first: its headers have members named "signals", a word Qt's headers
// make a macro.
#include <gio/gio.h>

#include "DesktopTrash.h"

#include <QByteArrayList>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QByteArray parentOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// The folder at the top of the disk that holds `folder`.
QByteArray diskTop(QByteArray folder)
{
    struct stat here {};
    if (::stat(folder.constData(), &here) != 0)
        return {};
    while (folder != "/") {
        const QByteArray up = parentOf(folder);
        struct stat above {};
        if (::stat(up.constData(), &above) != 0 || above.st_dev != here.st_dev)
            break;
        folder = up;
    }
    return folder;
}

// The trashes g_file_trash chooses from for an item in `folder`: the user's
// own, then those at the top of the item's disk.
QByteArrayList trashesFor(const QByteArray& folder)
{
    const QByteArray uid = QByteArray::number(::getuid());
    QByteArray top = diskTop(folder);
    if (top.endsWith('/'))
        top.chop(1);
    return {QByteArray(g_get_user_data_dir()) + "/Trash", top + "/.Trash/" + uid, top + "/.Trash-" + uid};
}

// The name the item (device and inode `moved`) has in `trash`/files, or
// empty. g_file_trash keeps the item's own name or, when that is taken,
// puts a number after the part before the first dot: "cours.2.txt".
QByteArray nameInTrash(const QByteArray& trash, const QByteArray& name, const struct stat& moved)
{
    const qsizetype dot = name.indexOf('.');
    const QByteArray stem = dot < 0 ? name : name.left(dot);
    DIR* files = ::opendir((trash + "/files").constData());
    if (!files)
        return {};
    QByteArray found;
    while (const dirent* entry = ::readdir(files)) {
        struct stat there {};
        if (QByteArray(entry->d_name).startsWith(stem)
            && ::fstatat(::dirfd(files), entry->d_name, &there, AT_SYMLINK_NOFOLLOW) == 0
            && there.st_dev == moved.st_dev && there.st_ino == moved.st_ino) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(files);
    return found;
}

QByteArray readInfo(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    return file.read(64 * 1024);
}

// Why the information file `given`.trashinfo in `trash` could not be
// written. GLib writes it through a temporary file whose name is seven
// bytes longer.
TrashFailure infoFailure(const QByteArray& trash, const QByteArray& given)
{
    const long nameMax = ::pathconf((trash + "/info").constData(), _PC_NAME_MAX);
    if (given.size() + qsizetype(sizeof ".trashinfo.XXXXXX") - 1 > (nameMax > 0 ? nameMax : NAME_MAX))
        return TrashFailure::NameTooLong;
    struct statvfs disk {};
    if (::statvfs(trash.constData(), &disk) == 0 && (disk.f_bavail == 0 || disk.f_favail == 0))
        return TrashFailure::NoSpace;
    return TrashFailure::InfoNotWritten;
}

// Never over an item made at `path` in the meantime.
bool putBack(const QByteArray& inTrash, const QByteArray& path)
{
    if (::renameat2(AT_FDCWD, inTrash.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Some file systems cannot promise it: the place is checked just before.
    struct stat there {};
    return errno == EINVAL && ::lstat(path.constData(), &there) != 0
        && ::rename(inTrash.constData(), path.constData()) == 0;
}

TrashResult refused(TrashFailure failure) { return {TrashResult::Refused, failure, {}}; }

// After g_file_trash succeeded: the item is in one of the trashes, with
// a complete information file, or goes back to `path`.
TrashResult checkedInTrash(const QByteArray& path, const struct stat& item)
{
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    for (const QByteArray& trash : trashesFor(parentOf(path))) {
        const QByteArray given = nameInTrash(trash, name, item);
        if (given.isEmpty())
            continue;
        const QByteArray info = trash + "/info/" + given + ".trashinfo";
        if (isCompleteTrashInfo(readInfo(info)))
            return {TrashResult::Trashed, {}, {}};
        const TrashFailure why = infoFailure(trash, given);
        const QByteArray inTrash = trash + "/files/" + given;
        if (!putBack(inTrash, path))
            return {TrashResult::Stranded, why, inTrash};
        ::unlink(info.constData());
        return refused(why);
    }
    // In none of them by its inode (a file system that gives new numbers
    // on a rename): g_file_trash said it was done, which is all there is
    // to go on.
    return {TrashResult::Trashed, {}, {}};
}

} // namespace

TrashResult moveToTrash(const QByteArray& path)
{
    struct stat item {};
    if (::lstat(path.constData(), &item) != 0)
        return refused(TrashFailure::Gone);
    // The local file system itself, never a desktop service reached over
    // the session bus.
    GFile* file = g_vfs_get_file_for_path(g_vfs_get_local(), path.constData());
    GError* error = nullptr;
    const bool moved = g_file_trash(file, nullptr, &error);
    g_object_unref(file);
    if (!moved) {
        const bool quota = g_str_has_suffix(error->message, g_strerror(EDQUOT));
        const TrashFailure failure
            = error->domain == G_IO_ERROR ? trashFailure(error->code, quota) : TrashFailure::Other;
        g_error_free(error);
        return refused(failure);
    }
    return checkedInTrash(path, item);
}
