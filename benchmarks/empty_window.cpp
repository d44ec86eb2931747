// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up time and memory: a Qt Widgets program that shows
// one empty window and runs the event loop, built with the same flags as the
// simulator.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Fenêtre vide");
    window.resize(792, 577);
    window.show();
    return app.exec();
}
