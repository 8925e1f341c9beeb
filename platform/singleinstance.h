#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLockFile;
class QSocketNotifier;

/**
 * One running program per data folder, whatever the session's environment and whichever path
 * leads to the folder (a symbolic link, a bind mount): the folder is known by its device and
 * inode. The lock lives in the data folder itself; where that folder cannot be written, it
 * lives under the user's home. A lock left by a killed copy is taken over. The copy that holds
 * the lock listens on a local socket named after the folder, through which a later start asks
 * it to come to the front.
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
    /** The local socket's name for a data folder (per user, by the folder's device and inode). */
    static QString serverName(const QString &dataFolder);
    /** The lock's place when the data folder itself cannot hold it. */
    static QString fallbackLockPath(const QString &dataFolder);

private:
    enum class LockResult { Taken, HeldElsewhere, CannotWrite };
    LockResult tryLock(const QString &path);
    void listen();
    void answer();
    void askToRaise() const;

    QString m_folder;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    int m_listener = -1;
    QSocketNotifier *m_notifier = nullptr;
    std::function<void()> m_raise;
};
