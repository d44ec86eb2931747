// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries of the folder the file list shows, as one flat list: folders
// first then files, each sorted by name as QFileSystemModel sorts them,
// hidden entries, dangling links, devices and pipes left out.
//
// QFileSystemModel reads the folder, follows its changes and gives the
// icons, but drops every name that is not valid UTF-8, which no QString can
// hold: a file copied from an old Windows USB stick, say. Those names are
// read here by their bytes and shown under a readable stand-in
// (readableName); QFileSystemModel cannot tell when they change, so the
// list calls readUnlistedNames when the folder does.
//
// Every entry has its path as the disk has it (nativePath); only those with
// a readable name have a QString path too.

#include <QAbstractListModel>
#include <QByteArray>
#include <QFileInfo>
#include <QIcon>
#include <QPersistentModelIndex>

#include <vector>

class QCollator;
class QFileSystemModel;

class FileListEntries : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FileListEntries(QObject* parent = nullptr);

    // Shows the entries of `path`, a folder that exists, from scratch.
    void setFolder(const QString& path);
    QString folder() const { return shownFolder; }
    void readUnlistedNames();

    // The row of the entry at `path`, or invalid when it is not shown.
    QModelIndex entry(const QString& path) const;

    // The name shown: the stand-in for a name that is not UTF-8, and every
    // character that would change how it reads written out (VisibleName.h).
    QString name(const QModelIndex& index) const;
    bool isDir(const QModelIndex& index) const;
    // False for a name that is not UTF-8.
    bool hasReadableName(const QModelIndex& index) const;
    // For an entry with a readable name only; empty for the others.
    QString filePath(const QModelIndex& index) const;
    QFileInfo fileInfo(const QModelIndex& index) const;
    QByteArray nativePath(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Every entry may be edited: whether a name can change depends on the
    // folder, and the list checks it and says why.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct Entry {
        QPersistentModelIndex file; // in QFileSystemModel; invalid for a name it drops
        QByteArray unlistedName; // such a name, as the disk has it; empty for the others
        QString name;
        bool dir = false;
        mutable QIcon icon; // for a name QFileSystemModel drops, made when first drawn
    };

    static bool sortsBefore(const Entry& a, const Entry& b, const QCollator& names);
    const Entry* at(const QModelIndex& index) const;
    // Every entry of the folder shown, sorted.
    std::vector<Entry> readFolder() const;
    std::vector<Entry> listedEntries() const;
    // The entry for QFileSystemModel's row `row` of the folder shown.
    Entry listedEntry(int row) const;
    std::vector<Entry> unlistedEntries() const;
    void insertSorted(std::vector<Entry> added);
    void removeSorted(std::vector<int> rows);
    void fileRowsInserted(const QModelIndex& parent, int first, int last);
    void fileRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void fileDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void fileModelReset();

    QFileSystemModel* files;
    QPersistentModelIndex root;
    QString shownFolder;
    std::vector<Entry> entries;
    // QFileSystemModel's signals while it changes folders are for the
    // folder left, or are read again afterwards.
    bool changingFolder = false;
};

// A name that is not UTF-8, as text to show.
QString readableName(const QByteArray& name);
