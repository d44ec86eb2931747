// SPDX-License-Identifier: GPL-3.0-or-later
#include "Program.h"

#include "AboutBox.h"
#include "BenchWindow.h"
#include "FileListAccessible.h"
#include "GraphicalSession.h"
#include "HelpRemarksDialog.h"
#include "QtFrench.h"
#include "ResourcesWindow.h"

#include <QAccessible>

#include <cstdio>

int runProgram(int argc, char* argv[], const ProgramIdentity& program, void (*addToBench)(BenchWindow&))
{
    // The arguments after the program's name. When the answer opens no window, its output and
    // errors are printed and its status ends the program before any graphical session starts, so
    // this path needs no display.
    const CommandLineAnswer answer = readCommandLine({argv + 1, argv + argc}, program);
    if (!answer.openWindow) {
        std::fputs(answer.output.c_str(), stdout);
        std::fputs(answer.errors.c_str(), stderr);
        return answer.status;
    }

    // app is declared before the windows, so it is destroyed after them when runProgram returns.
    const std::unique_ptr<QApplication> app = openGraphicalSession(argc, argv, program.command);
    installQtFrench(*app);
    QApplication::setApplicationName("Barosim");
    QApplication::setWindowIcon(QIcon(":/barosim.png"));
    // Before any widget: Qt keeps the interface first made for a widget.
    QAccessible::installFactory(fileListAccessible);

    BenchWindow bench;
    if (addToBench)
        addToBench(bench);
    // The side windows are created hidden, with their content deferred to their first showing. The
    // bench gets them to show on demand.
    ResourcesWindow resources(nullptr, BuildContent::AtFirstShowing);
    AboutBox about(nullptr, BuildContent::AtFirstShowing);
    HelpRemarksDialog helpRemarks(nullptr, BuildContent::AtFirstShowing);
    bench.setSideWindows(&resources, &about, &helpRemarks);

    bench.show();
    return QApplication::exec();
}
