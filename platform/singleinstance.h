#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

/**
 * One running program per data folder, whatever the session's environment. The lock lives in
 * the data folder itself; where that folder cannot be written, it lives under the user's home,
 * named by the folder's canonical path. A lock left by a killed copy is taken over. The copy
 * that holds the lock listens on a local socket of the same key, through which a later start
 * asks it to come to the front.
 */
class SingleInstance final : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    /**
     * True when this copy now holds the data folder. False when another copy does: that copy
     * has been asked to come to the front, and nothing of the folder was read or written.
     */
    bool acquire();
    /** What a later start's request runs in the copy that holds the folder. */
    void setRaiseHandler(std::function<void()> handler) { m_raise = std::move(handler); }

    /** The lock file in use ("" before acquire or when none could be made). */
    QString lockPath() const { return m_lockPath; }
    /** The local socket's name for a data folder (per user, by canonical path). */
    static QString serverName(const QString &dataFolder);
    /** The lock's place when the data folder itself cannot hold it. */
    static QString fallbackLockPath(const QString &dataFolder);

private:
    enum class LockResult { Taken, HeldElsewhere, CannotWrite };
    LockResult tryLock(const QString &path);
    void listen();
    void askToRaise() const;

    QString m_folder;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    std::function<void()> m_raise;
};
