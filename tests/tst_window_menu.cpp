// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands beside the bench: the five documents, handed to the
// opener as working directory + relative path; the resources window; the
// About box and the help remarks, shown modally. Also Qt's own texts on the
// main window, which must be French whatever the system's language.

#include "MessageBoxes.h"
#include "QtFrench.h"
#include "ScriptedRandom.h"
#include "Uaide.h"
#include "Uapropos.h"
#include "Ubanc.h"
#include "Uressources.h"

#include <QtTest>
#include <QLineEdit>
#include <QMenu>

class WindowMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void documents_data();
    void documents();
    void documentOpenerThatCannotStart();
    void resourcesShownTwiceIsOneWindow();
    void modalDialogsTouchNothing_data();
    void modalDialogsTouchNothing();
    void readoutContextMenuInFrench();

private:
    QTemporaryDir scratch;
    QString startDir;
    std::unique_ptr<ScriptedRandom> draws;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TAboutBox> aboutBox;
    std::unique_ptr<TOKBottomDlg> okBottomDlg;
    QStringList opened;
    bool openerStarts = true;
};

void WindowMenu::initTestCase()
{
    QVERIFY(scratch.isValid());
    startDir = QDir::currentPath();
    qputenv("HOME", QFile::encodeName(scratch.path()));
    QVERIFY(installQtFrench(*qApp));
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
    openerStarts = true;
    form->setDocumentOpener([this](const QString& path, const QString&) {
        opened << path;
        return openerStarts;
    });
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
        // Not "//aide/…": a file URL would read "aide" as a host.
        QTest::addRow("%s, root folder", qPrintable(item)) << "/" << item << path;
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
    const QUrl url = QUrl::fromLocalFile(opened.first());
    QVERIFY2(url.host().isEmpty(), qPrintable(url.toString()));
    QCOMPARE(url.toLocalFile(), opened.first());
}

// The desktop reports a missing document or browser itself; an opener that
// does not even start would leave the student with nothing at all.
void WindowMenu::documentOpenerThatCannotStart()
{
    QVERIFY(QDir::setCurrent(scratch.path()));
    openerStarts = false;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    onNextBox([&](QMessageBox* box) {
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    form->findChild<QAction*>("Noticecapteur1")->trigger();

    QCOMPARE(opened.size(), 1);
    QCOMPARE(icon, QMessageBox::Warning);
    QVERIFY2(text.startsWith(QString::fromUtf8("Impossible d'ouvrir le document «\u00a0") + opened.first()),
             qPrintable(text));
    QVERIFY(form->isVisible());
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

// A read-only readout offers copying and selecting, in French.
void WindowMenu::readoutContextMenuInFrench()
{
    auto* edit1 = form->findChild<QLineEdit*>("Edit1");
    QVERIFY(edit1 && edit1->isReadOnly());
    const std::unique_ptr<QMenu> menu(edit1->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section('\t', 0, 0).remove('&');
    QVERIFY2(texts.contains("Copier"), qPrintable(texts.join(" | ")));
    QVERIFY2(texts.contains(QString::fromUtf8("Tout sélectionner")), qPrintable(texts.join(" | ")));
    for (const char* english : {"Copy", "Select All", "Undo", "Paste"})
        QVERIFY2(!texts.contains(english), qPrintable(texts.join(" | ")));
}

QTEST_MAIN(WindowMenu)
#include "tst_window_menu.moc"
