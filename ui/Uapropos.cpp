// SPDX-License-Identifier: GPL-3.0-or-later
#include "Uapropos.h"
#include "ui_Uapropos.h"

#include "BuildInfo.h"
#include "Fonts.h"
#include "WindowPlacement.h"

#include <QPixmap>
#include <QShowEvent>

// With any other value than AtCreation, ui stays null and the widgets are only built on the first
// showing, through setVisible.
TAboutBox::TAboutBox(QWidget* parent, BuildContent when)
    : QDialog(parent)
{
    if (when == BuildContent::AtCreation)
        buildContent();
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::buildContent()
{
    // The form object is created here rather than in the constructor, so a null ui marks content
    // not built yet.
    ui = std::make_unique<Ui::TAboutBox>();
    ui->setupUi(this);
    setFont(msSansSerif(11));
    setFixedSize(298, 213);

    // A missing icon leaves the place empty.
    ui->ProgramIcon->setPixmap(QPixmap(":/barosim.png"));
    ui->Version->setText(QStringLiteral("Version %1").arg(QLatin1String(barosim::Version)));
    ui->Copyright->setText(QString::fromUtf8(barosim::AuthorCredit));
    ui->Contact->setText(QString::fromUtf8(barosim::ContactAddress));
    // The contact address is drawn in blue by changing a copy of that label's own palette.
    QPalette blue = ui->Contact->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    ui->Contact->setPalette(blue);

    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::setVisible(bool visible)
{
    // Both show() and exec() pass through here, so the content is built at most once, just before
    // the first showing.
    if (visible && !ui)
        buildContent();
    QDialog::setVisible(visible);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // Only showings the program asks for recentre the box; spontaneous ones from the window system
    // leave it where it is.
    if (!event->spontaneous()) {
        centreOnScreen(*this);
    }
    QDialog::showEvent(event);
}
