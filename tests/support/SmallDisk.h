// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small file system made for one test, mounted over a folder until the end
// of the test: a tmpfs with few blocks or few inodes, or an ext4 image on a
// loop device, which the desktop treats as a removable disk with a trash of
// its own at its top. Mounting needs root; `why` says what went wrong when
// it could not be mounted, for the test's skip message.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class SmallDisk {
public:
    // `options` as for mount -o: "size=256k,nr_inodes=64".
    static SmallDisk tmpfs(const QString& at, const QString& options)
    {
        SmallDisk disk(at);
        disk.run("mount", {"-t", "tmpfs", "-o", options, "barosim-test", at});
        return disk;
    }

    // An ext4 image of `kilobytes` with `inodes` inodes, no blocks kept
    // for root, its image file beside the folder.
    static SmallDisk ext4(const QString& at, int kilobytes, int inodes)
    {
        SmallDisk disk(at);
        const QString image = at + ".img";
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(kilobytes) * 1024)) {
            disk.why = "cannot make the image " + image;
            return disk;
        }
        file.close();
        if (disk.run("mkfs.ext4", {"-q", "-F", "-b", "1024", "-m", "0", "-N", QString::number(inodes), image}))
            disk.run("mount", {"-o", "loop", image, at});
        return disk;
    }

    SmallDisk(SmallDisk&& other) noexcept : why(other.why), At(other.At), Mounted(other.Mounted)
    {
        other.Mounted = false;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk()
    {
        // Lazily: a reader thread of the list may still hold a folder open.
        if (Mounted)
            ::umount2(QFile::encodeName(At).constData(), MNT_DETACH);
    }

    bool mounted() const { return Mounted; }
    QString path() const { return At; }

    // Fills the disk with empty files in `folder` until no inode is left,
    // then frees `left` of them. False when the disk never filled up.
    static bool useInodes(const QString& folder, int left = 0)
    {
        QDir().mkpath(folder);
        int made = 0;
        for (;; ++made) {
            const QByteArray name = QFile::encodeName(folder + "/" + QString::number(made));
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0) {
                if (errno != ENOSPC)
                    return false;
                break;
            }
            ::close(fd);
            if (made > 100000)
                return false;
        }
        for (int i = 1; i <= left; ++i)
            QFile::remove(folder + "/" + QString::number(made - i));
        return made >= left;
    }

    // Fills the disk's blocks with one file at `path`. A disk that writes
    // late (ext4) finds room again once the file is on it, so it is
    // filled until a write after a sync fails too, in blocks, then bytes.
    static bool useBlocks(const QString& path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return false;
        bool full = true;
        for (const int size : {4096, 1}) {
            const QByteArray chunk(size, 'x');
            for (bool wrote = true; wrote && full;) {
                wrote = false;
                while (::write(fd, chunk.constData(), chunk.size()) > 0)
                    wrote = true;
                full = errno == ENOSPC;
                ::fsync(fd);
            }
        }
        ::close(fd);
        return full;
    }

    QString why;

private:
    explicit SmallDisk(const QString& at) : At(at) { QDir().mkpath(at); }

    bool run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            why = program + " " + arguments.join(' ') + ": "
                + (process.error() == QProcess::FailedToStart ? process.errorString()
                                                              : QString::fromLocal8Bit(process.readAll()).trimmed());
            return false;
        }
        Mounted = program == "mount";
        return true;
    }

    QString At;
    bool Mounted = false;
};
