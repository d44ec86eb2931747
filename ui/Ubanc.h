// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the picture of the bench, its readouts, the step buttons
// and the menu.
//
// Every user action runs one update cycle on the bench: an operation
// (StepPressure, ResetToAtmosphere or SelectSensor), then ClampPressure (and
// Edit4 when it drew a new gain error), then ComputeVoltage, with the
// readouts written in between. A step button held down repeats its cycle
// every 200 ms in a nested event loop, until a step button is released.

#include "Bench.h"
#include "DocumentOpener.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>

namespace Ui { class TForm1; }
class TForm4;
class TAboutBox;
class TOKBottomDlg;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The side windows reached from the menu, created after this one.
    void setSideWindows(TForm4* form4, TAboutBox* aboutBox, TOKBottomDlg* okBottomDlg);
    void setDocumentOpener(DocumentOpener opener);

    const barosim::TBench& bench() const { return *Bench; }

    // Shows this JPEG behind the controls, or the bare ground when it cannot
    // be decoded. The window loads its own picture when created.
    void loadBackground(const QByteArray& jpeg);

    static constexpr int HoldPeriodMs = 200;

private:
    void FormCreate();
    void FormCloseQuery(bool& CanClose);

    void BitBtn1Click();
    void BitBtn2MouseDown();
    void BitBtn3MouseDown();
    void BitBtn4MouseDown();
    void BitBtn5MouseDown();
    // Any release ends any hold.
    void BitBtn2MouseUp();
    void BitBtn3MouseUp();
    void BitBtn4MouseUp();
    void BitBtn5MouseUp();

    void Capteurn11Click();
    void capteurn21Click();
    void Capteurn31Click();
    void Capteurn41Click();
    void Capteurn51Click();

    void Noticecapteur1Click();
    void Noticetesteur1Click();
    void ravailfaire1Click();
    void Erreurdeprcision1Click();
    void Erreurdelinarit1Click();
    void Ressources1Click();
    void Aide1Click();
    void apropos1Click();

    enum class PressureShown { BeforeClamp, AfterClamp };
    void updateCycle(const std::function<void()>& operation, PressureShown when);
    void hold(barosim::StepKind kind);
    void sensorCycle(std::int32_t n);
    QString readout(long double value, int precision, int digits) const;
    void showPressure();
    void showVoltages();
    void openDocument(const QString& relativePath);
    void loadBackground();

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<barosim::TBench> Bench;
    std::int32_t StopRequested = 1;
    bool Closing = false;
    bool Centred = false;
    char DecimalSeparator = ',';
    DocumentOpener Opener = openWithDesktop;
    TForm4* Form4 = nullptr;
    TAboutBox* AboutBox = nullptr;
    TOKBottomDlg* OKBottomDlg = nullptr;
};
