// SPDX-License-Identifier: GPL-3.0-or-later
// Renames in the resources window's list, in place or from the menu: each
// refusal says why in French and changes nothing on disk, a valid rename
// keeps the item current, and only a plain click on the selected item opens
// the editor.
//
// The window, its working directory and helpers: ResourcesWindowFixture.h.

#include "FrenchText.h"
#include "ResourcesWindowFixture.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QtTest>

// Drives renames in the resources list in three ways: F2 or the context menu opening an editor, a
// plain click on the current item after the double-click delay, and direct calls to renameItem.
// Refusals are checked for one Warning box that starts with "Impossible de renommer" and the
// quoted old name and holds a reason, and for a disk unchanged, compared by snapshot before and
// after. Accepted renames are checked for the moved entries, the new name in the list and no box.
// The fixture's setUp and tearDown run around every row, and its popups helper records each box
// and picks menu entries by menuChoice.
class WindowResourcesRenames : public QObject, ResourcesWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { setUpCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void renameRefusalsSayWhy_data();
    void renameRefusalsSayWhy();
    void renamedItemStaysCurrent();
    void refusedRenamesChangeNothing_data();
    void refusedRenamesChangeNothing();
    void validRenames_data();
    void validRenames();
    void renameInPlace_data();
    void renameInPlace();
    void onlyAPlainClickStartsARename_data();
    void onlyAPlainClickStartsARename();
};

// A rename the list cannot do is explained, whatever started it, and Qt
// prints nothing (init fails the test on any warning). A read-only file in
// a folder of the user's is renamed, as the system's "mv" does.
void WindowResourcesRenames::renameRefusalsSayWhy_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason"); // empty: the editor opens
    QTest::newRow("fichier en lecture seule, F2") << "fichier 0444"
                                                  << "F2"
                                                  << "";
    QTest::newRow("fichier en lecture seule, menu") << "fichier 0444"
                                                    << "menu"
                                                    << "";
    QTest::newRow("dossier en lecture seule, F2") << "dossier 0555"
                                                  << "F2"
                                                  << "droit de modifier ce dossier";
    QTest::newRow("dossier en lecture seule, menu") << "dossier 0555"
                                                    << "menu"
                                                    << "droit de modifier ce dossier";
    // The "-" reason marks a row where neither an editor nor a box may appear.
    QTest::newRow("clic sur l'élément choisi puis F5") << ""
                                                       << "clic puis F5"
                                                       << "-";
}

void WindowResourcesRenames::renameRefusalsSayWhy()
{
    QFETCH(QString, setup);
    QFETCH(QString, how);
    QFETCH(QString, reason);

    const QString folder = ressources() + "/Travaux";
    const QString path = folder + "/fiche.txt";
    if (setup == "fichier 0444") {
        // Mode 0444 on the file alone: renaming needs write access to the folder, not to the file,
        // so the editor opens and the rename must succeed.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    } else if (setup == "dossier 0555") {
        // root is not held back by the folder's mode, so the refusal could not happen and the row
        // is skipped.
        if (::geteuid() == 0)
            QSKIP("The system lets root write in any folder");
        // Mode 0555 on Travaux: it can still be listed and entered, but no entry in it can be
        // renamed.
        QVERIFY(QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                          | QFile::ReadOther | QFile::ExeOther));
    }
    // The guard adds owner write back to Travaux on return, so tearDown can remove it even after a
    // failed check; it only adds a bit, so rows that left the mode alone are unaffected.
    const auto writable
        = qScopeGuard([folder] { QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner); });
    showForm();
    enterTravaux();
    QTRY_VERIFY(shown().contains("fiche.txt"));
    // fiche.txt must be current before F2 or the menu act, since both work on the current item.
    QTRY_COMPARE(list()->currentIndex(), item("fiche.txt"));
    const QModelIndex fiche = item("fiche.txt");

    if (how == "F2") {
        QTest::keyClick(list(), Qt::Key_F2);
    } else if (how == "menu") {
        QTRY_VERIFY(list()->visualRect(fiche).isValid());
        const QPoint where = list()->visualRect(fiche).center();
        // menuChoice is set before the event so the popups helper picks "Renommer" as soon as the
        // context menu appears.
        popups->menuChoice = "Renommer";
        // A Mouse-reason context menu event at the item's centre, with its local and global
        // positions, stands for a right click on the item.
        QContextMenuEvent click(QContextMenuEvent::Mouse, where, list()->viewport()->mapToGlobal(where));
        QApplication::sendEvent(list()->viewport(), &click);
    } else {
        // The click starts a rename after the double-click delay; the folder
        // read again in the meantime has no such item any more.
        QTRY_VERIFY(list()->visualRect(fiche).isValid());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(fiche).center());
        QTest::keyClick(list(), Qt::Key_F5);
        // Waiting past the delay leaves time for any pending rename to start before the editor is
        // looked for.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }

    // An empty reason means the rename goes through the editor and must land on disk with no box,
    // which for the 0444 rows shows a read-only file being renamed.
    if (reason.isEmpty()) {
        QTRY_VERIFY(editorOpen());
        auto* editor = list()->viewport()->findChild<QLineEdit*>();
        QCOMPARE(editor->text(), "fiche.txt");
        editor->selectAll();
        QTest::keyClicks(editor, "fiche lue.txt");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(QFileInfo::exists(folder + "/fiche lue.txt"));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(popups->boxes.isEmpty());
    } else if (reason == "-") {
        QVERIFY(!editorOpen());
        QVERIFY(popups->boxes.isEmpty());
    } else {
        QVERIFY(!editorOpen());
        // Exactly one box: the refusal is reported once, and the old name keeps its file.
        QCOMPARE(popups->boxes.size(), 1);
        QVERIFY2(popups->boxes.first().text.startsWith("Impossible de renommer " + quoted("fiche.txt")),
                 qPrintable(popups->boxes.first().text));
        QVERIFY2(popups->boxes.first().text.contains(reason), qPrintable(popups->boxes.first().text));
        QVERIFY(QFileInfo::exists(path));
    }
}

// Delete right after a rename asks about the renamed item.
void WindowResourcesRenames::renamedItemStaysCurrent()
{
    showForm();
    QTRY_VERIFY(shown().contains("alpha.txt"));
    list()->setCurrentIndex(item("alpha.txt"));
    QTest::keyClick(list(), Qt::Key_F2);
    QVERIFY(editorOpen());
    auto* editor = list()->viewport()->findChild<QLineEdit*>();
    editor->selectAll();
    QTest::keyClicks(editor, "zeta.txt");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(shown().contains("zeta.txt"));
    // The current index must follow the new name rather than stay on the row alpha.txt used to
    // occupy.
    QTRY_COMPARE(list()->currentIndex(), item("zeta.txt"));
    QTest::qWait(100); // the model may still move rows as it sorts
    QCOMPARE(list()->currentIndex(), item("zeta.txt"));

    // The box that Delete raises must quote zeta.txt, showing which item Delete acts on.
    QTest::keyClick(list(), Qt::Key_Delete);
    QCOMPARE(popups->boxes.size(), 1);
    QVERIFY2(popups->boxes.first().text.contains(quoted("zeta.txt")), qPrintable(popups->boxes.first().text));
}

void WindowResourcesRenames::refusedRenamesChangeNothing_data()
{
    // Each row gives an item, the name asked for, and a word the refusal's text must hold.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("reason");
    QTest::newRow("fichier existant") << "alpha.txt"
                                      << "mesures.csv"
                                      << "existe déjà";
    QTest::newRow("dossier existant") << "alpha.txt"
                                      << "Travaux"
                                      << "existe déjà";
    QTest::newRow("dossier sur un fichier") << "Travaux"
                                            << "alpha.txt"
                                            << "existe déjà";
    // The list shows neither: the user must learn why the name is taken.
    QTest::newRow("fichier masqué existant") << "alpha.txt"
                                             << ".cache"
                                             << "élément masqué";
    // lien is the dead symbolic link the test creates; unlisted, it still takes the name.
    QTest::newRow("lien mort existant") << "alpha.txt"
                                        << "lien"
                                        << "élément masqué";
    // A name starting with a dot would hide the item, so it is refused outright.
    QTest::newRow("nom masqué") << "alpha.txt"
                                << ".alpha.txt"
                                << "commencer par un point";
    QTest::newRow("vide") << "alpha.txt"
                          << ""
                          << "vide";
    // Spaces alone count as empty, as the shared reason "vide" shows.
    QTest::newRow("espaces seuls") << "mesures.csv"
                                   << "   "
                                   << "vide";
    // A slash would send the item into another folder, and "../" out of Ressources; both are
    // refused for the slash itself.
    QTest::newRow("barre oblique") << "alpha.txt"
                                   << "Travaux/alpha.txt"
                                   << "/";
    QTest::newRow("vers le parent") << "alpha.txt"
                                    << "../alpha.txt"
                                    << "/";
    // "." and ".." are reserved in every folder.
    QTest::newRow("point") << "alpha.txt"
                           << "."
                           << "réservé";
    QTest::newRow("point point") << "Travaux"
                                 << ".."
                                 << "réservé";
    QTest::newRow("saut de ligne") << "alpha.txt"
                                   << "alpha\nbeta.txt"
                                   << "caractère de contrôle";
    QTest::newRow("tabulation") << "Travaux"
                                << "Tra\tvaux"
                                << "caractère de contrôle";
    // The null character is built with QChar(0), since inside a string literal it would end the
    // text.
    QTest::newRow("caractère nul") << "alpha.txt" << QString("alpha") + QChar(0) + ".txt"
                                   << "caractère de contrôle";
    // Invisible, they make a name read differently from what it is.
    const std::pair<const char*, char16_t> invisible[] = {
        {"séparateur de ligne", 0x2028},
        {"séparateur de paragraphe", 0x2029},
        {"marque gauche-droite", 0x200e},
        {"marque droite-gauche", 0x200f},
        {"enchâssement", 0x202a},
        {"forçage droite-gauche", 0x202e},
        {"isolat", 0x2066},
        {"fin d'isolat", 0x2069},
    };
    // Each invisible character is placed between "alpha" and "txt.exe", where it could disguise
    // the extension; every one must be refused as a control character.
    for (const auto& [row, c] : invisible)
        QTest::newRow(row) << "alpha.txt"
                           << "alpha" + QString(QChar(c)) + "txt.exe"
                           << "caractère de contrôle";
    // The system's limit is 255 bytes, not characters: "é" takes two.
    QTest::newRow("300 caractères") << "alpha.txt" << QString(300, 'a') << "trop long";
    // 0xE9 is é, two bytes in UTF-8: 200 of them make 400 bytes, over the 255-byte limit though
    // only 200 characters long.
    QTest::newRow("200 é, 400 octets") << "alpha.txt" << QString(200, QChar(0xe9)) << "trop long";
}

void WindowResourcesRenames::refusedRenamesChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, newName);
    QFETCH(QString, reason);

    // Creates the dead link some rows rely on; its target nulle-part is never made. The snapshot
    // covers the whole working folder, so a change outside Ressources would also show.
    QVERIFY(QFile::link(work->filePath("nulle-part"), ressources() + "/lien"));
    const auto before = snapshot(work->path());
    showForm();
    QTRY_VERIFY(shown().contains(name));

    // renameItem is called directly, without the editor, and must return false.
    QVERIFY(!list()->renameItem(item(name), newName));
    QCOMPARE(snapshot(work->path()), before);
    QCOMPARE(popups->boxes.size(), 1);
    const PopupAnswerer::Box& box = popups->boxes.first();
    // The box must be a Warning, start with the quoted old name and hold the row's reason word.
    QCOMPARE(box.icon, QMessageBox::Warning);
    QVERIFY2(box.text.startsWith("Impossible de renommer " + quoted(name)), qPrintable(box.text));
    QVERIFY2(box.text.contains(reason), qPrintable(box.text));
}

void WindowResourcesRenames::validRenames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("newName");
    QTest::newRow("fichier") << "alpha.txt"
                             << "beta.txt";
    QTest::newRow("dossier") << "Travaux"
                             << "Travaux 2024";
    // A change of case alone must succeed and move the entry to the new key.
    QTest::newRow("casse seule") << "alpha.txt"
                                 << "Alpha.txt";
    QTest::newRow("accents et espaces") << "mesures.csv"
                                        << "Mesures été 1.csv";
    // The same name is accepted, and expected then equals the snapshot taken before.
    QTest::newRow("même nom") << "alpha.txt"
                              << "alpha.txt";
}

void WindowResourcesRenames::validRenames()
{
    QFETCH(QString, name);
    QFETCH(QString, newName);

    // What the disk should hold afterwards: the same entries, moved.
    QMap<QString, QString> expected;
    const auto before = snapshot(ressources());
    for (auto it = before.begin(); it != before.end(); ++it) {
        QString key = it.key();
        // The item's own key and every key under it get the new name, e.g. "Travaux/fiche.txt"
        // becomes "Travaux 2024/fiche.txt" by replacing its first seven characters; the "/" keeps
        // a sibling such as "Travaux2" from matching.
        if (key == name || key.startsWith(name + "/"))
            key.replace(0, name.size(), newName);
        expected[key] = it.value();
    }
    showForm();
    QTRY_VERIFY(shown().contains(name));

    // renameItem must return true, and the disk, compared by snapshot, must match expected
    // exactly.
    QVERIFY(list()->renameItem(item(name), newName));
    QCOMPARE(snapshot(ressources()), expected);
    QVERIFY(popups->boxes.isEmpty());
    // The list may show the new name only after the model rereads the folder, hence the wait.
    QTRY_VERIFY(shown().contains(newName));
}

// Through the editor that F2 opens on the selected item.
void WindowResourcesRenames::renameInPlace_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("nom libre") << "beta.txt" << true;
    QTest::newRow("nom existant") << "mesures.csv" << false;
}

void WindowResourcesRenames::renameInPlace()
{
    QFETCH(QString, newName);
    QFETCH(bool, accepted);

    // The snapshot is taken before any rename, so the refused row can prove nothing moved.
    const auto before = snapshot(ressources());
    showForm();
    QTRY_VERIFY(shown().contains("alpha.txt"));
    list()->setCurrentIndex(item("alpha.txt"));
    QTest::keyClick(list(), Qt::Key_F2);
    QVERIFY(editorOpen());
    auto* editor = list()->viewport()->findChild<QLineEdit*>();
    QCOMPARE(editor->text(), "alpha.txt");
    editor->selectAll();
    QTest::keyClicks(editor, newName);
    QTest::keyClick(editor, Qt::Key_Return);

    if (accepted) {
        QTRY_VERIFY(QFile::exists(ressources() + "/beta.txt"));
        // The content check shows the file itself moved, not a new empty file created under the
        // new name.
        QCOMPARE(readAll(ressources() + "/beta.txt"), "alpha");
        QVERIFY(!QFile::exists(ressources() + "/alpha.txt"));
        QVERIFY(popups->boxes.isEmpty());
    } else {
        // Through the editor, the refusal may come after Return is handled, so the box is awaited.
        QTRY_COMPARE(popups->boxes.size(), 1);
        QVERIFY(popups->boxes.first().text.contains(QString::fromUtf8("existe déjà")));
        QCOMPARE(snapshot(ressources()), before);
    }
    QTest::qWait(50);
    // After a short pause, still at most one box: no second report of the same rename arrives
    // late.
    QVERIFY(popups->boxes.size() <= 1);
}

// A click on the selected item renames it once the double-click delay is
// over; with Ctrl or Shift held it only changes the selection.
void WindowResourcesRenames::onlyAPlainClickStartsARename_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("renames");
    QTest::newRow("clic simple") << int(Qt::NoModifier) << true;
    QTest::newRow("Ctrl+clic") << int(Qt::ControlModifier) << false;
    QTest::newRow("Maj+clic") << int(Qt::ShiftModifier) << false;
}

void WindowResourcesRenames::onlyAPlainClickStartsARename()
{
    QFETCH(int, modifiers);
    QFETCH(bool, renames);

    showForm();
    QTRY_VERIFY(shown().contains("alpha.txt"));
    list()->setCurrentIndex(item("alpha.txt"));
    QTRY_VERIFY(list()->visualRect(item("alpha.txt")).isValid());
    // The click lands on the item already made current; only without modifiers may it start a
    // rename.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers),
                      list()->visualRect(item("alpha.txt")).center());
    // Waiting past the double-click delay lets a pending rename open its editor before editorOpen
    // is read.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QCOMPARE(editorOpen(), renames);
    QVERIFY(popups->boxes.isEmpty());
}

QTEST_MAIN(WindowResourcesRenames)
#include "tst_window_resources_renames.moc"
