// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShellListView.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyledItemDelegate>

namespace {

// The in-place editor's name goes back to the list, never into the model:
// QFileSystemModel would rename without our checks.
class RenameDelegate : public QStyledItemDelegate {
public:
    using Commit = std::function<void(const QModelIndex& index, const QString& name)>;

    RenameDelegate(Commit commit, QObject* parent)
        : QStyledItemDelegate(parent), OnCommit(std::move(commit))
    {
    }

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

bool startWithDesktop(const QString& path, const QString& folder)
{
    return QProcess::startDetached("xdg-open", {path}, folder);
}

int showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, buttons, parent);
    // Without a translator Qt labels its buttons in English.
    if (QAbstractButton* yes = box.button(QMessageBox::Yes))
        yes->setText("Oui");
    if (QAbstractButton* no = box.button(QMessageBox::No))
        no->setText("Non");
    if (defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(defaultButton);
        box.setEscapeButton(defaultButton);
    }
    return box.exec();
}

QString quoted(const QString& name)
{
    return "«\u00a0" + name + "\u00a0»";
}

QString sizeText(qint64 bytes, const QLocale& french)
{
    const QString exact = french.toString(bytes) + (bytes > 1 ? " octets" : " octet");
    if (bytes < 1024)
        return exact;
    return french.toString(bytes / 1024.0, 'f', 1) + " Ko (" + exact + ")";
}

} // namespace

TShellListView::TShellListView(QWidget* parent)
    : QListView(parent), Model(makeModel()), Opener(startWithDesktop)
{
    setModel(Model);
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

    setItemDelegate(new RenameDelegate(
        [this](const QModelIndex& index, const QString& name) { renameItem(index, name); }, this));

    connect(this, &QAbstractItemView::activated, this, &TShellListView::openItem);

    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    RootText = QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

// The first folder is read when the list first shows, not at start-up.
void TShellListView::showEvent(QShowEvent* event)
{
    if (!rootIndex().isValid())
        showFolder(RootText);
    QListView::showEvent(event);
}

QFileSystemModel* TShellListView::makeModel()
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

void TShellListView::setRoot(const QString& path)
{
    if (path.compare(RootText, Qt::CaseInsensitive) == 0)
        return;
    const QFileInfo info(path);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        // Queued: the caller may be a showEvent, and the window should be on
        // screen before the box.
        QMetaObject::invokeMethod(
            this,
            [this, path] {
                showBox(this, QMessageBox::Critical,
                        "Erreur de définition du chemin : \"" + path + "\"");
            },
            Qt::QueuedConnection);
        return;
    }
    RootText = path;
    showFolder(info.absoluteFilePath());
}

QString TShellListView::folder() const
{
    // Before its first showing the list has read nothing yet.
    return rootIndex().isValid() ? Model->filePath(rootIndex()) : RootText;
}

void TShellListView::setFileOpener(FileOpener opener)
{
    Opener = std::move(opener);
}

void TShellListView::showFolder(const QString& path)
{
    setRootIndex(Model->setRootPath(path));
}

void TShellListView::openItem(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QString path = Model->filePath(index);
    if (Model->isDir(index)) {
        showFolder(path);
        return;
    }
    if (!Opener(path, QFileInfo(path).absolutePath()))
        showBox(this, QMessageBox::Warning, "Impossible d'ouvrir " + quoted(Model->fileName(index)) + ".");
}

void TShellListView::goUp()
{
    const QString from = folder();
    QDir parent(from);
    if (!parent.cdUp())
        return;
    showFolder(parent.absolutePath());
    // Like the desktop's browser: the folder just left is the current item.
    setCurrentIndex(Model->index(from));
}

void TShellListView::refresh()
{
    // QFileSystemModel keeps what it has read; only a new model reads again.
    const QString shown = folder();
    QFileSystemModel* oldModel = Model;
    QItemSelectionModel* oldSelection = selectionModel();
    Model = makeModel();
    setModel(Model);
    oldSelection->deleteLater();
    oldModel->deleteLater();
    showFolder(shown);
}

bool TShellListView::renameItem(const QModelIndex& index, const QString& newName)
{
    if (!index.isValid())
        return false;
    const QString path = Model->filePath(index);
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
    else if (newName == "." || newName == "..")
        refusal = quoted(newName) + " est un nom réservé.";
    // A dangling link does not "exist" but would still be replaced.
    else if (to.exists() || to.isSymLink())
        refusal = quoted(newName) + " existe déjà dans ce dossier.";
    if (!refusal.isEmpty()) {
        showBox(this, QMessageBox::Warning, "Impossible de renommer " + quoted(oldName) + ".\n" + refusal);
        return false;
    }

    QFile file(path);
    if (!file.rename(to.filePath())) {
        showBox(this, QMessageBox::Warning,
                "Impossible de renommer " + quoted(oldName) + " en " + quoted(newName) + " :\n" + file.errorString());
        return false;
    }
    return true;
}

void TShellListView::trashItem(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QString path = Model->filePath(index);
    const QString name = Model->fileName(index);
    const int answer = showBox(this, QMessageBox::Question,
                               "Voulez-vous mettre " + quoted(name) + " à la corbeille ?",
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    if (!QFile::moveToTrash(path))
        showBox(this, QMessageBox::Warning,
                "Impossible de mettre " + quoted(name) + " à la corbeille.\nL'élément reste à sa place.");
}

void TShellListView::showProperties(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QFileInfo info = Model->fileInfo(index);
    const QLocale french(QLocale::French, QLocale::France);
    const QString type = Model->type(index);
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

void TShellListView::keyPressEvent(QKeyEvent* event)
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
    case Qt::Key_Backspace:
        goUp();
        return;
    case Qt::Key_F5:
        refresh();
        return;
    case Qt::Key_Delete:
        trashItem(currentIndex());
        return;
    default:
        QListView::keyPressEvent(event);
    }
}

void TShellListView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    // Persistent: the folder may change on disk while the menu is open.
    const QPersistentModelIndex index = byMouse ? indexAt(event->pos()) : currentIndex();
    const QPoint where = byMouse || !index.isValid() ? event->globalPos()
                                                     : viewport()->mapToGlobal(visualRect(index).center());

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
