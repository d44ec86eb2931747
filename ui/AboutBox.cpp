// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutBox.h"
#include "ui_AboutBox.h"

#include "BuildInfo.h"
#include "SchoolCredit.h"
#include "Fonts.h"

#include <QPixmap>

AboutBox::AboutBox(QWidget* parent, BuildContent when) : SideWindow(parent) { build(when); }

AboutBox::~AboutBox() = default;

void AboutBox::buildContent()
{
    ui = std::make_unique<Ui::AboutBox>();
    ui->setupUi(this);
    setFont(msSansSerif(11));
    setFixedSize(298, 213);

    // A missing icon leaves the place empty.
    ui->ProgramIcon->setPixmap(QPixmap(":/barosim.png"));
    ui->Version->setText(QStringLiteral("Version %1").arg(QLatin1String(barosim::Version)));
    ui->Copyright->setText(QString::fromUtf8(barosim::AuthorCredit));
    ui->Contact->setText(QString::fromUtf8(barosim::ContactAddress));
    QPalette blue = ui->Contact->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    ui->Contact->setPalette(blue);

    connect(ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
}
