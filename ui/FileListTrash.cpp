// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileListTrash.h"

#include "Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <climits>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString parentOf(const QString& path)
{
    const int slash = path.lastIndexOf('/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

bool isWritableFolder(const TrashEntry& entry) { return entry.exists && entry.folder && entry.writable; }

// Qt's way of making a trash folder: one mkdir, then "is it a folder".
// A dangling link makes mkdir fail.
bool folderOrMade(const QString& path, const TrashProbe& probe)
{
    const TrashEntry entry = probe(path);
    if (entry.exists || entry.link)
        return entry.exists && entry.folder;
    return isWritableFolder(probe(parentOf(path)));
}

// The user's own trash is made here with the folders above it, so the
// nearest folder that exists must take new ones.
bool folderOrMadeWithParents(const QString& path, const TrashProbe& probe)
{
    QString at = path;
    for (;;) {
        const TrashEntry entry = probe(at);
        if (entry.exists || entry.link)
            return at == path ? entry.exists && entry.folder : isWritableFolder(entry);
        if (at == "/")
            return false;
        at = parentOf(at);
    }
}

// The name QFile::moveToTrash gives an item: its own, else the first of
// "-0001", "-0002"… free in both files/ and info/.
QString nameInTrash(const QString& trash, const QString& name, const TrashProbe& probe)
{
    const auto taken = [&](const QString& candidate) {
        const TrashEntry info = probe(trash + "/info/" + candidate + ".trashinfo");
        return probe(trash + "/files/" + candidate).exists || info.exists || info.link;
    };
    QString candidate = name;
    for (int counter = 1; taken(candidate); ++counter)
        candidate = name + QString::asprintf("-%04d", counter);
    return candidate;
}

} // namespace

QString trashFolderFor(const QString& diskTop, const QString& dataHome, const QString& uid, const TrashProbe& probe)
{
    if (!diskTop.isEmpty()) {
        const QString shared = joined(diskTop, ".Trash");
        const TrashEntry sharedEntry = probe(shared);
        if (sharedEntry.exists && sharedEntry.folder && !sharedEntry.link && sharedEntry.sticky
            && folderOrMade(shared + "/" + uid, probe))
            return shared + "/" + uid;
        const QString own = joined(diskTop, ".Trash-" + uid);
        if (folderOrMade(own, probe))
            return own;
    }
    if (dataHome.isEmpty())
        return {};
    const QString home = joined(dataHome, "Trash");
    return folderOrMadeWithParents(home, probe) ? home : QString();
}

QString trashRefusal(const QString& trash, const QString& name, long nameMax, const TrashProbe& probe)
{
    const TrashEntry trashEntry = probe(trash);
    for (const char* part : {"files", "info"}) {
        const TrashEntry entry = probe(trash + "/" + part);
        const bool usable
            = entry.exists || entry.link ? isWritableFolder(entry) : !trashEntry.exists || isWritableFolder(trashEntry);
        if (!usable)
            return "la corbeille " + quoted(trash) + " n'est pas utilisable (son dossier " + quoted(part)
                + " ne peut pas recevoir de fichier)";
    }
    // Qt writes "<name>.trashinfo" first, and tries the next free name for
    // ever when that one is too long.
    const QString given = nameInTrash(trash, name, probe);
    const QByteArray info = QFile::encodeName(given + ".trashinfo");
    if (info.size() > nameMax || QFile::encodeName(trash + "/info/").size() + info.size() >= PATH_MAX)
        return "son nom est trop long pour la corbeille (" + QString::number(nameMax - 10)
            + " octets au plus, moins encore s'il s'y trouve déjà un élément de ce nom) ; raccourcissez-le d'abord";
    return {};
}

TrashEntry probeDisk(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    TrashEntry entry;
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode))
        entry.link = true;
    if (::stat(native.constData(), &st) != 0)
        return entry;
    entry.exists = true;
    entry.folder = S_ISDIR(st.st_mode);
    entry.sticky = st.st_mode & S_ISVTX;
    entry.writable = ::access(native.constData(), entry.folder ? W_OK | X_OK : W_OK) == 0;
    return entry;
}

namespace {

// The data folder Qt takes for the user's trash; empty when there is no
// home to find it in (Qt would then use "/").
QString dataHome()
{
    if (qEnvironmentVariableIsEmpty("HOME") && qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        return {};
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::isAbsolutePath(data) ? QDir::cleanPath(data) : QString();
}

long nameMaxAt(QString path)
{
    while (!probeDisk(path).exists && path != "/")
        path = parentOf(path);
    const long max = ::pathconf(QFile::encodeName(path).constData(), _PC_NAME_MAX);
    return max > 0 ? max : NAME_MAX;
}

// As the desktop makes it: every missing folder private to the user.
bool makePrivateFolders(const QString& path)
{
    if (probeDisk(path).exists)
        return true;
    if (path == "/" || !makePrivateFolders(parentOf(path)))
        return false;
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || probeDisk(path).folder;
}

} // namespace

TrashPlan planTrash(const QString& path)
{
    TrashPlan plan;
    const QString data = dataHome();
    const QString item = QFileInfo(path).absoluteFilePath();
    const QStorageInfo disk(item);
    const QString top = disk != QStorageInfo(QDir::home()) ? disk.rootPath() : QString();
    plan.folder = trashFolderFor(top, data, QString::number(::getuid()), probeDisk);
    if (plan.folder.isEmpty()) {
        plan.refusal = "votre corbeille n'est pas disponible sur ce poste";
        return plan;
    }
    plan.folderExisted = probeDisk(plan.folder).exists;
    plan.refusal = trashRefusal(plan.folder, QFileInfo(item).fileName(), nameMaxAt(plan.folder), probeDisk);
    if (!plan.refusal.isEmpty())
        return plan;
    if (plan.folder == joined(data, "Trash")
        && !(makePrivateFolders(plan.folder + "/files") && makePrivateFolders(plan.folder + "/info")))
        plan.refusal = "votre corbeille n'a pas pu être créée";
    return plan;
}
