// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the resources window's tests share: a throw-away working directory
// whose Ressources folder holds a folder, two files and a hidden file; the
// window on it, with an opener that only records what it is handed; its
// message boxes and menus answered by a PopupAnswerer; and helpers that make
// and read names that are not UTF-8, on their bytes.
//
// HOME and the XDG folders point into a temporary folder, so the desktop
// folder and the trash are the test's own. A test class derives from
// QObject and from ResourcesWindowFixture, and calls setUpCase, setUp and
// tearDown from its initTestCase, init and cleanup.

#include "FileList.h"
#include "FileListAccessible.h"
#include "Files.h"
#include "PopupAnswerer.h"
#include "QtFrench.h"
#include "ResourcesWindow.h"

#include <QAccessible>
#include <QDirIterator>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

inline QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every entry under a folder, hidden ones and links included, with its
// contents (or a file's own contents): what a rename or a trash must leave
// alone.
inline QMap<QString, QString> snapshot(const QString& root)
{
    if (QFileInfo(root).isFile())
        return {{".", readAll(root)}};
    QMap<QString, QString> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(root).relativeFilePath(info.filePath());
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
inline bool writeNative(const QByteArray& path, const QByteArray& contents)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, contents.constData(), contents.size()) == contents.size();
    return ::close(fd) == 0 && written;
}

inline QByteArray readNative(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return {};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    return file.readAll();
}

inline bool existsNative(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

// Removes a folder and all it holds, names Qt leaves out included; false
// when something is left.
inline bool removeNative(const QString& path)
{
    std::error_code failed;
    std::filesystem::remove_all(QFile::encodeName(path).toStdString(), failed);
    return !failed;
}

// A file holding "mesures", a folder holding one file, or a link to nowhere.
inline bool makeNative(const QByteArray& path, const QString& kind)
{
    if (kind == "dossier")
        return ::mkdir(path.constData(), 0755) == 0 && writeNative(path + "/dedans.txt", "dedans");
    if (kind == "lien mort")
        return ::symlink("nulle-part", path.constData()) == 0;
    return writeNative(path, "mesures");
}

// The file an opener was handed, as the desktop's opener reads it: a path,
// or a file: URL whose escapes are the name's bytes.
inline QByteArray handedFile(const QString& handed)
{
    if (handed.startsWith("file://"))
        return QByteArray::fromPercentEncoding(handed.mid(7).toLatin1());
    return QFile::encodeName(handed);
}

// What a widget receives from a real double-click; QTest::mouseDClick alone
// sends the last event only.
inline void doubleClick(QWidget* widget, const QPoint& pos)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

class ResourcesWindowFixture {
protected:
    void setUpCase()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(".local/share")));
        // Qt makes the Trash folder, not the folders above it.
        QVERIFY(QDir(home.path()).mkpath(".local/share"));
        startDir = QDir::currentPath();
        QVERIFY(installQtFrench(*qApp));
        // On the accessibility bus, Qt turns accessibility on once connected:
        // from then on interfaces are made as widgets are, as with a screen
        // reader running. Off the bus (headless runs) it stays off.
        if (qEnvironmentVariableIsSet("BAROSIM_TEST_SCREEN_READER"))
            QTRY_VERIFY(QAccessible::isActive());
    }

    // Ressources/ holds a folder, two files and a hidden file.
    void setUp()
    {
        QAccessible::installFactory(fileListAccessible);
        // The headless platform's own notes are not the program's.
        QTest::failOnWarning(QRegularExpression("^(?!This plugin does not support)"));
        work = std::make_unique<QTemporaryDir>();
        QVERIFY(work->isValid());
        const QDir dir(work->path());
        QVERIFY(dir.mkpath("Ressources/Travaux"));
        QVERIFY(writeFile(dir.filePath("Ressources/Travaux/fiche.txt"), "fiche"));
        QVERIFY(writeFile(dir.filePath("Ressources/alpha.txt"), "alpha"));
        QVERIFY(writeFile(dir.filePath("Ressources/mesures.csv"), "1;2;3"));
        QVERIFY(writeFile(dir.filePath("Ressources/.cache"), "cache"));
        QVERIFY(QDir::setCurrent(work->path()));

        popups = std::make_unique<PopupAnswerer>();
        opened.clear();
        form = std::make_unique<ResourcesWindow>();
        list()->setFileOpener([this](const QString& path, const QString& folder, QObject*, const OpenerFailed&) {
            opened << QStringList{path, folder};
            return true;
        });
    }

    void tearDown()
    {
        form.reset();
        popups.reset();
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(".local/share")));
        QDir(home.filePath("Desktop")).removeRecursively();
        QVERIFY(QDir::setCurrent(startDir));
        // QTemporaryDir cannot remove the names Qt leaves out.
        QVERIFY(removeNative(work->path()));
        QVERIFY(removeNative(home.filePath(".local/share/Trash")));
        work.reset();
    }

    FileList* list() const { return form->findChild<FileList*>("fileList"); }
    QString ressources() const { return QDir::currentPath() + "/Ressources"; }

    // The entry shown under that name; invalid while there is none.
    QModelIndex item(const QString& name) const
    {
        const QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(list()->rootIndex()); ++row)
            if (const QModelIndex index = model->index(row, 0, list()->rootIndex()); index.data().toString() == name)
                return index;
        return {};
    }

    QStringList shown() const
    {
        const QAbstractItemModel* model = list()->model();
        QStringList names;
        for (int row = 0; row < model->rowCount(list()->rootIndex()); ++row)
            names << model->index(row, 0, list()->rootIndex()).data().toString();
        return names;
    }

    bool editorOpen() const
    {
        const auto editors = list()->viewport()->findChildren<QLineEdit*>();
        return std::any_of(editors.begin(), editors.end(), [](const QLineEdit* e) { return e->isVisible(); });
    }

    void showForm()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void enterTravaux()
    {
        QTRY_VERIFY(shown().contains("Travaux"));
        list()->setCurrentIndex(item("Travaux"));
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(list()->folder(), ressources() + "/Travaux");
    }

    QTemporaryDir home;
    QString startDir;
    std::unique_ptr<QTemporaryDir> work;
    std::unique_ptr<ResourcesWindow> form;
    std::unique_ptr<PopupAnswerer> popups;
    QList<QStringList> opened; // path and folder of each file handed to the opener
};
