// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A push button that reports its press and its release on their own, for the
// step buttons that repeat while held: by the mouse, with any mouse button,
// or by Space or Enter while it has the focus (the key's auto-repeat changes
// nothing, and losing the focus lets it go). A click made for it, as a screen
// reader's "Press" action makes, is a press and its release at once.

#include <QPushButton>

class StepButton : public QPushButton {
    Q_OBJECT
public:
    explicit StepButton(QWidget* parent = nullptr);

signals:
    void pressStarted();
    void pressEnded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void letGo();

    int heldKey = 0; // the key holding the button down, 0 for none
};
