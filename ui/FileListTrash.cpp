// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileListTrash.h"

#include "Messages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The last part of an absolute path as the disk has it.
QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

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

namespace {

// Why the files/ or info/ folder of `trash` cannot take an item, or empty.
QString foldersRefusal(const QString& trash, const TrashProbe& probe)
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
    return {};
}

// Why an item whose name in the trash is `given` (bytes) cannot go in, or
// empty: its "<name>.trashinfo" file must fit.
QString nameRefusal(const QString& trash, const QByteArray& given, long nameMax)
{
    const QByteArray info = given + ".trashinfo";
    if (info.size() > nameMax || QFile::encodeName(trash + "/info/").size() + info.size() >= PATH_MAX)
        return "son nom est trop long pour la corbeille (" + QString::number(nameMax - 10)
            + " octets au plus, moins encore s'il s'y trouve déjà un élément de ce nom) ; raccourcissez-le d'abord";
    return {};
}

} // namespace

QString trashRefusal(const QString& trash, const QString& name, long nameMax, const TrashProbe& probe)
{
    if (const QString refusal = foldersRefusal(trash, probe); !refusal.isEmpty())
        return refusal;
    // Qt writes "<name>.trashinfo" first, and tries the next free name for
    // ever when that one is too long.
    return nameRefusal(trash, QFile::encodeName(nameInTrash(trash, name, probe)), nameMax);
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

// The trash for an item on the disk of `onDisk`; `refusal` says why the
// trash cannot take it, from the trash and its longest name.
TrashPlan planTrashOn(const QString& onDisk, const std::function<QString(const QString&, long)>& refusal)
{
    TrashPlan plan;
    const QString data = dataHome();
    const QStorageInfo disk(onDisk);
    const QString top = disk != QStorageInfo(QDir::home()) ? disk.rootPath() : QString();
    plan.folder = trashFolderFor(top, data, QString::number(::getuid()), probeDisk);
    if (plan.folder.isEmpty()) {
        plan.refusal = "votre corbeille n'est pas disponible sur ce poste";
        return plan;
    }
    plan.folderExisted = probeDisk(plan.folder).exists;
    plan.refusal = refusal(plan.folder, nameMaxAt(plan.folder));
    if (!plan.refusal.isEmpty())
        return plan;
    if (plan.folder == joined(data, "Trash")
        && !(makePrivateFolders(plan.folder + "/files") && makePrivateFolders(plan.folder + "/info")))
        plan.refusal = "votre corbeille n'a pas pu être créée";
    return plan;
}

} // namespace

TrashPlan planTrash(const QString& path)
{
    const QString item = QFileInfo(path).absoluteFilePath();
    return planTrashOn(item, [&](const QString& trash, long nameMax) {
        return trashRefusal(trash, QFileInfo(item).fileName(), nameMax, probeDisk);
    });
}

// The item is moved by its folder's disk: a rename does not follow a link.
// Its name is checked as it is; one made longer by "-0001" makes the move
// fail, and the item stays.
TrashPlan planTrash(const QByteArray& path)
{
    const QByteArray name = nameOf(path);
    return planTrashOn(QFile::decodeName(path.chopped(name.size())), [&](const QString& trash, long nameMax) {
        const QString refusal = foldersRefusal(trash, probeDisk);
        return refusal.isEmpty() ? nameRefusal(trash, name, nameMax) : refusal;
    });
}

bool moveToTrash(const QByteArray& path, const QString& trash)
{
    const QByteArray name = nameOf(path);
    const QByteArray files = QFile::encodeName(trash + "/files/");
    const QByteArray info = QFile::encodeName(trash + "/info/");
    QByteArray given = name;
    int infoFile = -1;
    for (int counter = 1; infoFile < 0; ++counter) {
        struct stat taken {};
        if (::lstat((files + given).constData(), &taken) != 0) {
            if (errno != ENOENT)
                return false;
            infoFile = ::open((info + given + ".trashinfo").constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (infoFile < 0 && errno != EEXIST)
                return false;
        }
        if (infoFile < 0)
            given = name + '-' + QByteArray::number(counter).rightJustified(4, '0');
    }
    const QByteArray text = "[Trash Info]\nPath=" + path.toPercentEncoding("/")
        + "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + "\n";
    const bool written = ::write(infoFile, text.constData(), text.size()) == text.size();
    if (::close(infoFile) != 0 || !written || ::rename(path.constData(), (files + given).constData()) != 0) {
        ::unlink((info + given + ".trashinfo").constData());
        return false;
    }
    return true;
}
