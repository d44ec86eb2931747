// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutBox.h"
#include "ui_AboutBox.h"

#include "Fonts.h"
#include "SchoolCredit.h"
#include "Version.h"

#include <QPixmap>

// Builds an about box whose widgets come from the designer form in buildContent, which also sets a
// fixed 298 × 213 size, the version and credit texts, and a blue contact address.
AboutBox::AboutBox(QWidget* parent, BuildContent when) : SideWindow(parent) { build(when); }

AboutBox::~AboutBox() = default;

void AboutBox::buildContent()
{
    ui = std::make_unique<Ui::AboutBox>();
    ui->setupUi(this);
    setFont(windowFont(11));
    setFixedSize(298, 213);

    // A missing icon leaves the place empty.
    ui->programIcon->setPixmap(QPixmap(":/barosim.png"));
    ui->version->setText(QStringLiteral("Version %1").arg(QLatin1String(barosim::version)));
    ui->authorCredit->setText(QString::fromUtf8(barosim::authorCredit));
    ui->contactAddress->setText(QString::fromUtf8(barosim::contactAddress));
    // The label's own palette is copied and only its text colour changed, so the rest of its
    // colours stay as they were.
    QPalette blue = ui->contactAddress->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    ui->contactAddress->setPalette(blue);

    // OK accepts the dialog, which ends the exec call that showed it.
    connect(ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
}
