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
// opener. Renames (in place with F2 or a click on the selected item, or from
// the context menu) are checked here and never go through the model, so
// nothing on disk is overwritten; the trash asks first, never deletes, and
// moves an item only into the user's own trash. Every message is a modal
// QMessageBox parented to this list, in French words only.
//
// A screen reader sees one item per entry shown (FileListAccessible.h).

#include "DocumentOpener.h"

#include <QListView>

class QFileSystemModel;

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
    // False, after saying why, when the name is refused or the rename failed.
    bool renameItem(const QModelIndex& index, const QString& newName);
    void trashItem(const QModelIndex& index);
    void showProperties(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QFileSystemModel* makeModel();
    void showFolder(const QString& path);

    QString rootText;
    QFileSystemModel* files = nullptr;
    DocumentOpener opener;
};
