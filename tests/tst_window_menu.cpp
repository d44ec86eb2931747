// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands beside the bench: the five documents, handed to the
// opener as working directory + relative path; the resources window; the
// About box and the help remarks, shown modally.

#include "ScriptedRandom.h"
#include "Uaide.h"
#include "Uapropos.h"
#include "Ubanc.h"
#include "Uressources.h"

#include <QtTest>

class WindowMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void documents_data();
    void documents();
    void resourcesShownTwiceIsOneWindow();
    void modalDialogsTouchNothing_data();
    void modalDialogsTouchNothing();

private:
    QTemporaryDir scratch;
    QString startDir;
    std::unique_ptr<ScriptedRandom> draws;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TAboutBox> aboutBox;
    std::unique_ptr<TOKBottomDlg> okBottomDlg;
    QStringList opened;
};

void WindowMenu::initTestCase()
{
    QVERIFY(scratch.isValid());
    startDir = QDir::currentPath();
    qputenv("HOME", QFile::encodeName(scratch.path()));
}

void WindowMenu::init()
{
    draws = std::make_unique<ScriptedRandom>(std::initializer_list<int>{0});
    form = std::make_unique<TForm1>();
    form4 = std::make_unique<TForm4>();
    aboutBox = std::make_unique<TAboutBox>();
    okBottomDlg = std::make_unique<TOKBottomDlg>();
    form->setSideWindows(form4.get(), aboutBox.get(), okBottomDlg.get());
    opened.clear();
    form->setDocumentOpener([this](const QString& path) { opened << path; });
    form->show();
}

void WindowMenu::cleanup()
{
    QDir::setCurrent(startDir);
    okBottomDlg.reset();
    aboutBox.reset();
    form4.reset();
    form.reset();
    draws.reset();
}

void WindowMenu::documents_data()
{
    QTest::addColumn<QString>("workingDir"); // empty: the scratch folder itself
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("expected");

    const QString items[][2] = {
        {"Noticecapteur1", "/aide/capteur/notice capteur.htm"},
        {"Noticetesteur1", "/aide/testeur/testeur.htm"},
        {"ravailfaire1", "/aide/travail/travail.htm"},
        {"Erreurdeprcision1", "/aide/methode erreur/erreur precision.htm"},
        {"Erreurdelinarit1", "/aide/methode erreur/erreur linearite.htm"},
    };
    for (const auto& [item, path] : items) {
        QTest::addRow("%s, plain folder", qPrintable(item)) << "" << item << path;
        // Plain appending: the root folder gives a doubled separator.
        QTest::addRow("%s, root folder", qPrintable(item)) << "/" << item << "/" + path;
        QTest::addRow("%s, spaces and accents", qPrintable(item)) << "TP pression élève" << item << path;
    }
}

void WindowMenu::documents()
{
    QFETCH(QString, workingDir);
    QFETCH(QString, item);
    QFETCH(QString, expected);

    QString dir = scratch.path();
    if (workingDir == "/") {
        dir = "/";
    } else if (!workingDir.isEmpty()) {
        QVERIFY(QDir(scratch.path()).mkpath(workingDir));
        dir = scratch.filePath(workingDir);
    }
    QVERIFY(QDir::setCurrent(dir));

    form->findChild<QAction*>(item)->trigger();
    QCOMPARE(opened, QStringList{(dir == "/" ? QString() : dir) + expected});
}

void WindowMenu::resourcesShownTwiceIsOneWindow()
{
    QVERIFY(QDir(scratch.path()).mkpath("Ressources/fiches"));
    QVERIFY(QDir::setCurrent(scratch.path()));
    const int windowsBefore = QApplication::topLevelWidgets().size();

    QAction* resources = form->findChild<QAction*>("Ressources1");
    resources->trigger();
    QVERIFY(form4->isVisible());
    QVERIFY(!form4->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    resources->trigger();
    QVERIFY(form4->isVisible());
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
}

void WindowMenu::modalDialogsTouchNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("key");
    QTest::newRow("Aide, then Annuler") << "Aide1" << "OKBottomDlg" << int(Qt::Key_Escape);
    QTest::newRow("Aide, then OK") << "Aide1" << "OKBottomDlg" << int(Qt::Key_Return);
    QTest::newRow("A propos, then OK") << "apropos1" << "AboutBox" << int(Qt::Key_Return);
}

void WindowMenu::modalDialogsTouchNothing()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(int, key);

    const barosim::TBench before = form->bench();
    QString shown;
    bool modal = false;
    QTimer::singleShot(50, [&] {
        QWidget* active = QApplication::activeModalWidget();
        QVERIFY(active);
        shown = active->objectName();
        modal = active->isModal();
        QTest::keyClick(active, Qt::Key(key));
    });
    form->findChild<QAction*>(item)->trigger();

    QCOMPARE(shown, dialog);
    QVERIFY(modal);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(form->isVisible());
    QCOMPARE(form->bench().Pressure, before.Pressure);
    QCOMPARE(form->bench().GainError, before.GainError);
    QCOMPARE(draws->taken, 1);
    QVERIFY(opened.isEmpty());
}

QTEST_MAIN(WindowMenu)
#include "tst_window_menu.moc"
