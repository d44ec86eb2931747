// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpRemarksDialog.h"
#include "ui_HelpRemarksDialog.h"

#include "Fonts.h"

// `when` goes to SideWindow's build, which decides when buildContent runs.
HelpRemarksDialog::HelpRemarksDialog(QWidget* parent, BuildContent when) : SideWindow(parent) { build(when); }

HelpRemarksDialog::~HelpRemarksDialog() = default;

void HelpRemarksDialog::buildContent()
{
    // The generated form is made here rather than in the constructor, so the widgets exist only
    // once buildContent runs.
    ui = std::make_unique<Ui::HelpRemarksDialog>();
    ui->setupUi(this);
    setFont(windowFont(11));
    // The size matches the dialog's pixel layout.
    setFixedSize(332, 214);

    connect(ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}
