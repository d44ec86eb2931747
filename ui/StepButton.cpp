// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepButton.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

bool isActivationKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select: return true;
    default: return false;
    }
}

} // namespace

// The button's own mouse and key handling would emit clicked() at the end of
// every press; here only a click made for it does.
StepButton::StepButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, [this] {
        emit pressStarted();
        emit pressEnded();
    });
}

void StepButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    setDown(true);
    emit pressStarted();
}

void StepButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    setDown(false);
    emit pressEnded();
}

void StepButton::keyPressEvent(QKeyEvent* event)
{
    if (!isActivationKey(event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || heldKey)
        return;
    heldKey = event->key();
    setDown(true);
    emit pressStarted();
}

void StepButton::keyReleaseEvent(QKeyEvent* event)
{
    if (!isActivationKey(event)) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat() && event->key() == heldKey)
        letGo();
}

// The key's release will go to another widget.
void StepButton::focusOutEvent(QFocusEvent* event)
{
    if (heldKey)
        letGo();
    QPushButton::focusOutEvent(event);
}

void StepButton::letGo()
{
    heldKey = 0;
    setDown(false);
    emit pressEnded();
}
