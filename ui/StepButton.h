// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A push button that also reports mouse presses and releases on their own,
// with any mouse button: the step buttons repeat while the mouse holds them
// down and ignore the keyboard.

#include <QPushButton>

class StepButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

signals:
    void mouseDown();
    void mouseUp();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
