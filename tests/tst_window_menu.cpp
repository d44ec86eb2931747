// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands beside the bench: the five documents, handed to the
// opener as working directory + relative path, or a French warning when the
// document is not there; the resources window; the
// About box and the help remarks, shown modally. Also Qt's own texts on the
// main window, which must be French whatever the system's language.

#include "AboutBox.h"
#include "BenchWindow.h"
#include "HelpRemarksDialog.h"
#include "MessageBoxes.h"
#include "QtFrench.h"
#include "ResourcesWindow.h"
#include "ScriptedRandom.h"

#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QtTest>

class WindowMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void documents_data();
    void documents();
    void documentOpenerThatCannotStart();
    void desktopOpenerThatFails_data();
    void desktopOpenerThatFails();
    void documentsAfterTheWorkingFolderWent_data();
    void documentsAfterTheWorkingFolderWent();
    void resourcesShownTwiceIsOneWindow();
    void modalDialogsTouchNothing_data();
    void modalDialogsTouchNothing();
    void readoutContextMenuInFrench();

private:
    QTemporaryDir scratch;
    QString startDir;
    std::shared_ptr<ScriptedRandom> draws;
    std::unique_ptr<BenchWindow> form;
    std::unique_ptr<ResourcesWindow> resources;
    std::unique_ptr<AboutBox> about;
    std::unique_ptr<HelpRemarksDialog> helpRemarks;
    QStringList opened;
    bool openerStarts = true;
};

namespace {

// Puts a document at `path` (a folder's path + a document's relative path).
bool placeDocument(const QString& path)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write("<html></html>") > 0;
}

} // namespace

void WindowMenu::initTestCase()
{
    QVERIFY(scratch.isValid());
    startDir = QDir::currentPath();
    qputenv("HOME", QFile::encodeName(scratch.path()));
    QVERIFY(installQtFrench(*qApp));
}

void WindowMenu::init()
{
    draws = scriptedDraws({0});
    BenchWindowServices services;
    services.random = draws;
    services.openDocument = [this](const QString& path, const QString&, QObject*, const OpenerFailed&) {
        opened << path;
        return openerStarts;
    };
    form = std::make_unique<BenchWindow>(services);
    resources = std::make_unique<ResourcesWindow>();
    about = std::make_unique<AboutBox>();
    helpRemarks = std::make_unique<HelpRemarksDialog>();
    form->setSideWindows(resources.get(), about.get(), helpRemarks.get());
    opened.clear();
    openerStarts = true;
    form->show();
}

void WindowMenu::cleanup()
{
    QDir::setCurrent(startDir);
    helpRemarks.reset();
    about.reset();
    resources.reset();
    form.reset();
    draws.reset();
}

void WindowMenu::documents_data()
{
    QTest::addColumn<QString>("workingDir"); // empty: the scratch folder itself
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("present"); // whether the document is in that folder

    const QString items[][2] = {
        {"sensorNoticeAction", "/aide/capteur/notice capteur.htm"},
        {"testerNoticeAction", "/aide/testeur/testeur.htm"},
        {"assignmentAction", "/aide/travail/travail.htm"},
        {"precisionMethodAction", "/aide/methode erreur/erreur precision.htm"},
        {"linearityMethodAction", "/aide/methode erreur/erreur linearite.htm"},
    };
    for (const auto& [item, path] : items) {
        QTest::addRow("%s, plain folder", qPrintable(item)) << "" << item << path << true;
        // Not "//aide/…": a file URL would read "aide" as a host.
        QTest::addRow("%s, root folder", qPrintable(item)) << "/" << item << path << false;
        QTest::addRow("%s, spaces and accents", qPrintable(item)) << "TP pression élève" << item << path << true;
        // Started outside its data folder, the program must say so.
        QTest::addRow("%s, document missing", qPrintable(item)) << "sans documents" << item << path << false;
    }
}

void WindowMenu::documents()
{
    QFETCH(QString, workingDir);
    QFETCH(QString, item);
    QFETCH(QString, expected);
    QFETCH(bool, present);

    QString dir = scratch.path();
    if (workingDir == "/") {
        dir = "/";
    } else if (!workingDir.isEmpty()) {
        QVERIFY(QDir(scratch.path()).mkpath(workingDir));
        dir = scratch.filePath(workingDir);
    }
    const QString document = (dir == "/" ? QString() : dir) + expected;
    if (present)
        QVERIFY(placeDocument(document));
    else if (QFileInfo::exists(document))
        QSKIP("this machine has the document there");
    QVERIFY(QDir::setCurrent(dir));

    QObject boxWatch;
    QString warning;
    onNextBox(
        [&](QMessageBox* box) {
            warning = box->text();
            box->accept();
        },
        &boxWatch);
    form->findChild<QAction*>(item)->trigger();

    if (!present) {
        QVERIFY(opened.isEmpty());
        QCOMPARE(
            warning,
            QString::fromUtf8("Impossible d'ouvrir «\u00a0%1\u00a0» : ce document est introuvable.").arg(document));
        return;
    }
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    QCOMPARE(opened, QStringList{document});
    const QUrl url = QUrl::fromLocalFile(opened.first());
    QVERIFY2(url.host().isEmpty(), qPrintable(url.toString()));
    QCOMPARE(url.toLocalFile(), opened.first());
}

// The desktop reports a missing browser itself; an opener that does not even
// start would leave the student with nothing at all.
void WindowMenu::documentOpenerThatCannotStart()
{
    QVERIFY(placeDocument(scratch.filePath("aide/capteur/notice capteur.htm")));
    QVERIFY(QDir::setCurrent(scratch.path()));
    openerStarts = false;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    onNextBox([&](QMessageBox* box) {
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    form->findChild<QAction*>("sensorNoticeAction")->trigger();

    QCOMPARE(opened.size(), 1);
    QCOMPARE(icon, QMessageBox::Warning);
    QVERIFY2(text.startsWith(QString::fromUtf8("Impossible d'ouvrir «\u00a0") + opened.first()), qPrintable(text));
    QVERIFY(form->isVisible());
}

// The desktop's own opener, xdg-open, started for real: a fake one on the
// PATH ends as xdg-open does. With no application for the file (no browser on
// the machine) it fails after it started, in English on the error output:
// the student must get the French warning all the same.
void WindowMenu::desktopOpenerThatFails_data()
{
    QTest::addColumn<QString>("opener"); // the fake xdg-open's script
    QTest::addColumn<bool>("warned");
    QTest::newRow("no application (exit 3)")
        << "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3" << true;
    QTest::newRow("application failed (exit 4)") << "exit 4" << true;
    QTest::newRow("killed") << "kill -9 $$" << true;
    QTest::newRow("opened") << "exit 0" << false;
    // A browser that xdg-open waits for, still open when the window closes.
    QTest::newRow("still open") << "exec sleep 5" << false;
}

void WindowMenu::desktopOpenerThatFails()
{
    QFETCH(QString, opener);
    QFETCH(bool, warned);
    // Such as "QProcess: Destroyed while process is still running".
    QTest::failOnWarning(QRegularExpression("QProcess"));

    const QString document = scratch.filePath("aide/capteur/notice capteur.htm");
    QVERIFY(placeDocument(document));
    QVERIFY(QDir::setCurrent(scratch.path()));
    const QString bin = scratch.filePath("bin");
    QVERIFY(QDir().mkpath(bin));
    QFile fake(bin + "/xdg-open");
    QVERIFY(fake.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fake.write("#!/bin/sh\n" + opener.toUtf8() + "\n");
    fake.close();
    QVERIFY(fake.setPermissions(fake.permissions() | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ":" + path);
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });

    BenchWindow window{BenchWindowServices{}};
    window.show();
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QObject boxWatch;
    onNextBox(
        [&](QMessageBox* box) {
            text = box->text().remove(QChar(0x200b));
            icon = box->icon();
            box->accept();
        },
        &boxWatch);
    window.findChild<QAction*>("sensorNoticeAction")->trigger();

    if (!warned) {
        QTest::qWait(1000);
        QVERIFY2(text.isEmpty(), qPrintable(text));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 5000);
    QCOMPARE(icon, QMessageBox::Warning);
    QVERIFY2(text.startsWith(QString::fromUtf8("Impossible d'ouvrir «\u00a0") + document + QString::fromUtf8("\u00a0» :")),
             qPrintable(text));
    QVERIFY2(text.contains("navigateur"), qPrintable(text));
}

// The working folder deleted while the program runs: the system no longer
// gives its path, and "/aide/..." would be opened. A folder put back at the
// same place (a reinstall) is used; else the user is told.
void WindowMenu::documentsAfterTheWorkingFolderWent_data()
{
    QTest::addColumn<bool>("putBack");
    QTest::newRow("supprimé") << false;
    QTest::newRow("supprimé puis remis") << true;
}

void WindowMenu::documentsAfterTheWorkingFolderWent()
{
    QFETCH(bool, putBack);

    const QString work = scratch.filePath("programme");
    QVERIFY(QDir().mkpath(work));
    QVERIFY(QDir::setCurrent(work));
    QVERIFY(QDir(work).removeRecursively());
    if (putBack) {
        QVERIFY(QDir().mkpath(work + "/aide/capteur"));
        QFile notice(work + "/aide/capteur/notice capteur.htm");
        QVERIFY(notice.open(QIODevice::WriteOnly));
    }
    QString text;
    onNextBox([&](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
    form->findChild<QAction*>("sensorNoticeAction")->trigger();

    if (putBack) {
        QCOMPARE(opened, QStringList{work + "/aide/capteur/notice capteur.htm"});
        return;
    }
    QVERIFY(opened.isEmpty());
    QVERIFY2(text.contains(QString::fromUtf8("«\u00a0") + work + QString::fromUtf8("\u00a0», n'existe plus")),
             qPrintable(text));
}

void WindowMenu::resourcesShownTwiceIsOneWindow()
{
    QVERIFY(QDir(scratch.path()).mkpath("Ressources/fiches"));
    QVERIFY(QDir::setCurrent(scratch.path()));
    const int windowsBefore = QApplication::topLevelWidgets().size();

    QAction* item = form->findChild<QAction*>("resourcesAction");
    item->trigger();
    QVERIFY(resources->isVisible());
    QVERIFY(!resources->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    item->trigger();
    QVERIFY(resources->isVisible());
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
}

void WindowMenu::modalDialogsTouchNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("key");
    QTest::newRow("Aide, then Annuler") << "helpAction"
                                        << "HelpRemarksDialog" << int(Qt::Key_Escape);
    QTest::newRow("Aide, then OK") << "helpAction"
                                   << "HelpRemarksDialog" << int(Qt::Key_Return);
    QTest::newRow("A propos, then OK") << "aboutAction"
                                       << "AboutBox" << int(Qt::Key_Return);
}

void WindowMenu::modalDialogsTouchNothing()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(int, key);

    const QString pressureBefore = form->findChild<QLineEdit*>("pressureReadout")->text();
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
    QCOMPARE(form->findChild<QLineEdit*>("pressureReadout")->text(), pressureBefore);
    QCOMPARE(draws->taken, 1);
    QVERIFY(opened.isEmpty());
}

// A read-only readout offers copying and selecting, in French.
void WindowMenu::readoutContextMenuInFrench()
{
    auto* edit1 = form->findChild<QLineEdit*>("pressureReadout");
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
