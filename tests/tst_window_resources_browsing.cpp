// SPDX-License-Identifier: GPL-3.0-or-later
// Browsing the resources window's list with the keys, the mouse and the
// context menu: going up, reading again, opening files, which item is
// current after each change of folder, and the selection's colours.
//
// The window, its working directory and helpers: ResourcesWindowFixture.h.

#include "FrenchText.h"
#include "ResourcesWindowFixture.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QtTest>

// Drives the resources window's file list the way a user would, through key clicks, double-clicks,
// context-menu events and the application palette, and checks what follows. The checks look at the
// folder shown, the current index, the names shown and the boxes and menus recorded by the
// fixture's popups. Each slot with a _data partner runs once per row. The fixture's setUpCase runs
// once. setUp and tearDown run around every row, so rows never share a folder, a selection or
// recorded popups.
class WindowResourcesBrowsing : public QObject, ResourcesWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { setUpCase(); }
    // Qt Test calls init and cleanup around each data row, not just each slot, so every row gets
    // its own setUp and tearDown.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void backspaceGoesUp_data();
    void backspaceGoesUp();
    void f5ReadsTheFolderAgain();
    void activatingAFileOpensIt_data();
    void activatingAFileOpensIt();
    void currentItemAfterAChangeOfFolder_data();
    void currentItemAfterAChangeOfFolder();
    void contextMenu_data();
    void contextMenu();
    void contextMenuFromTheKeyboard_data();
    void contextMenuFromTheKeyboard();
    void selectionKeepsItsColoursWhenInactive_data();
    void selectionKeepsItsColoursWhenInactive();
};

void WindowResourcesBrowsing::backspaceGoesUp_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("current"); // the item selected afterwards
    QTest::newRow("d'un sous-dossier") << "Ressources/Travaux"
                                       << "Ressources"
                                       << "Travaux";
    // Leaving the top of "Ressources" lands in the working directory, because absolute("") cleans
    // to the current path. The folder just left becomes the current item.
    QTest::newRow("au-dessus de la racine") << "Ressources"
                                            << ""
                                            << "Ressources";
    // At the disk root, Backspace leaves the folder on "/". The empty current column skips the
    // check of the current item.
    QTest::newRow("racine du disque") << "/"
                                      << "/"
                                      << "";
}

void WindowResourcesBrowsing::backspaceGoesUp()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, current);

    // Paths starting with '/' pass through unchanged. Others are joined to the working directory
    // and cleaned, so "Ressources/Travaux" becomes <cwd>/Ressources/Travaux and "" becomes <cwd>
    // with no trailing slash.
    const auto absolute = [](const QString& path) {
        return path.startsWith('/') ? path : QDir::cleanPath(QDir::currentPath() + "/" + path);
    };
    showForm();
    list()->setRoot(absolute(from));
    // Confirms setRoot took the starting folder, so the comparison after Backspace measures only
    // the key's effect.
    QCOMPARE(list()->folder(), absolute(from));

    QTest::keyClick(list(), Qt::Key_Backspace);
    QCOMPARE(list()->folder(), absolute(to));
    if (!current.isEmpty()) {
        // Two invalid QModelIndex values compare equal, so the item must first be shown to exist
        // or the next comparison would pass on nothing.
        QVERIFY(item(current).isValid());
        QCOMPARE(list()->currentIndex(), item(current));
    }
}

// The new file is made behind the list's back; F5 must not lose the folder
// shown nor the list's settings.
void WindowResourcesBrowsing::f5ReadsTheFolderAgain()
{
    showForm();
    enterTravaux();
    // QTRY_COMPARE polls until the listing matches or times out, so the test does not rely on the
    // list being filled synchronously.
    QTRY_COMPARE(shown(), QStringList{"fiche.txt"});
    QVERIFY(QDir(ressources() + "/Travaux").mkdir("Annexe"));
    // The dot-file is written but left out of the expected listing: F5 must keep the list's hiding
    // of such files.
    QVERIFY(writeFile(ressources() + "/Travaux/.masque", "masqué"));
    QVERIFY(writeFile(ressources() + "/Travaux/nouveau.txt", "nouveau"));

    QTest::keyClick(list(), Qt::Key_F5);
    QCOMPARE(list()->folder(), ressources() + "/Travaux");
    QTRY_COMPARE(shown(), QStringList({"Annexe", "fiche.txt", "nouveau.txt"}));
    // Reading again must raise no message box.
    QVERIFY(popups->boxes.isEmpty());
}

void WindowResourcesBrowsing::activatingAFileOpensIt_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("opener"); // "starts", "cannot start", or "fails" once started
    QTest::addColumn<QString>("warning"); // the start of the warning; empty: none
    QTest::newRow("Entrée") << "return"
                            << "starts"
                            << "";
    QTest::newRow("double-clic") << "double-click"
                                 << "starts"
                                 << "";
    QTest::newRow("lancement impossible")
        << "return"
        << "cannot start"
        << "Impossible d'ouvrir " + quoted("fiche.txt") + " : le programme d'ouverture";
    // No application for the file: xdg-open says so only once it has run.
    QTest::newRow("aucune application") << "return"
                                        << "fails"
                                        << "Impossible d'ouvrir " + quoted("fiche.txt") + " : aucune application";
}

void WindowResourcesBrowsing::activatingAFileOpensIt()
{
    QFETCH(QString, how);
    QFETCH(QString, opener);
    QFETCH(QString, warning);

    QStringList handed;
    // The stub records what the list hands it. For "fails" it reports the failure 50 ms later
    // through the given context, after start has already returned true. It returns false only for
    // "cannot start".
    list()->setFileOpener(
        [&](const QString& path, const QString& folder, QObject* context, const OpenerFailed& failed) {
            handed = {path, folder};
            if (opener == "fails")
                QTimer::singleShot(50, context, failed);
            return opener != "cannot start";
        });
    showForm();
    enterTravaux();
    QTRY_COMPARE(shown(), QStringList{"fiche.txt"});
    const QModelIndex fiche = item("fiche.txt");
    list()->setCurrentIndex(fiche);
    if (how == "double-click") {
        // Waits until the item has been laid out, so the centre of its rectangle is a real point
        // to double-click.
        QTRY_VERIFY(list()->visualRect(fiche).isValid());
        doubleClick(list()->viewport(), list()->visualRect(fiche).center());
    } else {
        QTest::keyClick(list(), Qt::Key_Return);
    }

    // The opener gets the file's absolute path and the folder that holds it.
    QCOMPARE(handed, QStringList({ressources() + "/Travaux/fiche.txt", ressources() + "/Travaux"}));
    // Opening a file must not change the folder shown.
    QCOMPARE(list()->folder(), ressources() + "/Travaux");
    if (warning.isEmpty()) {
        // The 100 ms wait lets a late warning, such as the 50 ms failure, arrive before the test
        // concludes there is none.
        QTest::qWait(100);
        QVERIFY(popups->boxes.isEmpty());
    } else {
        // QTRY_COMPARE because in the "fails" row the warning only comes through the timer.
        QTRY_COMPARE(popups->boxes.size(), 1);
        QCOMPARE(popups->boxes.first().icon, QMessageBox::Warning);
        QVERIFY2(popups->boxes.first().text.startsWith(warning), qPrintable(popups->boxes.first().text));
    }
}

// After each change of folder the first entry is current, so that Delete,
// F2, typing and the arrows act on what is highlighted, never on the folder
// being shown.
void WindowResourcesBrowsing::currentItemAfterAChangeOfFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("first"); // the current item afterwards, empty: none
    QTest::addColumn<QString>("actedOn");
    QTest::newRow("Entrée, Suppr") << "Entrée"
                                   << "Suppr"
                                   << "chapitre 1.txt"
                                   << "chapitre 1.txt";
    QTest::newRow("double-clic, F2") << "double-clic"
                                     << "F2"
                                     << "chapitre 1.txt"
                                     << "chapitre 1.txt";
    QTest::newRow("Entrée, frappe") << "Entrée"
                                    << "no"
                                    << "chapitre 1.txt"
                                    << "notes.txt";
    QTest::newRow("Entrée, flèche droite") << "Entrée"
                                           << "Droite"
                                           << "chapitre 1.txt"
                                           << "chapitre 2.txt";
    QTest::newRow("racine donnée, Suppr") << "racine"
                                          << "Suppr"
                                          << "chapitre 1.txt"
                                          << "chapitre 1.txt";
    QTest::newRow("F5, Suppr") << "F5"
                               << "Suppr"
                               << "Cours"
                               << "Cours";
    QTest::newRow("dossier vide, Suppr") << "vide"
                                         << "Suppr"
                                         << ""
                                         << "";
    QTest::newRow("dossier vide, F2") << "vide"
                                      << "F2"
                                      << ""
                                      << "";
}

void WindowResourcesBrowsing::currentItemAfterAChangeOfFolder()
{
    QFETCH(QString, how);
    QFETCH(QString, command);
    QFETCH(QString, first);
    QFETCH(QString, actedOn);

    QVERIFY(QDir(ressources()).mkpath("Cours"));
    QVERIFY(QDir(ressources()).mkpath("Vide"));
    for (const char* name : {"chapitre 1.txt", "chapitre 2.txt", "notes.txt"})
        QVERIFY(writeFile(ressources() + "/Cours/" + name, name));
    // Taken before any command, then compared at the end: neither Delete, F2 nor typing may change
    // the files on disk.
    const auto before = snapshot(work->path());
    showForm();
    QTRY_VERIFY(shown().contains("Cours"));
    const QModelIndex cours = item("Cours");
    // For F5, alpha.txt starts current so the test can see "Cours", the first entry, replace it
    // after reloading. For "vide" the empty folder is entered.
    list()->setCurrentIndex(item(how == "F5" ? "alpha.txt" : how == "vide" ? "Vide" : "Cours"));
    if (how == "double-clic") {
        QTRY_VERIFY(list()->visualRect(cours).isValid());
        doubleClick(list()->viewport(), list()->visualRect(cours).center());
    } else if (how == "racine") {
        list()->setRoot(ressources() + "/Cours");
    } else if (how == "F5") {
        QTest::keyClick(list(), Qt::Key_F5);
    } else {
        QTest::keyClick(list(), Qt::Key_Return);
    }
    const QString folder = list()->folder();
    QCOMPARE(QFileInfo(folder).fileName(), how == "F5" ? "Ressources" : how == "vide" ? "Vide" : "Cours");
    // Expected names per case. After F5 the top level also lists the two folders made above.
    const QStringList listing = how == "F5" ? QStringList{"Cours", "Travaux", "Vide", "alpha.txt", "mesures.csv"}
        : how == "vide"                     ? QStringList{}
                                            : QStringList{"chapitre 1.txt", "chapitre 2.txt", "notes.txt"};
    QTRY_COMPARE(shown(), listing);
    // Waits for the last entry to be laid out, so that positioning of the current item is judged
    // after the view has settled.
    QTRY_VERIFY(listing.isEmpty() || list()->visualRect(item(listing.last())).isValid());
    if (first.isEmpty()) {
        QTest::qWait(100);
        // In an empty folder there is no index to make current. The wait gives a late placement
        // time to appear before the check.
        QVERIFY(!list()->currentIndex().isValid());
    } else {
        // Placed once the last sorting of the folder has been seen.
        QTRY_COMPARE(list()->currentIndex(), item(first));
        // The selection must hold exactly the first item, not the folder left behind or a leftover
        // from before.
        QTRY_COMPARE(list()->selectionModel()->selectedIndexes(), QModelIndexList{item(first)});
    }

    if (command == "Suppr")
        QTest::keyClick(list(), Qt::Key_Delete);
    else if (command == "F2")
        QTest::keyClick(list(), Qt::Key_F2);
    else if (command == "Droite")
        QTest::keyClick(list(), Qt::Key_Right);
    else
        QTest::keyClicks(list(), command);

    if (command == "Suppr" && !actedOn.isEmpty()) {
        // Delete only asks. The single box must name the item acted on, and the snapshot check
        // below shows nothing was moved.
        QCOMPARE(popups->boxes.size(), 1);
        QCOMPARE(popups->boxes.first().text,
                 "Voulez-vous mettre " + quoted(actedOn) + QString::fromUtf8(" à la corbeille ?"));
    } else if (command == "F2" && !actedOn.isEmpty()) {
        QVERIFY(editorOpen());
        QCOMPARE(list()->viewport()->findChild<QLineEdit*>()->text(), actedOn);
        // Escape closes the editor so the rename is not committed and the snapshot stays equal.
        QTest::keyClick(list()->viewport()->findChild<QLineEdit*>(), Qt::Key_Escape);
    } else if (!actedOn.isEmpty()) {
        QCOMPARE(list()->currentIndex(), item(actedOn));
    } else {
        // In the empty folder both Delete and F2 must do nothing at all.
        QVERIFY(!editorOpen());
        QVERIFY(popups->boxes.isEmpty());
    }
    QCOMPARE(list()->folder(), folder);
    QCOMPARE(snapshot(work->path()), before);
}

void WindowResourcesBrowsing::contextMenu_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("choice");
    QTest::newRow("sur un fichier") << "alpha.txt"
                                    << QStringList{"Ouvrir", "Renommer", "Mettre à la corbeille", "Propriétés"}
                                    << "Ouvrir";
    QTest::newRow("sur un dossier") << "Travaux"
                                    << QStringList{"Ouvrir", "Renommer", "Mettre à la corbeille", "Propriétés"}
                                    << "Ouvrir";
    // Outside any item the menu offers only folder actions. Choosing "Dossier parent" from the
    // starting folder leads to the working directory.
    QTest::newRow("hors des éléments") << "" << QStringList{"Dossier parent", "Actualiser"} << "Dossier parent";
}

void WindowResourcesBrowsing::contextMenu()
{
    QFETCH(QString, on);
    QFETCH(QStringList, items);
    QFETCH(QString, choice);

    showForm();
    // The top level holds three entries, so the point picked below lies clear of them.
    QTRY_COMPARE(shown().size(), 3);
    // Five pixels in from the bottom-right corner of the viewport, a spot with no item under it.
    QPoint where = list()->viewport()->rect().bottomRight() - QPoint(5, 5);
    if (!on.isEmpty()) {
        QTRY_VERIFY(list()->visualRect(item(on)).isValid());
        where = list()->visualRect(item(on)).center();
    }
    // Tells the recorded menu which entry to pick, so the action behind "Ouvrir" or "Dossier
    // parent" actually runs.
    popups->menuChoice = choice;
    QContextMenuEvent click(QContextMenuEvent::Mouse, where, list()->viewport()->mapToGlobal(where));
    // The event goes straight to the viewport with matching local and global positions, as a
    // right-click would produce.
    QApplication::sendEvent(list()->viewport(), &click);

    QCOMPARE(popups->menus.size(), 1);
    QCOMPARE(popups->menus.first(), items);
    // Each row's choice leaves its own trace: a file is handed to the opener, a folder is entered,
    // and the parent action moves up.
    if (on == "alpha.txt")
        QCOMPARE(opened, (QList<QStringList>{{ressources() + "/alpha.txt", ressources()}}));
    else if (on == "Travaux")
        QCOMPARE(list()->folder(), ressources() + "/Travaux");
    else
        QCOMPARE(list()->folder(), QDir::currentPath());
}

// Laptops have no Menu key: Shift+F10 opens the same menu, on the current
// item.
void WindowResourcesBrowsing::contextMenuFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("touche Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Maj+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void WindowResourcesBrowsing::contextMenuFromTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    showForm();
    QTRY_COMPARE(shown().size(), 3);
    list()->setCurrentIndex(item("alpha.txt"));
    QTRY_VERIFY(list()->visualRect(item("alpha.txt")).isValid());
    popups->menuChoice = "Ouvrir";
    // Through the window, as the keyboard's keys come: one menu, not two.
    list()->setFocus();
    // A key sent to the window reaches the focused widget, so the list must hold focus first.
    QTRY_VERIFY(list()->hasFocus());
    // Sent to the window handle rather than the list, so the key takes Qt's normal route and any
    // second handling would show as a second menu.
    QTest::keyClick(form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(popups->menus.size(), 1);
    QCOMPARE(popups->menus.first(), (QStringList{"Ouvrir", "Renommer", "Mettre à la corbeille", "Propriétés"}));
    // "Ouvrir" applies to the current item, alpha.txt, with its folder.
    QCOMPARE(opened, (QList<QStringList>{{ressources() + "/alpha.txt", ressources()}}));
}

// The selected item stays as visible when another window is active (a box,
// the opened document): the list's inactive selection takes the colours of
// the active one, as the style gives them.
void WindowResourcesBrowsing::selectionKeepsItsColoursWhenInactive_data()
{
    QTest::addColumn<int>("role");
    QTest::newRow("fond de la sélection") << int(QPalette::Highlight);
    QTest::newRow("texte de la sélection") << int(QPalette::HighlightedText);
}

void WindowResourcesBrowsing::selectionKeepsItsColoursWhenInactive()
{
    QFETCH(int, role);
    const auto colourRole = QPalette::ColorRole(role);

    const QPalette styles = QApplication::palette();
    // The guard restores the application palette even when a failing QCOMPARE returns early, so
    // later tests see the style's own colours.
    const auto restore = qScopeGuard([styles] { QApplication::setPalette(styles); });
    QPalette distinct = styles;
    // Two clearly different colours, so the check can tell whether the inactive group was copied
    // from the active one.
    const QColor active(0x30, 0x50, 0xc0);
    const QColor inactive(0xc8, 0xc8, 0xc8);
    distinct.setColor(QPalette::Active, colourRole, active);
    distinct.setColor(QPalette::Inactive, colourRole, inactive);
    QApplication::setPalette(distinct);

    // Built after the palette change, so the list starts from the distinct palette.
    const FileList files;
    QCOMPARE(files.palette().color(QPalette::Active, colourRole), active);
    // The inactive colour must equal the active one: a list keeping the style's inactive grey
    // fails here.
    QCOMPARE(files.palette().color(QPalette::Inactive, colourRole), active);
}

QTEST_MAIN(WindowResourcesBrowsing)
#include "tst_window_resources_browsing.moc"
