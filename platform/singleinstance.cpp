#include "singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir(folder).absolutePath() : canonical;
}

QString folderKey(const QString &folder)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(canonicalFolder(folder).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(32));
}

} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_folder(dataFolder)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString &dataFolder)
{
    // An abstract socket: no file to go stale, and the same name in every session of the host.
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
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!m_server->listen(serverName(m_folder)))
        return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromServer();
            if (m_raise)
                m_raise();
        }
    });
}

void SingleInstance::askToRaise() const
{
    // The first copy may still be starting: it takes the lock a moment before it listens.
    const QDeadlineTimer deadline(2000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(serverName(m_folder));
        if (socket.waitForConnected(500)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(500);
            socket.disconnectFromServer();
            return;
        }
        QThread::msleep(50);
    }
}
