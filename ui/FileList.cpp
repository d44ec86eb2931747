// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileList.h"

#include "FileListDisk.h"
#include "FileListEntries.h"
#include "FileListNameRules.h"
#include "FileListProperties.h"
#include "FileListRenameDelegate.h"
#include "FileListTrash.h"
#include "Messages.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QMouseEvent>
#include <QStandardPaths>

FileList::FileList(QWidget* parent) : QListView(parent), entries(makeModel()), opener(openWithDesktop)
{
    setModel(entries);
    setViewMode(IconMode);
    setIconSize(QSize(32, 32));
    setGridSize(QSize(100, 64));
    setWrapping(true);
    setWordWrap(true);
    setResizeMode(Adjust);
    // Static items also turn drag and drop off: a drop would move files.
    setMovement(Static);
    setDragDropMode(NoDragDrop);
    setSelectionMode(SingleSelection);
    // F2 and a click on the selected item are handled here, so that a
    // refused rename is explained rather than ignored.
    setEditTriggers(NoEditTriggers);

    QPalette keepSelection = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        keepSelection.setColor(QPalette::Inactive, role, keepSelection.color(QPalette::Active, role));
    setPalette(keepSelection);

    setItemDelegate(new FileListRenameDelegate(
        [this](const QModelIndex& index, const QString& name) { renameItem(index, name); }, this));

    connect(this, &QAbstractItemView::activated, this, &FileList::openItem);

    renameDelay.setSingleShot(true);
    connect(&renameDelay, &QTimer::timeout, this, [this] { startRename(clickedSelectedItem); });

    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    rootText = QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

// The first folder is read once the window's own showing is done, not at
// start-up: a window that sets its root as it shows keeps the list from
// ever reading the one it had before.
void FileList::showEvent(QShowEvent* event)
{
    if (entries->folder().isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (entries->folder().isEmpty())
                    showFolder(rootText);
            },
            Qt::QueuedConnection);
    QListView::showEvent(event);
}

FileListEntries* FileList::makeModel()
{
    auto* model = new FileListEntries(this);
    // Entries come in from a reader thread, each in its place. Queued: the
    // selection is only right once every receiver has seen the change.
    connect(model, &QAbstractItemModel::rowsInserted, this, &FileList::placeCurrent, Qt::QueuedConnection);
    connect(model, &QAbstractItemModel::layoutChanged, this, &FileList::placeCurrent, Qt::QueuedConnection);
    // Connected before the selection model, which moves the current item
    // as rows go: the flag is up before, and down only once it is done.
    const auto moving = [this] { modelMoving = true; };
    const auto settled = [this] { modelMoving = false; };
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, moving);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, moving);
    connect(model, &QAbstractItemModel::rowsRemoved, this, settled, Qt::QueuedConnection);
    connect(model, &QAbstractItemModel::layoutChanged, this, settled, Qt::QueuedConnection);
    return model;
}

void FileList::setRoot(const QString& path)
{
    if (path.compare(rootText, Qt::CaseInsensitive) == 0)
        return;
    const QFileInfo info(path);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        // Queued: the caller may be a showEvent, and the window should be on
        // screen before the box.
        QMetaObject::invokeMethod(
            this,
            [this, path] {
                showMessage(this, QMessageBox::Critical, "Erreur de définition du chemin : \"" + path + "\"");
            },
            Qt::QueuedConnection);
        return;
    }
    rootText = path;
    showFolder(info.absoluteFilePath());
}

QString FileList::folder() const
{
    // Before its first showing the list has read nothing yet.
    const QString shown = entries->folder();
    return shown.isEmpty() ? rootText : shown;
}

void FileList::setFileOpener(DocumentOpener newOpener) { opener = std::move(newOpener); }

void FileList::showFolder(const QString& path, const QString& current)
{
    renameDelay.stop();
    entries->setFolder(QDir::cleanPath(path));
    // The item current before belongs to another folder: commands would act
    // on it, and the keys would start from it.
    placingCurrent = true;
    wantedCurrent = current;
    settingCurrent = true;
    selectionModel()->clear();
    settingCurrent = false;
    placeCurrent();
    watchFolder();
}

void FileList::reload(const QString& path, const QString& current)
{
    // QFileSystemModel keeps what it has read; only a new model reads again.
    FileListEntries* oldEntries = entries;
    QItemSelectionModel* oldSelection = selectionModel();
    entries = makeModel();
    setModel(entries);
    oldSelection->deleteLater();
    oldEntries->deleteLater();
    showFolder(path, current);
}

void FileList::placeCurrent()
{
    if (!placingCurrent)
        return;
    const QModelIndex target = wantedCurrent.isEmpty() ? entries->index(0, 0) : entries->entry(wantedCurrent);
    if (!isShownEntry(target))
        return;
    // The model's sorting can leave the selection on another row.
    if (target != currentIndex() || selectionModel()->selectedIndexes() != QModelIndexList{target}) {
        settingCurrent = true;
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        settingCurrent = false;
    }
    // A named item is placed once; the first entry may change as the
    // folder is read and sorted, until the user moves.
    if (!wantedCurrent.isEmpty())
        placingCurrent = false;
}

void FileList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The model moves the current item itself as rows go or move: only
    // other changes are someone's choice.
    if (!settingCurrent && !modelMoving && wantedCurrent.isEmpty())
        placingCurrent = false;
    QListView::currentChanged(current, previous);
}

bool FileList::isShownEntry(const QModelIndex& index) const
{
    // The model is flat, and has rows only once it shows a folder.
    return index.isValid() && index.model() == entries;
}

// The folder shown and those above it: a move or deletion of any of them
// changes one of their listings.
// One watcher for the list's life: the check it starts shows another folder,
// which must not destroy the watcher in the middle of its signal; queued, the
// check's message box does not run inside that signal either.
void FileList::watchFolder()
{
    if (!folderWatcher) {
        folderWatcher = new QFileSystemWatcher(this);
        connect(
            folderWatcher, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& path) {
                // A folder shown in place of one gone is read whole; in
                // the one still shown, QFileSystemModel does not see the
                // names that are not UTF-8 come and go.
                if (!showNearestIfGone() && path == entries->folder())
                    entries->readUnlistedNames();
            },
            Qt::QueuedConnection);
    }
    if (const QStringList watched = folderWatcher->directories(); !watched.isEmpty())
        folderWatcher->removePaths(watched);
    QStringList paths;
    for (QString at = entries->folder(); !at.isEmpty() && at != "/"; at = QFileInfo(at).path())
        paths << at;
    if (!paths.isEmpty())
        folderWatcher->addPaths(paths);
}

bool FileList::showNearestIfGone()
{
    const QString gone = entries->folder();
    if (gone.isEmpty() || QFileInfo(gone).isDir())
        return false;
    QString there = QFileInfo(gone).path();
    while (!QFileInfo(there).isDir() && there != "/")
        there = QFileInfo(there).path();
    // Shown first, so that the box is over what is really there.
    reload(there);
    showMessage(this, QMessageBox::Warning,
                "Le dossier " + quoted(gone) + " n'existe plus : il a été déplacé ou supprimé.\nLa liste montre "
                    + quoted(there) + ".");
    return true;
}

void FileList::openItem(const QModelIndex& index)
{
    if (!isShownEntry(index))
        return;
    const bool readable = entries->hasReadableName(index);
    if (entries->isDir(index)) {
        if (readable)
            showFolder(entries->filePath(index));
        else
            showMessage(this, QMessageBox::Warning,
                        "Impossible d'ouvrir le dossier " + quoted(entries->name(index))
                            + " :\nson nom n'est pas écrit en UTF-8, et la liste ne sait pas lire ce qu'il contient.\n"
                              "Renommez-le d'abord (touche F2).");
        return;
    }
    const QString path = readable ? entries->filePath(index) : fileUrl(entries->nativePath(index));
    const QString name = entries->name(index);
    const auto failed = [this, name] { showMessage(this, QMessageBox::Warning, noApplicationOpened(name)); };
    if (!opener(path, folder(), this, failed))
        showMessage(this, QMessageBox::Warning, openerFailed(name));
}

void FileList::goUp()
{
    const QString from = folder();
    QDir parent(from);
    if (!parent.cdUp())
        return;
    // Like the desktop's browser: the folder just left is the current item.
    showFolder(parent.absolutePath(), from);
}

void FileList::refresh()
{
    if (!showNearestIfGone())
        reload(folder());
}

void FileList::startRename(const QModelIndex& index)
{
    if (!isShownEntry(index) || state() == EditingState)
        return;
    const QString name = entries->name(index);
    if (const QString lock = folderLockReason(folder()); !lock.isEmpty()) {
        showMessage(this, QMessageBox::Warning, renameLockedMessage(name, lock));
        return;
    }
    setCurrentIndex(index);
    if (!edit(index, AllEditTriggers, nullptr))
        showMessage(this, QMessageBox::Warning,
                    "Impossible de renommer " + quoted(name) + " :\nla liste n'a pas pu ouvrir la zone de saisie.");
}

bool FileList::renameItem(const QModelIndex& index, const QString& newName)
{
    if (!isShownEntry(index))
        return false;
    const bool readable = entries->hasReadableName(index);
    const QByteArray nativeFrom = entries->nativePath(index);
    const QString oldName = entries->name(index);
    // A name that is not UTF-8 is never the one typed: kept as shown, it
    // becomes the entry's real name.
    if (readable && newName == oldName)
        return true;

    QString refusal = nameRefusal(newName, folder());
    if (refusal.isEmpty())
        refusal = placeRefusal(newName, nameInFolder(folder(), newName));
    if (!refusal.isEmpty()) {
        showMessage(this, QMessageBox::Warning, renameRefusedMessage(oldName, refusal));
        return false;
    }

    const QFileInfo to(QDir(folder()), newName);
    const bool renamed = readable ? QFile(entries->filePath(index)).rename(to.filePath())
                                  : renameNoReplace(nativeFrom, QFile::encodeName(to.filePath()));
    if (!renamed) {
        showMessage(this, QMessageBox::Warning,
                    renameFailedMessage(oldName, newName, !entryExists(nativeFrom), folderLockReason(folder())));
        return false;
    }
    // The model sees the new name later, from the disk: the renamed item
    // stays current once it shows.
    placingCurrent = true;
    wantedCurrent = to.absoluteFilePath();
    // Once the editor has closed: the current item cannot change under it,
    // nor its row go, as the old name of one that was not UTF-8 does.
    QMetaObject::invokeMethod(
        this,
        [this, readable] {
            if (!readable)
                entries->readUnlistedNames();
            placeCurrent();
        },
        Qt::QueuedConnection);
    return true;
}

void FileList::trashItem(const QModelIndex& index)
{
    if (!isShownEntry(index))
        return;
    // Read before the question: the folder may change while it is asked.
    const bool readable = entries->hasReadableName(index);
    const bool trashed = trashEntry(this, entries->nativePath(index), entries->name(index), folder());
    // QFileSystemModel never listed a name that is not UTF-8: its row goes
    // now.
    if (trashed && !readable)
        entries->readUnlistedNames();
}

void FileList::showProperties(const QModelIndex& index)
{
    if (!isShownEntry(index))
        return;
    const QString name = entries->name(index);
    const bool readable = entries->hasReadableName(index);
    EntryFacts facts;
    if (readable) {
        facts = listedFacts(entries->fileInfo(index));
    } else if (!readUnlistedFacts(entries->nativePath(index), name, &facts)) {
        showMessage(this, QMessageBox::Warning, quoted(name) + " n'existe plus dans ce dossier.");
        return;
    }
    facts.readableName = readable;
    showPropertiesBox(this, name, folder(), facts);
}

void FileList::keyPressEvent(QKeyEvent* event)
{
    // While renaming, the keys belong to the editor.
    if (state() == EditingState) {
        QListView::keyPressEvent(event);
        return;
    }
    // The user has taken over: no item is placed for them any more.
    placingCurrent = false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers().testFlag(Qt::AltModifier)) {
        // Before the base class, which would take it for an activation.
        showProperties(currentIndex());
        return;
    }
    // Shift+F10 for the keyboards without a Menu key.
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, viewport()->rect().center(),
                               viewport()->mapToGlobal(viewport()->rect().center()));
        contextMenuEvent(&menu);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace: goUp(); return;
    case Qt::Key_F5: refresh(); return;
    case Qt::Key_Delete: trashItem(currentIndex()); return;
    case Qt::Key_F2: startRename(currentIndex()); return;
    default: QListView::keyPressEvent(event);
    }
}

void FileList::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    const bool selected = at.isValid() && at == currentIndex() && selectionModel()->isSelected(at);
    clickedSelectedItem = selected && event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier
        ? QPersistentModelIndex(at)
        : QPersistentModelIndex();
    doubleClicked = false;
    placingCurrent = false;
    QListView::mousePressEvent(event);
}

void FileList::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (clickedSelectedItem.isValid() && !doubleClicked && indexAt(event->position().toPoint()) == clickedSelectedItem)
        renameDelay.start(QApplication::doubleClickInterval());
    doubleClicked = false;
}

void FileList::mouseDoubleClickEvent(QMouseEvent* event)
{
    renameDelay.stop();
    doubleClicked = true;
    QListView::mouseDoubleClickEvent(event);
}

void FileList::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    // Persistent: the folder may change on disk while the menu is open.
    const QPersistentModelIndex index = byMouse ? indexAt(event->pos()) : currentIndex();
    const QPoint where
        = byMouse || !index.isValid() ? event->globalPos() : viewport()->mapToGlobal(visualRect(index).center());

    QMenu menu(this);
    QAction* openAction = nullptr;
    QAction* renameAction = nullptr;
    QAction* trashAction = nullptr;
    QAction* propertiesAction = nullptr;
    QAction* upAction = nullptr;
    QAction* refreshAction = nullptr;
    if (index.isValid()) {
        openAction = menu.addAction("Ouvrir");
        menu.setDefaultAction(openAction);
        renameAction = menu.addAction("Renommer");
        trashAction = menu.addAction("Mettre à la corbeille");
        menu.addSeparator();
        propertiesAction = menu.addAction("Propriétés");
    } else {
        upAction = menu.addAction("Dossier parent");
        refreshAction = menu.addAction("Actualiser");
    }

    QAction* chosen = menu.exec(where);
    if (!chosen)
        return;
    if (chosen == upAction)
        goUp();
    else if (chosen == refreshAction)
        refresh();
    else if (!isShownEntry(index))
        return; // the item went away while the menu was open
    else if (chosen == openAction)
        openItem(index);
    else if (chosen == renameAction)
        startRename(index);
    else if (chosen == trashAction)
        trashItem(index);
    else if (chosen == propertiesAction)
        showProperties(index);
}
