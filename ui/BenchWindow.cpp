// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchWindow.h"
#include "ui_BenchWindow.h"

#include "AboutBox.h"
#include "Background.h"
#include "CourseDocuments.h"
#include "Fonts.h"
#include "HelpRemarksDialog.h"
#include "Messages.h"
#include "ResourcesWindow.h"
#include "SchoolCredit.h"
#include "WindowPlacement.h"
#include "WorkingFolder.h"

#include "DecimalSign.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <clocale>

using barosim::Display;
using barosim::StepKind;

namespace {

// The readouts' decimal sign under the regional settings of numbers (LC_ALL,
// LC_NUMERIC, LANG): the C library names their locale, as QApplication has
// set it; Qt knows their number rules, even for a locale the C library lacks
// (then named "C").
char localeDecimalSeparator()
{
    return barosim::decimalSign(std::setlocale(LC_NUMERIC, nullptr),
                                [] { return QLocale::system().decimalPoint().toStdString(); });
}

const char* relativePath(BenchWindow::Document document)
{
    namespace documents = barosim::courseDocuments;
    switch (document) {
    case BenchWindow::Document::SensorNotice: return documents::sensorNotice;
    case BenchWindow::Document::TesterNotice: return documents::testerNotice;
    case BenchWindow::Document::Assignment: return documents::assignment;
    case BenchWindow::Document::PrecisionMethod: return documents::precisionMethod;
    case BenchWindow::Document::LinearityMethod: return documents::linearityMethod;
    }
    return "";
}

QPixmap loadPicture(const QString& path)
{
    QFile file(path);
    return decodeBackground(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

} // namespace

BenchWindow::BenchWindow(BenchWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::BenchWindow>()),
      services(std::move(services)),
      holdRepeater(this->services.holdPeriod, this->services.holdTimer())
{
    ui->setupUi(this);
    setWindowTitle(windowTitle() + " (" + QString::fromUtf8(barosim::authorCredit) + ")");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    // Looks: the bench area carries the window's font; labels and readouts
    // have their own.
    QPalette ground = ui->benchArea->palette();
    ground.setColor(QPalette::Window, pictureGroundColour);
    ui->benchArea->setPalette(ground);
    ui->benchArea->setAutoFillBackground(true);
    ui->benchArea->setFont(windowFont(19, true));
    for (QLabel* label : {ui->sensorLabel, ui->testerLabel, ui->multimeterLabel}) {
        QPalette white = label->palette();
        white.setColor(QPalette::Window, Qt::white);
        white.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(white);
        label->setFont(windowFont(15));
    }
    for (QLineEdit* readout : {ui->pressureReadout, ui->voltageReadout})
        readout->setFont(windowFont(11));
    QPalette red = ui->atmosphereButton->palette();
    red.setColor(QPalette::ButtonText, Qt::red);
    ui->atmosphereButton->setPalette(red);
    ui->atmosphereButton->setFont(windowFont(16, true));

    // The bench area is exactly 792 × 554 under the menu bar, not resizable.
    setFixedSize(792, 554 + menuBar()->sizeHint().height());

    connect(ui->atmosphereButton, &QPushButton::clicked, this, &BenchWindow::returnToAtmosphere);
    const std::pair<StepButton*, StepKind> steps[] = {{ui->fastUpButton, StepKind::FastUp},
                                                      {ui->fastDownButton, StepKind::FastDown},
                                                      {ui->fineDownButton, StepKind::FineDown},
                                                      {ui->fineUpButton, StepKind::FineUp}};
    for (const auto& [button, kind] : steps) {
        connect(button, &StepButton::pressStarted, this, [this, kind = kind] { hold(kind); });
        connect(button, &StepButton::pressEnded, this, &BenchWindow::stopHold);
    }
    const std::pair<QAction*, int> sensors[] = {{ui->sensor1Action, 1},
                                                {ui->sensor2Action, 2},
                                                {ui->sensor3Action, 3},
                                                {ui->sensor4Action, 4},
                                                {ui->sensor5Action, 5}};
    for (const auto& [action, n] : sensors)
        connect(action, &QAction::triggered, this, [this, n = n] { chooseSensor(n); });
    const std::pair<QAction*, Document> documents[] = {{ui->sensorNoticeAction, Document::SensorNotice},
                                                       {ui->testerNoticeAction, Document::TesterNotice},
                                                       {ui->assignmentAction, Document::Assignment},
                                                       {ui->precisionMethodAction, Document::PrecisionMethod},
                                                       {ui->linearityMethodAction, Document::LinearityMethod}};
    for (const auto& [action, document] : documents)
        connect(action, &QAction::triggered, this, [this, document = document] { openDocument(document); });
    connect(ui->resourcesAction, &QAction::triggered, this, &BenchWindow::showResources);
    connect(ui->helpAction, &QAction::triggered, this, &BenchWindow::showHelpRemarks);
    connect(ui->aboutAction, &QAction::triggered, this, &BenchWindow::showAbout);

    ui->picture->setPixmap(loadPicture(this->services.picture));
    bench = std::make_unique<barosim::BenchCycles>(*this->services.random, localeDecimalSeparator());
    display(bench->start());
}

BenchWindow::~BenchWindow() = default;

void BenchWindow::setSideWindows(ResourcesWindow* resources, AboutBox* about, HelpRemarksDialog* helpRemarks)
{
    this->resources = resources;
    this->about = about;
    this->helpRemarks = helpRemarks;
    // Only the main window's close ends the program: a side window left open,
    // even minimised, must not keep the event loop running.
    for (QWidget* side : std::initializer_list<QWidget*>{resources, about, helpRemarks})
        if (side)
            side->setAttribute(Qt::WA_QuitOnClose, false);
}

void BenchWindow::display(const barosim::DisplayTexts& texts)
{
    for (const auto& [which, text] : texts) {
        const QString shown = QString::fromStdString(text);
        switch (which) {
        case Display::SensorName: ui->sensorLabel->setText(shown); break;
        case Display::Pressure: ui->pressureReadout->setText(shown); break;
        case Display::Voltage: ui->voltageReadout->setText(shown); break;
        case Display::IdealVoltage:
        case Display::GainError: break; // not the students' to see
        }
    }
    emit displayed(texts);
}

// A press during a hold takes over: the step that hold still owes comes
// first, then the new hold re-seeds the draws and steps with its own button.
// So queued clicks each give their step, and none waits for another's.
void BenchWindow::hold(StepKind kind)
{
    // Once closing, no hold may start again.
    if (closing)
        return;
    holdRepeater.finishOwedStep();
    bench->startHold();
    holdRepeater.start([this, kind] { display(bench->step(kind)); });
}

// Any release ends any hold, after its next step.
void BenchWindow::stopHold() { holdRepeater.release(); }

void BenchWindow::returnToAtmosphere() { display(bench->returnToAtmosphere()); }

void BenchWindow::chooseSensor(int n) { display(bench->chooseSensor(n)); }

// The working directory of the moment, plus the document's path. Cleaned, as
// the root folder would give "//aide/…", which a file URL reads as a host.
// Only an opener that cannot even start is reported: the desktop speaks for a
// missing document or browser.
void BenchWindow::openDocument(Document document)
{
    const WorkingFolder work = workingFolder();
    if (!work.exists) {
        showMessage(this, QMessageBox::Warning, workingFolderGone(work.path));
        return;
    }
    const QString path
        = QDir::toNativeSeparators(QDir::cleanPath(work.path + '/' + QString::fromUtf8(relativePath(document))));
    // The desktop's opener reports a missing file only on the error output,
    // which a student never sees.
    if (!QFileInfo(path).isFile()) {
        showMessage(this, QMessageBox::Warning,
                    "Impossible d'ouvrir " + quoted(path) + " : ce document est introuvable.");
        return;
    }
    const auto failed = [this, path] { showMessage(this, QMessageBox::Warning, noBrowserOpened(path)); };
    if (!services.openDocument(path, QString(), this, failed))
        showMessage(this, QMessageBox::Warning, openerFailed(path));
}

void BenchWindow::showResources()
{
    if (!resources)
        return;
    resources->show();
    resources->raise();
    resources->activateWindow();
}

void BenchWindow::showHelpRemarks()
{
    if (helpRemarks)
        helpRemarks->exec();
}

void BenchWindow::showAbout()
{
    if (about)
        about->exec();
}

bool BenchWindow::confirmClose()
{
    QMessageBox box(QMessageBox::Question, "Confirmation", "Fermer le programme?", QMessageBox::NoButton, this);
    QPushButton* ok = box.addButton("OK", QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton("Annuler", QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == ok;
}

void BenchWindow::closeEvent(QCloseEvent* event)
{
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    // A hold running underneath must not step once the program is quitting.
    closing = true;
    holdRepeater.cancel();
    event->accept();
}

// A hold whose release went elsewhere (a dialog, another window) ends when
// the window loses the activation.
void BenchWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        stopHold();
    QMainWindow::changeEvent(event);
}

void BenchWindow::showEvent(QShowEvent* event)
{
    if (!centred) {
        centred = true;
        centreOnScreen(*this);
    }
    QMainWindow::showEvent(event);
}
