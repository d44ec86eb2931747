// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "A propos" box: the program's icon, name and version, the credit line
// and contact address set at configure time, and an OK button. Fixed size,
// laid out in pixels.

#include "SideWindow.h"

#include <QDialog>

#include <memory>

namespace Ui {
class AboutBox;
}

class AboutBox : public SideWindow<QDialog> {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr, BuildContent when = BuildContent::AtCreation);
    ~AboutBox() override;

private:
    void buildContent() override;

    std::unique_ptr<Ui::AboutBox> ui;
};
