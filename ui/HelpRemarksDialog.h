// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remarks shown before the help topics: they are HTML files, need a web
// browser and may wake a firewall. OK (Enter) and Annuler (Esc) both close
// it. Fixed size, laid out in pixels.

#include "SideWindow.h"

#include <QDialog>

#include <memory>

namespace Ui {
class HelpRemarksDialog;
}

class HelpRemarksDialog : public SideWindow<QDialog> {
    Q_OBJECT
public:
    explicit HelpRemarksDialog(QWidget* parent = nullptr, BuildContent when = BuildContent::AtCreation);
    ~HelpRemarksDialog() override;

private:
    void buildContent() override;

    std::unique_ptr<Ui::HelpRemarksDialog> ui;
};
