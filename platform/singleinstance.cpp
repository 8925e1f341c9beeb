#include "singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// A plain AF_UNIX socket and a QSocketNotifier: the start-up path needs no network library.

using namespace Qt::StringLiterals;

namespace {

QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir(folder).absolutePath() : canonical;
}

QString folderKey(const QString &folder)
{
    // Every path to the folder (a link, a bind mount, "..") meets at its device and inode.
    struct stat info
    {
    };
    QByteArray identity;
    if (::stat(QFile::encodeName(folder).constData(), &info) == 0)
        identity = "dev " + QByteArray::number(quint64(info.st_dev)) + " ino " +
                   QByteArray::number(quint64(info.st_ino));
    else
        identity = "path " + canonicalFolder(folder).toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(32));
}

/** The abstract socket address of a name: no file to go stale, the same in every session. */
socklen_t socketAddress(const QString &name, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = name.toUtf8().left(int(sizeof(address.sun_path)) - 1);
    std::memcpy(address.sun_path + 1, bytes.constData(), size_t(bytes.size()));
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(bytes.size()));
}

} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_folder(dataFolder)
{
}

SingleInstance::~SingleInstance()
{
    delete m_notifier;
    if (m_listener >= 0)
        ::close(m_listener);
}

QString SingleInstance::serverName(const QString &dataFolder)
{
    return u"tamotime-%1-%2"_s.arg(::getuid()).arg(folderKey(dataFolder));
}

QString SingleInstance::fallbackLockPath(const QString &dataFolder)
{
    return QDir::homePath() + u"/.cache/tamotime/"_s + folderKey(dataFolder) + u".lock"_s;
}

SingleInstance::LockResult SingleInstance::tryLock(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // Only a dead owner makes a lock stale: a copy may run for months.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        m_lockPath = path;
        return LockResult::Taken;
    }
    return lock->error() == QLockFile::LockFailedError ? LockResult::HeldElsewhere
                                                       : LockResult::CannotWrite;
}

bool SingleInstance::acquire()
{
    // A first start of a new data folder makes the (empty) folder to hold its lock.
    QDir().mkpath(m_folder);
    LockResult result = tryLock(m_folder + u"/.tamotime.lock"_s);
    if (result == LockResult::CannotWrite) {
        const QString fallback = fallbackLockPath(m_folder);
        QDir().mkpath(QFileInfo(fallback).path());
        result = tryLock(fallback);
    }
    if (result == LockResult::HeldElsewhere) {
        askToRaise();
        return false;
    }
    // With no place for a lock at all the program still runs, unguarded.
    listen();
    return true;
}

void SingleInstance::listen()
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    sockaddr_un address;
    const socklen_t length = socketAddress(serverName(m_folder), address);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0 ||
        ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    m_listener = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::answer);
}

void SingleInstance::answer()
{
    bool asked = false;
    for (;;) {
        const int peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
            break;
        // Only the same user may call the window forward.
        ucred credentials{};
        socklen_t size = sizeof(credentials);
        if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
            credentials.uid == ::getuid())
            asked = true;
        ::close(peer);
    }
    if (asked && m_raise)
        m_raise();
}

void SingleInstance::askToRaise() const
{
    sockaddr_un address;
    const socklen_t length = socketAddress(serverName(m_folder), address);
    // The first copy may still be starting: it takes the lock a moment before it listens.
    const QDeadlineTimer deadline(2000);
    while (!deadline.hasExpired()) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return;
        const bool reached =
            ::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0;
        ::close(fd);
        if (reached)
            return;
        QThread::msleep(50);
    }
}
