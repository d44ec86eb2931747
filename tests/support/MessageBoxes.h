// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers the modal message boxes that a test's action opens: a timer waits
// for the next box to show and hands it to the test's answer. A timer whose
// box never comes gives up after a while (and dies with its owner, when one
// is given), so that it cannot answer a later box of another test.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

inline QMessageBox* visibleMessageBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

inline void onNextBox(std::function<void(QMessageBox*)> answer, QObject* owner = nullptr, int patienceMs = 10000)
{
    auto* poll = new QTimer(owner ? owner : qApp);
    poll->setInterval(10);
    QTimer::singleShot(patienceMs, poll, [poll] {
        poll->stop();
        poll->deleteLater();
    });
    QObject::connect(poll, &QTimer::timeout, [poll, answer = std::move(answer)] {
        if (QMessageBox* box = visibleMessageBox()) {
            poll->stop();
            poll->deleteLater();
            answer(box);
        }
    });
    poll->start();
}

inline QAbstractButton* buttonNamed(QMessageBox* box, const QString& caption)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Presses the button with this caption on the next box.
inline void answerNextBox(const QString& caption, QObject* owner = nullptr)
{
    onNextBox(
        [caption](QMessageBox* box) {
            if (QAbstractButton* b = buttonNamed(box, caption))
                b->click();
            else
                box->reject();
        },
        owner);
}
