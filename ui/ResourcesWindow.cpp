// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResourcesWindow.h"
#include "ui_ResourcesWindow.h"

#include "Fonts.h"

#include <QDir>

ResourcesWindow::ResourcesWindow(QWidget* parent, BuildContent when) : SideWindow(parent) { build(when); }

ResourcesWindow::~ResourcesWindow() = default;

void ResourcesWindow::buildContent()
{
    ui = std::make_unique<Ui::ResourcesWindow>();
    ui->setupUi(this);
    setFont(msSansSerif(11));
}

void ResourcesWindow::showing() { ui->fileList->setRoot(QDir::currentPath() + "/Ressources"); }
