// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ubanc.h"
#include "ui_Ubanc.h"

#include "Background.h"
#include "BuildInfo.h"
#include "FloatFormat.h"
#include "Fonts.h"
#include "Uaide.h"
#include "Uapropos.h"
#include "Uressources.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QThread>

using barosim::StepKind;

namespace {

char localeDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 0x80 ? point.at(0).toLatin1() : '.';
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    setWindowTitle(windowTitle() + " (" + QString::fromUtf8(barosim::AuthorCredit) + ")");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    // Looks: the client area carries the window's font; panels and readouts
    // have their own.
    QPalette ground = ui->ClientArea->palette();
    ground.setColor(QPalette::Window, GroundColour);
    ui->ClientArea->setPalette(ground);
    ui->ClientArea->setAutoFillBackground(true);
    ui->ClientArea->setFont(msSansSerif(19, true));
    for (QLabel* panel : {ui->Panel1, ui->Panel2, ui->Panel3}) {
        QPalette white = panel->palette();
        white.setColor(QPalette::Window, Qt::white);
        white.setColor(QPalette::WindowText, Qt::black);
        panel->setPalette(white);
        panel->setFont(msSansSerif(15));
    }
    for (QLineEdit* readout : {ui->Edit1, ui->Edit2})
        readout->setFont(msSansSerif(11));
    QPalette red = ui->BitBtn1->palette();
    red.setColor(QPalette::ButtonText, Qt::red);
    ui->BitBtn1->setPalette(red);
    ui->BitBtn1->setFont(msSansSerif(16, true));

    // The client area is exactly 792 × 554 under the menu bar, not resizable.
    setFixedSize(792, 554 + menuBar()->sizeHint().height());

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui->BitBtn2, &TBitBtn::mouseDown, this, &TForm1::BitBtn2MouseDown);
    connect(ui->BitBtn3, &TBitBtn::mouseDown, this, &TForm1::BitBtn3MouseDown);
    connect(ui->BitBtn4, &TBitBtn::mouseDown, this, &TForm1::BitBtn4MouseDown);
    connect(ui->BitBtn5, &TBitBtn::mouseDown, this, &TForm1::BitBtn5MouseDown);
    connect(ui->BitBtn2, &TBitBtn::mouseUp, this, &TForm1::BitBtn2MouseUp);
    connect(ui->BitBtn3, &TBitBtn::mouseUp, this, &TForm1::BitBtn3MouseUp);
    connect(ui->BitBtn4, &TBitBtn::mouseUp, this, &TForm1::BitBtn4MouseUp);
    connect(ui->BitBtn5, &TBitBtn::mouseUp, this, &TForm1::BitBtn5MouseUp);
    connect(ui->Capteurn11, &QAction::triggered, this, &TForm1::Capteurn11Click);
    connect(ui->capteurn21, &QAction::triggered, this, &TForm1::capteurn21Click);
    connect(ui->Capteurn31, &QAction::triggered, this, &TForm1::Capteurn31Click);
    connect(ui->Capteurn41, &QAction::triggered, this, &TForm1::Capteurn41Click);
    connect(ui->Capteurn51, &QAction::triggered, this, &TForm1::Capteurn51Click);
    connect(ui->Noticecapteur1, &QAction::triggered, this, &TForm1::Noticecapteur1Click);
    connect(ui->Noticetesteur1, &QAction::triggered, this, &TForm1::Noticetesteur1Click);
    connect(ui->ravailfaire1, &QAction::triggered, this, &TForm1::ravailfaire1Click);
    connect(ui->Erreurdeprcision1, &QAction::triggered, this, &TForm1::Erreurdeprcision1Click);
    connect(ui->Erreurdelinarit1, &QAction::triggered, this, &TForm1::Erreurdelinarit1Click);
    connect(ui->Ressources1, &QAction::triggered, this, &TForm1::Ressources1Click);
    connect(ui->Aide1, &QAction::triggered, this, &TForm1::Aide1Click);
    connect(ui->apropos1, &QAction::triggered, this, &TForm1::apropos1Click);

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::setSideWindows(TForm4* form4, TAboutBox* aboutBox, TOKBottomDlg* okBottomDlg)
{
    Form4 = form4;
    AboutBox = aboutBox;
    OKBottomDlg = okBottomDlg;
    // Only the main window's close ends the program: a side window left open,
    // even minimised, must not keep the event loop running.
    for (QWidget* side : std::initializer_list<QWidget*>{Form4, AboutBox, OKBottomDlg})
        if (side)
            side->setAttribute(Qt::WA_QuitOnClose, false);
}

void TForm1::setDocumentOpener(DocumentOpener opener) { Opener = std::move(opener); }

void TForm1::FormCreate()
{
    DecimalSeparator = localeDecimalSeparator();
    loadBackground();
    ui->Panel1->setText("capteur non choisi");
    Bench = std::make_unique<barosim::TBench>();
    showPressure();
}

void TForm1::loadBackground()
{
    QFile file(":/fond.jpg");
    loadBackground(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

void TForm1::loadBackground(const QByteArray& jpeg)
{
    ui->Image1->setPixmap(decodeBackground(jpeg));
}

QString TForm1::readout(long double value, int precision, int digits) const
{
    return QString::fromStdString(barosim::FloatToStrF(value, precision, digits, DecimalSeparator));
}

// Readouts: pressure with 2 decimals (6 digits), voltages with 3 (5 digits),
// gain error in percent with 2 (6 digits).
void TForm1::showPressure()
{
    ui->Edit1->setText(readout(Bench->Pressure, 6, 2));
}

void TForm1::showVoltages()
{
    ui->Edit2->setText(readout(Bench->Voltage, 5, 3));
    ui->Edit3->setText(readout(Bench->IdealVoltage, 5, 3));
}

// One update cycle: the bench operation, ClampPressure (with Edit4 when it
// drew a new gain error), ComputeVoltage, and the readouts. "P.at" writes the
// pressure before the clamp, the step and sensor cycles after it.
void TForm1::updateCycle(const std::function<void()>& operation, PressureShown when)
{
    operation();
    if (when == PressureShown::BeforeClamp)
        showPressure();
    if (Bench->ClampPressure())
        ui->Edit4->setText(readout(Bench->GainError * 100, 6, 2));
    if (when == PressureShown::AfterClamp)
        showPressure();
    Bench->ComputeVoltage();
    showVoltages();
}

// Each repetition blocks for the hold period, runs one step cycle, then lets
// every pending event through, among them the release that ends the hold.
// A press during that processing starts a nested hold; both share
// StopRequested, so one release ends them all.
void TForm1::hold(StepKind kind)
{
    // Once closing, StopRequested stays 1: no hold may start again.
    if (Closing)
        return;
    StopRequested = 0;
    Bench->StartHold();
    const QPointer<TForm1> alive(this);
    do {
        QThread::msleep(HoldPeriod);
        updateCycle([&] { Bench->StepPressure(kind); }, PressureShown::AfterClamp);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // An event handled there may have deleted the window.
        if (!alive)
            return;
    } while (StopRequested == 0);
}

void TForm1::BitBtn2MouseDown() { hold(StepKind::FastUp); }
void TForm1::BitBtn3MouseDown() { hold(StepKind::FastDown); }
void TForm1::BitBtn4MouseDown() { hold(StepKind::FineDown); }
void TForm1::BitBtn5MouseDown() { hold(StepKind::FineUp); }
void TForm1::BitBtn2MouseUp() { StopRequested = 1; }
void TForm1::BitBtn3MouseUp() { StopRequested = 1; }
void TForm1::BitBtn4MouseUp() { StopRequested = 1; }
void TForm1::BitBtn5MouseUp() { StopRequested = 1; }

void TForm1::BitBtn1Click()
{
    updateCycle([&] { Bench->ResetToAtmosphere(); }, PressureShown::BeforeClamp);
}

void TForm1::sensorCycle(std::int32_t n)
{
    updateCycle(
        [&] {
            Bench->SelectSensor(n);
            ui->Panel1->setText(QString("capteur n°%1").arg(n));
        },
        PressureShown::AfterClamp);
}

void TForm1::Capteurn11Click() { sensorCycle(1); }
void TForm1::capteurn21Click() { sensorCycle(2); }
void TForm1::Capteurn31Click() { sensorCycle(3); }
void TForm1::Capteurn41Click() { sensorCycle(4); }
void TForm1::Capteurn51Click() { sensorCycle(5); }

// The working directory of the moment, plus the document's path. Cleaned, as
// the root folder would give "//aide/…", which a file URL reads as a host.
// Only a desktop opener that cannot even start is reported: the desktop
// speaks for a missing document or browser.
void TForm1::openDocument(const QString& relativePath)
{
    const QString path = QDir::toNativeSeparators(QDir::cleanPath(QDir::currentPath() + relativePath));
    if (!Opener(path, QString()))
        QMessageBox::warning(this, QGuiApplication::applicationDisplayName(),
                             "Impossible d'ouvrir le document «\u00a0" + path
                                 + "\u00a0» : le programme d'ouverture des fichiers du bureau (xdg-open) "
                                   "n'a pas pu être lancé.");
}

void TForm1::Noticecapteur1Click() { openDocument("/aide/capteur/notice capteur.htm"); }
void TForm1::Noticetesteur1Click() { openDocument("/aide/testeur/testeur.htm"); }
void TForm1::ravailfaire1Click() { openDocument("/aide/travail/travail.htm"); }
void TForm1::Erreurdeprcision1Click() { openDocument("/aide/methode erreur/erreur precision.htm"); }
void TForm1::Erreurdelinarit1Click() { openDocument("/aide/methode erreur/erreur linearite.htm"); }

void TForm1::Ressources1Click()
{
    if (!Form4)
        return;
    Form4->show();
    Form4->raise();
    Form4->activateWindow();
}

void TForm1::Aide1Click()
{
    if (OKBottomDlg)
        OKBottomDlg->exec();
}

void TForm1::apropos1Click()
{
    if (AboutBox)
        AboutBox->exec();
}

void TForm1::FormCloseQuery(bool& CanClose)
{
    QMessageBox box(QMessageBox::Question, "Confirmation", "Fermer le programme?", QMessageBox::NoButton, this);
    QPushButton* ok = box.addButton("OK", QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton("Annuler", QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.exec();
    CanClose = box.clickedButton() == ok;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool CanClose = true;
    FormCloseQuery(CanClose);
    if (!CanClose) {
        event->ignore();
        return;
    }
    // A hold running underneath must not step once the program is quitting.
    Closing = true;
    StopRequested = 1;
    event->accept();
}

// A hold whose release went elsewhere (a dialog, another window) ends when
// the window loses the activation.
void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        StopRequested = 1;
    QMainWindow::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    if (!Centred) {
        Centred = true;
        centreOnScreen(*this);
    }
    QMainWindow::showEvent(event);
}
