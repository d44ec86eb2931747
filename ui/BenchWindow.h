// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the picture of the bench, its readouts, the step buttons
// and the menu.
//
// Every user action runs one update cycle of BenchCycles (the model decides
// the operation, the clamp, the numbers and their texts); the window writes
// the texts it gets back to its displays, in order. A step button held down
// (mouse, keyboard) repeats its cycle every hold period on the event loop
// (HoldRepeater), until a step button is released.
//
// The ideal voltage and the gain error of the unit on the bench give the
// sensors' laws away: this window has no place for them at all, not even a
// hidden one a screen reader could read. The teacher's program adds its own
// readouts for them (ui/demonstration/), fed by displayed().

#include "BenchCycles.h"
#include "DocumentOpener.h"
#include "HoldPeriod.h"
#include "HoldRepeater.h"
#include "Random.h"

#include <QMainWindow>

#include <chrono>
#include <functional>
#include <memory>

namespace Ui {
class BenchWindow;
}
class ResourcesWindow;
class AboutBox;
class HelpRemarksDialog;

// What the window takes from the outside world.
struct BenchWindowServices {
    DocumentOpener openDocument = openWithDesktop;
    std::chrono::milliseconds holdPeriod = barosim::holdPeriod;
    // Each window's own clock and wake-up for its holds.
    std::function<std::unique_ptr<HoldTimer>()> holdTimer = systemHoldTimer;
    QString picture = QStringLiteral(":/fond.jpg"); // a JPEG; the bare ground if unreadable
    // The bench's draws: a generator of this window's own unless handed one.
    std::shared_ptr<barosim::RandomSource> random = std::make_shared<barosim::ClockRandom>();
};

class BenchWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit BenchWindow(BenchWindowServices services = {}, QWidget* parent = nullptr);
    ~BenchWindow() override;

    // The side windows reached from the menu, created after this one.
    void setSideWindows(ResourcesWindow* resources, AboutBox* about, HelpRemarksDialog* helpRemarks);

    enum class Document { SensorNotice, TesterNotice, Assignment, PrecisionMethod, LinearityMethod };

signals:
    // An update cycle's texts, once the window has written those it shows.
    void displayed(const barosim::DisplayTexts& texts);

private:
    void chooseSensor(int n);
    void returnToAtmosphere();
    void hold(barosim::StepKind kind);
    void stopHold();
    void openDocument(Document document);
    void showResources();
    void showHelpRemarks();
    void showAbout();
    bool confirmClose();

    void display(const barosim::DisplayTexts& texts);

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    std::unique_ptr<Ui::BenchWindow> ui;
    BenchWindowServices services;
    std::unique_ptr<barosim::BenchCycles> bench;
    HoldRepeater holdRepeater; // after the bench, whose steps it runs
    bool closing = false;
    bool centred = false;
    ResourcesWindow* resources = nullptr;
    AboutBox* about = nullptr;
    HelpRemarksDialog* helpRemarks = nullptr;
};
