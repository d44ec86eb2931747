// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileListEntries.h"

#include "VisibleName.h"
#include "Windows1252.h"

#include <QByteArrayView>
#include <QCollator>
#include <QFile>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QMimeDatabase>

#include <algorithm>
#include <iterator>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// QFileSystemModel's own provider asks the icon theme only, and gives no
// icon at all where there is none. This one falls back on the style's.
// Never destroyed before the models, whose reader threads use it.
QFileIconProvider& iconsWithFallback()
{
    static QFileIconProvider provider;
    return provider;
}

// QFileSystemModel's order for names: digits as numbers, case ignored, in
// the language of the moment.
QCollator nameOrder()
{
    QCollator names;
    names.setNumericMode(true);
    names.setCaseSensitivity(Qt::CaseInsensitive);
    return names;
}

// The length of the valid UTF-8 character at `at`, or 0.
qsizetype utf8Length(const QByteArray& name, qsizetype at)
{
    const auto lead = static_cast<uchar>(name[at]);
    const qsizetype length = lead < 0x80 ? 1
        : lead >= 0xc2 && lead <= 0xdf   ? 2
        : lead >= 0xe0 && lead <= 0xef   ? 3
        : lead >= 0xf0 && lead <= 0xf4   ? 4
                                         : 0;
    return length > 0 && at + length <= name.size() && QByteArrayView(name.constData() + at, length).isValidUtf8()
        ? length
        : 0;
}

} // namespace

// Names that are not UTF-8 nearly always come from Windows (an old USB
// stick, a zip made there), where a French letter took one byte: "é" is E9
// in Windows-1252. Read that way, "r\xe9sultats.txt" shows as the teacher
// wrote it, « résultats.txt », where U+FFFD for each bad byte would give
// « r�sultats.txt ». The parts of the name that are valid UTF-8 stay as
// they are.
QString readableName(const QByteArray& name)
{
    QString shown;
    for (qsizetype at = 0; at < name.size();) {
        if (const qsizetype length = utf8Length(name, at)) {
            shown += QString::fromUtf8(name.constData() + at, length);
            at += length;
            continue;
        }
        // Every character of Windows-1252 is in the Basic Multilingual Plane.
        shown += QChar(static_cast<char16_t>(barosim::windows1252Character(static_cast<uchar>(name[at++]))));
    }
    return shown;
}

FileListEntries::FileListEntries(QObject* parent) : QAbstractListModel(parent), files(new QFileSystemModel(this))
{
    files->setIconProvider(&iconsWithFallback());
    files->setFilter(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    // The model never renames nor moves anything itself.
    files->setReadOnly(true);
    // Its order does not matter: entries are sorted here, with the others.
    connect(files, &QAbstractItemModel::rowsInserted, this, &FileListEntries::fileRowsInserted);
    connect(files, &QAbstractItemModel::rowsAboutToBeRemoved, this, &FileListEntries::fileRowsAboutToBeRemoved);
    connect(files, &QAbstractItemModel::dataChanged, this, &FileListEntries::fileDataChanged);
    connect(files, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        beginResetModel();
        entries.clear();
    });
    connect(files, &QAbstractItemModel::modelReset, this, &FileListEntries::fileModelReset);
}

void FileListEntries::setFolder(const QString& path)
{
    beginResetModel();
    changingFolder = true;
    root = files->setRootPath(path);
    changingFolder = false;
    shownFolder = path;
    entries = readFolder();
    endResetModel();
}

void FileListEntries::fileModelReset()
{
    root = files->index(shownFolder);
    entries = readFolder();
    endResetModel();
}

std::vector<FileListEntries::Entry> FileListEntries::readFolder() const
{
    std::vector<Entry> all = listedEntries();
    std::vector<Entry> unlisted = unlistedEntries();
    all.insert(all.end(), std::make_move_iterator(unlisted.begin()), std::make_move_iterator(unlisted.end()));
    const QCollator names = nameOrder();
    std::sort(all.begin(), all.end(), [&](const Entry& a, const Entry& b) { return sortsBefore(a, b, names); });
    return all;
}

// Folders first, then by name as QFileSystemModel sorts; names it finds
// equal, such as a stand-in and the real name it reads as, keep one order.
bool FileListEntries::sortsBefore(const Entry& a, const Entry& b, const QCollator& names)
{
    if (a.dir != b.dir)
        return a.dir;
    if (const int order = names.compare(a.name, b.name))
        return order < 0;
    if (a.name != b.name)
        return a.name < b.name;
    return a.unlistedName < b.unlistedName;
}

void FileListEntries::readUnlistedNames()
{
    std::vector<Entry> found = unlistedEntries();
    std::vector<int> gone;
    for (int row = 0; row < int(entries.size()); ++row) {
        const Entry& known = entries[row];
        if (known.unlistedName.isEmpty())
            continue;
        const auto same = std::find_if(found.begin(), found.end(), [&](const Entry& e) {
            return e.unlistedName == known.unlistedName && e.dir == known.dir;
        });
        if (same == found.end())
            gone.push_back(row);
        else
            found.erase(same);
    }
    removeSorted(std::move(gone));
    insertSorted(std::move(found));
}

std::vector<FileListEntries::Entry> FileListEntries::listedEntries() const
{
    std::vector<Entry> listed;
    if (!root.isValid())
        return listed;
    for (int row = 0; row < files->rowCount(root); ++row)
        listed.push_back(listedEntry(row));
    return listed;
}

FileListEntries::Entry FileListEntries::listedEntry(int row) const
{
    const QModelIndex file = files->index(row, 0, root);
    return {file, {}, visibleName(files->fileName(file)), files->isDir(file), {}};
}

// The names QFileSystemModel drops, with its filter: no hidden names, links
// followed, only folders and files.
std::vector<FileListEntries::Entry> FileListEntries::unlistedEntries() const
{
    std::vector<Entry> unlisted;
    if (shownFolder.isEmpty())
        return unlisted;
    DIR* folder = ::opendir(QFile::encodeName(shownFolder).constData());
    if (!folder)
        return unlisted;
    while (const dirent* found = ::readdir(folder)) {
        const QByteArray name(found->d_name);
        if (name.startsWith('.') || name.isValidUtf8())
            continue;
        struct stat target {};
        if (::fstatat(::dirfd(folder), found->d_name, &target, 0) != 0
            || !(S_ISDIR(target.st_mode) || S_ISREG(target.st_mode)))
            continue;
        unlisted.push_back({{}, name, visibleName(readableName(name)), S_ISDIR(target.st_mode), {}});
    }
    ::closedir(folder);
    return unlisted;
}

// Each run of new entries that falls between the same two rows is one
// insertion.
void FileListEntries::insertSorted(std::vector<Entry> added)
{
    const QCollator names = nameOrder();
    const auto before = [&](const Entry& a, const Entry& b) { return sortsBefore(a, b, names); };
    std::sort(added.begin(), added.end(), before);
    for (size_t first = 0; first < added.size();) {
        const auto row = std::upper_bound(entries.begin(), entries.end(), added[first], before) - entries.begin();
        size_t end = first + 1;
        while (end < added.size() && (size_t(row) == entries.size() || before(added[end], entries[row])))
            ++end;
        beginInsertRows({}, int(row), int(row + (end - first) - 1));
        entries.insert(entries.begin() + row, std::make_move_iterator(added.begin() + first),
                       std::make_move_iterator(added.begin() + end));
        endInsertRows();
        first = end;
    }
}

// `rows` in increasing order; each run of neighbours is one removal, the
// last first.
void FileListEntries::removeSorted(std::vector<int> rows)
{
    while (!rows.empty()) {
        const int last = rows.back();
        int first = last;
        rows.pop_back();
        while (!rows.empty() && rows.back() == first - 1) {
            first = rows.back();
            rows.pop_back();
        }
        beginRemoveRows({}, first, last);
        entries.erase(entries.begin() + first, entries.begin() + last + 1);
        endRemoveRows();
    }
}

void FileListEntries::fileRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (changingFolder || !root.isValid() || parent != root)
        return;
    std::vector<Entry> added;
    for (int row = first; row <= last; ++row)
        added.push_back(listedEntry(row));
    insertSorted(std::move(added));
}

// Before QFileSystemModel removes them: its indexes still lead to the rows.
// When the folder shown goes, or one above it, all it listed goes too.
void FileListEntries::fileRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    if (changingFolder || !root.isValid())
        return;
    bool folderGone = false;
    for (QModelIndex above = root; above.isValid() && !folderGone; above = above.parent())
        folderGone = above.parent() == parent && above.row() >= first && above.row() <= last;
    if (!folderGone && parent != root)
        return;
    std::vector<int> rows;
    for (int row = 0; row < int(entries.size()); ++row) {
        const QPersistentModelIndex& file = entries[row].file;
        if (file.isValid() && (folderGone || (file.row() >= first && file.row() <= last)))
            rows.push_back(row);
    }
    removeSorted(std::move(rows));
}

void FileListEntries::fileDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                      const QList<int>& roles)
{
    if (changingFolder || !root.isValid() || topLeft.parent() != root || topLeft.column() > 0)
        return;
    for (int row = 0; row < int(entries.size()); ++row) {
        const QPersistentModelIndex& file = entries[row].file;
        if (file.isValid() && file.row() >= topLeft.row() && file.row() <= bottomRight.row()) {
            entries[row].name = visibleName(files->fileName(file));
            emit dataChanged(index(row), index(row), roles);
        }
    }
}

QModelIndex FileListEntries::entry(const QString& path) const
{
    const QModelIndex file = files->index(path);
    if (!file.isValid() || file.parent() != root)
        return {};
    for (int row = 0; row < int(entries.size()); ++row)
        if (entries[row].file == file)
            return index(row);
    return {};
}

const FileListEntries::Entry* FileListEntries::at(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.row() < int(entries.size()) ? &entries[index.row()]
                                                                                         : nullptr;
}

QString FileListEntries::name(const QModelIndex& index) const
{
    const Entry* e = at(index);
    return e ? e->name : QString();
}

bool FileListEntries::isDir(const QModelIndex& index) const
{
    const Entry* e = at(index);
    return e && e->dir;
}

bool FileListEntries::hasReadableName(const QModelIndex& index) const
{
    const Entry* e = at(index);
    return e && e->unlistedName.isEmpty();
}

QString FileListEntries::filePath(const QModelIndex& index) const
{
    const Entry* e = at(index);
    return e && e->unlistedName.isEmpty() ? files->filePath(e->file) : QString();
}

QFileInfo FileListEntries::fileInfo(const QModelIndex& index) const
{
    const Entry* e = at(index);
    return e && e->unlistedName.isEmpty() ? files->fileInfo(e->file) : QFileInfo();
}

QByteArray FileListEntries::nativePath(const QModelIndex& index) const
{
    const Entry* e = at(index);
    if (!e)
        return {};
    if (e->unlistedName.isEmpty())
        return QFile::encodeName(files->filePath(e->file));
    const QByteArray folder = QFile::encodeName(shownFolder);
    return (folder.endsWith('/') ? folder : folder + '/') + e->unlistedName;
}

int FileListEntries::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(entries.size()); }

QVariant FileListEntries::data(const QModelIndex& index, int role) const
{
    const Entry* e = at(index);
    if (!e)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return e->name;
    if (e->unlistedName.isEmpty())
        return files->data(e->file, role);
    if (role != Qt::DecorationRole)
        return {};
    // The type told by the name alone: opening every file to draw it would
    // slow the list down.
    if (e->icon.isNull()) {
        const QIcon file = iconsWithFallback().icon(QAbstractFileIconProvider::File);
        const QMimeType type = QMimeDatabase().mimeTypeForFile(e->name, QMimeDatabase::MatchExtension);
        e->icon = e->dir ? iconsWithFallback().icon(QAbstractFileIconProvider::Folder)
                         : QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), file));
    }
    return e->icon;
}

Qt::ItemFlags FileListEntries::flags(const QModelIndex& index) const
{
    const Entry* e = at(index);
    if (!e)
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = e->unlistedName.isEmpty()
        ? files->flags(e->file)
        : Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    return shown | Qt::ItemIsEditable;
}

bool FileListEntries::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && root.isValid() && files->canFetchMore(root);
}

void FileListEntries::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid() && root.isValid())
        files->fetchMore(root);
}
