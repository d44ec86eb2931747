// SPDX-License-Identifier: GPL-3.0-or-later
// Barosim: creates the four windows, the bench first and alone visible, and
// runs the event loop until the bench window has closed. "--enseignant"
// starts the teacher's mode, which also shows the ideal voltage and the gain
// error.

#include "AboutBox.h"
#include "BenchWindow.h"
#include "FileListAccessible.h"
#include "HelpRemarksDialog.h"
#include "QtFrench.h"
#include "ResourcesWindow.h"

#include <QAccessible>
#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installQtFrench(app);
    QApplication::setApplicationName("Barosim");
    QApplication::setWindowIcon(QIcon(":/barosim.png"));
    // Before any widget: Qt keeps the interface first made for a widget.
    QAccessible::installFactory(fileListAccessible);

    const bool teacher = QCoreApplication::arguments().contains(QStringLiteral("--enseignant"));
    BenchWindow bench({}, teacher ? BenchWindow::Mode::Teacher : BenchWindow::Mode::Student);
    ResourcesWindow resources(nullptr, BuildContent::AtFirstShowing);
    AboutBox about(nullptr, BuildContent::AtFirstShowing);
    HelpRemarksDialog helpRemarks(nullptr, BuildContent::AtFirstShowing);
    bench.setSideWindows(&resources, &about, &helpRemarks);

    bench.show();
    return app.exec();
}
