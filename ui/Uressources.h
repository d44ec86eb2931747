// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The resources window: a file browser on the "Ressources" folder of the
// working directory, the course's own documents.
//
// Each showing centres the window on the screen and asks the list for that
// root again. The list ignores a root it already has, so a user who browsed
// into a subfolder finds it again next time; a missing folder is reported
// at every showing, and the list keeps what it showed before.

#include "BuildContent.h"

#include <QWidget>

#include <memory>

namespace Ui { class TForm4; }

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr, BuildContent when = BuildContent::AtCreation);
    ~TForm4() override;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildContent();
    void FormShow();

    std::unique_ptr<Ui::TForm4> ui;
};
