// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remarks shown before the help topics: they are HTML files, need a web
// browser and may wake a firewall. OK (Enter) goes on to the help, Annuler
// (Esc) does not. Fixed size, laid out in pixels, centred on the screen each
// time it opens.

#include "BuildContent.h"

#include <QDialog>

#include <memory>

namespace Ui { class TOKBottomDlg; }

class TOKBottomDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg(QWidget* parent = nullptr, BuildContent when = BuildContent::AtCreation);
    ~TOKBottomDlg() override;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildContent();

    std::unique_ptr<Ui::TOKBottomDlg> ui;
};
