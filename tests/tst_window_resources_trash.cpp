// SPDX-License-Identifier: GPL-3.0-or-later
// The resources window's list moves an item to the desktop's trash only
// after asking, and leaves it where it was, saying why, when it cannot.
//
// The window, its working directory and helpers: ResourcesWindowFixture.h.

#include "FrenchText.h"
#include "ResourcesWindowFixture.h"

#include <QContextMenuEvent>
#include <QtTest>

class WindowResourcesTrash : public QObject, ResourcesWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { setUpCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void trashAsksFirst_data();
    void trashAsksFirst();
    void trashInAFolderThatCannotChange();
    void trashWithoutUsableTrash_data();
    void trashWithoutUsableTrash();
};

void WindowResourcesTrash::trashAsksFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("how"); // the Delete key or the context menu
    QTest::newRow("fichier, non") << "alpha.txt"
                                  << "Non"
                                  << "Suppr";
    QTest::newRow("fichier, oui") << "alpha.txt"
                                  << "Oui"
                                  << "Suppr";
    QTest::newRow("dossier, oui") << "Travaux"
                                  << "Oui"
                                  << "Suppr";
    QTest::newRow("fichier, oui, par le menu") << "alpha.txt"
                                               << "Oui"
                                               << "menu";
}

void WindowResourcesTrash::trashAsksFirst()
{
    QFETCH(QString, name);
    QFETCH(QString, answer);
    QFETCH(QString, how);

    const QString trashed = home.filePath(".local/share/Trash/files/") + name;
    QDir(home.filePath(".local/share/Trash")).removeRecursively();
    const auto before = snapshot(ressources() + "/" + name);
    showForm();
    QTRY_VERIFY(shown().contains(name));
    popups->boxAnswer = answer;

    QTRY_VERIFY(list()->visualRect(item(name)).isValid());
    if (how == "Suppr") {
        list()->setCurrentIndex(item(name));
        QTest::keyClick(list(), Qt::Key_Delete);
    } else {
        const QPoint where = list()->visualRect(item(name)).center();
        popups->menuChoice = "Mettre à la corbeille";
        QContextMenuEvent click(QContextMenuEvent::Mouse, where, list()->viewport()->mapToGlobal(where));
        QApplication::sendEvent(list()->viewport(), &click);
    }

    QCOMPARE(popups->boxes.size(), 1);
    const PopupAnswerer::Box& question = popups->boxes.first();
    QCOMPARE(question.icon, QMessageBox::Question);
    QVERIFY2(question.text.contains(quoted(name)), qPrintable(question.text));
    QCOMPARE(question.buttons, QStringList({"Oui", "Non"}));
    QCOMPARE(question.defaultButton, "Non");
    if (answer == "Oui") {
        QVERIFY(!QFileInfo::exists(ressources() + "/" + name));
        QVERIFY(QFileInfo::exists(trashed));
        QCOMPARE(snapshot(trashed), before);
        QTRY_VERIFY(!shown().contains(name));
    } else {
        QVERIFY(QFileInfo::exists(ressources() + "/" + name));
        QVERIFY(!QFileInfo::exists(trashed));
    }
}

// Nothing can leave a folder the user may not change: said at once, without
// first asking whether to. (Root may change any folder; a read-only disk is
// tried in tst_file_list_trash.)
void WindowResourcesTrash::trashInAFolderThatCannotChange()
{
    if (::geteuid() == 0)
        QSKIP("The system lets root write in any folder");
    const QString folder = ressources() + "/Travaux";
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const auto writable
        = qScopeGuard([folder] { QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner); });
    showForm();
    enterTravaux();
    QTRY_VERIFY(shown().contains("fiche.txt"));
    list()->setCurrentIndex(item("fiche.txt"));
    popups->boxAnswer = "Oui";
    QTest::keyClick(list(), Qt::Key_Delete);

    QCOMPARE(popups->boxes.size(), 1);
    QCOMPARE(popups->boxes.first().icon, QMessageBox::Warning);
    QCOMPARE(popups->boxes.first().text,
             "Impossible de mettre " + quoted("fiche.txt")
                 + QString::fromUtf8(" à la corbeille : vous n'avez pas le droit de modifier ce dossier.\n"
                                     "L'élément reste à sa place."));
    QVERIFY(QFileInfo::exists(folder + "/fiche.txt"));
}

// Without a usable trash of the user's own, nothing may move, no trash may
// be made elsewhere, and the user must be told why the item stays.
void WindowResourcesTrash::trashWithoutUsableTrash_data()
{
    QTest::addColumn<QString>("dataKind"); // the data folder below a file, or a Trash whose info/ is a file
    QTest::newRow("dossier de données sous un fichier") << "below a file";
    QTest::newRow("corbeille dont info est un fichier") << "info file";
}

void WindowResourcesTrash::trashWithoutUsableTrash()
{
    QFETCH(QString, dataKind);

    // The data folder keeps its path: the desktop's trash reads it once.
    const QString local = home.filePath(".local");
    const QString trash = home.filePath(".local/share/Trash");
    const auto restore = qScopeGuard([&] {
        if (QFileInfo(local).isFile())
            QFile::remove(local);
        QDir(home.path()).mkpath(".local/share");
    });
    if (dataKind == "below a file") {
        QVERIFY(QDir(local).removeRecursively());
        QVERIFY(writeFile(local, "pas un dossier"));
    } else {
        QVERIFY(QDir(trash).mkpath("files"));
        QVERIFY(writeFile(trash + "/info", "pas un dossier"));
    }
    showForm();
    QTRY_VERIFY(shown().contains("alpha.txt"));
    const auto before = snapshot(work->path());
    const auto homeBefore = snapshot(home.path());
    popups->boxAnswer = "Oui";
    list()->trashItem(item("alpha.txt"));

    // The working folder is the list's parent: no files/ nor info/ in either.
    QCOMPARE(snapshot(work->path()), before);
    QCOMPARE(snapshot(home.path()), homeBefore);
    QCOMPARE(popups->boxes.size(), 2);
    const PopupAnswerer::Box& refusal = popups->boxes.last();
    QCOMPARE(refusal.icon, QMessageBox::Warning);
    QCOMPARE(refusal.text,
             "Impossible de mettre " + quoted("alpha.txt")
                 + QString::fromUtf8(" à la corbeille : il n'y a pas de corbeille utilisable pour ce disque.\n"
                                     "L'élément reste à sa place."));
    QTest::qWait(50);
    QVERIFY(shown().contains("alpha.txt"));
}

QTEST_MAIN(WindowResourcesTrash)
#include "tst_window_resources_trash.moc"
