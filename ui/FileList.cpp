// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileList.h"

#include "FileListAccessible.h"
#include "Messages.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyledItemDelegate>

#include <algorithm>
#include <climits>

#include <unistd.h>

namespace {

// The in-place editor's name goes back to the list, never into the model:
// QFileSystemModel would rename without our checks.
class RenameDelegate : public QStyledItemDelegate {
public:
    using Commit = std::function<void(const QModelIndex& index, const QString& name)>;

    RenameDelegate(Commit commit, QObject* parent) : QStyledItemDelegate(parent), OnCommit(std::move(commit)) {}

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (const auto* line = qobject_cast<const QLineEdit*>(editor))
            OnCommit(index, line->text());
    }

private:
    Commit OnCommit;
};

// QFileSystemModel's own provider asks the icon theme only, and gives no
// icon at all where there is none. This one falls back on the style's.
// Never destroyed before the models, whose reader threads use it.
QFileIconProvider& iconsWithFallback()
{
    static QFileIconProvider provider;
    return provider;
}

bool hasControlCharacter(const QString& name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

bool isWritableFolder(const QFileInfo& info) { return info.isDir() && info.isWritable(); }

// The user's own trash folder, or empty when it cannot be set up: Qt would
// then make files/ and info/ in the working folder. Qt makes the Trash folder
// itself but not the folders above it, so those must already be there. An
// info/ that is not a folder would have Qt look for a free name for ever.
QString userTrash()
{
    if (qEnvironmentVariableIsEmpty("HOME") && qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        return {};
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!QDir::isAbsolutePath(data))
        return {};
    const QFileInfo trash(data + "/Trash");
    if (!trash.exists())
        return isWritableFolder(QFileInfo(data)) ? trash.absoluteFilePath() : QString();
    if (!isWritableFolder(trash))
        return {};
    for (const char* part : {"files", "info"}) {
        const QFileInfo inside(trash.absoluteFilePath() + "/" + part);
        if ((inside.exists() || inside.isSymLink()) && !isWritableFolder(inside))
            return {};
    }
    return trash.absoluteFilePath();
}

// Whether a path from QFile::moveToTrash lies in a trash's files/ folder:
// the user's, or one of the trashes at the top of another disk
// (.Trash/<uid> or .Trash-<uid>).
bool isInATrash(const QString& pathInTrash, const QString& homeTrash)
{
    const QFileInfo files(QFileInfo(pathInTrash).absolutePath());
    if (files.fileName() != "files")
        return false;
    const QFileInfo trash(files.absolutePath());
    if (trash.canonicalFilePath() == QFileInfo(homeTrash).canonicalFilePath())
        return true;
    const QString uid = QString::number(::getuid());
    return trash.fileName() == ".Trash-" + uid
        || (trash.fileName() == uid && QFileInfo(trash.absolutePath()).fileName() == ".Trash");
}

// Puts back an item that QFile::moveToTrash moved somewhere else than a
// trash, with the files/ and info/ folders it made there if left empty.
bool putBack(const QString& pathInTrash, const QString& path)
{
    const QFileInfo moved(pathInTrash);
    if (!QDir().rename(moved.absoluteFilePath(), path))
        return false;
    QDir trash(moved.absolutePath());
    trash.cdUp();
    QFile::remove(trash.filePath("info/" + moved.fileName() + ".trashinfo"));
    trash.rmdir("files");
    trash.rmdir("info");
    return true;
}

QString sizeText(qint64 bytes, const QLocale& french)
{
    const QString exact = french.toString(bytes) + (bytes > 1 ? " octets" : " octet");
    if (bytes < 1024)
        return exact;
    return french.toString(bytes / 1024.0, 'f', 1) + " Ko (" + exact + ")";
}

} // namespace

FileList::FileList(QWidget* parent) : QListView(parent), files(makeModel()), opener(openWithDesktop)
{
    setModel(files);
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
    setEditTriggers(SelectedClicked | EditKeyPressed);

    QPalette keepSelection = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        keepSelection.setColor(QPalette::Inactive, role, keepSelection.color(QPalette::Active, role));
    setPalette(keepSelection);

    setItemDelegate(
        new RenameDelegate([this](const QModelIndex& index, const QString& name) { renameItem(index, name); }, this));

    connect(this, &QAbstractItemView::activated, this, &FileList::openItem);
    // Installed once per process: Qt keeps each factory once.
    QAccessible::installFactory(fileListAccessible);

    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    rootText = QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

// The first folder is read once the window's own showing is done, not at
// start-up: a window that sets its root as it shows keeps the list from
// ever reading the one it had before.
void FileList::showEvent(QShowEvent* event)
{
    if (!rootIndex().isValid())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!rootIndex().isValid())
                    showFolder(rootText);
            },
            Qt::QueuedConnection);
    QListView::showEvent(event);
}

QFileSystemModel* FileList::makeModel()
{
    auto* model = new QFileSystemModel(this);
    model->setIconProvider(&iconsWithFallback());
    model->setFilter(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    // Editable so that the view opens its editor; the delegate keeps the
    // model from renaming anything itself.
    model->setReadOnly(false);
    // Column 0 puts folders before files on this platform.
    model->sort(0, Qt::AscendingOrder);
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
    return rootIndex().isValid() ? files->filePath(rootIndex()) : rootText;
}

void FileList::setFileOpener(DocumentOpener newOpener) { opener = std::move(newOpener); }

void FileList::showFolder(const QString& path) { setRootIndex(files->setRootPath(path)); }

void FileList::openItem(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QString path = files->filePath(index);
    if (files->isDir(index)) {
        showFolder(path);
        return;
    }
    if (!opener(path, QFileInfo(path).absolutePath()))
        showMessage(this, QMessageBox::Warning, openerFailed(files->fileName(index)));
}

void FileList::goUp()
{
    const QString from = folder();
    QDir parent(from);
    if (!parent.cdUp())
        return;
    showFolder(parent.absolutePath());
    // Like the desktop's browser: the folder just left is the current item.
    setCurrentIndex(files->index(from));
}

void FileList::refresh()
{
    // QFileSystemModel keeps what it has read; only a new model reads again.
    const QString shown = folder();
    QFileSystemModel* oldFiles = files;
    QItemSelectionModel* oldSelection = selectionModel();
    files = makeModel();
    setModel(files);
    oldSelection->deleteLater();
    oldFiles->deleteLater();
    showFolder(shown);
}

bool FileList::renameItem(const QModelIndex& index, const QString& newName)
{
    if (!index.isValid())
        return false;
    const QString path = files->filePath(index);
    const QFileInfo from(path);
    const QString oldName = from.fileName();
    if (newName == oldName)
        return true;

    const QFileInfo to(from.dir(), newName);
    QString refusal;
    if (newName.trimmed().isEmpty())
        refusal = "Le nouveau nom ne peut pas être vide.";
    else if (newName.contains('/'))
        refusal = "Le nouveau nom ne peut pas contenir le caractère " + quoted("/") + ".";
    else if (hasControlCharacter(newName))
        refusal = "Le nouveau nom ne peut pas contenir de caractère de contrôle (saut de ligne, tabulation…).";
    // The system counts bytes, and "é" takes two.
    else if (QFile::encodeName(newName).size() > NAME_MAX)
        refusal = "Le nouveau nom est trop long : " + QString::number(NAME_MAX) + " octets au plus.";
    else if (QFile::encodeName(to.absoluteFilePath()).size() >= PATH_MAX)
        refusal = "Le nouveau nom est trop long pour ce dossier.";
    else if (newName == "." || newName == "..")
        refusal = quoted(newName) + " est un nom réservé.";
    // A dangling link does not "exist" but would still be replaced.
    else if (to.exists() || to.isSymLink())
        refusal = quoted(newName) + " existe déjà dans ce dossier.";
    if (!refusal.isEmpty()) {
        showMessage(this, QMessageBox::Warning, "Impossible de renommer " + quoted(oldName) + ".\n" + refusal);
        return false;
    }

    // Qt's error text would end in the system's words, often English.
    if (!QFile(path).rename(to.filePath())) {
        QString reason = "Le système a refusé l'opération.";
        if (!from.exists() && !from.isSymLink())
            reason = quoted(oldName) + " n'existe plus dans ce dossier.";
        else if (!QFileInfo(from.absolutePath()).isWritable())
            reason = "Vous n'avez pas le droit de modifier ce dossier.";
        showMessage(this, QMessageBox::Warning,
                    "Impossible de renommer " + quoted(oldName) + " en " + quoted(newName) + " :\n" + reason);
        return false;
    }
    return true;
}

void FileList::trashItem(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QString path = files->filePath(index);
    const QString name = files->fileName(index);
    const int answer
        = showMessage(this, QMessageBox::Question, "Voulez-vous mettre " + quoted(name) + " à la corbeille ?",
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    const QString failed = "Impossible de mettre " + quoted(name) + " à la corbeille";
    const QString unavailable
        = failed + " : votre corbeille n'est pas disponible sur ce poste.\nL'élément reste à sa place.";
    const QString trash = userTrash();
    if (trash.isEmpty()) {
        showMessage(this, QMessageBox::Warning, unavailable);
        return;
    }
    QString pathInTrash;
    if (!QFile::moveToTrash(path, &pathInTrash)) {
        showMessage(this, QMessageBox::Warning, failed + ".\nL'élément reste à sa place.");
        return;
    }
    if (isInATrash(pathInTrash, trash))
        return;
    if (putBack(pathInTrash, path))
        showMessage(this, QMessageBox::Warning, unavailable);
    else
        showMessage(this, QMessageBox::Warning,
                    failed + ".\nL'élément a été déplacé dans " + quoted(QFileInfo(pathInTrash).absolutePath()) + ".");
}

void FileList::showProperties(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QFileInfo info = files->fileInfo(index);
    const QLocale french(QLocale::French, QLocale::France);
    const QString type = files->type(index);
    QStringList lines{"Nom : " + info.fileName()};
    if (info.isDir())
        lines << "Type : Dossier";
    else
        lines << "Type : Fichier" + (type.isEmpty() ? QString() : " (" + type + ")")
              << "Taille : " + sizeText(info.size(), french);
    lines << "Emplacement : " + info.absolutePath()
          << "Modifié le : " + french.toString(info.lastModified(), "dddd d MMMM yyyy 'à' HH:mm:ss");

    QMessageBox box(QMessageBox::Information, "Propriétés", lines.join('\n'), QMessageBox::Ok, this);
    box.exec();
}

void FileList::keyPressEvent(QKeyEvent* event)
{
    // While renaming, the keys belong to the editor.
    if (state() == EditingState) {
        QListView::keyPressEvent(event);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers().testFlag(Qt::AltModifier)) {
        // Before the base class, which would take it for an activation.
        showProperties(currentIndex());
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace: goUp(); return;
    case Qt::Key_F5: refresh(); return;
    case Qt::Key_Delete: trashItem(currentIndex()); return;
    default: QListView::keyPressEvent(event);
    }
}

void FileList::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    // Persistent: the folder may change on disk while the menu is open.
    const QPersistentModelIndex index = byMouse ? indexAt(event->pos()) : currentIndex();
    const QPoint where
        = byMouse || !index.isValid() ? event->globalPos() : viewport()->mapToGlobal(visualRect(index).center());

    QMenu menu(this);
    QAction* open = nullptr;
    QAction* rename = nullptr;
    QAction* trash = nullptr;
    QAction* properties = nullptr;
    QAction* up = nullptr;
    QAction* reload = nullptr;
    if (index.isValid()) {
        open = menu.addAction("Ouvrir");
        menu.setDefaultAction(open);
        rename = menu.addAction("Renommer");
        trash = menu.addAction("Mettre à la corbeille");
        menu.addSeparator();
        properties = menu.addAction("Propriétés");
    } else {
        up = menu.addAction("Dossier parent");
        reload = menu.addAction("Actualiser");
    }

    QAction* chosen = menu.exec(where);
    if (!chosen)
        return;
    if (chosen == up)
        goUp();
    else if (chosen == reload)
        refresh();
    else if (!index.isValid())
        return; // the item went away while the menu was open
    else if (chosen == open)
        openItem(index);
    else if (chosen == rename)
        edit(index);
    else if (chosen == trash)
        trashItem(index);
    else if (chosen == properties)
        showProperties(index);
}
