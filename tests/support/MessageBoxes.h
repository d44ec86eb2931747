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

// Polls for the widget `find` gives (a box, a modal dialog) and hands it to
// `answer` once.
inline void onNextShown(std::function<QWidget*()> find, std::function<void(QWidget*)> answer, QObject* owner = nullptr,
                        int patienceMs = 10000)
{
    auto* poll = new QTimer(owner ? owner : qApp);
    poll->setInterval(5);
    QTimer::singleShot(patienceMs, poll, [poll] {
        poll->stop();
        poll->deleteLater();
    });
    QObject::connect(poll, &QTimer::timeout, [poll, find = std::move(find), answer = std::move(answer)] {
        if (QWidget* shown = find()) {
            poll->stop();
            poll->deleteLater();
            answer(shown);
        }
    });
    poll->start();
}

inline void onNextBox(std::function<void(QMessageBox*)> answer, QObject* owner = nullptr, int patienceMs = 10000)
{
    onNextShown([] { return static_cast<QWidget*>(visibleMessageBox()); },
                [answer = std::move(answer)](QWidget* box) { answer(static_cast<QMessageBox*>(box)); }, owner,
                patienceMs);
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
