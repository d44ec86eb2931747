// SPDX-License-Identifier: GPL-3.0-or-later
// The second floor for start-up time and memory: a main window that draws
// text, with a menu bar of two items, a label, a read-only line edit and a
// push button. Unlike the empty window it loads fonts and the widget style,
// as any French program with menus must.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Fenêtre avec texte");
    window.menuBar()->addMenu("Choix du capteur")->addAction("Capteur n°1");
    window.menuBar()->addAction("A propos....");

    auto* client = new QWidget(&window);
    auto* label = new QLabel("Testeur pression (mbar)", client);
    label->setGeometry(8, 80, 153, 25);
    auto* readout = new QLineEdit("1002,37", client);
    readout->setReadOnly(true);
    readout->setGeometry(45, 140, 81, 37);
    auto* button = new QPushButton("P.at", client);
    button->setGeometry(48, 246, 81, 17);
    window.setCentralWidget(client);

    window.setFixedSize(792, 554 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
