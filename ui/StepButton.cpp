// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepButton.h"

#include <QMouseEvent>

// The button is drawn down before the press is reported, since the handler
// may run a nested event loop for as long as the button is held.
void StepButton::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    event->accept();
    emit mouseDown();
}

void StepButton::mouseReleaseEvent(QMouseEvent* event)
{
    QPushButton::mouseReleaseEvent(event);
    event->accept();
    emit mouseUp();
}
