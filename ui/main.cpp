// SPDX-License-Identifier: GPL-3.0-or-later
// Barosim: creates the four windows, the main one first and alone visible,
// and runs the event loop until the main window has closed.

#include "QtFrench.h"
#include "Uaide.h"
#include "Uapropos.h"
#include "Ubanc.h"
#include "Uressources.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installQtFrench(app);
    QApplication::setApplicationName("Barosim");
    QApplication::setWindowIcon(QIcon(":/barosim.png"));

    TForm1 Form1;
    // The side windows build their content when first shown.
    TForm4 Form4(nullptr, BuildContent::AtFirstShowing);
    TAboutBox AboutBox(nullptr, BuildContent::AtFirstShowing);
    TOKBottomDlg OKBottomDlg(nullptr, BuildContent::AtFirstShowing);
    Form1.setSideWindows(&Form4, &AboutBox, &OKBottomDlg);

    Form1.show();
    return app.exec();
}
