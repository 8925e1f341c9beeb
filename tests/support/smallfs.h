#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

/**
 * A small tmpfs of its own, mounted for one test: a real file system that runs full or is made
 * read-only. Mounting needs root; mounted() is false otherwise (the test then skips).
 */
class SmallFileSystem
{
public:
    explicit SmallFileSystem(int kilobytes = 256)
    {
        if (::geteuid() != 0 || !m_dir.isValid())
            return;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
        m_mounted = ::mount("tamotest", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                            options.constData()) == 0;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    static const char *skipReason() { return "mounting a small tmpfs needs root"; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.path() + u'/' + name; }

    /** Takes every free block, so the next write of new data fails with "no space". */
    bool fill()
    {
        QFile filler(file(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        return true;
    }
    /** Frees the blocks fill() took. */
    bool drain() { return QFile::remove(file(QStringLiteral("filler"))); }
    /** Makes the whole file system read-only (or writable again). */
    bool setReadOnly(bool on)
    {
        return ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr,
                       static_cast<unsigned long>(on ? MS_REMOUNT | MS_RDONLY : MS_REMOUNT),
                       nullptr) == 0;
    }
    /** The names in the file system, the filler left out. */
    QStringList names() const
    {
        QStringList list =
            QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        list.removeAll(QStringLiteral("filler"));
        list.sort();
        return list;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
