// One running copy per data folder: the lock in the folder and the request to come forward.
#include "singleinstance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QStringList entries(const QString &folder)
{
    // Hidden entries are included because the lock file's name starts with a dot; sorting by name
    // keeps the comparisons stable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

bool run(const QString &program, const QStringList &args)
{
    // True only when the program ran and exited with status 0; a program that fails to start or
    // crashes counts as failure.
    return QProcess::execute(program, args) == 0;
}

} // namespace

class TestSingleInstance final : public QObject
{
    Q_OBJECT

private slots:
    void secondAsksTheFirstToComeForward();
    void anotherPathToTheSameFolder();
    void bindMountOfTheSameFolder();
    void anotherFolderRunsItsOwnCopy();
    void theNextStartHoldsTheFolderOnceTheFirstEnds();
    void readOnlyFolderLocksUnderTheHome();
};

void TestSingleInstance::secondAsksTheFirstToComeForward()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int raised = 0;
    SingleInstance first(dir.path());
    first.setRaiseHandler([&raised] { ++raised; });
    QVERIFY(first.acquire());
    // The lock is a hidden file inside the data folder itself.
    QCOMPARE(first.lockPath(), dir.path() + u"/.tamotime.lock"_s);
    const QStringList before = entries(dir.path());
    QCOMPARE(before, QStringList{u".tamotime.lock"_s});

    SingleInstance second(dir.path());
    int secondRaised = 0;
    second.setRaiseHandler([&secondRaised] { ++secondRaised; });
    // The second start does not acquire and instead asks the holder to come forward, which runs
    // the first instance's raise handler and not its own.
    QVERIFY(!second.acquire());
    QTRY_COMPARE(raised, 1);
    QCOMPARE(secondRaised, 0);
    // An instance that did not acquire has no lock path and leaves no file in the folder.
    QCOMPARE(second.lockPath(), QString());
    QCOMPARE(entries(dir.path()), before);

    // A third start asks again.
    SingleInstance third(dir.path());
    QVERIFY(!third.acquire());
    // Each later start sends its own request, so the count goes up by one for each start.
    QTRY_COMPARE(raised, 2);
}

void TestSingleInstance::anotherPathToTheSameFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(u"data"_s);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::link(folder, dir.filePath(u"link"_s)));
    // A symbolic link and the folder it points to give the same server name.
    QCOMPARE(SingleInstance::serverName(dir.filePath(u"link"_s)),
             SingleInstance::serverName(folder));

    int raised = 0;
    SingleInstance first(folder);
    first.setRaiseHandler([&raised] { ++raised; });
    QVERIFY(first.acquire());
    // A path through the link that climbs back up and ends with a slash still names the same
    // folder.
    SingleInstance second(dir.filePath(u"link/../data/"_s));
    QVERIFY(!second.acquire());
    QTRY_COMPARE(raised, 1);
}

void TestSingleInstance::bindMountOfTheSameFolder()
{
    // Only root has an effective user id of 0; the test is skipped for any other user.
    if (::geteuid() != 0)
        QSKIP("a bind mount needs root");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(u"data"_s);
    const QString mounted = dir.filePath(u"mounted"_s);
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(mounted));
    if (!run(u"mount"_s, {u"--bind"_s, folder, mounted}))
        QSKIP("bind mounts are not allowed here");
    // The scope guard unmounts when the function returns, including an early return after a failed
    // check.
    const auto unmount = qScopeGuard([&] { run(u"umount"_s, {mounted}); });
    // Two paths whose texts share nothing, one folder.
    QCOMPARE(SingleInstance::serverName(mounted), SingleInstance::serverName(folder));
    QCOMPARE(SingleInstance::fallbackLockPath(mounted), SingleInstance::fallbackLockPath(folder));

    int raised = 0;
    SingleInstance first(folder);
    first.setRaiseHandler([&raised] { ++raised; });
    QVERIFY(first.acquire());
    SingleInstance second(mounted);
    QVERIFY(!second.acquire());
    QTRY_COMPARE(raised, 1);
    QCOMPARE(second.lockPath(), QString());
}

void TestSingleInstance::anotherFolderRunsItsOwnCopy()
{
    QTemporaryDir one, two;
    QVERIFY(one.isValid() && two.isValid());
    // Different folders give different server names, so each instance acquires its own lock.
    QVERIFY(SingleInstance::serverName(one.path()) != SingleInstance::serverName(two.path()));
    SingleInstance first(one.path());
    QVERIFY(first.acquire());
    SingleInstance second(two.path());
    QVERIFY(second.acquire());
}

void TestSingleInstance::theNextStartHoldsTheFolderOnceTheFirstEnds()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        SingleInstance first(dir.path());
        QVERIFY(first.acquire());
    }
    // Once the holder is destroyed, its lock file is gone from the folder.
    QVERIFY(!QFile::exists(dir.path() + u"/.tamotime.lock"_s));
    int raised = 0;
    SingleInstance next(dir.path());
    next.setRaiseHandler([&raised] { ++raised; });
    QVERIFY(next.acquire());
    // Its own server answers the start after it.
    SingleInstance later(dir.path());
    QVERIFY(!later.acquire());
    QTRY_COMPARE(raised, 1);
}

void TestSingleInstance::readOnlyFolderLocksUnderTheHome()
{
    if (::geteuid() != 0)
        QSKIP("mounting a read-only file system needs root");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(u"readonly"_s);
    QVERIFY(QDir().mkpath(folder));
    // A small tmpfs is mounted so the folder can be made read-only after the settings file has
    // been written.
    QVERIFY(run(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=1m"_s, u"tamotest"_s, folder}));
    const auto unmount = qScopeGuard([&] { run(u"umount"_s, {folder}); });
    QFile ini(folder + u"/TAMOtime.INI"_s);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.close();
    // After the read-only remount no lock file can be made in the folder, so acquire must use the
    // fallback path.
    QVERIFY(run(u"mount"_s, {u"-o"_s, u"remount,ro"_s, folder}));

    const QByteArray oldHome = qgetenv("HOME");
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", oldHome); });
    // HOME points into the temporary folder, so the fallback lock is created there; the guard puts
    // the old value back.
    qputenv("HOME", dir.filePath(u"home"_s).toUtf8());

    int raised = 0;
    SingleInstance first(folder);
    first.setRaiseHandler([&raised] { ++raised; });
    QVERIFY(first.acquire());
    QCOMPARE(first.lockPath(), SingleInstance::fallbackLockPath(folder));
    QVERIFY(first.lockPath().startsWith(dir.filePath(u"home/.cache/tamotime/"_s)));
    // The folder still holds only the settings file written before the remount.
    QCOMPARE(entries(folder), QStringList{u"TAMOtime.INI"_s});

    SingleInstance second(folder);
    // A second start on the read-only folder finds the fallback lock and raises the first
    // instance.
    QVERIFY(!second.acquire());
    QTRY_COMPARE(raised, 1);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
