// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileListDisk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

QString folderLockReason(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    struct statvfs disk {};
    // The read-only disk is checked first, so that reason is given rather than a permission; a
    // failed statvfs falls through to the permission check.
    if (::statvfs(native.constData(), &disk) == 0 && (disk.f_flag & ST_RDONLY))
        return "le disque est en lecture seule";
    // Renaming or moving an entry out needs both writing to the folder and searching it.
    if (::access(native.constData(), W_OK | X_OK) != 0)
        return "vous n'avez pas le droit de modifier ce dossier";
    return {};
}

NameInFolder nameInFolder(const QString& folder, const QString& name)
{
    const QFileInfo there(QDir(folder), name);
    // exists() follows links, so a dangling link reads as absent, and isSymLink then tells it from
    // a free name.
    if (there.exists())
        return NameInFolder::Taken;
    return there.isSymLink() ? NameInFolder::DanglingLink : NameInFolder::Free;
}

bool entryExists(const QByteArray& path)
{
    struct stat there {};
    return ::lstat(path.constData(), &there) == 0;
}

QString fileUrl(const QByteArray& nativePath)
{
    // Every byte but unreserved ones and '/' is percent-encoded, so the result is ASCII and
    // fromLatin1 loses nothing: byte E9 becomes %E9.
    return "file://" + QString::fromLatin1(nativePath.toPercentEncoding("/"));
}

bool renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Some file systems cannot promise it: the name is checked just before.
    return errno == EINVAL && !entryExists(to) && ::rename(from.constData(), to.constData()) == 0;
}

bool readUnlistedFacts(const QByteArray& path, const QString& name, EntryFacts* facts)
{
    struct stat target {};
    // stat follows links, so the facts are the target's; a gone entry or dangling link gives
    // false.
    if (::stat(path.constData(), &target) != 0)
        return false;
    facts->dir = S_ISDIR(target.st_mode);
    facts->size = target.st_size;
    facts->modified = QDateTime::fromSecsSinceEpoch(target.st_mtim.tv_sec);
    if (facts->dir)
        return true;
    // By its name and its first bytes, as for the others. Never waiting on
    // a pipe put there in the meantime.
    QMimeDatabase types;
    QFile file;
    // Opening non-blocking, as the comment above requires. QFile closes the descriptor once it has
    // taken it; otherwise it is closed here.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        ::close(fd);
    // When the file cannot be read, its type comes from the extension alone.
    const QMimeType mime = file.isOpen() ? types.mimeTypeForFileNameAndData(name, &file)
                                         : types.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    facts->type = frenchType(mime, QFileInfo(name).suffix());
    return true;
}
