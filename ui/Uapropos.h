// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "A propos" box: the program's icon, name and version, the credit line
// and contact address set at configure time, and an OK button. Fixed size,
// laid out in pixels, centred on the screen each time it opens.

#include "BuildContent.h"

#include <QDialog>

#include <memory>

namespace Ui { class TAboutBox; }

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr, BuildContent when = BuildContent::AtCreation);
    ~TAboutBox() override;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildContent();

    std::unique_ptr<Ui::TAboutBox> ui;
};
