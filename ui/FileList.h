// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file browser in large icons, like the desktop's own: folders first then
// files, each sorted by name, hidden entries left out.
//
// The list keeps a root TEXT, changed only by setRoot: a root equal to the
// current one but for case is ignored, so a user who navigated inside the
// list stays where they are. Entering folders, going up (Backspace) and
// re-reading (F5) change the folder shown, never the root text. An unusable
// root is refused and reported in an error box once the current event is
// done, so a window can call setRoot from its showEvent.
//
// Files open in the desktop's default application through a replaceable
// opener. Renames (in place with F2 or a plain click on the selected item,
// or from the context menu) are checked by FileListNameRules.h and never go
// through the model, so nothing on disk is overwritten; the trash asks
// first, never deletes, and moves an item into the desktop's trash or leaves
// it where it was, saying why (FileListTrash.h); the properties box is
// FileListProperties.h's. Every message is a modal QMessageBox parented to
// this list, in French words only, and every name is shown as VisibleName.h
// writes it. The system calls on names that are not UTF-8 are in
// FileListDisk.h; this file keeps the view.
//
// After each change of folder the current item is the folder's first entry
// (or none), never the folder itself, so that every command acts on what is
// highlighted; going up makes the folder just left current, a rename the
// renamed item. A folder shown that is moved or deleted is reported, and the
// nearest folder still there is shown instead.
//
// A screen reader sees one item per entry shown (FileListAccessible.h).
//
// A name that is not UTF-8 (a file from an old Windows USB stick) is shown
// under a readable stand-in (FileListEntries.h), and every command acts on
// that very entry, by its bytes. Such a file goes to the opener as a file:
// URL, which keeps them; such a folder cannot be shown, and the user is
// asked to rename it.

#include "DocumentOpener.h"

#include <QListView>
#include <QPersistentModelIndex>
#include <QTimer>

class FileListEntries;
class QFileSystemWatcher;

class FileList : public QListView {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    void setRoot(const QString& path);

    // The folder shown, as an absolute path.
    QString folder() const;
    void setFileOpener(DocumentOpener newOpener);

    // Double-click or Enter: a folder is shown, a file opened.
    void openItem(const QModelIndex& index);
    void goUp();
    void refresh();
    // Opens the in-place editor, or says why the item cannot be renamed.
    void startRename(const QModelIndex& index);
    // False, after saying why, when the name is refused or the rename failed.
    bool renameItem(const QModelIndex& index, const QString& newName);
    void trashItem(const QModelIndex& index);
    void showProperties(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    FileListEntries* makeModel();
    // Shows `path` and makes `current` (a path; empty: the first entry) the
    // current item once the folder has been read.
    void showFolder(const QString& path, const QString& current = QString());
    // The same, on a model that reads the disk anew.
    void reload(const QString& path, const QString& current = QString());
    void placeCurrent();
    bool isShownEntry(const QModelIndex& index) const;
    void watchFolder();
    // When the folder shown is gone, shows the nearest folder still there
    // and says so; false when it is still there.
    bool showNearestIfGone();

    QString rootText;
    // Also tells the folder shown: none until the first is read.
    FileListEntries* entries = nullptr;
    QFileSystemWatcher* folderWatcher = nullptr;
    DocumentOpener opener;
    // The current item to give once it is read: a path, or the first entry.
    bool placingCurrent = false;
    QString wantedCurrent;
    // Changes of the current item that are not the user's: the list's own,
    // and the model's as rows go or move.
    bool settingCurrent = false;
    bool modelMoving = false;
    // A click on the item already selected renames it, unless it was the
    // first half of a double-click.
    QTimer renameDelay;
    QPersistentModelIndex clickedSelectedItem;
    bool doubleClicked = false;
};
