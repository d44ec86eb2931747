// SPDX-License-Identifier: GPL-3.0-or-later
// The resources window's list of Ressources: where it is rooted at each
// showing, a root that is missing, unusable, moved or deleted, and names
// shown so that none can pass for another.
//
// The window, its working directory and helpers: ResourcesWindowFixture.h.

#include "FrenchText.h"
#include "Placement.h"
#include "ResourcesWindowFixture.h"

#include <QFileSystemModel>
#include <QtTest>

class WindowResourcesListing : public QObject, ResourcesWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { setUpCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void rootAtCreation_data();
    void rootAtCreation();
    void contentBuiltAtFirstShowing();
    void firstShowing();
    void firstShowingReadsOnlyRessources_data();
    void firstShowingReadsOnlyRessources();
    void centredAtEveryShowing();
    void showingAgainKeepsTheFolderBrowsed_data();
    void showingAgainKeepsTheFolderBrowsed();
    void changedWorkingDirectoryReRoots();
    void sameRootButForCaseIsIgnored_data();
    void sameRootButForCaseIsIgnored();
    void unusableFolderReportedAtEveryShowing_data();
    void unusableFolderReportedAtEveryShowing();
    void vanishedFolderReported_data();
    void vanishedFolderReported();
    void workingFolderDeleted_data();
    void workingFolderDeleted();
    void hiddenCharactersShown_data();
    void hiddenCharactersShown();
};

void WindowResourcesListing::rootAtCreation_data()
{
    QTest::addColumn<bool>("desktopExists");
    QTest::newRow("bureau") << true;
    QTest::newRow("sans bureau") << false;
}

void WindowResourcesListing::rootAtCreation()
{
    QFETCH(bool, desktopExists);

    if (desktopExists)
        QVERIFY(QDir(home.path()).mkdir("Desktop"));
    const QString expected = desktopExists ? home.filePath("Desktop") : home.path();

    ResourcesWindow fresh;
    const auto* freshList = fresh.findChild<FileList*>("fileList");
    QCOMPARE(freshList->folder(), expected);
}

// The program creates the window at start and builds its list at the first
// showing: nothing is read before, and the first showing is the usual one.
void WindowResourcesListing::contentBuiltAtFirstShowing()
{
    form = std::make_unique<ResourcesWindow>(nullptr, BuildContent::AtFirstShowing);
    QVERIFY(!list());
    QVERIFY(form->findChildren<QFileSystemModel*>().isEmpty());
    showForm();
    QVERIFY(list());
    QCOMPARE(form->windowTitle(), "Ressouces");
    QCOMPARE(form->size(), QSize(696, 480));
    QCOMPARE(list()->geometry(), form->rect());
    QCOMPARE(list()->folder(), ressources());
    QTRY_COMPARE(shown(), QStringList({"Travaux", "alpha.txt", "mesures.csv"}));
    QVERIFY(popups->boxes.isEmpty());
}

// Folders before files, each by name, hidden entries left out.
void WindowResourcesListing::firstShowing()
{
    showForm();
    QCOMPARE(form->windowTitle(), "Ressouces");
    QCOMPARE(form->size(), QSize(696, 480));
    QCOMPARE(list()->geometry(), form->rect());
    QCOMPARE(list()->folder(), ressources());
    QTRY_COMPARE(shown(), QStringList({"Travaux", "alpha.txt", "mesures.csv"}));
    QVERIFY(popups->boxes.isEmpty());
}

// The desktop stays the root to fall back on, but is never read: a student's
// desktop may be large, or slow to list.
void WindowResourcesListing::firstShowingReadsOnlyRessources_data()
{
    QTest::addColumn<bool>("desktopExists");
    QTest::newRow("bureau") << true;
    QTest::newRow("sans bureau") << false;
}

void WindowResourcesListing::firstShowingReadsOnlyRessources()
{
    QFETCH(bool, desktopExists);

    if (desktopExists)
        QVERIFY(QDir(home.path()).mkdir("Desktop"));
    const auto* files = list()->findChild<QFileSystemModel*>();
    QVERIFY(files);
    QSignalSpy roots(files, &QFileSystemModel::rootPathChanged);
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    showForm();
    QTRY_VERIFY(!loaded.isEmpty());
    QTest::qWait(100);

    QStringList rootPaths;
    for (const QList<QVariant>& signal : roots)
        rootPaths << signal.first().toString();
    QStringList loadedPaths;
    for (const QList<QVariant>& signal : loaded)
        loadedPaths << signal.first().toString();
    loadedPaths.removeDuplicates();
    QCOMPARE(rootPaths, QStringList{ressources()});
    QCOMPARE(loadedPaths, QStringList{ressources()});
}

void WindowResourcesListing::centredAtEveryShowing()
{
    showForm();
    QVERIFY(centredOnScreen(*form));
    form->move(0, 0);
    form->hide();
    showForm();
    QVERIFY(centredOnScreen(*form));
}

void WindowResourcesListing::showingAgainKeepsTheFolderBrowsed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Entrée") << "return";
    QTest::newRow("Entrée du pavé") << "enter";
    QTest::newRow("double-clic") << "double-click";
}

void WindowResourcesListing::showingAgainKeepsTheFolderBrowsed()
{
    QFETCH(QString, how);

    showForm();
    QTRY_VERIFY(shown().contains("Travaux"));
    const QModelIndex travaux = item("Travaux");
    list()->setCurrentIndex(travaux);
    if (how == "double-click") {
        QTRY_VERIFY(list()->visualRect(travaux).isValid());
        doubleClick(list()->viewport(), list()->visualRect(travaux).center());
    } else {
        QTest::keyClick(list(), how == "return" ? Qt::Key_Return : Qt::Key_Enter);
    }
    QCOMPARE(list()->folder(), ressources() + "/Travaux");
    QTRY_COMPARE(shown(), QStringList{"fiche.txt"});

    form->hide();
    showForm();
    QCOMPARE(list()->folder(), ressources() + "/Travaux");
    QTRY_COMPARE(shown(), QStringList{"fiche.txt"});
    // No rename started by the clicks once their delay is over, no file opened.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QVERIFY(!editorOpen());
    QVERIFY(opened.isEmpty());
    QVERIFY(popups->boxes.isEmpty());
}

void WindowResourcesListing::changedWorkingDirectoryReRoots()
{
    showForm();
    enterTravaux();
    form->hide();

    QTemporaryDir other;
    QVERIFY(QDir(other.path()).mkpath("Ressources"));
    QVERIFY(writeFile(other.filePath("Ressources/autre.txt"), "autre"));
    QVERIFY(QDir::setCurrent(other.path()));
    showForm();

    QCOMPARE(list()->folder(), other.path() + "/Ressources");
    QTRY_COMPARE(shown(), QStringList{"autre.txt"});
    form.reset(); // before the folder goes
}

// The upper and lower case paths do not exist: taking them would fail.
void WindowResourcesListing::sameRootButForCaseIsIgnored_data()
{
    QTest::addColumn<QString>("variant");
    QTest::newRow("même texte") << "same";
    QTest::newRow("majuscules") << "upper";
    QTest::newRow("minuscules") << "lower";
}

void WindowResourcesListing::sameRootButForCaseIsIgnored()
{
    QFETCH(QString, variant);

    showForm();
    enterTravaux();
    const QString root = ressources();
    list()->setRoot(variant == "upper" ? root.toUpper() : variant == "lower" ? root.toLower() : root);
    QTest::qWait(50);

    QCOMPARE(list()->folder(), ressources() + "/Travaux");
    QVERIFY(popups->boxes.isEmpty());
}

void WindowResourcesListing::unusableFolderReportedAtEveryShowing_data()
{
    QTest::addColumn<bool>("asFile");
    QTest::newRow("dossier absent") << false;
    QTest::newRow("un fichier") << true;
}

void WindowResourcesListing::unusableFolderReportedAtEveryShowing()
{
    QFETCH(bool, asFile);

    QVERIFY(QDir(ressources()).removeRecursively());
    if (asFile)
        QVERIFY(writeFile(ressources(), "pas un dossier"));
    const QString before = list()->folder();
    const QString message = QString::fromUtf8("Erreur de définition du chemin : \"") + ressources() + "\"";

    for (int showing = 1; showing <= 2; ++showing) {
        showForm();
        QTRY_COMPARE(popups->boxes.size(), showing);
        const PopupAnswerer::Box& box = popups->boxes.last();
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QGuiApplication::applicationDisplayName());
        QCOMPARE(box.buttons, QStringList{"OK"});
        QVERIFY(box.windowOnScreen);
        QVERIFY(form->isVisible());
        QCOMPARE(list()->folder(), before);
        form->hide();
    }
}

// Ressources moved or deleted behind the list's back: the list says so and
// shows what is there, the nearest folder left; F5 then stays there.
void WindowResourcesListing::vanishedFolderReported_data()
{
    QTest::addColumn<QString>("inside");
    QTest::addColumn<bool>("moved");
    QTest::newRow("Ressources supprimé") << "" << false;
    QTest::newRow("Ressources déplacé") << "" << true;
    QTest::newRow("Ressources déplacé, depuis un sous-dossier") << "Travaux" << true;
}

void WindowResourcesListing::vanishedFolderReported()
{
    QFETCH(QString, inside);
    QFETCH(bool, moved);

    showForm();
    if (!inside.isEmpty())
        enterTravaux();
    QTRY_VERIFY(!shown().isEmpty());
    const QString gone = list()->folder();
    if (moved)
        QVERIFY(QDir(work->path()).rename("Ressources", "Ressources rangées"));
    else
        QVERIFY(QDir(ressources()).removeRecursively());

    QTRY_COMPARE(popups->boxes.size(), 1);
    const PopupAnswerer::Box& box = popups->boxes.first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QVERIFY2(box.text.contains(quoted(gone) + QString::fromUtf8(" n'existe plus")), qPrintable(box.text));
    QCOMPARE(list()->folder(), work->path());
    const QStringList there = moved ? QStringList{"Ressources rangées"} : QStringList{};
    QTRY_COMPARE(shown(), there);

    QTest::keyClick(list(), Qt::Key_F5);
    QTest::qWait(100);
    QCOMPARE(list()->folder(), work->path());
    QTRY_COMPARE(shown(), there);
    QCOMPARE(popups->boxes.size(), 1);
}

// The working folder deleted while the program runs: the system no longer
// gives its path. Put back (a reinstall), it is used again; else the user
// is told.
void WindowResourcesListing::workingFolderDeleted_data()
{
    QTest::addColumn<bool>("putBack");
    QTest::newRow("supprimé") << false;
    QTest::newRow("supprimé puis remis") << true;
}

void WindowResourcesListing::workingFolderDeleted()
{
    QFETCH(bool, putBack);

    const QString path = work->path();
    QVERIFY(QDir(path).removeRecursively());
    if (putBack) {
        QVERIFY(QDir().mkpath(path + "/Ressources"));
        QVERIFY(writeFile(path + "/Ressources/remis.txt", "remis"));
    }
    showForm();

    if (putBack) {
        QCOMPARE(list()->folder(), path + "/Ressources");
        QTRY_COMPARE(shown(), QStringList{"remis.txt"});
        QVERIFY(popups->boxes.isEmpty());
        return;
    }
    QTRY_COMPARE(popups->boxes.size(), 1);
    QVERIFY2(popups->boxes.first().text.contains(quoted(path) + QString::fromUtf8(", n'existe plus")),
             qPrintable(popups->boxes.first().text));
    QVERIFY(popups->boxes.first().windowOnScreen);
}

// A name holding characters that change how it reads (a mark that turns the
// writing direction, a line break, a character of no width) is shown with
// each of them visible, in the list, in the messages and in the properties,
// so that "facture\u202Etxt.exe" cannot pass for "factureexe.txt".
void WindowResourcesListing::hiddenCharactersShown_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("visible");
    QTest::newRow("sens d'écriture inversé")
        << QString::fromUtf8("facture\u202Etxt.exe") << QString::fromUtf8("facture⟨U+202E⟩txt.exe");
    QTest::newRow("saut de ligne") << "ligne1\nligne2.txt" << QString::fromUtf8("ligne1⟨U+000A⟩ligne2.txt");
    QTest::newRow("espace sans largeur") << QString::fromUtf8("alpha\u200B.txt")
                                         << QString::fromUtf8("alpha⟨U+200B⟩.txt");
    QTest::newRow("isolat de droite à gauche")
        << QString::fromUtf8("note\u2067fdp.exe\u2069.txt") << QString::fromUtf8("note⟨U+2067⟩fdp.exe⟨U+2069⟩.txt");
}

void WindowResourcesListing::hiddenCharactersShown()
{
    QFETCH(QString, name);
    QFETCH(QString, visible);

    QVERIFY(writeFile(ressources() + "/" + name, "mesures"));
    showForm();
    QTRY_VERIFY(item(visible).isValid());
    QVERIFY(!shown().contains(name));
    QCOMPARE(QAccessible::queryAccessibleInterface(list())->child(item(visible).row())->text(QAccessible::Name),
             visible);

    list()->setCurrentIndex(item(visible));
    QTest::keyClick(list(), Qt::Key_Return, Qt::AltModifier);
    popups->boxAnswer = "Non";
    QTest::keyClick(list(), Qt::Key_Delete);

    QCOMPARE(popups->boxes.size(), 2);
    QVERIFY2(popups->boxes.at(0).text.contains("Nom : " + visible + "\n"), qPrintable(popups->boxes.at(0).text));
    QCOMPARE(popups->boxes.at(1).text,
             "Voulez-vous mettre " + quoted(visible) + QString::fromUtf8(" à la corbeille ?"));
    QCOMPARE(readAll(ressources() + "/" + name), "mesures");
}

QTEST_MAIN(WindowResourcesListing)
#include "tst_window_resources_listing.moc"
