// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageBoxes.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Answers every message box and context menu while it lives, and keeps
// what each one showed. A box gets the button with the caption asked for,
// else its Esc button; a menu gets the item asked for, else is closed.
// Button captions are kept without their accelerator mark ("&Oui" → "Oui").
class PopupAnswerer {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QString defaultButton;
        bool windowOnScreen = false; // the window under the box was already shown
        int width = 0;
    };

    PopupAnswerer()
    {
        Poll.setInterval(10);
        QObject::connect(&Poll, &QTimer::timeout, [this] { answer(); });
        Poll.start();
    }

    QString boxAnswer;
    QString menuChoice;
    QList<Box> boxes;
    QList<QStringList> menus;

private:
    void answer()
    {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QStringList items;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                items << action->text();
                if (action->text() == menuChoice)
                    chosen = action;
            }
            menus << items;
            if (chosen) {
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
            return;
        }
        QMessageBox* box = visibleMessageBox();
        if (!box)
            return;
        // The text as read, without the invisible break opportunities.
        Box seen{box->windowTitle(), box->text().remove(QChar(0x200b)), box->icon(), {}, {}, false, box->width()};
        QAbstractButton* button = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons << caption(b);
            if (caption(b) == boxAnswer)
                button = b;
        }
        if (box->defaultButton())
            seen.defaultButton = caption(box->defaultButton());
        if (QWidget* under = box->parentWidget())
            seen.windowOnScreen = under->window()->windowHandle() && under->window()->windowHandle()->isVisible();
        boxes << seen;
        if (!button)
            button = box->escapeButton();
        if (button)
            button->click();
        else
            box->reject();
    }

    static QString caption(const QAbstractButton* button) { return button->text().remove('&'); }

    QTimer Poll;
};
