// SPDX-License-Identifier: GPL-3.0-or-later
#include "Uressources.h"
#include "ui_Uressources.h"

#include "Fonts.h"
#include "WindowPlacement.h"

#include <QDir>
#include <QShowEvent>

// The build can be put off as in the about box: ui stays null until the first call to
// setVisible(true).
TForm4::TForm4(QWidget* parent, BuildContent when)
    : QWidget(parent)
{
    if (when == BuildContent::AtCreation)
        buildContent();
}

TForm4::~TForm4() = default;

void TForm4::buildContent()
{
    ui = std::make_unique<Ui::TForm4>();
    ui->setupUi(this);
    setFont(msSansSerif(11));
}

void TForm4::setVisible(bool visible)
{
    // Building before the showing matters, since showEvent then calls FormShow, which uses ui.
    if (visible && !ui)
        buildContent();
    QWidget::setVisible(visible);
}

void TForm4::showEvent(QShowEvent* event)
{
    // A restore from the taskbar is not a new showing.
    if (!event->spontaneous()) {
        centreOnScreen(*this);
        FormShow();
    }
    QWidget::showEvent(event);
}

void TForm4::FormShow()
{
    // The root is worked out again from the current path at each showing.
    ui->ShellListView1->setRoot(QDir::currentPath() + "/Ressources");
}
