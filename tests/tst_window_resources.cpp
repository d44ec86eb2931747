// SPDX-License-Identifier: GPL-3.0-or-later
// The resources window and its file list, on a throw-away working directory
// with a Ressources folder: where the list is rooted at each showing, how
// it reports a missing folder, browsing with the keys and the mouse, opening
// files, renaming and trashing without ever losing a file, messages wholly in
// French, and the entries as a screen reader sees them.
//
// HOME and the XDG folders point into a temporary folder, so the desktop
// folder and the trash are the test's own.

#include "AccessibilityBus.h"
#include "FileList.h"
#include "FileListAccessible.h"
#include "Files.h"
#include "FrenchText.h"
#include "MessageBoxes.h"
#include "Placement.h"
#include "PopupAnswerer.h"
#include "QtFrench.h"
#include "ResourcesWindow.h"

#include <QAccessible>
#include <QDirIterator>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Qt Test suite for ResourcesWindow and its FileList. Each row gets a fresh working folder whose
// Ressources holds Travaux (with fiche.txt), alpha.txt, mesures.csv and a hidden .cache, plus a
// new window whose file opener only records each call in opened. A PopupAnswerer, also new per
// row, is where the tests read the boxes and menus shown (boxes, menus) and how they pick answers
// (boxAnswer, menuChoice). The helpers ahead of the class compare whole trees before and after an
// action, and reach names that are not UTF-8 through POSIX calls on raw bytes. cleanup destroys
// the window before removing the folders it was showing.
QString readAll(const QString& path)
{
    QFile file(path);
    // Text is decoded as UTF-8. A missing or unreadable file gives an empty string, so it reads
    // the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every entry under a folder, hidden ones and links included, with its
// contents (or a file's own contents): what a rename or a trash must leave
// alone.
QMap<QString, QString> snapshot(const QString& root)
{
    // A path that is a file, such as an item just moved into the trash, gives a one-entry map
    // keyed ".". A single file and a whole folder can then be compared with the same QMap
    // comparison.
    if (QFileInfo(root).isFile())
        return {{".", readAll(root)}};
    QMap<QString, QString> entries;
    // Hidden and System bring in dot-files and dangling links, which a rename or a trash must also
    // leave alone. NoDotAndDotDot keeps the walk from revisiting . and .., and Subdirectories
    // descends into every folder.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Keys are relative to root: <root>/Travaux/fiche.txt becomes "Travaux/fiche.txt". A
        // renamed tree can therefore be predicted by rewriting key prefixes, as validRenames does.
        const QString name = QDir(root).relativeFilePath(info.filePath());
        // Links are checked before folders. A link to a folder would otherwise be recorded as a
        // folder, and a dead link has no contents to read, so its target text is recorded instead.
        if (info.isSymLink())
            entries[name] = "-> " + info.symLinkTarget();
        else if (info.isDir())
            entries[name] = "<dossier>";
        else
            entries[name] = readAll(info.filePath());
    }
    return entries;
}

// A name that is not UTF-8, such as one copied from an old Windows USB stick
// in Latin-1, cannot be held by a QString: such entries are made and read
// through the system's calls, on their bytes.
bool writeNative(const QByteArray& path, const QByteArray& contents)
{
    // O_EXCL makes the call fail when anything already has that name, a dangling link included, so
    // an existing entry is never overwritten. Mode 0644 is further narrowed by the process umask.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    // A short write counts as a failure, as does a negative return from ::write.
    const bool written = ::write(fd, contents.constData(), contents.size()) == contents.size();
    // close runs even after a failed write, so the descriptor is released on every path. The
    // result is true only when both the write and the close succeeded.
    return ::close(fd) == 0 && written;
}

QByteArray readNative(const QByteArray& path)
{
    // The name is opened by its raw bytes, with no decoding by QFile. The descriptor is handed to
    // QFile afterwards only to use readAll.
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return {};
    QFile file;
    // With AutoCloseHandle, QFile closes fd when it goes out of scope. If the hand-over itself
    // fails, QFile does not own fd, so it is closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    // Every failure returns an empty array, the same as an empty file. Callers compare against
    // non-empty contents such as "mesures" or "dedans".
    return file.readAll();
}

bool existsNative(const QByteArray& path)
{
    struct stat st {};
    // lstat rather than stat: a dead link counts as present, and a link to a moved target is not
    // followed. existsNative therefore reports on the entry itself.
    return ::lstat(path.constData(), &st) == 0;
}

// Removes a folder and all it holds, names Qt leaves out included; false
// when something is left.
bool removeNative(const QString& path)
{
    // The error_code overload reports failure instead of throwing. remove_all on a path that does
    // not exist succeeds, so cleanup also passes when a test has already removed the folder.
    std::error_code failed;
    // encodeName turns the path into the same bytes the entries were created under, so
    // std::filesystem walks the tree the tests made.
    std::filesystem::remove_all(QFile::encodeName(path).toStdString(), failed);
    return !failed;
}

// A file holding "mesures", a folder holding one file, or a link to nowhere.
bool makeNative(const QByteArray& path, const QString& kind)
{
    // A folder counts only if both the mkdir and its inner file succeed. Tests read dedans.txt
    // back ("dedans") to prove the folder moved or was renamed whole.
    if (kind == "dossier")
        return ::mkdir(path.constData(), 0755) == 0 && writeNative(path + "/dedans.txt", "dedans");
    // The target "nulle-part" is relative to the link's own folder and names nothing there, so the
    // link is dead from the moment it is made.
    if (kind == "lien mort")
        return ::symlink("nulle-part", path.constData()) == 0;
    // Any other kind, "fichier" included, gets the 7 bytes "mesures". unreadableNameProperties
    // expects exactly that size as "Taille : 7 octets".
    return writeNative(path, "mesures");
}

// The file an opener was handed, as the desktop's opener reads it: a path,
// or a file: URL whose escapes are the name's bytes.
QByteArray handedFile(const QString& handed)
{
    if (handed.startsWith("file://"))
        return QByteArray::fromPercentEncoding(handed.mid(7).toLatin1());
    // A plain path goes back to bytes through the same encodeName the tests used to create
    // entries, so it compares with those bytes directly.
    return QFile::encodeName(handed);
}

// What a widget receives from a real double-click; QTest::mouseDClick alone
// sends the last event only.
void doubleClick(QWidget* widget, const QPoint& pos)
{
    // The first click makes the item current. The press, double-click and release that follow come
    // with no pause, so they fall within the double-click interval, as a real second click would.
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

} // namespace

// Each private slot is a test function, or the _data function feeding rows to the one of the same
// name. QTEST_MAIN runs them in declaration order, calling init before and cleanup after every
// row.
class WindowResources : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rootAtCreation_data();
    void rootAtCreation();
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
    void backspaceGoesUp_data();
    void backspaceGoesUp();
    void f5ReadsTheFolderAgain();
    void activatingAFileOpensIt_data();
    void activatingAFileOpensIt();
    void altEnterShowsProperties_data();
    void altEnterShowsProperties();
    void currentItemAfterAChangeOfFolder_data();
    void currentItemAfterAChangeOfFolder();
    void renameRefusalsSayWhy_data();
    void renameRefusalsSayWhy();
    void renamedItemStaysCurrent();
    void vanishedFolderReported_data();
    void vanishedFolderReported();
    void workingFolderDeleted_data();
    void workingFolderDeleted();
    void refusedRenamesChangeNothing_data();
    void refusedRenamesChangeNothing();
    void validRenames_data();
    void validRenames();
    void renameInPlace_data();
    void renameInPlace();
    void trashAsksFirst_data();
    void trashAsksFirst();
    void trashInAFolderThatCannotChange();
    void trashWithoutUsableTrash_data();
    void trashWithoutUsableTrash();
    void screenReaderSeesOneItemPerEntry_data();
    void screenReaderSeesOneItemPerEntry();
    void screenReaderHearsTheEntriesOnTheBus();
    void contextMenu_data();
    void contextMenu();
    void contentBuiltAtFirstShowing();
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
    void hiddenCharactersShown_data();
    void hiddenCharactersShown();
    void contextMenuFromTheKeyboard_data();
    void contextMenuFromTheKeyboard();
    void windowAndListNamed();
    void screenReaderHearsTheWindowAndTheList();

private:
    // Looked up by object name on each call rather than stored. It therefore follows a window
    // replaced mid-test, and gives null while a window built with BuildContent::AtFirstShowing has
    // not yet been shown.
    FileList* list() const { return form->findChild<FileList*>("fileList"); }
    // Recomputed from the current directory on each call, so it follows tests that change
    // directory and always names the root the window is expected to take.
    QString ressources() const { return QDir::currentPath() + "/Ressources"; }
    // The entry shown under that name; invalid while there is none.
    QModelIndex item(const QString& name) const;
    // Names of the rows under the list's root index, in model order, as displayed. Entries the
    // model filters out, such as hidden files, are absent.
    QStringList shown() const;
    // True while an in-place rename editor is visible in the list.
    bool editorOpen() const;
    // Shows the window and waits until it is exposed.
    void showForm();
    // Enters Ressources/Travaux from Ressources with the Return key and checks the folder changed.
    void enterTravaux();

    // Lives for the whole run. HOME points here, so the desktop and trash folders are the test's
    // own.
    QTemporaryDir home;
    QString startDir;
    // Held by pointer so init can make a new folder per row and cleanup can remove its tree
    // natively before releasing it.
    std::unique_ptr<QTemporaryDir> work;
    // Held by pointer so a test can replace the window with one built differently, or destroy it
    // before a folder it shows goes away.
    std::unique_ptr<ResourcesWindow> form;
    // Recreated in init, so boxes and menus start empty for every row.
    std::unique_ptr<PopupAnswerer> popups;
    QList<QStringList> opened; // path and folder of each file handed to the opener
};

void WindowResources::initTestCase()
{
    // HOME, XDG_CONFIG_HOME and XDG_DATA_HOME are all set before any window exists. Every later
    // lookup of the desktop or the trash therefore lands inside home.
    QVERIFY(home.isValid());
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(".local/share")));
    // Qt makes the Trash folder, not the folders above it.
    QVERIFY(QDir(home.path()).mkpath(".local/share"));
    // Saved so cleanup can leave the working folder before deleting it.
    startDir = QDir::currentPath();
    // The checks compare French texts such as the button labels "Oui", "Non" and "OK", so the run
    // stops at once if the translation cannot be installed.
    QVERIFY(installQtFrench(*qApp));
    // On the accessibility bus, Qt turns accessibility on once connected:
    // from then on interfaces are made as widgets are, as with a screen
    // reader running. Off the bus (headless runs) it stays off.
    if (qEnvironmentVariableIsSet("BAROSIM_TEST_SCREEN_READER"))
        QTRY_VERIFY(QAccessible::isActive());
}

// Ressources/ holds a folder, two files and a hidden file.
void WindowResources::init()
{
    // Installed before the window is built, so whenever Qt asks for the list's accessible
    // interface it comes from fileListAccessible.
    QAccessible::installFactory(fileListAccessible);
    // The headless platform's own notes are not the program's.
    QTest::failOnWarning(QRegularExpression("^(?!This plugin does not support)"));
    // A new folder for every row, so no row sees what an earlier one renamed, trashed or created.
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
    const QDir dir(work->path());
    QVERIFY(dir.mkpath("Ressources/Travaux"));
    QVERIFY(writeFile(dir.filePath("Ressources/Travaux/fiche.txt"), "fiche"));
    QVERIFY(writeFile(dir.filePath("Ressources/alpha.txt"), "alpha"));
    QVERIFY(writeFile(dir.filePath("Ressources/mesures.csv"), "1;2;3"));
    QVERIFY(writeFile(dir.filePath("Ressources/.cache"), "cache"));
    // The folder is made current only once the tree is complete, so the window built below roots
    // its list at a full Ressources.
    QVERIFY(QDir::setCurrent(work->path()));

    popups = std::make_unique<PopupAnswerer>();
    // The fixture object persists across rows, so the record of opened files is emptied here.
    opened.clear();
    form = std::make_unique<ResourcesWindow>();
    list()->setFileOpener([this](const QString& path, const QString& folder, QObject*, const OpenerFailed&) {
        opened << QStringList{path, folder};
        return true;
    });
}

void WindowResources::cleanup()
{
    // The window is destroyed first, before the folders it shows are removed further down.
    form.reset();
    popups.reset();
    // HOME and XDG_DATA_HOME are put back each time, so the next row again finds its desktop and
    // trash inside home.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(".local/share")));
    // Removing Desktop keeps the "sans bureau" rows free of a desktop left by an earlier row.
    QDir(home.filePath("Desktop")).removeRecursively();
    // The process leaves the working folder before it is deleted, so it does not stay in a removed
    // folder.
    QVERIFY(QDir::setCurrent(startDir));
    // QTemporaryDir cannot remove the names Qt leaves out.
    QVERIFY(removeNative(work->path()));
    // The trash is emptied after every row; when no trash exists, removeNative still succeeds.
    QVERIFY(removeNative(home.filePath(".local/share/Trash")));
    work.reset();
}

QModelIndex WindowResources::item(const QString& name) const
{
    const QAbstractItemModel* model = list()->model();
    // Scans the rows under the root in display order and returns the first match. When two rows
    // share a name, the upper one is returned.
    for (int row = 0; row < model->rowCount(list()->rootIndex()); ++row)
        if (const QModelIndex index = model->index(row, 0, list()->rootIndex()); index.data().toString() == name)
            return index;
    // An invalid index lets callers wait with QTRY_VERIFY(item(...).isValid()) until the model has
    // listed the entry.
    return {};
}

QStringList WindowResources::shown() const
{
    const QAbstractItemModel* model = list()->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(list()->rootIndex()); ++row)
        names << model->index(row, 0, list()->rootIndex()).data().toString();
    return names;
}

bool WindowResources::editorOpen() const
{
    // Every QLineEdit under the viewport is considered, and only a visible one counts. An editor
    // that has been closed but not yet deleted does not make this true.
    const auto editors = list()->viewport()->findChildren<QLineEdit*>();
    return std::any_of(editors.begin(), editors.end(), [](const QLineEdit* e) { return e->isVisible(); });
}

void WindowResources::showForm()
{
    form->show();
    // Waiting for exposure makes sure the showing has completed before the test looks at the
    // list's folder or contents.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void WindowResources::enterTravaux()
{
    // The model lists folders asynchronously, so this waits until Travaux appears before selecting
    // it.
    QTRY_VERIFY(shown().contains("Travaux"));
    list()->setCurrentIndex(item("Travaux"));
    QTest::keyClick(list(), Qt::Key_Return);
    // Checked right after the key with no wait, so entering a folder must change folder()
    // synchronously.
    QCOMPARE(list()->folder(), ressources() + "/Travaux");
}

void WindowResources::rootAtCreation_data()
{
    QTest::addColumn<bool>("desktopExists");
    QTest::newRow("bureau") << true;
    QTest::newRow("sans bureau") << false;
}

void WindowResources::rootAtCreation()
{
    QFETCH(bool, desktopExists);

    // Only the "bureau" row makes Desktop. The other row relies on cleanup having removed any
    // earlier one.
    if (desktopExists)
        QVERIFY(QDir(home.path()).mkdir("Desktop"));
    // Expected root before any showing: <home>/Desktop when it exists, else the home folder
    // itself.
    const QString expected = desktopExists ? home.filePath("Desktop") : home.path();

    // A separate window built after Desktop is made. form was built in init, before this row's
    // setup.
    ResourcesWindow fresh;
    const auto* freshList = fresh.findChild<FileList*>("fileList");
    QCOMPARE(freshList->folder(), expected);
}

// The program creates the window at start and builds its list at the first
// showing: nothing is read before, and the first showing is the usual one.
void WindowResources::contentBuiltAtFirstShowing()
{
    // Replaces the window from init. The recording opener went with it, and this test opens
    // nothing.
    form = std::make_unique<ResourcesWindow>(nullptr, BuildContent::AtFirstShowing);
    QVERIFY(!list());
    // No file system model exists before the first showing, so nothing on disk can have been read
    // yet.
    QVERIFY(form->findChildren<QFileSystemModel*>().isEmpty());
    showForm();
    QVERIFY(list());
    QCOMPARE(form->windowTitle(), "Ressouces");
    // The window is 696 by 480, and the list fills its whole client area.
    QCOMPARE(form->size(), QSize(696, 480));
    QCOMPARE(list()->geometry(), form->rect());
    QCOMPARE(list()->folder(), ressources());
    // Folders come first (Travaux), then files by name; .cache is hidden.
    QTRY_COMPARE(shown(), QStringList({"Travaux", "alpha.txt", "mesures.csv"}));
    QVERIFY(popups->boxes.isEmpty());
}

// Folders before files, each by name, hidden entries left out.
void WindowResources::firstShowing()
{
    // Same checks as contentBuiltAtFirstShowing, for a window built in init whose list already
    // exists before it is shown.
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
void WindowResources::firstShowingReadsOnlyRessources_data()
{
    QTest::addColumn<bool>("desktopExists");
    QTest::newRow("bureau") << true;
    QTest::newRow("sans bureau") << false;
}

void WindowResources::firstShowingReadsOnlyRessources()
{
    QFETCH(bool, desktopExists);

    // With a desktop present, the row shows that the fallback root is not loaded even when it
    // exists.
    if (desktopExists)
        QVERIFY(QDir(home.path()).mkdir("Desktop"));
    // The model is taken before showing, so the spies record every root change and every load the
    // showing causes.
    const auto* files = list()->findChild<QFileSystemModel*>();
    QVERIFY(files);
    QSignalSpy roots(files, &QFileSystemModel::rootPathChanged);
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    showForm();
    // Waits for the first load, then 100 ms more, so a later load of another folder would still be
    // caught by the spy.
    QTRY_VERIFY(!loaded.isEmpty());
    QTest::qWait(100);

    QStringList rootPaths;
    for (const QList<QVariant>& signal : roots)
        rootPaths << signal.first().toString();
    QStringList loadedPaths;
    for (const QList<QVariant>& signal : loaded)
        loadedPaths << signal.first().toString();
    // One folder can be reported loaded more than once, and only which folders were loaded matters
    // here.
    loadedPaths.removeDuplicates();
    // Exactly one root change, straight to Ressources, and Ressources is the only folder loaded.
    QCOMPARE(rootPaths, QStringList{ressources()});
    QCOMPARE(loadedPaths, QStringList{ressources()});
}

void WindowResources::centredAtEveryShowing()
{
    showForm();
    QVERIFY(centredOnScreen(*form));
    // Moving to the corner before hiding means the second check fails unless the showing itself
    // centres the window again.
    form->move(0, 0);
    form->hide();
    showForm();
    QVERIFY(centredOnScreen(*form));
}

void WindowResources::showingAgainKeepsTheFolderBrowsed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Entrée") << "return";
    QTest::newRow("Entrée du pavé") << "enter";
    QTest::newRow("double-clic") << "double-click";
}

void WindowResources::showingAgainKeepsTheFolderBrowsed()
{
    QFETCH(QString, how);

    showForm();
    QTRY_VERIFY(shown().contains("Travaux"));
    const QModelIndex travaux = item("Travaux");
    list()->setCurrentIndex(travaux);
    // The double-click row waits until Travaux has a laid-out rectangle, because the click needs a
    // point inside it.
    if (how == "double-click") {
        QTRY_VERIFY(list()->visualRect(travaux).isValid());
        doubleClick(list()->viewport(), list()->visualRect(travaux).center());
    } else {
        // Return and the keypad's Enter are different keys, and each must enter the folder.
        QTest::keyClick(list(), how == "return" ? Qt::Key_Return : Qt::Key_Enter);
    }
    // Checked without waiting: entering a folder changes folder() before the event call returns.
    QCOMPARE(list()->folder(), ressources() + "/Travaux");
    QTRY_COMPARE(shown(), QStringList{"fiche.txt"});

    // A second showing with the same Ressources root must keep the subfolder being browsed.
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

void WindowResources::changedWorkingDirectoryReRoots()
{
    showForm();
    enterTravaux();
    form->hide();

    // Lives until the end of the function, after form.reset() below, so the window never shows a
    // folder that has gone.
    QTemporaryDir other;
    QVERIFY(QDir(other.path()).mkpath("Ressources"));
    QVERIFY(writeFile(other.filePath("Ressources/autre.txt"), "autre"));
    QVERIFY(QDir::setCurrent(other.path()));
    // The previous showing left the list in <work>/Ressources/Travaux. The new current directory's
    // Ressources must replace it, not the folder browsed.
    showForm();

    QCOMPARE(list()->folder(), other.path() + "/Ressources");
    QTRY_COMPARE(shown(), QStringList{"autre.txt"});
    form.reset(); // before the folder goes
}

// The upper and lower case paths do not exist: taking them would fail.
void WindowResources::sameRootButForCaseIsIgnored_data()
{
    QTest::addColumn<QString>("variant");
    QTest::newRow("même texte") << "same";
    QTest::newRow("majuscules") << "upper";
    QTest::newRow("minuscules") << "lower";
}

void WindowResources::sameRootButForCaseIsIgnored()
{
    QFETCH(QString, variant);

    showForm();
    enterTravaux();
    const QString root = ressources();
    // Either the exact path, or one that differs only in case. A case-only difference must be
    // taken as the same root, keeping Travaux open and raising no error.
    list()->setRoot(variant == "upper" ? root.toUpper() : variant == "lower" ? root.toLower() : root);
    // Gives any queued reaction to setRoot time to run before folder() and the boxes are checked.
    QTest::qWait(50);

    QCOMPARE(list()->folder(), ressources() + "/Travaux");
    QVERIFY(popups->boxes.isEmpty());
}

void WindowResources::unusableFolderReportedAtEveryShowing_data()
{
    QTest::addColumn<bool>("asFile");
    QTest::newRow("dossier absent") << false;
    QTest::newRow("un fichier") << true;
}

void WindowResources::unusableFolderReportedAtEveryShowing()
{
    QFETCH(bool, asFile);

    // Ressources is removed before the first showing. The asFile row then puts a regular file in
    // its place.
    QVERIFY(QDir(ressources()).removeRecursively());
    if (asFile)
        QVERIFY(writeFile(ressources(), "pas un dossier"));
    // The root the window took when built, the desktop or home as in rootAtCreation. Failed
    // showings must leave it unchanged.
    const QString before = list()->folder();
    const QString message = QString::fromUtf8("Erreur de définition du chemin : \"") + ressources() + "\"";

    // Two showings, checking that the error is raised again at the second showing, not just once.
    for (int showing = 1; showing <= 2; ++showing) {
        showForm();
        // Boxes accumulate across showings, so after the n-th showing exactly n boxes are
        // expected.
        QTRY_COMPARE(popups->boxes.size(), showing);
        const PopupAnswerer::Box& box = popups->boxes.last();
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, QMessageBox::Critical);
        // The title is the application's display name, not the window's.
        QCOMPARE(box.title, QGuiApplication::applicationDisplayName());
        QCOMPARE(box.buttons, QStringList{"OK"});
        QVERIFY(box.windowOnScreen);
        QVERIFY(form->isVisible());
        QCOMPARE(list()->folder(), before);
        form->hide();
    }
}

void WindowResources::backspaceGoesUp_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("current"); // the item selected afterwards
    // From Travaux, Backspace lands in Ressources with Travaux current.
    QTest::newRow("d'un sous-dossier") << "Ressources/Travaux"
                                       << "Ressources"
                                       << "Travaux";
    // From Ressources, Backspace goes up to the working folder itself, above the usual root, with
    // Ressources current there.
    QTest::newRow("au-dessus de la racine") << "Ressources"
                                            << ""
                                            << "Ressources";
    // At "/" there is no parent, so the folder stays "/" and no current item is checked.
    QTest::newRow("racine du disque") << "/"
                                      << "/"
                                      << "";
}

void WindowResources::backspaceGoesUp()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, current);

    const auto absolute = [](const QString& path) {
        // Relative rows are taken under the working folder. "Ressources/Travaux" becomes
        // <work>/Ressources/Travaux, and "" becomes <work>, since cleanPath drops the trailing
        // slash.
        return path.startsWith('/') ? path : QDir::cleanPath(QDir::currentPath() + "/" + path);
    };
    showForm();
    list()->setRoot(absolute(from));
    QCOMPARE(list()->folder(), absolute(from));

    QTest::keyClick(list(), Qt::Key_Backspace);
    QCOMPARE(list()->folder(), absolute(to));
    // The folder just left must be the current item in its parent, so that Return goes straight
    // back down.
    if (!current.isEmpty()) {
        QVERIFY(item(current).isValid());
        QCOMPARE(list()->currentIndex(), item(current));
    }
}

// The new file is made behind the list's back; F5 must not lose the folder
// shown nor the list's settings.
void WindowResources::f5ReadsTheFolderAgain()
{
    showForm();
    enterTravaux();
    QTRY_COMPARE(shown(), QStringList{"fiche.txt"});
    // The new folder, the hidden file and the new file are created without the list's help, so
    // only the F5 re-read is tested.
    QVERIFY(QDir(ressources() + "/Travaux").mkdir("Annexe"));
    QVERIFY(writeFile(ressources() + "/Travaux/.masque", "masqué"));
    QVERIFY(writeFile(ressources() + "/Travaux/nouveau.txt", "nouveau"));

    QTest::keyClick(list(), Qt::Key_F5);
    QCOMPARE(list()->folder(), ressources() + "/Travaux");
    // Annexe sorts before the files, and .masque stays hidden. The re-read must keep both
    // folders-first sorting and the hidden filter.
    QTRY_COMPARE(shown(), QStringList({"Annexe", "fiche.txt", "nouveau.txt"}));
    QVERIFY(popups->boxes.isEmpty());
}

void WindowResources::activatingAFileOpensIt_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("opener"); // "starts", "cannot start", or "fails" once started
    QTest::addColumn<QString>("warning"); // the start of the warning; empty: none
    QTest::newRow("Entrée") << "return" << "starts" << "";
    QTest::newRow("double-clic") << "double-click" << "starts" << "";
    QTest::newRow("lancement impossible")
        << "return" << "cannot start"
        << "Impossible d'ouvrir " + quoted("fiche.txt") + " : le programme d'ouverture";
    // No application for the file: xdg-open says so only once it has run.
    QTest::newRow("aucune application") << "return" << "fails"
                                        << "Impossible d'ouvrir " + quoted("fiche.txt") + " : aucune application";
}

void WindowResources::activatingAFileOpensIt()
{
    QFETCH(QString, how);
    QFETCH(QString, opener);
    QFETCH(QString, warning);

    QStringList handed;
    // Captures handed and opener by reference. The "fails" row reports failure 50 ms later through
    // the context object, as an opener that started and then gave up. Returning false stands for
    // an opener that could not start.
    list()->setFileOpener([&](const QString& path, const QString& folder, QObject* context, const OpenerFailed& failed) {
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
    // The double-click row waits until fiche.txt is laid out, since the clicks need a point inside
    // its rectangle.
    if (how == "double-click") {
        QTRY_VERIFY(list()->visualRect(fiche).isValid());
        doubleClick(list()->viewport(), list()->visualRect(fiche).center());
    } else {
        QTest::keyClick(list(), Qt::Key_Return);
    }

    // The opener gets the file's absolute path together with the folder that holds it.
    QCOMPARE(handed, QStringList({ressources() + "/Travaux/fiche.txt", ressources() + "/Travaux"}));
    // Opening a file must not change the folder shown.
    QCOMPARE(list()->folder(), ressources() + "/Travaux");
    if (warning.isEmpty()) {
        // Waits 100 ms, longer than the 50 ms a failing opener takes to report, so a late box
        // would still be seen.
        QTest::qWait(100);
        QVERIFY(popups->boxes.isEmpty());
    } else {
        // QTRY because in the "fails" row the warning appears only after the opener's timer.
        QTRY_COMPARE(popups->boxes.size(), 1);
        QCOMPARE(popups->boxes.first().icon, QMessageBox::Warning);
        QVERIFY2(popups->boxes.first().text.startsWith(warning), qPrintable(popups->boxes.first().text));
    }
}

// The type in French whatever the language of the system.
void WindowResources::altEnterShowsProperties_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("absent");
    QTest::newRow("fichier") << "alpha.txt"
                             << "fr_FR" << QStringList{"Nom : alpha.txt", "Type : Document texte", "Taille : 5 octets"}
                             << "";
    QTest::newRow("fichier, système en C") << "alpha.txt"
                                           << "C" << QStringList{"Type : Document texte\n"} << "";
    QTest::newRow("fichier, système allemand") << "alpha.txt"
                                               << "de_DE" << QStringList{"Type : Document texte\n"} << "";
    QTest::newRow("tableau, système allemand") << "mesures.csv"
                                               << "de_DE" << QStringList{"Type : Tableau CSV\n"} << "";
    QTest::newRow("page web, système en C") << "cours.htm"
                                            << "C" << QStringList{"Type : Page web\n"} << "";
    QTest::newRow("sans suffixe, système en C") << "LISEZMOI"
                                                << "C" << QStringList{"Type : Document texte\n"} << "";
    QTest::newRow("dossier") << "Travaux"
                             << "fr_FR" << QStringList{"Nom : Travaux", "Type : Dossier"} << "Taille";
}

void WindowResources::altEnterShowsProperties()
{
    QFETCH(QString, name);
    QFETCH(QString, locale);
    QFETCH(QStringList, lines);
    QFETCH(QString, absent);

    const QLocale before;
    // The scope guard restores the default locale even when a check fails and leaves the function
    // early.
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(locale));
    // Created before the showing in every row, so the page web and no-suffix rows find them
    // listed.
    QVERIFY(writeFile(ressources() + "/cours.htm", "<html><body>cours</body></html>"));
    QVERIFY(writeFile(ressources() + "/LISEZMOI", "lisez-moi"));
    showForm();
    QTRY_VERIFY(shown().contains(name));
    list()->setCurrentIndex(item(name));
    QTest::keyClick(list(), Qt::Key_Return, Qt::AltModifier);

    // Checked without waiting: the properties box appears before the key event returns.
    QCOMPARE(popups->boxes.size(), 1);
    const QString text = popups->boxes.first().text;
    for (const QString& line : lines)
        QVERIFY2(text.contains(line), qPrintable(text));
    QVERIFY2(text.contains("Emplacement : " + ressources()), qPrintable(text));
    const QDate modified = QFileInfo(ressources() + "/" + name).lastModified().date();
    // The date is always formatted in French ("10 septembre 2001"), whatever default locale the
    // row has set.
    const QString frenchDate = QLocale(QLocale::French).toString(modified, "d MMMM yyyy");
    QVERIFY2(text.contains(QString::fromUtf8("Modifié le : ")) && text.contains(frenchDate), qPrintable(text));
    if (!absent.isEmpty())
        QVERIFY2(!text.contains(absent), qPrintable(text));
    // Alt+Enter is not an Enter: nothing opened or entered.
    QVERIFY(opened.isEmpty());
    QCOMPARE(list()->folder(), ressources());
}

// After each change of folder the first entry is current, so that Delete,
// F2, typing and the arrows act on what is highlighted, never on the folder
// being shown.
void WindowResources::currentItemAfterAChangeOfFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("first"); // the current item afterwards, empty: none
    QTest::addColumn<QString>("actedOn");
    // Entering Cours with Return makes chapitre 1.txt current, and Delete must ask about it.
    QTest::newRow("Entrée, Suppr") << "Entrée"
                                   << "Suppr"
                                   << "chapitre 1.txt"
                                   << "chapitre 1.txt";
    QTest::newRow("double-clic, F2") << "double-clic"
                                     << "F2"
                                     << "chapitre 1.txt"
                                     << "chapitre 1.txt";
    // Typing "no" moves the current item by keyboard search to notes.txt.
    QTest::newRow("Entrée, frappe") << "Entrée"
                                    << "no"
                                    << "chapitre 1.txt"
                                    << "notes.txt";
    // In the list's layout, Right moves from chapitre 1.txt to the next entry, chapitre 2.txt.
    QTest::newRow("Entrée, flèche droite") << "Entrée"
                                           << "Droite"
                                           << "chapitre 1.txt"
                                           << "chapitre 2.txt";
    QTest::newRow("racine donnée, Suppr") << "racine"
                                          << "Suppr"
                                          << "chapitre 1.txt"
                                          << "chapitre 1.txt";
    // F5 re-reads Ressources while alpha.txt is current. The first entry, Cours, must be current
    // afterwards, not alpha.txt.
    QTest::newRow("F5, Suppr") << "F5"
                               << "Suppr"
                               << "Cours"
                               << "Cours";
    // An empty folder leaves no current item, so neither Delete nor F2 may act on anything.
    QTest::newRow("dossier vide, Suppr") << "vide"
                                         << "Suppr"
                                         << ""
                                         << "";
    QTest::newRow("dossier vide, F2") << "vide"
                                      << "F2"
                                      << ""
                                      << "";
}

void WindowResources::currentItemAfterAChangeOfFolder()
{
    QFETCH(QString, how);
    QFETCH(QString, command);
    QFETCH(QString, first);
    QFETCH(QString, actedOn);

    // Cours holds three files, each containing its own name. Vide is left empty.
    QVERIFY(QDir(ressources()).mkpath("Cours"));
    QVERIFY(QDir(ressources()).mkpath("Vide"));
    for (const char* name : {"chapitre 1.txt", "chapitre 2.txt", "notes.txt"})
        QVERIFY(writeFile(ressources() + "/Cours/" + name, name));
    // Whatever the command, the disk must end up unchanged. Delete's question gets the answerer's
    // default reply, and the final snapshot shows that nothing moved.
    const auto before = snapshot(work->path());
    showForm();
    QTRY_VERIFY(shown().contains("Cours"));
    const QModelIndex cours = item("Cours");
    // The item made current before the change: alpha.txt for F5, Vide for the empty-folder rows,
    // Cours otherwise. This shows the change of folder resets it.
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
    // F5 re-reads Ressources, which now holds Cours and Vide: three folders first, then the two
    // files.
    const QStringList listing = how == "F5" ? QStringList{"Cours", "Travaux", "Vide", "alpha.txt", "mesures.csv"}
        : how == "vide"                     ? QStringList{}
                                            : QStringList{"chapitre 1.txt", "chapitre 2.txt", "notes.txt"};
    QTRY_COMPARE(shown(), listing);
    // Waits until the last entry is laid out, so layout has settled before the current item is
    // judged.
    QTRY_VERIFY(listing.isEmpty() || list()->visualRect(item(listing.last())).isValid());
    if (first.isEmpty()) {
        // An immediate check would miss a current item set late, so this waits 100 ms first.
        QTest::qWait(100);
        QVERIFY(!list()->currentIndex().isValid());
    } else {
        // Placed once the last sorting of the folder has been seen.
        QTRY_COMPARE(list()->currentIndex(), item(first));
        // The current item must also be the only selected one, since Delete and F2 act on what is
        // highlighted.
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
        QCOMPARE(popups->boxes.size(), 1);
        QCOMPARE(popups->boxes.first().text,
                 "Voulez-vous mettre " + quoted(actedOn) + QString::fromUtf8(" à la corbeille ?"));
    } else if (command == "F2" && !actedOn.isEmpty()) {
        QVERIFY(editorOpen());
        QCOMPARE(list()->viewport()->findChild<QLineEdit*>()->text(), actedOn);
        // Escape closes the editor without renaming, keeping the final snapshot equal to the
        // first.
        QTest::keyClick(list()->viewport()->findChild<QLineEdit*>(), Qt::Key_Escape);
    } else if (!actedOn.isEmpty()) {
        QCOMPARE(list()->currentIndex(), item(actedOn));
    } else {
        QVERIFY(!editorOpen());
        QVERIFY(popups->boxes.isEmpty());
    }
    QCOMPARE(list()->folder(), folder);
    QCOMPARE(snapshot(work->path()), before);
}

// A rename the list cannot do is explained, whatever started it, and Qt
// prints nothing (init fails the test on any warning). A read-only file in
// a folder of the user's is renamed, as the system's "mv" does.
void WindowResources::renameRefusalsSayWhy_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason"); // empty: the editor opens
    // Mode 0444 on fiche.txt. Renaming depends on write permission on the folder, not the file, so
    // the editor opens and the rename succeeds.
    QTest::newRow("fichier en lecture seule, F2") << "fichier 0444"
                                                  << "F2"
                                                  << "";
    QTest::newRow("fichier en lecture seule, menu") << "fichier 0444"
                                                    << "menu"
                                                    << "";
    // Mode 0555 on Travaux: no one but root may create or remove names in it.
    QTest::newRow("dossier en lecture seule, F2") << "dossier 0555"
                                                  << "F2"
                                                  << "droit de modifier ce dossier";
    QTest::newRow("dossier en lecture seule, menu") << "dossier 0555"
                                                    << "menu"
                                                    << "droit de modifier ce dossier";
    // "-" means neither an editor nor a box may appear.
    QTest::newRow("clic sur l'élément choisi puis F5") << ""
                                                       << "clic puis F5"
                                                       << "-";
}

void WindowResources::renameRefusalsSayWhy()
{
    QFETCH(QString, setup);
    QFETCH(QString, how);
    QFETCH(QString, reason);

    const QString folder = ressources() + "/Travaux";
    const QString path = folder + "/fiche.txt";
    if (setup == "fichier 0444") {
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    } else if (setup == "dossier 0555") {
        // Root ignores folder permissions, so the folder rows would not be refused.
        if (::geteuid() == 0)
            QSKIP("The system lets root write in any folder");
        QVERIFY(QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                          | QFile::ReadOther | QFile::ExeOther));
    }
    const auto writable
        = qScopeGuard([folder] { QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner); });
    showForm();
    enterTravaux();
    QTRY_VERIFY(shown().contains("fiche.txt"));
    // After entering a folder its first entry becomes current, which F2 then acts on.
    QTRY_COMPARE(list()->currentIndex(), item("fiche.txt"));
    const QModelIndex fiche = item("fiche.txt");

    if (how == "F2") {
        QTest::keyClick(list(), Qt::Key_F2);
    } else if (how == "menu") {
        QTRY_VERIFY(list()->visualRect(fiche).isValid());
        const QPoint where = list()->visualRect(fiche).center();
        // The answerer picks "Renommer" from the menu the event opens. The event carries the point
        // both in viewport and in screen coordinates.
        popups->menuChoice = "Renommer";
        QContextMenuEvent click(QContextMenuEvent::Mouse, where, list()->viewport()->mapToGlobal(where));
        QApplication::sendEvent(list()->viewport(), &click);
    } else {
        // The click starts a rename after the double-click delay; the folder
        // read again in the meantime has no such item any more.
        QTRY_VERIFY(list()->visualRect(fiche).isValid());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(fiche).center());
        QTest::keyClick(list(), Qt::Key_F5);
        // Waits past the interval, so a rename armed by the click would have started by now.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }

    if (reason.isEmpty()) {
        QTRY_VERIFY(editorOpen());
        auto* editor = list()->viewport()->findChild<QLineEdit*>();
        QCOMPARE(editor->text(), "fiche.txt");
        editor->selectAll();
        QTest::keyClicks(editor, "fiche lue.txt");
        QTest::keyClick(editor, Qt::Key_Return);
        // QTRY because the rename is committed after the Return has been handled.
        QTRY_VERIFY(QFileInfo::exists(folder + "/fiche lue.txt"));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(popups->boxes.isEmpty());
    } else if (reason == "-") {
        QVERIFY(!editorOpen());
        QVERIFY(popups->boxes.isEmpty());
    } else {
        QVERIFY(!editorOpen());
        QCOMPARE(popups->boxes.size(), 1);
        QVERIFY2(popups->boxes.first().text.startsWith("Impossible de renommer " + quoted("fiche.txt")),
                 qPrintable(popups->boxes.first().text));
        QVERIFY2(popups->boxes.first().text.contains(reason), qPrintable(popups->boxes.first().text));
        // The refused file is still in place.
        QVERIFY(QFileInfo::exists(path));
    }
}

// Delete right after a rename asks about the renamed item.
void WindowResources::renamedItemStaysCurrent()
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
    QTRY_COMPARE(list()->currentIndex(), item("zeta.txt"));
    // Waits once the rename is visible, then checks the current item again, so a late re-sort that
    // moved the selection would be caught.
    QTest::qWait(100); // the model may still move rows as it sorts
    QCOMPARE(list()->currentIndex(), item("zeta.txt"));

    // Delete must ask about zeta.txt, the renamed entry, not whatever row moved into its place.
    QTest::keyClick(list(), Qt::Key_Delete);
    QCOMPARE(popups->boxes.size(), 1);
    QVERIFY2(popups->boxes.first().text.contains(quoted("zeta.txt")), qPrintable(popups->boxes.first().text));
}

// Ressources moved or deleted behind the list's back: the list says so and
// shows what is there, the nearest folder left; F5 then stays there.
void WindowResources::vanishedFolderReported_data()
{
    QTest::addColumn<QString>("inside");
    QTest::addColumn<bool>("moved");
    // Ressources removed outright: the working folder is left with nothing visible to show.
    QTest::newRow("Ressources supprimé") << "" << false;
    QTest::newRow("Ressources déplacé") << "" << true;
    // Browsing Travaux when Ressources is moved: the nearest folder left is two levels up, the
    // working folder.
    QTest::newRow("Ressources déplacé, depuis un sous-dossier") << "Travaux" << true;
}

void WindowResources::vanishedFolderReported()
{
    QFETCH(QString, inside);
    QFETCH(bool, moved);

    showForm();
    if (!inside.isEmpty())
        enterTravaux();
    // Waits for a listing, so the model is watching the folder before it goes.
    QTRY_VERIFY(!shown().isEmpty());
    // The exact folder being shown, Ressources or Ressources/Travaux, which the warning must name.
    const QString gone = list()->folder();
    if (moved)
        QVERIFY(QDir(work->path()).rename("Ressources", "Ressources rangées"));
    else
        QVERIFY(QDir(ressources()).removeRecursively());

    QTRY_COMPARE(popups->boxes.size(), 1);
    const PopupAnswerer::Box& box = popups->boxes.first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QVERIFY2(box.text.contains(quoted(gone) + QString::fromUtf8(" n'existe plus")), qPrintable(box.text));
    // The list falls back to the working folder, the nearest one that still exists.
    QCOMPARE(list()->folder(), work->path());
    // After a move, the only entry left is the moved folder. After a removal the working folder
    // shows nothing.
    const QStringList there = moved ? QStringList{"Ressources rangées"} : QStringList{};
    QTRY_COMPARE(shown(), there);

    QTest::keyClick(list(), Qt::Key_F5);
    QTest::qWait(100);
    QCOMPARE(list()->folder(), work->path());
    QTRY_COMPARE(shown(), there);
    // F5 in the folder fallen back to raises no second warning.
    QCOMPARE(popups->boxes.size(), 1);
}

// The working folder deleted while the program runs: the system no longer
// gives its path. Put back (a reinstall), it is used again; else the user
// is told.
void WindowResources::workingFolderDeleted_data()
{
    QTest::addColumn<bool>("putBack");
    QTest::newRow("supprimé") << false;
    QTest::newRow("supprimé puis remis") << true;
}

void WindowResources::workingFolderDeleted()
{
    QFETCH(bool, putBack);

    const QString path = work->path();
    // The whole working folder, the process's current directory, is removed before the first
    // showing.
    QVERIFY(QDir(path).removeRecursively());
    if (putBack) {
        // Made again at the same path, so the saved path of the working folder is valid once more.
        QVERIFY(QDir().mkpath(path + "/Ressources"));
        QVERIFY(writeFile(path + "/Ressources/remis.txt", "remis"));
    }
    showForm();

    if (putBack) {
        // The list must root at the folder that was put back, with no warning.
        QCOMPARE(list()->folder(), path + "/Ressources");
        QTRY_COMPARE(shown(), QStringList{"remis.txt"});
        QVERIFY(popups->boxes.isEmpty());
        return;
    }
    QTRY_COMPARE(popups->boxes.size(), 1);
    // The message names the folder and says it no longer exists, right after the quoted path.
    QVERIFY2(popups->boxes.first().text.contains(quoted(path) + QString::fromUtf8(", n'existe plus")),
             qPrintable(popups->boxes.first().text));
    QVERIFY(popups->boxes.first().windowOnScreen);
}

void WindowResources::refusedRenamesChangeNothing_data()
{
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
    // The dead link "lien" made in the test function, also left out of the list.
    QTest::newRow("lien mort existant") << "alpha.txt"
                                        << "lien"
                                        << "élément masqué";
    QTest::newRow("nom masqué") << "alpha.txt"
                                << ".alpha.txt"
                                << "commencer par un point";
    QTest::newRow("vide") << "alpha.txt"
                          << ""
                          << "vide";
    QTest::newRow("espaces seuls") << "mesures.csv"
                                   << "   "
                                   << "vide";
    // A slash would move the file into Travaux, and "../" out of Ressources. Both are refused as
    // names containing "/".
    QTest::newRow("barre oblique") << "alpha.txt"
                                   << "Travaux/alpha.txt"
                                   << "/";
    QTest::newRow("vers le parent") << "alpha.txt"
                                    << "../alpha.txt"
                                    << "/";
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
    // A QString can hold a nul character, but a file name cannot.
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
    // One row per invisible character: "alpha" + the character + "txt.exe".
    for (const auto& [row, c] : invisible)
        QTest::newRow(row) << "alpha.txt"
                           << "alpha" + QString(QChar(c)) + "txt.exe"
                           << "caractère de contrôle";
    // The system's limit is 255 bytes, not characters: "é" takes two.
    QTest::newRow("300 caractères") << "alpha.txt" << QString(300, 'a') << "trop long";
    // 200 characters but 400 bytes in UTF-8, since each é takes two. A limit counted in characters
    // would let this pass.
    QTest::newRow("200 é, 400 octets") << "alpha.txt" << QString(200, QChar(0xe9)) << "trop long";
}

void WindowResources::refusedRenamesChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, newName);
    QFETCH(QString, reason);

    // A dead link in every row, so the hidden-entry row finds it and every snapshot includes it.
    QVERIFY(QFile::link(work->filePath("nulle-part"), ressources() + "/lien"));
    // The snapshot covers the whole working folder, so a rename that escaped Ressources, such as
    // "../alpha.txt", would also show.
    const auto before = snapshot(work->path());
    showForm();
    QTRY_VERIFY(shown().contains(name));

    // Called directly, bypassing the editor. It must return false, change nothing on disk, and
    // show exactly one warning.
    QVERIFY(!list()->renameItem(item(name), newName));
    QCOMPARE(snapshot(work->path()), before);
    QCOMPARE(popups->boxes.size(), 1);
    const PopupAnswerer::Box& box = popups->boxes.first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QVERIFY2(box.text.startsWith("Impossible de renommer " + quoted(name)), qPrintable(box.text));
    QVERIFY2(box.text.contains(reason), qPrintable(box.text));
}

void WindowResources::validRenames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("newName");
    QTest::newRow("fichier") << "alpha.txt"
                             << "beta.txt";
    // A folder: every key beneath it moves too, for example "Travaux/fiche.txt" becomes "Travaux
    // 2024/fiche.txt".
    QTest::newRow("dossier") << "Travaux"
                             << "Travaux 2024";
    // Only the case changes, which must not be taken as a clash with the file itself.
    QTest::newRow("casse seule") << "alpha.txt"
                                 << "Alpha.txt";
    QTest::newRow("accents et espaces") << "mesures.csv"
                                        << "Mesures été 1.csv";
    // The same name succeeds with no box and no change on disk.
    QTest::newRow("même nom") << "alpha.txt"
                              << "alpha.txt";
}

void WindowResources::validRenames()
{
    QFETCH(QString, name);
    QFETCH(QString, newName);

    // What the disk should hold afterwards: the same entries, moved.
    QMap<QString, QString> expected;
    // The snapshot includes .cache, which the rename must leave alone.
    const auto before = snapshot(ressources());
    for (auto it = before.begin(); it != before.end(); ++it) {
        QString key = it.key();
        // The "/" test keeps a sibling whose name merely starts with the same text from being
        // renamed. A key beneath a renamed folder keeps its tail.
        if (key == name || key.startsWith(name + "/"))
            key.replace(0, name.size(), newName);
        expected[key] = it.value();
    }
    showForm();
    QTRY_VERIFY(shown().contains(name));

    // renameItem returns true on success. The disk must then match the prediction exactly, with no
    // entry lost or added.
    QVERIFY(list()->renameItem(item(name), newName));
    QCOMPARE(snapshot(ressources()), expected);
    QVERIFY(popups->boxes.isEmpty());
    QTRY_VERIFY(shown().contains(newName));
}

// Through the editor that F2 opens on the selected item.
void WindowResources::renameInPlace_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("nom libre") << "beta.txt" << true;
    QTest::newRow("nom existant") << "mesures.csv" << false;
}

void WindowResources::renameInPlace()
{
    QFETCH(QString, newName);
    QFETCH(bool, accepted);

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
        // QTRY because the editor's commit is processed after the Return key has been handled.
        QTRY_VERIFY(QFile::exists(ressources() + "/beta.txt"));
        // The renamed file keeps the contents of alpha.txt.
        QCOMPARE(readAll(ressources() + "/beta.txt"), "alpha");
        QVERIFY(!QFile::exists(ressources() + "/alpha.txt"));
        QVERIFY(popups->boxes.isEmpty());
    } else {
        QTRY_COMPARE(popups->boxes.size(), 1);
        QVERIFY(popups->boxes.first().text.contains(QString::fromUtf8("existe déjà")));
        // A refused in-place rename leaves Ressources exactly as it was.
        QCOMPARE(snapshot(ressources()), before);
    }
    QTest::qWait(50);
    // Waits 50 ms after the commit, then checks that it raised at most one box.
    QVERIFY(popups->boxes.size() <= 1);
}

void WindowResources::trashAsksFirst_data()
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

void WindowResources::trashAsksFirst()
{
    QFETCH(QString, name);
    QFETCH(QString, answer);
    QFETCH(QString, how);

    // Where the trash standard puts a trashed item: files/<name> under the user's Trash folder.
    const QString trashed = home.filePath(".local/share/Trash/files/") + name;
    // Emptied so the name is free in the trash and the item goes in under its own name.
    QDir(home.filePath(".local/share/Trash")).removeRecursively();
    // The item alone: a file gives one "." entry, a folder its whole tree. This is compared with
    // what lands in the trash.
    const auto before = snapshot(ressources() + "/" + name);
    showForm();
    QTRY_VERIFY(shown().contains(name));
    popups->boxAnswer = answer;

    // Both the Delete and the menu paths wait until the item is laid out, and the menu path uses
    // its rectangle.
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

    // Checked without waiting: the question appears before the key or menu event returns.
    QCOMPARE(popups->boxes.size(), 1);
    const PopupAnswerer::Box& question = popups->boxes.first();
    QCOMPARE(question.icon, QMessageBox::Question);
    QVERIFY2(question.text.contains(quoted(name)), qPrintable(question.text));
    QCOMPARE(question.buttons, QStringList({"Oui", "Non"}));
    // "Non" is the default button, so pressing Enter on the question keeps the item.
    QCOMPARE(question.defaultButton, "Non");
    if (answer == "Oui") {
        QVERIFY(!QFileInfo::exists(ressources() + "/" + name));
        QVERIFY(QFileInfo::exists(trashed));
        // The trashed copy holds exactly what the item held.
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
void WindowResources::trashInAFolderThatCannotChange()
{
    if (::geteuid() == 0)
        QSKIP("The system lets root write in any folder");
    const QString folder = ressources() + "/Travaux";
    // Owner may only read and enter Travaux; no one else has any right. Removing fiche.txt from it
    // is therefore impossible.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const auto writable
        = qScopeGuard([folder] { QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner); });
    showForm();
    enterTravaux();
    QTRY_VERIFY(shown().contains("fiche.txt"));
    list()->setCurrentIndex(item("fiche.txt"));
    popups->boxAnswer = "Oui";
    QTest::keyClick(list(), Qt::Key_Delete);

    // Exactly one box, a warning rather than a question: the refusal comes before any question
    // would be asked.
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
void WindowResources::trashWithoutUsableTrash_data()
{
    QTest::addColumn<QString>("dataKind"); // the data folder below a file, or a Trash whose info/ is a file
    QTest::newRow("dossier de données sous un fichier") << "below a file";
    QTest::newRow("corbeille dont info est un fichier") << "info file";
}

void WindowResources::trashWithoutUsableTrash()
{
    QFETCH(QString, dataKind);

    // The data folder keeps its path: the desktop's trash reads it once.
    const QString local = home.filePath(".local");
    const QString trash = home.filePath(".local/share/Trash");
    // Put back on every path: the .local file is removed and .local/share remade, so cleanup and
    // later rows find a normal data folder.
    const auto restore = qScopeGuard([&] {
        if (QFileInfo(local).isFile())
            QFile::remove(local);
        QDir(home.path()).mkpath(".local/share");
    });
    // .local becomes a regular file, so no trash can exist anywhere under it.
    if (dataKind == "below a file") {
        QVERIFY(QDir(local).removeRecursively());
        QVERIFY(writeFile(local, "pas un dossier"));
    } else {
        // A trash whose files/ is a folder but whose info/ is a file, so no restore record can be
        // written.
        QVERIFY(QDir(trash).mkpath("files"));
        QVERIFY(writeFile(trash + "/info", "pas un dossier"));
    }
    showForm();
    QTRY_VERIFY(shown().contains("alpha.txt"));
    const auto before = snapshot(work->path());
    const auto homeBefore = snapshot(home.path());
    popups->boxAnswer = "Oui";
    // Called directly, with the question answered "Oui".
    list()->trashItem(item("alpha.txt"));

    // The working folder is the list's parent: no files/ nor info/ in either.
    QCOMPARE(snapshot(work->path()), before);
    // The home tree is unchanged too: no trash was made, repaired or filled there.
    QCOMPARE(snapshot(home.path()), homeBefore);
    // Two boxes: the question that was answered, then the refusal.
    QCOMPARE(popups->boxes.size(), 2);
    const PopupAnswerer::Box& refusal = popups->boxes.last();
    QCOMPARE(refusal.icon, QMessageBox::Warning);
    QCOMPARE(refusal.text,
             "Impossible de mettre " + quoted("alpha.txt")
                 + QString::fromUtf8(" à la corbeille : il n'y a pas de corbeille utilisable pour ce disque.\n"
                                     "L'élément reste à sa place."));
    // The item stays listed 50 ms later, with no removal still pending.
    QTest::qWait(50);
    QVERIFY(shown().contains("alpha.txt"));
}

// One item per entry shown, named after it, as the list lays them out.
// Accessibility is on from the start, as with a screen reader running: Qt
// makes a widget's interface as soon as the widget reports a change.
void WindowResources::screenReaderSeesOneItemPerEntry_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("names"); // in the order shown
    // Ressources shows three entries, in the order folders first, then files.
    QTest::newRow("Ressources") << "" << QStringList{"Travaux", "alpha.txt", "mesures.csv"};
    QTest::newRow("sous-dossier") << "Travaux" << QStringList{"fiche.txt"};
    // After F5 a fourth entry, nouveau.txt, has to appear as a fourth accessible child.
    QTest::newRow("après actualisation") << "F5" << QStringList{"Travaux", "alpha.txt", "mesures.csv", "nouveau.txt"};
}

void WindowResources::screenReaderSeesOneItemPerEntry()
{
    QFETCH(QString, where);
    QFETCH(QStringList, names);

    showForm();
    QTRY_COMPARE(shown(), QStringList({"Travaux", "alpha.txt", "mesures.csv"}));
    if (where == "Travaux")
        enterTravaux();
    // The interface made for the list by the factory installed in init.
    QAccessibleInterface* listItem = QAccessible::queryAccessibleInterface(list());
    QVERIFY(listItem);
    QCOMPARE(listItem->role(), QAccessible::List);
    // Read once before F5, as a screen reader would have.
    QTRY_COMPARE(listItem->childCount(), shown().size());
    if (where == "F5") {
        QVERIFY(writeFile(ressources() + "/nouveau.txt", "nouveau"));
        // F5 after the interface has been read once, so a stale child count would show.
        QTest::keyClick(list(), Qt::Key_F5);
    }
    QTRY_COMPARE(shown(), names);
    // Waits until the last entry is laid out, so each child's rectangle is real.
    QTRY_VERIFY(list()->visualRect(item(names.last())).isValid());

    QCOMPARE(listItem->childCount(), names.size());
    QStringList heard;
    // For each child: role ListItem, index and parent consistent both ways, a non-empty rectangle,
    // and childAt at its centre giving it back. A screen reader can then move by index or by
    // position.
    for (int i = 0; i < listItem->childCount(); ++i) {
        QAccessibleInterface* entry = listItem->child(i);
        QVERIFY(entry && entry->isValid());
        heard << entry->text(QAccessible::Name);
        QCOMPARE(entry->role(), QAccessible::ListItem);
        QCOMPARE(listItem->indexOfChild(entry), i);
        QCOMPARE(entry->parent(), listItem);
        QVERIFY(!entry->rect().isEmpty());
        QCOMPARE(listItem->childAt(entry->rect().center().x(), entry->rect().center().y()), entry);
    }
    QCOMPARE(heard, names);
    // In the order drawn: rows from the top, each from the left.
    QStringList drawn = names;
    // Sorted by top edge, then left edge: reading order on screen. The accessible order must match
    // it.
    std::sort(drawn.begin(), drawn.end(), [this](const QString& a, const QString& b) {
        const QRect ra = list()->visualRect(item(a));
        const QRect rb = list()->visualRect(item(b));
        return std::pair(ra.top(), ra.left()) < std::pair(rb.top(), rb.left());
    });
    QCOMPARE(heard, drawn);

    list()->setCurrentIndex(item(names.last()));
    QVERIFY(listItem->child(names.size() - 1)->state().selected);
    // The first child is selected only in the one-entry row, where it is also the last.
    QCOMPARE(bool(listItem->child(0)->state().selected), names.size() == 1);
}

// What a screen reader really gets: the list asked over the accessibility
// bus by another program, gdbus, as a screen reader would ask it. Run where
// the bus is up (tests/support/with-accessibility-bus.sh); skipped elsewhere
// unless BAROSIM_TEST_SCREEN_READER asks for it.
void WindowResources::screenReaderHearsTheEntriesOnTheBus()
{
    // Skips unless a bus is expected, as described above the test.
    if (!AccessibilityBus::wanted())
        QSKIP("No accessibility bus");
    const AccessibilityBus bus;
    QVERIFY(bus.isUp());
    const auto ask = [&](const QString& path, const QStringList& call) {
        // The first element of call is the method name; the rest are passed as its arguments.
        return bus.call(path, call.first(), call.mid(1));
    };
    const auto nameOf = [&](const QString& path) {
        const QString answer = ask(path, {"org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", "Name"});
        // The reply prints a string variant as <'name'>. Greedy .* keeps everything between the
        // first <' and the last '>, so a name holding a quote stays whole.
        return QRegularExpression("<'(.*)'>").match(answer).captured(1);
    };

    showForm();
    const QStringList names{"Travaux", "alpha.txt", "mesures.csv"};
    QTRY_COMPARE(shown(), names);
    QTRY_VERIFY(list()->visualRect(item(names.last())).isValid());
    // The bus object path for the list widget.
    const QString listPath = AccessibilityBus::pathOf(list());

    const QString children = ask(listPath, {"org.a11y.atspi.Accessible.GetChildren"});
    QStringList heard;
    // The reply lists the children's object paths in quotes. Each is asked for its name, in the
    // order the reply gives.
    auto paths = QRegularExpression("'(/org/a11y/atspi/accessible/[^']+)'").globalMatch(children);
    while (paths.hasNext())
        heard << nameOf(paths.next().captured(1));
    QCOMPARE(heard, names);
}

void WindowResources::contextMenu_data()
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
    // Outside any entry, the menu offers only the parent folder and a re-read.
    QTest::newRow("hors des éléments") << "" << QStringList{"Dossier parent", "Actualiser"} << "Dossier parent";
}

void WindowResources::contextMenu()
{
    QFETCH(QString, on);
    QFETCH(QStringList, items);
    QFETCH(QString, choice);

    showForm();
    QTRY_COMPARE(shown().size(), 3);
    // A point 5 pixels inside the viewport's bottom-right corner, away from the three entries. It
    // is used only for the row outside the items.
    QPoint where = list()->viewport()->rect().bottomRight() - QPoint(5, 5);
    if (!on.isEmpty()) {
        QTRY_VERIFY(list()->visualRect(item(on)).isValid());
        where = list()->visualRect(item(on)).center();
    }
    popups->menuChoice = choice;
    QContextMenuEvent click(QContextMenuEvent::Mouse, where, list()->viewport()->mapToGlobal(where));
    QApplication::sendEvent(list()->viewport(), &click);

    QCOMPARE(popups->menus.size(), 1);
    // The menu shown holds exactly these items, in this order.
    QCOMPARE(popups->menus.first(), items);
    if (on == "alpha.txt")
        QCOMPARE(opened, (QList<QStringList>{{ressources() + "/alpha.txt", ressources()}}));
    else if (on == "Travaux")
        QCOMPARE(list()->folder(), ressources() + "/Travaux");
    else
        QCOMPARE(list()->folder(), QDir::currentPath());
}

// A name that is not UTF-8, which Qt's own listing leaves out, is shown read
// as Windows would: its UTF-8 parts as they are, each other byte as its
// Windows-1252 character, the few bytes without one as "�". It sorts among
// the others, and a screen reader hears it under that name.
void WindowResources::unreadableNamesListed_data()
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
    // A name starting with a dot stays hidden even when it is not UTF-8.
    QTest::newRow("masqué") << QByteArray(".b\xe9ton.txt") << "fichier"
                            << QStringList{"Travaux", "alpha.txt", "mesures.csv"};
    // A dead link with such a name is left out, like the dead link in refusedRenamesChangeNothing.
    QTest::newRow("lien mort") << QByteArray("lien \xe9") << "lien mort"
                               << QStringList{"Travaux", "alpha.txt", "mesures.csv"};
}

void WindowResources::unreadableNamesListed()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, kind);
    QFETCH(QStringList, names);

    // Created from the raw bytes: the encoded Ressources path plus the name exactly as the row
    // gives it.
    QVERIFY(makeNative(QFile::encodeName(ressources()) + "/" + name, kind));
    showForm();
    QTRY_COMPARE(shown(), names);

    QAccessibleInterface* listItem = QAccessible::queryAccessibleInterface(list());
    QVERIFY(listItem);
    // QTRY because the interface can lag behind the model's listing.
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
void WindowResources::folderOfUnreadableNamesOnly()
{
    // The folder's own name is UTF-8, so it can be entered; only its contents are not.
    QVERIFY(QDir(ressources()).mkdir("Clé USB"));
    const QByteArray stick = QFile::encodeName(ressources() + "/Clé USB");
    QVERIFY(writeNative(stick + "/r\xe9sultats.txt", "mesures"));
    showForm();
    QTRY_VERIFY(item("Clé USB").isValid());
    list()->setCurrentIndex(item("Clé USB"));
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(list()->folder(), ressources() + "/Clé USB");
    QTRY_COMPARE(shown(), QStringList{"résultats.txt"});
    // Entering a folder that holds only such names still makes its first entry current.
    QTRY_COMPARE(list()->currentIndex(), item("résultats.txt"));

    // Added without the list's help, so the row has to appear without an F5.
    QVERIFY(writeNative(stick + "/not\xe9s.txt", "notes"));
    QTRY_COMPARE(shown(), QStringList({"notés.txt", "résultats.txt"}));
    // Removed without the list's help, so the row has to disappear.
    QCOMPARE(::unlink(stick + "/r\xe9sultats.txt"), 0);
    QTRY_COMPARE(shown(), QStringList{"notés.txt"});

    QTest::keyClick(list(), Qt::Key_F5);
    // After F5 the first entry is current again.
    QTRY_COMPARE(list()->currentIndex(), item("notés.txt"));
    QCOMPARE(shown(), QStringList{"notés.txt"});
    QVERIFY(popups->boxes.isEmpty());
}

// Opening one hands the opener that very file; a folder cannot be shown
// (Qt cannot read it), and the user is told what to do.
void WindowResources::unreadableNameOpened_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("message"); // the start of the box's text; empty: no box
    QTest::newRow("fichier") << QByteArray("r\xe9sultats.txt") << "résultats.txt"
                             << "fichier" << true << "";
    // The opener cannot start, which must be reported under the name as shown.
    QTest::newRow("lancement impossible") << QByteArray("r\xe9sultats.txt") << "résultats.txt"
                                          << "fichier" << false << "Impossible d'ouvrir " + quoted("résultats.txt");
    QTest::newRow("dossier") << QByteArray("Donn\xe9"
                                           "es")
                             << "Données"
                             << "dossier" << true << "Impossible d'ouvrir le dossier " + quoted("Données");
}

void WindowResources::unreadableNameOpened()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shownName);
    QFETCH(QString, kind);
    QFETCH(bool, starts);
    QFETCH(QString, message);

    // Records each call and reports started or not, depending on the row.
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

    // Neither opening a file nor a refused folder changes the folder shown.
    QCOMPARE(list()->folder(), ressources());
    if (kind == "fichier") {
        QCOMPARE(opened.size(), 1);
        // The opener's argument is decoded back to bytes and compared with the entry's real bytes,
        // not with the name as shown.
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
void WindowResources::unreadableNameTrashed_data()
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

void WindowResources::unreadableNameTrashed()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(QString, trash);

    // No suffix, so ".2" appends cleanly in the row where the name is already in the trash.
    const QByteArray name = "r\xe9sultats";
    const QString shownName = "résultats";
    const QByteArray path = QFile::encodeName(ressources()) + "/" + name;
    QVERIFY(makeNative(path, kind));
    const QString trashFolder = home.filePath(".local/share/Trash");
    // Cleared natively, so any non-UTF-8 names left in the trash are removed too.
    QVERIFY(removeNative(trashFolder));
    const QByteArray nativeTrash = QFile::encodeName(trashFolder);
    QByteArray nameInTrash = name;
    if (trash == "déjà") {
        // A trashed entry with the same bytes and its info file already exist, so the new one must
        // go in as name + ".2".
        QVERIFY(QDir(trashFolder).mkpath("files") && QDir(trashFolder).mkpath("info"));
        QVERIFY(writeNative(nativeTrash + "/files/" + name, "premier"));
        QVERIFY(writeNative(nativeTrash + "/info/" + name + ".trashinfo", "[Trash Info]\n"));
        nameInTrash += ".2";
    }
    if (trash == "inutilisable") {
        // files/ exists, but info/ is a regular file, so the trash cannot take a restore record.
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
    // The item moves only when the answer is "Oui" and the trash is usable.
    const bool moved = answer == "Oui" && trash != "inutilisable";
    QCOMPARE(existsNative(path), !moved);
    QCOMPARE(existsNative(nativeTrash + "/files/" + nameInTrash), moved);
    if (trash == "inutilisable") {
        QCOMPARE(popups->boxes.size(), 2);
        const QString refusal = popups->boxes.last().text;
        QVERIFY2(refusal.startsWith("Impossible de mettre " + quoted(shownName) + QString::fromUtf8(" à la corbeille")),
                 qPrintable(refusal));
        QVERIFY2(refusal.contains(QString::fromUtf8("L'élément reste à sa place.")), qPrintable(refusal));
        // Nothing was left in files/ without a matching info record.
        QVERIFY(QDir(trashFolder + "/files").isEmpty());
    } else {
        QCOMPARE(popups->boxes.size(), 1);
    }
    if (!moved) {
        // After 50 ms the row is still listed and the contents are intact.
        QTest::qWait(50);
        QVERIFY(item(shownName).isValid());
        QCOMPARE(readNative(kind == "dossier" ? path + "/dedans.txt" : path), kind == "dossier" ? "dedans" : "mesures");
        return;
    }

    const QByteArray inTrash = nativeTrash + "/files/" + nameInTrash;
    QCOMPARE(readNative(kind == "dossier" ? inTrash + "/dedans.txt" : inTrash),
             kind == "dossier" ? "dedans" : "mesures");
    const QByteArray info = readNative(nativeTrash + "/info/" + nameInTrash + ".trashinfo");
    // The restore record follows the trash standard. Path is percent-encoded with "/" kept
    // literal, so each non-ASCII byte appears as one %XX escape, and DeletionDate uses the form
    // YYYY-MM-DDThh:mm:ss. The info is read as Latin-1 so each byte maps to one character for the
    // match.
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
void WindowResources::unreadableNameRenamed_data()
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

void WindowResources::unreadableNameRenamed()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(QStringList, names);
    QFETCH(QString, reason);

    const QByteArray path = QFile::encodeName(ressources()) + "/r\xe9sultats";
    QVERIFY(makeNative(path, kind));
    // Qt's listing leaves out names that are not UTF-8, so this snapshot does not see the entry.
    // readNative checks it directly below.
    const auto before = snapshot(ressources());
    showForm();
    QTRY_VERIFY(item("résultats").isValid());
    list()->setCurrentIndex(item("résultats"));
    QTest::keyClick(list(), Qt::Key_F2);
    QVERIFY(editorOpen());
    auto* editor = list()->viewport()->findChild<QLineEdit*>();
    QCOMPARE(editor->text(), "résultats");
    // With nothing typed, Return commits the name as shown.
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
        // The refused entry still exists under its raw bytes with its contents.
        QCOMPARE(readNative(path + QFile::encodeName(inside)), contents);
        QCOMPARE(snapshot(ressources()), before);
    } else {
        // Gone under its old bytes, and now readable by its UTF-8 name below.
        QTRY_VERIFY(!existsNative(path));
        QVERIFY(popups->boxes.isEmpty());
        QCOMPARE(readAll(ressources() + "/" + result + inside), contents);
        QTRY_COMPARE(list()->currentIndex(), item(result));
    }
    QTRY_COMPARE(shown(), names);
    // Still the same 100 ms later: no second row for the old bytes comes back.
    QTest::qWait(100);
    QCOMPARE(shown(), names);
    if (kind != "dossier")
        return;
    // The renamed folder is current, and Return now enters it.
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(list()->folder(), ressources() + "/" + result);
    QTRY_COMPARE(shown(), QStringList{"dedans.txt"});
    QVERIFY(popups->boxes.isEmpty());
}

// Alt+Enter shows what the disk says of that very entry under the name
// shown, and why that name may look odd.
void WindowResources::unreadableNameProperties_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("absent");
    QTest::newRow("fichier") << "fichier"
                             << QStringList{"Nom : résultats.txt\n", "Type : Document texte\n", "Taille : 7 octets\n"}
                             << "";
    QTest::newRow("dossier") << "dossier" << QStringList{"Nom : résultats.txt\n", "Type : Dossier\n"} << "Taille";
}

void WindowResources::unreadableNameProperties()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, lines);
    QFETCH(QString, absent);

    const QByteArray path = QFile::encodeName(ressources()) + "/r\xe9sultats.txt";
    QVERIFY(makeNative(path, kind));
    // A date found nowhere but on that entry.
    const qint64 modified = QDateTime(QDate(2001, 9, 10), QTime(14, 30, 5)).toSecsSinceEpoch();
    // Sets both the access and the modification time. Flags 0 means a link would be followed, but
    // none is used here.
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
    // The date was built in local time, so local display gives back 14:30:05. The date is written
    // with its weekday.
    QVERIFY2(text.contains(QString::fromUtf8("Modifié le : lundi 10 septembre 2001 à 14:30:05")), qPrintable(text));
    // The properties explain that the name on disk is not in UTF-8.
    QVERIFY2(text.contains(QString::fromUtf8("pas écrit en UTF-8")), qPrintable(text));
    if (!absent.isEmpty())
        QVERIFY2(!text.contains(absent), qPrintable(text));
    QVERIFY(opened.isEmpty());
    QCOMPARE(list()->folder(), ressources());
}

// The name shown may be that of another entry: each row still acts on its
// own, whichever the user picks.
void WindowResources::homonymsActOnTheirOwnEntry()
{
    const QByteArray latin1 = QFile::encodeName(ressources()) + "/r\xe9sultats.txt";
    // The same visible name encoded in UTF-8, created next to the raw one.
    const QByteArray utf8 = QFile::encodeName(ressources() + "/résultats.txt");
    QVERIFY(writeNative(latin1, "mesures"));
    QVERIFY(writeNative(utf8, "bilan"));
    showForm();
    // Both rows read "résultats.txt", next to each other.
    QTRY_COMPARE(shown(), QStringList({"Travaux", "alpha.txt", "mesures.csv", "résultats.txt", "résultats.txt"}));
    const QModelIndex first = item("résultats.txt");
    // The row just below the first match, which item() cannot find by name.
    const QModelIndex second = first.siblingAtRow(first.row() + 1);

    for (const QModelIndex& index : {first, second}) {
        list()->setCurrentIndex(index);
        QTest::keyClick(list(), Qt::Key_Return);
    }
    QCOMPARE(opened.size(), 2);
    const QSet<QByteArray> handed{handedFile(opened.at(0).at(0)), handedFile(opened.at(1).at(0))};
    // Compared as a set, since which of the two comes first is not fixed.
    QCOMPARE(handed, (QSet<QByteArray>{latin1, utf8}));

    // The second one goes; the row left opens the file left.
    popups->boxAnswer = "Oui";
    // Deletes the second row, whichever file it stands for.
    list()->setCurrentIndex(second);
    QTest::keyClick(list(), Qt::Key_Delete);
    // The second opener call was made for the second row, so its bytes name the entry just
    // trashed.
    const QByteArray gone = handedFile(opened.at(1).at(0));
    const QByteArray left = handedFile(opened.at(0).at(0));
    QVERIFY(!existsNative(gone));
    QCOMPARE(readNative(left), left == latin1 ? "mesures" : "bilan");
    QTRY_COMPARE(shown().count("résultats.txt"), 1);
    opened.clear();
    // item() finds the one row left, which must open the file that remains.
    list()->setCurrentIndex(item("résultats.txt"));
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(handedFile(opened.first().at(0)), left);
}

// A name holding characters that change how it reads (a mark that turns the
// writing direction, a line break, a character of no width) is shown with
// each of them visible, in the list, in the messages and in the properties,
// so that "facture\u202Etxt.exe" cannot pass for "factureexe.txt".
void WindowResources::hiddenCharactersShown_data()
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

void WindowResources::hiddenCharactersShown()
{
    QFETCH(QString, name);
    QFETCH(QString, visible);

    // Created through Qt, in UTF-8, with the invisible character in the real name.
    QVERIFY(writeFile(ressources() + "/" + name, "mesures"));
    showForm();
    QTRY_VERIFY(item(visible).isValid());
    // Neither the list nor the accessible name shows the raw name, only the form with ⟨U+...⟩.
    QVERIFY(!shown().contains(name));
    QCOMPARE(QAccessible::queryAccessibleInterface(list())->child(item(visible).row())->text(QAccessible::Name),
             visible);

    list()->setCurrentIndex(item(visible));
    QTest::keyClick(list(), Qt::Key_Return, Qt::AltModifier);
    // Set after the properties key, which asks nothing. "Non" keeps the file for the final check.
    popups->boxAnswer = "Non";
    QTest::keyClick(list(), Qt::Key_Delete);

    QCOMPARE(popups->boxes.size(), 2);
    QVERIFY2(popups->boxes.at(0).text.contains("Nom : " + visible + "\n"), qPrintable(popups->boxes.at(0).text));
    QCOMPARE(popups->boxes.at(1).text,
             "Voulez-vous mettre " + quoted(visible) + QString::fromUtf8(" à la corbeille ?"));
    // The file with the raw name is still there, unchanged.
    QCOMPARE(readAll(ressources() + "/" + name), "mesures");
}

// Laptops have no Menu key: Shift+F10 opens the same menu, on the current
// item.
void WindowResources::contextMenuFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("touche Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Maj+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void WindowResources::contextMenuFromTheKeyboard()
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
    QTRY_VERIFY(list()->hasFocus());
    // Sent to the window, as a keyboard delivers it, so a key that opened the menu twice would
    // show up as two menus.
    QTest::keyClick(form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(popups->menus.size(), 1);
    QCOMPARE(popups->menus.first(), (QStringList{"Ouvrir", "Renommer", "Mettre à la corbeille", "Propriétés"}));
    // Ouvrir acts on the current item, alpha.txt.
    QCOMPARE(opened, (QList<QStringList>{{ressources() + "/alpha.txt", ressources()}}));
}

// A screen reader announces a window and a list, each by a French name,
// not a "filler" without one.
void WindowResources::windowAndListNamed()
{
    showForm();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), "Ressources");
    QAccessibleInterface* files = QAccessible::queryAccessibleInterface(list());
    QCOMPARE(files->role(), QAccessible::List);
    // The list's accessible name, not the window title.
    QCOMPARE(files->text(QAccessible::Name), QString::fromUtf8("Fichiers et dossiers des ressources"));
}

// The same, as another program reads them over the accessibility bus.
void WindowResources::screenReaderHearsTheWindowAndTheList()
{
    if (!AccessibilityBus::wanted())
        QSKIP("No accessibility bus");
    const AccessibilityBus bus;
    QVERIFY(bus.isUp());
    const auto ask = [&](QObject* object, const QStringList& call) {
        // The reply is trimmed, so it compares with the tuple text exactly.
        return bus.call(AccessibilityBus::pathOf(object), call.first(), call.mid(1)).trimmed();
    };
    const QStringList name{"org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", "Name"};
    const QStringList role{"org.a11y.atspi.Accessible.GetRoleName"};

    showForm();
    // A program's window is a "frame" for the accessibility bus.
    QCOMPARE(ask(form.get(), role), "('frame',)");
    // The name read over the bus is the same as the one read in-process in windowAndListNamed.
    QCOMPARE(ask(form.get(), name), "(<'Ressources'>,)");
    QCOMPARE(ask(list(), role), "('list',)");
    QCOMPARE(ask(list(), name), QString::fromUtf8("(<'Fichiers et dossiers des ressources'>,)"));
}

// QTEST_MAIN builds the application and runs every slot. The moc include below is needed because
// the class with Q_OBJECT is declared in this file.
QTEST_MAIN(WindowResources)
#include "tst_window_resources.moc"
