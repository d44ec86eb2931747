// SPDX-License-Identifier: GPL-3.0-or-later
// The trash of the file list: which trash an item goes to (the home disk's,
// or one at the top of another disk), when that trash cannot take it, and
// what the list does then: a French refusal, the item kept, no folder left
// behind, and never a wait. Qt's own move loops for ever on a trash it
// cannot write and on names too long for it, so every deletion here runs
// under a watchdog and must end within a second.
//
// HOME and XDG_DATA_HOME point into a temporary folder.

#include "FileList.h"
#include "FileListAccessible.h"
#include "FileListTrash.h"
#include "Files.h"
#include "FrenchText.h"
#include "PopupAnswerer.h"
#include "QtFrench.h"
#include "SmallDisk.h"
#include "Watchdog.h"

#include <QAccessible>
#include <QFileSystemModel>
#include <QLockFile>
#include <QScreen>
#include <QStorageInfo>
#include <QtTest>

#include <memory>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// A made-up disk for the choice of trash: each listed path is there, with
// its kind: d folder, r read-only folder, t sticky folder, T sticky
// read-only folder, l link to a sticky folder, f file. The rest is missing.
TrashProbe madeUpDisk(const QStringList& entries)
{
    QMap<QString, QString> kinds;
    for (const QString& entry : entries)
        kinds[entry.section('=', 0, 0)] = entry.section('=', 1);
    return [kinds](const QString& path) {
        TrashEntry e;
        const QString kind = kinds.value(path);
        if (kind.isEmpty())
            return e;
        e.exists = true;
        e.folder = kind != "f";
        e.writable = kind == "d" || kind == "t" || kind == "l" || kind == "f";
        e.sticky = kind == "t" || kind == "T" || kind == "l";
        e.link = kind == "l";
        return e;
    };
}

// A folder on another disk than the temporary folders, writable, or empty.
QString otherDiskTop()
{
    const QString shm = "/dev/shm";
    const QFileInfo info(shm);
    if (!info.isDir() || ::access("/dev/shm", W_OK | X_OK) != 0)
        return {};
    return QStorageInfo(shm) != QStorageInfo(QDir::tempPath()) ? QStorageInfo(shm).rootPath() : QString();
}

} // namespace

class FileListTrash : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void trashChosen_data();
    void trashChosen();
    void trashRefused_data();
    void trashRefused();
    void longNamesRefusedAtOnce_data();
    void longNamesRefusedAtOnce();
    void freshAccountGetsATrash();
    void movedElsewherePutBack_data();
    void movedElsewherePutBack();
    void otherDisk_data();
    void otherDisk();
    void smallDisks_data();
    void smallDisks();

private:
    // The entry shown under that name; invalid while there is none.
    QModelIndex item(const QString& name) const
    {
        const QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
            if (const QModelIndex index = model->index(row, 0, list->rootIndex()); index.data().toString() == name)
                return index;
        return {};
    }
    void trashWithinASecond(const QString& name);

    QTemporaryDir home;
    std::unique_ptr<QTemporaryDir> work;
    std::unique_ptr<FileList> list;
    std::unique_ptr<PopupAnswerer> popups;
};

void FileListTrash::initTestCase()
{
    QVERIFY(home.isValid());
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(".local/share")));
    QVERIFY(installQtFrench(*qApp));
}

void FileListTrash::init()
{
    QAccessible::installFactory(fileListAccessible);
    QTest::failOnWarning(QRegularExpression("^(?!This plugin does not support)"));
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
    QDir(home.filePath(".local/share/Trash")).removeRecursively();
    QVERIFY(QDir(home.path()).mkpath(".local/share"));
    popups = std::make_unique<PopupAnswerer>();
    popups->boxAnswer = "Oui";
    list = std::make_unique<FileList>();
    list->resize(600, 400);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
}

void FileListTrash::cleanup()
{
    list.reset();
    popups.reset();
    work.reset();
}

void FileListTrash::trashWithinASecond(const QString& name)
{
    QTRY_VERIFY(item(name).isValid());
    QElapsedTimer clock;
    clock.start();
    {
        Watchdog guard(5s, "Moving " + name.toStdString() + " to the trash");
        list->trashItem(item(name));
    }
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed()) + " ms"));
}

void FileListTrash::trashChosen_data()
{
    QTest::addColumn<QString>("diskTop"); // empty: the home disk
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("trash"); // empty: none
    const QString data = "/home/eleve/.local/share";
    QTest::newRow("disque personnel") << "" << data << QStringList{data + "=d", data + "/Trash=d"} << data + "/Trash";
    QTest::newRow("compte neuf sans .local") << "" << data << QStringList{"/home/eleve=d"} << data + "/Trash";
    QTest::newRow("HOME sur un fichier") << "" << data << QStringList{"/home/eleve=f"} << "";
    QTest::newRow("HOME en lecture seule") << "" << data << QStringList{"/home/eleve=r"} << "";
    QTest::newRow("Trash est un fichier") << "" << data << QStringList{data + "=d", data + "/Trash=f"} << "";
    QTest::newRow("sans dossier de données") << ""
                                             << "" << QStringList{"/home/eleve=d"} << "";
    QTest::newRow("autre disque, .Trash collant")
        << "/media/cle" << data << QStringList{"/media/cle=d", "/media/cle/.Trash=t"} << "/media/cle/.Trash/0";
    QTest::newRow("autre disque, .Trash/0 déjà là")
        << "/media/cle" << data << QStringList{"/media/cle=r", "/media/cle/.Trash=T", "/media/cle/.Trash/0=d"}
        << "/media/cle/.Trash/0";
    QTest::newRow("autre disque, .Trash sans bit collant")
        << "/media/cle" << data << QStringList{"/media/cle=d", "/media/cle/.Trash=d"} << "/media/cle/.Trash-0";
    QTest::newRow("autre disque, .Trash en lien")
        << "/media/cle" << data << QStringList{"/media/cle=d", "/media/cle/.Trash=l"} << "/media/cle/.Trash-0";
    QTest::newRow("autre disque, .Trash collant fermé")
        << "/media/cle" << data << QStringList{"/media/cle=d", "/media/cle/.Trash=T"} << "/media/cle/.Trash-0";
    QTest::newRow("autre disque, sans .Trash")
        << "/media/cle" << data << QStringList{"/media/cle=d"} << "/media/cle/.Trash-0";
    QTest::newRow("autre disque, .Trash-0 déjà là")
        << "/media/cle" << data << QStringList{"/media/cle=r", "/media/cle/.Trash-0=d"} << "/media/cle/.Trash-0";
    QTest::newRow("autre disque en lecture seule")
        << "/media/cle" << data << QStringList{"/media/cle=r", data + "=d"} << data + "/Trash";
    QTest::newRow("autre disque, .Trash-0 est un fichier")
        << "/media/cle" << data << QStringList{"/media/cle=d", "/media/cle/.Trash-0=f", data + "=d"} << data + "/Trash";
    QTest::newRow("disque monté à la racine") << "/" << data << QStringList{"/=d"} << "/.Trash-0";
}

void FileListTrash::trashChosen()
{
    QFETCH(QString, diskTop);
    QFETCH(QString, dataHome);
    QFETCH(QStringList, entries);
    QFETCH(QString, trash);

    QCOMPARE(trashFolderFor(diskTop, dataHome, "0", madeUpDisk(entries)), trash);
}

void FileListTrash::trashRefused_data()
{
    QTest::addColumn<QStringList>("entries"); // in the trash /t
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason"); // empty: taken
    const QString a241(241, 'a');
    QTest::newRow("corbeille à créer") << QStringList{} << "alpha.txt"
                                       << "";
    QTest::newRow("corbeille prête") << QStringList{"/t=d", "/t/files=d", "/t/info=d"} << "alpha.txt"
                                     << "";
    QTest::newRow("info est un fichier") << QStringList{"/t=d", "/t/files=d", "/t/info=f"} << "alpha.txt"
                                         << "«\u00a0info\u00a0»";
    QTest::newRow("info en lecture seule") << QStringList{"/t=d", "/t/files=d", "/t/info=r"} << "alpha.txt"
                                           << "«\u00a0info\u00a0»";
    QTest::newRow("files est un fichier") << QStringList{"/t=d", "/t/files=f", "/t/info=d"} << "alpha.txt"
                                          << "«\u00a0files\u00a0»";
    QTest::newRow("corbeille fermée sans info") << QStringList{"/t=r", "/t/files=d"} << "alpha.txt"
                                                << "«\u00a0info\u00a0»";
    QTest::newRow("nom de 245 octets") << QStringList{} << QString(245, 'a') << "";
    QTest::newRow("nom de 246 octets") << QStringList{} << QString(246, 'a') << "trop long";
    QTest::newRow("123 é, 246 octets") << QStringList{} << QString(123, QChar(0xe9)) << "trop long";
    // The second one gets "-0001": five bytes more.
    QTest::newRow("241 octets, déjà dans la corbeille")
        << QStringList{"/t=d", "/t/files=d", "/t/info=d", "/t/files/" + a241 + "=f"} << a241 << "trop long";
    QTest::newRow("240 octets, déjà dans la corbeille")
        << QStringList{"/t=d", "/t/files=d", "/t/info=d", "/t/files/" + QString(240, 'a') + "=f"} << QString(240, 'a')
        << "";
    QTest::newRow("241 octets, fiche seule déjà là")
        << QStringList{"/t=d", "/t/files=d", "/t/info=d", "/t/info/" + a241 + ".trashinfo=f"} << a241 << "trop long";
}

void FileListTrash::trashRefused()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, name);
    QFETCH(QString, reason);

    entries << "/=d";
    const QString refusal = trashRefusal("/t", name, 255, madeUpDisk(entries));
    if (reason.isEmpty())
        QCOMPARE(refusal, QString());
    else
        QVERIFY2(refusal.contains(reason), qPrintable(refusal));
}

// A student can make such names with a rename: 255 bytes are allowed.
void FileListTrash::longNamesRefusedAtOnce_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("alreadyInTrash");
    QTest::addColumn<bool>("taken");
    QTest::newRow("245 octets") << 245 << false << true;
    QTest::newRow("246 octets") << 246 << false << false;
    QTest::newRow("255 octets") << 255 << false << false;
    QTest::newRow("241 octets, la deuxième fois") << 241 << true << false;
    QTest::newRow("240 octets, la deuxième fois") << 240 << true << true;
}

void FileListTrash::longNamesRefusedAtOnce()
{
    QFETCH(int, length);
    QFETCH(bool, alreadyInTrash);
    QFETCH(bool, taken);

    const QString name(length, 'n');
    const QString path = work->filePath(name);
    const QString trash = home.filePath(".local/share/Trash");
    list->setRoot(work->path());
    if (alreadyInTrash) {
        QVERIFY(writeFile(path, "premier"));
        trashWithinASecond(name);
        QVERIFY(QFileInfo::exists(trash + "/files/" + name));
        popups->boxes.clear();
    }
    QVERIFY(writeFile(path, "élève"));

    trashWithinASecond(name);

    QCOMPARE(QFileInfo::exists(path), !taken);
    if (taken) {
        QCOMPARE(popups->boxes.size(), 1); // the question only
        return;
    }
    QCOMPARE(popups->boxes.size(), 2);
    const PopupAnswerer::Box& refusal = popups->boxes.last();
    QCOMPARE(refusal.icon, QMessageBox::Warning);
    QVERIFY2(refusal.text.contains("trop long pour la corbeille"), qPrintable(refusal.text));
    QVERIFY2(refusal.text.contains(QString::fromUtf8("L'élément reste à sa place.")), qPrintable(refusal.text));
    // Qt gives an unbreakable text the whole width of the screen, and the
    // window's frame then goes past its edges; wrapped, it stays well inside.
    QVERIFY2(refusal.width <= list->screen()->availableGeometry().width() * 3 / 4,
             qPrintable(QString::number(refusal.width)));
    QCOMPARE(QDir(trash + "/files").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
             alreadyInTrash ? 1 : 0);
    QCOMPARE(QDir(trash + "/info").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
             alreadyInTrash ? 1 : 0);
}

// The move may report a place that is not the trash meant (Qt has fallen back
// on folders of its own before): the item is put back and the user told, or
// told where it went when its place was taken in the meantime.
void FileListTrash::movedElsewherePutBack_data()
{
    QTest::addColumn<QString>("where"); // trash, elsewhere, elsewhere and place taken
    QTest::addColumn<QString>("message"); // empty: the question only
    QTest::newRow("dans la corbeille") << "trash"
                                       << "";
    QTest::newRow("ailleurs, remis en place") << "elsewhere"
                                              << "votre corbeille n'est pas disponible";
    QTest::newRow("ailleurs, place reprise") << "taken"
                                             << "L'élément a été déplacé dans";
}

void FileListTrash::movedElsewherePutBack()
{
    QFETCH(QString, where);
    QFETCH(QString, message);

    QTemporaryDir elsewhere;
    const QString path = work->filePath("fiche.txt");
    QVERIFY(writeFile(path, "fiche"));
    list->setTrashMover([&](const QString& from, QString* pathInTrash) {
        if (where == "trash")
            return QFile::moveToTrash(from, pathInTrash);
        QDir(elsewhere.path()).mkpath("files");
        *pathInTrash = elsewhere.filePath("files/fiche.txt");
        const bool moved = QFile::rename(from, *pathInTrash);
        if (where == "taken")
            writeFile(from, "une autre fiche");
        return moved;
    });
    list->setRoot(work->path());
    trashWithinASecond("fiche.txt");

    QCOMPARE(popups->boxes.size(), message.isEmpty() ? 1 : 2);
    const QString inTrash = home.filePath(".local/share/Trash/files/fiche.txt");
    if (where == "trash") {
        QVERIFY(QFileInfo::exists(inTrash));
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    QVERIFY2(popups->boxes.last().text.contains(message), qPrintable(popups->boxes.last().text));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    if (where == "elsewhere") {
        QCOMPARE(kept.readAll(), QByteArray("fiche"));
        QVERIFY(!QFileInfo::exists(elsewhere.filePath("files"))); // the folder it made there is gone
    } else {
        QCOMPARE(kept.readAll(), QByteArray("une autre fiche"));
        QVERIFY(QFileInfo::exists(elsewhere.filePath("files/fiche.txt")));
        QVERIFY2(popups->boxes.last().text.contains(elsewhere.filePath("files")),
                 qPrintable(popups->boxes.last().text));
    }
}

// As the desktop does on a new account: the data folder and the trash are
// made, private to the user.
void FileListTrash::freshAccountGetsATrash()
{
    QVERIFY(QDir(home.filePath(".local")).removeRecursively());
    QVERIFY(writeFile(work->filePath("fiche.txt"), "fiche"));
    list->setRoot(work->path());

    trashWithinASecond("fiche.txt");

    QCOMPARE(popups->boxes.size(), 1);
    QVERIFY(!QFileInfo::exists(work->filePath("fiche.txt")));
    QVERIFY(QFileInfo::exists(home.filePath(".local/share/Trash/files/fiche.txt")));
    for (const char* made :
         {".local", ".local/share", ".local/share/Trash", ".local/share/Trash/files", ".local/share/Trash/info"})
        QCOMPARE(QFileInfo(home.filePath(made)).permissions() & 0x7777,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
                     | QFile::ExeUser);
}

// A real second disk where one is writable (a tmpfs), with the trash Qt
// makes at its top.
void FileListTrash::otherDisk_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("taken");
    QTest::newRow("corbeille du disque faite") << "none" << true;
    QTest::newRow("info est un fichier") << "info file" << false;
    QTest::newRow("lien vers l'autre disque") << "link" << false;
}

void FileListTrash::otherDisk()
{
    QFETCH(QString, setup);
    QFETCH(bool, taken);

    const QString top = otherDiskTop();
    if (top.isEmpty())
        QSKIP("No writable folder on another disk");
    // The trash at the top of that disk is shared with any other run of
    // this test on the machine.
    QLockFile otherRuns(QDir::temp().filePath("barosim-other-disk-trash.lock"));
    QVERIFY(otherRuns.tryLock(60000));
    const QString trash = QDir(top).filePath(".Trash-" + QString::number(::getuid()));
    if (QFileInfo::exists(trash) || QFileInfo::exists(QDir(top).filePath(".Trash")))
        QSKIP("The other disk already has a trash, not this test's to change");
    QTemporaryDir there(QDir(top).filePath("barosim-XXXXXX"));
    QVERIFY(there.isValid());
    const auto removeTrash = qScopeGuard([trash] { QDir(trash).removeRecursively(); });
    QString shownIn = there.path();
    const QString name = setup == "link" ? "raccourci" : "fiche.txt";
    QVERIFY(writeFile(there.filePath("fiche.txt"), "fiche"));
    if (setup == "info file") {
        QVERIFY(QDir(trash).mkpath("files"));
        QVERIFY(writeFile(trash + "/info", "pas un dossier"));
    } else if (setup == "link") {
        // On the home disk, pointing to the other: Qt picks the other's trash.
        QVERIFY(QFile::link(there.filePath("fiche.txt"), work->filePath(name)));
        shownIn = work->path();
    }
    list->setRoot(shownIn);

    trashWithinASecond(name);

    const QString path = shownIn + "/" + name;
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !taken);
    if (taken) {
        QCOMPARE(popups->boxes.size(), 1);
        QVERIFY(QFileInfo::exists(trash + "/files/" + name));
        return;
    }
    QCOMPARE(popups->boxes.size(), 2);
    QVERIFY2(popups->boxes.last().text.startsWith("Impossible de mettre " + quoted(name)),
             qPrintable(popups->boxes.last().text));
    QVERIFY2(popups->boxes.last().text.contains(QString::fromUtf8("L'élément reste à sa place.")),
             qPrintable(popups->boxes.last().text));
    if (setup == "info file")
        QVERIFY(QFileInfo(trash + "/info").isFile());
    else
        QVERIFY2(!QFileInfo::exists(trash), "an empty trash was left on the other disk");
}

// Disks made for the test, filled up: a tmpfs as the home folder, an ext4
// image as a USB stick with its own trash at its top, a read-only disk. The
// item either stays where it was, unchanged, with a French refusal that says
// why, or is wholly in the trash, with the information the desktop needs to
// put it back. Never a wait: Qt's move tried the next name for ever when the
// information file could not be made.
void FileListTrash::smallDisks_data()
{
    QTest::addColumn<QString>("disk"); // home, usb or read-only
    QTest::addColumn<QString>("fill"); // nothing, inodes, all but one inode, blocks, trash is a file
    QTest::addColumn<bool>("trashMade"); // the trash's folders made before the disk fills up
    QTest::addColumn<QString>("reason"); // empty: the item goes to the trash
    QTest::addColumn<bool>("asked"); // the question comes first
    QTest::newRow("home, place suffisante") << "home" << "nothing" << false << "" << true;
    QTest::newRow("home sans inode, corbeille faite") << "home" << "inodes" << true << "plus de place" << true;
    QTest::newRow("home sans inode, sans corbeille") << "home" << "inodes" << false << "plus de place" << true;
    // The information file takes the last one, its text cannot be written.
    QTest::newRow("home, un seul inode libre") << "home" << "all but one inode" << true << "plus de place" << true;
    QTest::newRow("home plein") << "home" << "blocks" << true << "plus de place" << true;
    QTest::newRow("clé USB, place suffisante") << "usb" << "nothing" << false << "" << true;
    QTest::newRow("clé USB sans inode, corbeille faite") << "usb" << "inodes" << true << "plus de place" << true;
    QTest::newRow("clé USB pleine") << "usb" << "blocks" << true << "plus de place" << true;
    QTest::newRow("clé USB, .Trash-0 est un fichier") << "usb" << "trash is a file" << false
                                                     << "pas de corbeille" << true;
    QTest::newRow("disque en lecture seule") << "read-only" << "nothing" << false << "lecture seule" << false;
}

void FileListTrash::smallDisks()
{
    QFETCH(QString, disk);
    QFETCH(QString, fill);
    QFETCH(bool, trashMade);
    QFETCH(QString, reason);
    QFETCH(bool, asked);

    // The home folder keeps its path, which the desktop's trash reads once.
    const QString at = disk == "home" ? home.path() : work->filePath("disque");
    SmallDisk small = disk == "usb" ? SmallDisk::ext4(at, 1024, 64)
                                    : SmallDisk::tmpfs(at, "size=256k,nr_inodes=64");
    if (!small.mounted())
        QSKIP(qPrintable("No small disk could be made: " + small.why));
    // The list lets the folders go before the disk goes.
    const auto closeList = qScopeGuard([this] { list.reset(); });
    const QString folder = at + "/travail";
    const QString path = folder + "/cours.txt";
    QVERIFY(QDir(at).mkpath("travail"));
    QVERIFY(QDir(at).mkpath(".local/share"));
    QVERIFY(writeFile(path, "cours de physique"));
    const QString uid = QString::number(::getuid());
    const QString trash = disk == "home" ? at + "/.local/share/Trash" : at + "/.Trash-" + uid;
    if (trashMade)
        QVERIFY(QDir(trash).mkpath("files") && QDir(trash).mkpath("info"));
    if (fill == "inodes")
        QVERIFY(SmallDisk::useInodes(at + "/remplissage"));
    else if (fill == "all but one inode")
        QVERIFY(SmallDisk::useInodes(at + "/remplissage", 1));
    else if (fill == "blocks")
        QVERIFY(SmallDisk::useBlocks(at + "/remplissage"));
    else if (fill == "trash is a file")
        QVERIFY(writeFile(trash, "pas un dossier"));
    if (disk == "read-only")
        QVERIFY(QProcess::execute("mount", {"-o", "remount,ro", at}) == 0);
    // A list made afterwards: the one made before read the home folder
    // under the disk.
    list = std::make_unique<FileList>();
    list->resize(600, 400);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    list->setRoot(folder);

    trashWithinASecond("cours.txt");

    QCOMPARE(popups->boxes.size(), (asked ? 1 : 0) + (reason.isEmpty() ? 0 : 1));
    if (asked)
        QCOMPARE(popups->boxes.first().icon, QMessageBox::Question);
    const QString inTrash = trash + "/files/cours.txt";
    const QString info = trash + "/info/cours.txt.trashinfo";
    if (reason.isEmpty()) {
        QVERIFY(!QFileInfo::exists(path));
        QFile moved(inTrash);
        QVERIFY(moved.open(QIODevice::ReadOnly));
        QCOMPARE(moved.readAll(), QByteArray("cours de physique"));
        // The desktop finds the item from its information file: the path
        // it came from (on a disk's own trash, from the disk's top or
        // absolute) and when.
        QFile record(info);
        QVERIFY(record.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(record.readAll());
        const QString from = QRegularExpression::escape(path)
            + (disk == "home" ? QString() : "|" + QRegularExpression::escape("travail/cours.txt"));
        QVERIFY2(QRegularExpression("^\\[Trash Info\\]\nPath=(" + from + ")"
                                    + "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n$")
                     .match(text)
                     .hasMatch(),
                 qPrintable(text));
        return;
    }
    const PopupAnswerer::Box& refusal = popups->boxes.last();
    QCOMPARE(refusal.icon, QMessageBox::Warning);
    QVERIFY2(refusal.text.startsWith("Impossible de mettre " + quoted("cours.txt") + QString::fromUtf8(" à la corbeille : ")),
             qPrintable(refusal.text));
    QVERIFY2(refusal.text.contains(reason), qPrintable(refusal.text));
    QVERIFY2(refusal.text.contains(QString::fromUtf8("L'élément reste à sa place.")), qPrintable(refusal.text));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("cours de physique"));
    QVERIFY(!QFileInfo::exists(inTrash));
    QVERIFY(!QFileInfo::exists(info));
}

QTEST_MAIN(FileListTrash)
#include "tst_file_list_trash.moc"
