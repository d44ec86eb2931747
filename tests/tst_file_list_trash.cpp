// SPDX-License-Identifier: GPL-3.0-or-later
// The trash of the file list, on real disks: the user's trash or the one at
// the top of another disk, and what the list does when the trash cannot
// take an item: a French refusal that says why, the item kept, and never a
// wait. A move to the trash once looped for ever on a trash it could not
// write, so every deletion here runs under a watchdog and must end within a
// second.
//
// HOME and XDG_DATA_HOME point into a temporary folder, set once: the
// desktop's trash reads them once per process.

#include "FileList.h"
#include "FileListAccessible.h"
#include "Files.h"
#include "FrenchText.h"
#include "PopupAnswerer.h"
#include "QtFrench.h"
#include "SmallDisk.h"
#include "Watchdog.h"

#include <QAccessible>
#include <QFileSystemModel>
#include <QScreen>
#include <QtTest>

#include <memory>

#include <unistd.h>

using namespace std::chrono_literals;

class FileListTrash : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void longNamesRefusedAtOnce_data();
    void longNamesRefusedAtOnce();
    void freshAccountGetsATrash();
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

// A student can make such names with a rename: 255 bytes are allowed. The
// trash keeps "<name>.trashinfo" beside the item, written through a
// temporary "<name>.trashinfo.XXXXXX": seventeen bytes more. A name already
// in the trash becomes "<name>.2": two more.
void FileListTrash::longNamesRefusedAtOnce_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("alreadyInTrash");
    QTest::addColumn<bool>("taken");
    QTest::newRow("238 octets") << 238 << false << true;
    QTest::newRow("239 octets") << 239 << false << false;
    QTest::newRow("246 octets") << 246 << false << false;
    QTest::newRow("255 octets") << 255 << false << false;
    QTest::newRow("237 octets, la deuxième fois") << 237 << true << false;
    QTest::newRow("236 octets, la deuxième fois") << 236 << true << true;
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
    QTest::newRow("home, place suffisante") << "home"
                                            << "nothing" << false << "" << true;
    QTest::newRow("home sans inode, corbeille faite") << "home"
                                                      << "inodes" << true << "plus de place" << true;
    QTest::newRow("home sans inode, sans corbeille") << "home"
                                                     << "inodes" << false << "plus de place" << true;
    // The information file takes the last one, its text cannot be written.
    QTest::newRow("home, un seul inode libre") << "home"
                                               << "all but one inode" << true << "plus de place" << true;
    QTest::newRow("home plein") << "home"
                                << "blocks" << true << "plus de place" << true;
    QTest::newRow("clé USB, place suffisante") << "usb"
                                               << "nothing" << false << "" << true;
    QTest::newRow("clé USB sans inode, corbeille faite") << "usb"
                                                         << "inodes" << true << "plus de place" << true;
    QTest::newRow("clé USB pleine") << "usb"
                                    << "blocks" << true << "plus de place" << true;
    QTest::newRow("clé USB, .Trash-0 est un fichier") << "usb"
                                                      << "trash is a file" << false << "pas de corbeille" << true;
    QTest::newRow("clé USB, info est un fichier") << "usb"
                                                  << "info is a file" << false << "pas de corbeille" << true;
    QTest::newRow("disque en lecture seule") << "read-only"
                                             << "nothing" << false << "lecture seule" << false;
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
    SmallDisk small = disk == "usb" ? SmallDisk::ext4(at, 1024, 64) : SmallDisk::tmpfs(at, "size=256k,nr_inodes=64");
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
    else if (fill == "info is a file")
        QVERIFY(QDir(trash).mkpath("files") && writeFile(trash + "/info", "pas un dossier"));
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
    QVERIFY2(refusal.text.startsWith("Impossible de mettre " + quoted("cours.txt")
                                     + QString::fromUtf8(" à la corbeille : ")),
             qPrintable(refusal.text));
    QVERIFY2(refusal.text.contains(reason), qPrintable(refusal.text));
    QVERIFY2(refusal.text.contains(QString::fromUtf8("L'élément reste à sa place.")), qPrintable(refusal.text));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("cours de physique"));
    QVERIFY(!QFileInfo::exists(inTrash));
    QVERIFY(!QFileInfo(info).isFile());
}

QTEST_MAIN(FileListTrash)
#include "tst_file_list_trash.moc"
