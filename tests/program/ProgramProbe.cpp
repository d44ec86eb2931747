// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the real program (LD_PRELOAD) by the program test: once the
// application object exists, it drives the windows the program's main()
// made, as a user would through the menu, notes the window's readouts,
// writes what it saw, one line per
// check, to the file named by BAROSIM_PROBE_REPORT, then closes the bench
// window and answers "OK", so that the program ends on its own.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

namespace {

QStringList report;

void write()
{
    QFile file(qEnvironmentVariable("BAROSIM_PROBE_REPORT"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(report.join('\n').toUtf8() + '\n');
}

QMainWindow* benchWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible())
            return main;
    return nullptr;
}

QString visibleSideWindows()
{
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMainWindow*>(w) && !w->isModal())
            shown << w->metaObject()->className();
    shown.sort();
    return shown.join(',');
}

// Triggers a menu item that opens a modal dialog, notes the dialog and
// closes it with Esc.
void openModal(QMainWindow* bench, const char* item)
{
    QString seen = "none";
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen = modal->metaObject()->className();
            modal->close();
        }
    });
    poll.start(10);
    QTimer::singleShot(3000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    if (QAction* action = bench->findChild<QAction*>(item))
        action->trigger();
    report << QString(item) + ": " + seen;
}

void drive()
{
    QMainWindow* bench = benchWindow();
    if (!bench) {
        QTimer::singleShot(20, drive);
        return;
    }
    report << "bench: " + QString(bench->metaObject()->className());
    QStringList readouts;
    for (const QLineEdit* readout : bench->findChildren<QLineEdit*>())
        readouts << readout->objectName();
    readouts.sort();
    report << "readouts: " + readouts.join(',');
    report << "Qt's texts: " + QCoreApplication::translate("QPlatformTheme", "Cancel");

    if (QAction* resources = bench->findChild<QAction*>("resourcesAction"))
        resources->trigger();
    report << "resourcesAction: " + visibleSideWindows();
    openModal(bench, "helpAction");
    openModal(bench, "aboutAction");

    QTimer* answer = new QTimer(qApp);
    QObject::connect(answer, &QTimer::timeout, [answer] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                report << "close: " + box->text();
                write();
                answer->stop();
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == "OK")
                        button->click();
            }
    });
    answer->start(10);
    bench->close();
}

void start() { QTimer::singleShot(0, drive); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
