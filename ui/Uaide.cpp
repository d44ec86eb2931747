// SPDX-License-Identifier: GPL-3.0-or-later
#include "Uaide.h"
#include "ui_Uaide.h"

#include "Fonts.h"
#include "WindowPlacement.h"

#include <QShowEvent>

// Deferral is done here by hand: the content is built now or on the first setVisible(true).
TOKBottomDlg::TOKBottomDlg(QWidget* parent, BuildContent when)
    : QDialog(parent)
{
    if (when == BuildContent::AtCreation)
        buildContent();
}

TOKBottomDlg::~TOKBottomDlg() = default;

// ui is null until this runs, which is how setVisible knows whether the content has been built
// yet.
void TOKBottomDlg::buildContent()
{
    ui = std::make_unique<Ui::TOKBottomDlg>();
    ui->setupUi(this);
    setFont(msSansSerif(11));
    // The form is laid out in pixels, so the dialog stays exactly 332 × 214.
    setFixedSize(332, 214);

    // OK accepts and Annuler rejects, so exec() returns Accepted or Rejected accordingly.
    connect(ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TOKBottomDlg::setVisible(bool visible)
{
    if (visible && !ui)
        buildContent();
    QDialog::setVisible(visible);
}

void TOKBottomDlg::showEvent(QShowEvent* event)
{
    // A spontaneous show, such as a restore by the window system, leaves the dialog where the user
    // put it.
    if (!event->spontaneous()) {
        centreOnScreen(*this);
    }
    QDialog::showEvent(event);
}
