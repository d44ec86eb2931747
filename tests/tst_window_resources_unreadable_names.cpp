// SPDX-License-Identifier: GPL-3.0-or-later
// Names that are not UTF-8 in the resources window's list (a file from an
// old Windows USB stick): shown under a readable stand-in, and every
// command (open, rename, trash, properties) acts on that very entry.
//
// The window, its working directory and helpers: ResourcesWindowFixture.h.

#include "FrenchText.h"
#include "ResourcesWindowFixture.h"

#include <QLineEdit>
#include <QtTest>

class WindowResourcesUnreadableNames : public QObject, ResourcesWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { setUpCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void unreadableNamesListed_data();
    void unreadableNamesListed();
    void folderOfUnreadableNamesOnly();
    void unreadableNameOpened_data();
    void unreadableNameOpened();
    void unreadableNameTrashed_data();
    void unreadableNameTrashed();
    void unreadableNameRenamed_data();
    void unreadableNameRenamed();
    void unreadableNameProperties_data();
    void unreadableNameProperties();
    void homonymsActOnTheirOwnEntry();
};

// A name that is not UTF-8, which Qt's own listing leaves out, is shown read
// as Windows would: its UTF-8 parts as they are, each other byte as its
// Windows-1252 character, the few bytes without one as "�". It sorts among
// the others, and a screen reader hears it under that name.
void WindowResourcesUnreadableNames::unreadableNamesListed_data()
{
    QTest::addColumn<QByteArray>("name"); // as the disk has it
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("names"); // in the order shown
    QTest::newRow("é de Windows") << QByteArray("b\xe9ton.txt") << "fichier"
                                  << QStringList{"Travaux", "alpha.txt", "béton.txt", "mesures.csv"};
    QTest::newRow("œ de Windows") << QByteArray("c\x9cur.txt") << "fichier"
                                  << QStringList{"Travaux", "alpha.txt", "cœur.txt", "mesures.csv"};
    QTest::newRow("UTF-8 et Windows mêlés") << QByteArray("cl\xc3\xa9 \xe0 molette.txt") << "fichier"
                                            << QStringList{"Travaux", "alpha.txt", "clé à molette.txt", "mesures.csv"};
    QTest::newRow("octet sans caractère") << QByteArray("fichier \x81.txt") << "fichier"
                                          << QStringList{"Travaux", "alpha.txt", "fichier \uFFFD.txt", "mesures.csv"};
    QTest::newRow("dossier") << QByteArray("Donn\xe9"
                                           "es")
                             << "dossier" << QStringList{"Données", "Travaux", "alpha.txt", "mesures.csv"};
    QTest::newRow("masqué") << QByteArray(".b\xe9ton.txt") << "fichier"
                            << QStringList{"Travaux", "alpha.txt", "mesures.csv"};
    QTest::newRow("lien mort") << QByteArray("lien \xe9") << "lien mort"
                               << QStringList{"Travaux", "alpha.txt", "mesures.csv"};
}

void WindowResourcesUnreadableNames::unreadableNamesListed()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, kind);
    QFETCH(QStringList, names);

    QVERIFY(makeNative(QFile::encodeName(ressources()) + "/" + name, kind));
    showForm();
    QTRY_COMPARE(shown(), names);

    QAccessibleInterface* listItem = QAccessible::queryAccessibleInterface(list());
    QVERIFY(listItem);
    QTRY_COMPARE(listItem->childCount(), names.size());
    QStringList heard;
    for (int i = 0; i < listItem->childCount(); ++i)
        heard << listItem->child(i)->text(QAccessible::Name);
    QCOMPARE(heard, names);
    QVERIFY(popups->boxes.isEmpty());
}

// A folder holding only such names is not empty: its first entry is current,
// as in any folder, and entries made or removed behind the list's back show
// or go as other files do.
void WindowResourcesUnreadableNames::folderOfUnreadableNamesOnly()
{
    QVERIFY(QDir(ressources()).mkdir("Clé USB"));
    const QByteArray stick = QFile::encodeName(ressources() + "/Clé USB");
    QVERIFY(writeNative(stick + "/r\xe9sultats.txt", "mesures"));
    showForm();
    QTRY_VERIFY(item("Clé USB").isValid());
    list()->setCurrentIndex(item("Clé USB"));
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(list()->folder(), ressources() + "/Clé USB");
    QTRY_COMPARE(shown(), QStringList{"résultats.txt"});
    QTRY_COMPARE(list()->currentIndex(), item("résultats.txt"));

    QVERIFY(writeNative(stick + "/not\xe9s.txt", "notes"));
    QTRY_COMPARE(shown(), QStringList({"notés.txt", "résultats.txt"}));
    QCOMPARE(::unlink(stick + "/r\xe9sultats.txt"), 0);
    QTRY_COMPARE(shown(), QStringList{"notés.txt"});

    QTest::keyClick(list(), Qt::Key_F5);
    QTRY_COMPARE(list()->currentIndex(), item("notés.txt"));
    QCOMPARE(shown(), QStringList{"notés.txt"});
    QVERIFY(popups->boxes.isEmpty());
}

// Opening one hands the opener that very file; a folder cannot be shown
// (Qt cannot read it), and the user is told what to do.
void WindowResourcesUnreadableNames::unreadableNameOpened_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("message"); // the start of the box's text; empty: no box
    QTest::newRow("fichier") << QByteArray("r\xe9sultats.txt") << "résultats.txt"
                             << "fichier" << true << "";
    QTest::newRow("lancement impossible") << QByteArray("r\xe9sultats.txt") << "résultats.txt"
                                          << "fichier" << false << "Impossible d'ouvrir " + quoted("résultats.txt");
    QTest::newRow("dossier") << QByteArray("Donn\xe9"
                                           "es")
                             << "Données"
                             << "dossier" << true << "Impossible d'ouvrir le dossier " + quoted("Données");
}

void WindowResourcesUnreadableNames::unreadableNameOpened()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shownName);
    QFETCH(QString, kind);
    QFETCH(bool, starts);
    QFETCH(QString, message);

    list()->setFileOpener([&](const QString& path, const QString& folder, QObject*, const OpenerFailed&) {
        opened << QStringList{path, folder};
        return starts;
    });
    const QByteArray path = QFile::encodeName(ressources()) + "/" + name;
    QVERIFY(makeNative(path, kind));
    showForm();
    QTRY_VERIFY(item(shownName).isValid());
    list()->setCurrentIndex(item(shownName));
    QTest::keyClick(list(), Qt::Key_Return);

    QCOMPARE(list()->folder(), ressources());
    if (kind == "fichier") {
        QCOMPARE(opened.size(), 1);
        QCOMPARE(handedFile(opened.first().at(0)), path);
        QCOMPARE(opened.first().at(1), ressources());
    } else {
        QVERIFY(opened.isEmpty());
    }
    if (message.isEmpty()) {
        QVERIFY(popups->boxes.isEmpty());
        return;
    }
    QCOMPARE(popups->boxes.size(), 1);
    QCOMPARE(popups->boxes.first().icon, QMessageBox::Warning);
    QVERIFY2(popups->boxes.first().text.startsWith(message), qPrintable(popups->boxes.first().text));
}

// Delete asks about the name shown and moves that very entry into the trash
// under its own bytes, with what the desktop needs to put it back; when the
// trash already holds one of that name it gets ".2", as the desktop's file
// manager does. Without a usable trash it stays, and the user is told.
void WindowResourcesUnreadableNames::unreadableNameTrashed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("trash"); // empty, "déjà" (one of that name in it) or "inutilisable"
    QTest::newRow("fichier, non") << "fichier"
                                  << "Non"
                                  << "";
    QTest::newRow("fichier, oui") << "fichier"
                                  << "Oui"
                                  << "";
    QTest::newRow("dossier, oui") << "dossier"
                                  << "Oui"
                                  << "";
    QTest::newRow("déjà dans la corbeille") << "fichier"
                                            << "Oui"
                                            << "déjà";
    QTest::newRow("corbeille inutilisable") << "fichier"
                                            << "Oui"
                                            << "inutilisable";
}

void WindowResourcesUnreadableNames::unreadableNameTrashed()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(QString, trash);

    const QByteArray name = "r\xe9sultats";
    const QString shownName = "résultats";
    const QByteArray path = QFile::encodeName(ressources()) + "/" + name;
    QVERIFY(makeNative(path, kind));
    const QString trashFolder = home.filePath(".local/share/Trash");
    QVERIFY(removeNative(trashFolder));
    const QByteArray nativeTrash = QFile::encodeName(trashFolder);
    QByteArray nameInTrash = name;
    if (trash == "déjà") {
        QVERIFY(QDir(trashFolder).mkpath("files") && QDir(trashFolder).mkpath("info"));
        QVERIFY(writeNative(nativeTrash + "/files/" + name, "premier"));
        QVERIFY(writeNative(nativeTrash + "/info/" + name + ".trashinfo", "[Trash Info]\n"));
        nameInTrash += ".2";
    }
    if (trash == "inutilisable") {
        QVERIFY(QDir(trashFolder).mkpath("files"));
        QVERIFY(writeFile(trashFolder + "/info", "pas un dossier"));
    }
    showForm();
    QTRY_VERIFY(item(shownName).isValid());
    popups->boxAnswer = answer;
    list()->setCurrentIndex(item(shownName));
    QTest::keyClick(list(), Qt::Key_Delete);

    QVERIFY(!popups->boxes.isEmpty());
    QCOMPARE(popups->boxes.first().text,
             "Voulez-vous mettre " + quoted(shownName) + QString::fromUtf8(" à la corbeille ?"));
    const bool moved = answer == "Oui" && trash != "inutilisable";
    QCOMPARE(existsNative(path), !moved);
    QCOMPARE(existsNative(nativeTrash + "/files/" + nameInTrash), moved);
    if (trash == "inutilisable") {
        QCOMPARE(popups->boxes.size(), 2);
        const QString refusal = popups->boxes.last().text;
        QVERIFY2(refusal.startsWith("Impossible de mettre " + quoted(shownName) + QString::fromUtf8(" à la corbeille")),
                 qPrintable(refusal));
        QVERIFY2(refusal.contains(QString::fromUtf8("L'élément reste à sa place.")), qPrintable(refusal));
        QVERIFY(QDir(trashFolder + "/files").isEmpty());
    } else {
        QCOMPARE(popups->boxes.size(), 1);
    }
    if (!moved) {
        QTest::qWait(50);
        QVERIFY(item(shownName).isValid());
        QCOMPARE(readNative(kind == "dossier" ? path + "/dedans.txt" : path), kind == "dossier" ? "dedans" : "mesures");
        return;
    }

    const QByteArray inTrash = nativeTrash + "/files/" + nameInTrash;
    QCOMPARE(readNative(kind == "dossier" ? inTrash + "/dedans.txt" : inTrash),
             kind == "dossier" ? "dedans" : "mesures");
    const QByteArray info = readNative(nativeTrash + "/info/" + nameInTrash + ".trashinfo");
    QVERIFY2(QRegularExpression("^\\[Trash Info\\]\nPath=" + QRegularExpression::escape(path.toPercentEncoding("/"))
                                + "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n$")
                 .match(QString::fromLatin1(info))
                 .hasMatch(),
             info.constData());
    if (trash == "déjà")
        QCOMPARE(readNative(nativeTrash + "/files/" + name), "premier");
    QTRY_VERIFY(!item(shownName).isValid());
}

// F2 offers the name shown; kept as it is or changed, it becomes the real
// name of that very entry, in UTF-8. The usual refusals apply. A folder
// renamed so can then be opened, as the list advises.
void WindowResourcesUnreadableNames::unreadableNameRenamed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed"); // empty: the name shown kept
    QTest::addColumn<QString>("result"); // the entry's name afterwards; empty: refused
    QTest::addColumn<QStringList>("names"); // shown afterwards
    QTest::addColumn<QString>("reason");
    QTest::newRow("fichier, nom montré gardé")
        << "fichier"
        << ""
        << "résultats" << QStringList{"Travaux", "alpha.txt", "mesures.csv", "résultats"} << "";
    QTest::newRow("fichier, nouveau nom")
        << "fichier"
        << "bilan.txt"
        << "bilan.txt" << QStringList{"Travaux", "alpha.txt", "bilan.txt", "mesures.csv"} << "";
    QTest::newRow("fichier, nom existant")
        << "fichier"
        << "alpha.txt"
        << "" << QStringList{"Travaux", "alpha.txt", "mesures.csv", "résultats"} << "existe déjà";
    QTest::newRow("dossier, nom montré gardé")
        << "dossier"
        << ""
        << "résultats" << QStringList{"résultats", "Travaux", "alpha.txt", "mesures.csv"} << "";
}

void WindowResourcesUnreadableNames::unreadableNameRenamed()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(QStringList, names);
    QFETCH(QString, reason);

    const QByteArray path = QFile::encodeName(ressources()) + "/r\xe9sultats";
    QVERIFY(makeNative(path, kind));
    const auto before = snapshot(ressources());
    showForm();
    QTRY_VERIFY(item("résultats").isValid());
    list()->setCurrentIndex(item("résultats"));
    QTest::keyClick(list(), Qt::Key_F2);
    QVERIFY(editorOpen());
    auto* editor = list()->viewport()->findChild<QLineEdit*>();
    QCOMPARE(editor->text(), "résultats");
    if (!typed.isEmpty()) {
        editor->selectAll();
        QTest::keyClicks(editor, typed);
    }
    QTest::keyClick(editor, Qt::Key_Return);

    const QString inside = kind == "dossier" ? "/dedans.txt" : "";
    const QString contents = kind == "dossier" ? "dedans" : "mesures";
    if (result.isEmpty()) {
        QTRY_COMPARE(popups->boxes.size(), 1);
        const QString text = popups->boxes.first().text;
        QVERIFY2(text.startsWith("Impossible de renommer " + quoted("résultats")), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QCOMPARE(readNative(path + QFile::encodeName(inside)), contents);
        QCOMPARE(snapshot(ressources()), before);
    } else {
        QTRY_VERIFY(!existsNative(path));
        QVERIFY(popups->boxes.isEmpty());
        QCOMPARE(readAll(ressources() + "/" + result + inside), contents);
        QTRY_COMPARE(list()->currentIndex(), item(result));
    }
    QTRY_COMPARE(shown(), names);
    QTest::qWait(100);
    QCOMPARE(shown(), names);
    if (kind != "dossier")
        return;
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(list()->folder(), ressources() + "/" + result);
    QTRY_COMPARE(shown(), QStringList{"dedans.txt"});
    QVERIFY(popups->boxes.isEmpty());
}

// Alt+Enter shows what the disk says of that very entry under the name
// shown, and why that name may look odd.
void WindowResourcesUnreadableNames::unreadableNameProperties_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("absent");
    QTest::newRow("fichier") << "fichier"
                             << QStringList{"Nom : résultats.txt\n", "Type : Document texte\n", "Taille : 7 octets\n"}
                             << "";
    QTest::newRow("dossier") << "dossier" << QStringList{"Nom : résultats.txt\n", "Type : Dossier\n"} << "Taille";
}

void WindowResourcesUnreadableNames::unreadableNameProperties()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, lines);
    QFETCH(QString, absent);

    const QByteArray path = QFile::encodeName(ressources()) + "/r\xe9sultats.txt";
    QVERIFY(makeNative(path, kind));
    // A date found nowhere but on that entry.
    const qint64 modified = QDateTime(QDate(2001, 9, 10), QTime(14, 30, 5)).toSecsSinceEpoch();
    const struct timespec times[2] = {{modified, 0}, {modified, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    showForm();
    QTRY_VERIFY(item("résultats.txt").isValid());
    list()->setCurrentIndex(item("résultats.txt"));
    QTest::keyClick(list(), Qt::Key_Return, Qt::AltModifier);

    QCOMPARE(popups->boxes.size(), 1);
    const QString text = popups->boxes.first().text;
    for (const QString& line : lines)
        QVERIFY2(text.contains(line), qPrintable(text));
    QVERIFY2(text.contains("Emplacement : " + ressources() + "\n"), qPrintable(text));
    QVERIFY2(text.contains(QString::fromUtf8("Modifié le : lundi 10 septembre 2001 à 14:30:05")), qPrintable(text));
    QVERIFY2(text.contains(QString::fromUtf8("pas écrit en UTF-8")), qPrintable(text));
    if (!absent.isEmpty())
        QVERIFY2(!text.contains(absent), qPrintable(text));
    QVERIFY(opened.isEmpty());
    QCOMPARE(list()->folder(), ressources());
}

// The name shown may be that of another entry: each row still acts on its
// own, whichever the user picks.
void WindowResourcesUnreadableNames::homonymsActOnTheirOwnEntry()
{
    const QByteArray latin1 = QFile::encodeName(ressources()) + "/r\xe9sultats.txt";
    const QByteArray utf8 = QFile::encodeName(ressources() + "/résultats.txt");
    QVERIFY(writeNative(latin1, "mesures"));
    QVERIFY(writeNative(utf8, "bilan"));
    showForm();
    QTRY_COMPARE(shown(), QStringList({"Travaux", "alpha.txt", "mesures.csv", "résultats.txt", "résultats.txt"}));
    const QModelIndex first = item("résultats.txt");
    const QModelIndex second = first.siblingAtRow(first.row() + 1);

    for (const QModelIndex& index : {first, second}) {
        list()->setCurrentIndex(index);
        QTest::keyClick(list(), Qt::Key_Return);
    }
    QCOMPARE(opened.size(), 2);
    const QSet<QByteArray> handed{handedFile(opened.at(0).at(0)), handedFile(opened.at(1).at(0))};
    QCOMPARE(handed, (QSet<QByteArray>{latin1, utf8}));

    // The second one goes; the row left opens the file left.
    popups->boxAnswer = "Oui";
    list()->setCurrentIndex(second);
    QTest::keyClick(list(), Qt::Key_Delete);
    const QByteArray gone = handedFile(opened.at(1).at(0));
    const QByteArray left = handedFile(opened.at(0).at(0));
    QVERIFY(!existsNative(gone));
    QCOMPARE(readNative(left), left == latin1 ? "mesures" : "bilan");
    QTRY_COMPARE(shown().count("résultats.txt"), 1);
    opened.clear();
    list()->setCurrentIndex(item("résultats.txt"));
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(handedFile(opened.first().at(0)), left);
}

QTEST_MAIN(WindowResourcesUnreadableNames)
#include "tst_window_resources_unreadable_names.moc"
