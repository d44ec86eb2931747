// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the three side windows share: each is centred on the screen every
// time it is shown (a restore from the taskbar is not a new showing), and
// builds its content (its form, the file list's model) either when created
// or when first shown. The program creates all its windows at start but
// shows only the bench, so it defers the side windows' content and starts
// as fast as a single window.

#include "WindowPlacement.h"

#include <QShowEvent>
#include <QWidget>

enum class BuildContent { AtCreation, AtFirstShowing };

template <typename Base>
class SideWindow : public Base {
public:
    void setVisible(bool visible) override
    {
        if (visible)
            ensureBuilt();
        Base::setVisible(visible);
    }

protected:
    using Base::Base;

    // Called by the derived constructor, once its members exist.
    void build(BuildContent when)
    {
        if (when == BuildContent::AtCreation)
            ensureBuilt();
    }
    virtual void buildContent() = 0;
    // Each new showing, once centred.
    virtual void showing() {}

    void showEvent(QShowEvent* event) override
    {
        if (!event->spontaneous()) {
            centreOnScreen(*this);
            showing();
        }
        Base::showEvent(event);
    }

private:
    void ensureBuilt()
    {
        if (!built) {
            built = true;
            buildContent();
        }
    }

    bool built = false;
};
