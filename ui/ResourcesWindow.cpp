// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResourcesWindow.h"
#include "ui_ResourcesWindow.h"

#include "Fonts.h"
#include "Messages.h"
#include "WorkingFolder.h"

#include <QMetaObject>

// build() runs here, not in SideWindow, because buildContent needs ui, which exists only once this
// constructor has begun.
ResourcesWindow::ResourcesWindow(QWidget* parent, BuildContent when) : SideWindow(parent) { build(when); }

ResourcesWindow::~ResourcesWindow() = default;

void ResourcesWindow::buildContent()
{
    // ui exists only from here on. SideWindow's setVisible builds the content before any showing,
    // so showing() can use ui.
    ui = std::make_unique<Ui::ResourcesWindow>();
    ui->setupUi(this);
    // Set after setupUi, so it overrides the form's font.
    setFont(windowFont(11));
}

void ResourcesWindow::showing()
{
    const WorkingFolder work = workingFolder();
    if (work.exists) {
        ui->fileList->setRoot(work.path + "/Ressources");
        return;
    }
    // Once the window is on screen, as the list does for its own errors.
    QMetaObject::invokeMethod(
        this, [this, path = work.path] { showMessage(this, QMessageBox::Warning, workingFolderGone(path)); },
        Qt::QueuedConnection);
}
