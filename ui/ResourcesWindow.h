// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The resources window: a file browser on the "Ressources" folder of the
// working directory, the course's own documents.
//
// Each showing asks the list for that root again. The list ignores a root it
// already has, so a user who browsed into a subfolder finds it again next
// time; a missing folder is reported at every showing, and the list keeps
// what it showed before.

#include "SideWindow.h"

#include <memory>

namespace Ui {
class ResourcesWindow;
}

class ResourcesWindow : public SideWindow<QWidget> {
    Q_OBJECT
public:
    explicit ResourcesWindow(QWidget* parent = nullptr, BuildContent when = BuildContent::AtCreation);
    ~ResourcesWindow() override;

private:
    void buildContent() override;
    void showing() override;

    std::unique_ptr<Ui::ResourcesWindow> ui;
};
