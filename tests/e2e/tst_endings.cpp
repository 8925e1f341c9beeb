// Every way the real program can end saves what the user typed and changed, exactly once:
// the termination signals, an ending while a dialog is open, the X server going away (also
// while the close tells a failed save), the main window destroyed by another client and a
// logout through the session manager. Endings nobody watches show nothing and keep what they
// could not save in a recovery file.
#include "programhost.h"
#include "sessionmanager.h"
#include "smallfs.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const QByteArray typed = "typed just before the end";
// The upper clock row's format after choosing the fifth format on the 時計書式 page.
const QByteArray changedFormatLine = "0,4,16777215,0\r";

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/** Counts the times a file in one folder is replaced or written and closed. */
class WriteCounter
{
public:
    explicit WriteCounter(const QString &folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                              IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~WriteCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WriteCounter(const WriteCounter &) = delete;
    WriteCounter &operator=(const WriteCounter &) = delete;

    int writesOf(const QByteArray &name)
    {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && QByteArray(event->name) == name)
                    ++m_counts[name];
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_counts.value(name);
    }

private:
    int m_fd;
    QHash<QByteArray, int> m_counts;
};

// Every recovery file under a state folder, one after another.
QByteArray recoveryFiles(const QString &stateHome)
{
    QByteArray all;
    QDirIterator it(stateHome + QStringLiteral("/tamotime"), {QStringLiteral("unsaved-*.txt")},
                    QDir::Files);
    while (it.hasNext())
        all += fileBytes(it.next());
    return all;
}

} // namespace

class TestEndings final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void signalSaves_data();
    void signalSaves();
    void endingWithDialogOpenSaves_data();
    void endingWithDialogOpenSaves();
    void displayGoneSaves();
    void displayGoneWhileCloseTellsFailure_data();
    void displayGoneWhileCloseTellsFailure();
    void signalWithUnwritableSettingsAsksNothing();
    void windowDestroyedByAnotherClientEnds();
    void logoutSaves();

private:
    /** Starts the program and waits for its main window. */
    void run(const QProcessEnvironment &extra = {});
    /** Types into the memo page and picks another clock format: what the ending must keep. */
    void typeAndChangeSetting();
    /** run() and typeAndChangeSetting(); false when either failed (the test stops there). */
    bool runWithChanges();
    /** The settings window's id (opened by typeAndChangeSetting). */
    QString settingsWindow() const { return m_settings; }
    /** The program ended by itself, and typed text and changed setting reached the files once. */
    void verifySavedOnce(int exitCode);

    QTemporaryDir m_dir;
    std::unique_ptr<XServer> m_x;
    std::unique_ptr<Desk> m_desk;
    std::unique_ptr<WriteCounter> m_writes;
    QString m_folder;
    QProcess *m_program = nullptr;
    QString m_main;
    QString m_settings;
};

void TestEndings::init()
{
    m_x = std::make_unique<XServer>();
    QString why;
    if (!m_x->start(&why))
        QSKIP(qPrintable(why));
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed (./test.sh installs it)");
    m_desk = std::make_unique<Desk>(m_x->display());
    QVERIFY(m_dir.isValid());
    m_folder = m_dir.path() + u'/' + QString::fromLatin1(QTest::currentTestFunction()) + u'-' +
               QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(prepareProgramFolder(m_folder));
    m_writes = std::make_unique<WriteCounter>(m_folder);
}

void TestEndings::cleanup()
{
    if (m_program && m_program->state() != QProcess::NotRunning) {
        m_program->kill();
        m_program->waitForFinished(5000);
    }
    delete m_program;
    m_program = nullptr;
    m_writes.reset();
    m_x.reset();
}

void TestEndings::run(const QProcessEnvironment &extra)
{
    delete m_program;
    m_program = startProgram(nullptr, m_folder, m_x->display(), extra);
    QVERIFY(waitUntilRunning(m_program));
    m_main = m_desk->waitForWindow(QStringLiteral("v1\\.7e"));
    QVERIFY(!m_main.isEmpty());
}

bool TestEndings::runWithChanges()
{
    run();
    if (QTest::currentTestFailed())
        return false;
    typeAndChangeSetting();
    return !QTest::currentTestFailed();
}

void TestEndings::typeAndChangeSetting()
{
    // Into the front memo page, below its last line: the text goes to its end.
    m_desk->click(m_main, 150, m_desk->windowSize(m_main).y() - 60);
    m_desk->type(QString::fromLatin1(typed));
    // The settings button, then the fifth format of the 時計書式 page.
    m_desk->click(m_main, m_desk->windowSize(m_main).x() - 11, 9);
    m_settings = m_desk->waitForWindow(QStringLiteral("^TamoTime."));
    QVERIFY(!m_settings.isEmpty());
    m_desk->click(m_settings, 157, 12);
    m_desk->click(m_settings, 257, 159);
}

void TestEndings::verifySavedOnce(int exitCode)
{
    QVERIFY(m_program->waitForFinished(30000));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), exitCode);
    // Well within the three seconds of autosave: only the ending can have written it.
    const QByteArray schedule = fileBytes(m_folder + QStringLiteral("/schedule.dat"));
    QVERIFY2(schedule.contains(typed), schedule.constData());
    const QList<QByteArray> ini = fileBytes(m_folder + QStringLiteral("/TAMOtime.INI")).split('\n');
    QVERIFY(ini.size() >= 24);
    QCOMPARE(ini.at(2), changedFormatLine);
    QCOMPARE(m_writes->writesOf("TAMOtime.INI"), 1);
    // The lock went with the program: the next start runs.
    QVERIFY(!QFile::exists(m_folder + QStringLiteral("/.tamotime.lock")));
}

void TestEndings::signalSaves_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGQUIT") << SIGQUIT;
}

void TestEndings::signalSaves()
{
    QFETCH(int, signal);
    if (!runWithChanges())
        return;
    ::kill(pid_t(m_program->processId()), signal);
    verifySavedOnce(0);
}

void TestEndings::endingWithDialogOpenSaves_data()
{
    // The page tab, the button that opens the dialog, and for the save dialog a file name that
    // exists, so Qt's own "replace it?" box opens on top of the file dialog. The save icon
    // gives the main window the page's text first, so there the text is typed on the page.
    QTest::addColumn<QPoint>("tab");
    QTest::addColumn<QPoint>("button");
    QTest::addColumn<QString>("existingFile");
    const QPoint clockFormat(157, 12);
    const QPoint memoFile(219, 12);
    QTest::newRow("font") << clockFormat << QPoint(447, 262) << QString();
    QTest::newRow("colour") << clockFormat << QPoint(477, 262) << QString();
    QTest::newRow("open file") << memoFile << QPoint(216, 49) << QString();
    QTest::newRow("save file, replace box")
        << memoFile << QPoint(239, 49) << QStringLiteral("memo.dat");
}

void TestEndings::endingWithDialogOpenSaves()
{
    QFETCH(QPoint, tab);
    QFETCH(QPoint, button);
    QFETCH(QString, existingFile);
    if (!runWithChanges())
        return;
    m_desk->click(settingsWindow(), tab.x(), tab.y());
    if (!existingFile.isEmpty()) {
        m_desk->click(settingsWindow(), 120, 250); // below the front page's last line
        m_desk->type(QString::fromLatin1(typed));
    }
    QSet<QString> before = m_desk->visibleWindows();
    m_desk->click(settingsWindow(), button.x(), button.y());
    QVERIFY(!m_desk->waitForNewWindow(before).isEmpty());
    if (!existingFile.isEmpty()) {
        before = m_desk->visibleWindows();
        QThread::msleep(500);
        m_desk->type(m_folder + u'/' + existingFile);
        m_desk->key(QStringLiteral("Return"));
        QVERIFY(!m_desk->waitForNewWindow(before).isEmpty());
    }
    ::kill(pid_t(m_program->processId()), SIGTERM);
    verifySavedOnce(0);
}

void TestEndings::displayGoneSaves()
{
    if (!runWithChanges())
        return;
    // The toolkit reports the broken connection and exits the process with code 1.
    m_x->kill();
    verifySavedOnce(1);
}

void TestEndings::displayGoneWhileCloseTellsFailure_data()
{
    QTest::addColumn<bool>("spaceFreed");
    // Space is freed while the message shows: the exit-time save writes what the close could not.
    QTest::newRow("space freed, then the display goes") << true;
    // Still full: nothing can be written, so the typing goes to the recovery file.
    QTest::newRow("disk still full when the display goes") << false;
}

void TestEndings::displayGoneWhileCloseTellsFailure()
{
    QFETCH(bool, spaceFreed);
    // The program folder on a small disk of its own: the program itself and room to spare.
    SmallFileSystem disk(int(programFolderKilobytes()) + 16 * 1024);
    if (!disk.mounted())
        QSKIP(SmallFileSystem::skipReason());
    m_folder = disk.file(QStringLiteral("program"));
    QVERIFY(prepareProgramFolder(m_folder));
    const QString state =
        m_dir.path() + QStringLiteral("/state-") + QString::fromLatin1(QTest::currentDataTag());
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_STATE_HOME"), state);
    run(env);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(disk.fill());
    // Typed, and closed by hand well before the three seconds of autosave.
    m_desk->click(m_main, 150, m_desk->windowSize(m_main).y() - 60);
    m_desk->type(QString::fromLatin1(typed));
    const QSet<QString> before = m_desk->visibleWindows();
    QVERIFY(m_desk->closeByHand(m_main));
    // The close tells that the settings file could not be saved, and waits for an answer.
    QVERIFY(!m_desk->waitForNewWindow(before).isEmpty());
    QVERIFY(m_program->state() == QProcess::Running);
    if (spaceFreed)
        QVERIFY(disk.drain());
    m_x->kill();

    QVERIFY(m_program->waitForFinished(30000));
    QCOMPARE(m_program->exitCode(), 1);
    QVERIFY(!QFile::exists(m_folder + QStringLiteral("/.tamotime.lock")));
    const QByteArray schedule = fileBytes(m_folder + QStringLiteral("/schedule.dat"));
    const QByteArray recovered = recoveryFiles(state);
    if (spaceFreed) {
        QVERIFY2(schedule.contains(typed), schedule.constData());
        QCOMPARE(fileBytes(m_folder + QStringLiteral("/TAMOtime.INI")).count("\r\n"), 27);
        QCOMPARE(recovered, QByteArray());
    } else {
        QVERIFY(!schedule.contains(typed));
        QVERIFY2(recovered.contains(typed), recovered.constData());
        QVERIFY(recovered.contains(QFile::encodeName(m_folder + QStringLiteral("/schedule.dat"))));
        QVERIFY(recovered.contains(QFile::encodeName(m_folder + QStringLiteral("/TAMOtime.INI"))));
    }
}

void TestEndings::signalWithUnwritableSettingsAsksNothing()
{
    // Modes do not stop root: the settings file is a read-only bind mount of itself.
    if (::geteuid() != 0)
        QSKIP("a read-only bind mount needs root");
    const QString ini = m_folder + QStringLiteral("/TAMOtime.INI");
    const QByteArray iniPath = QFile::encodeName(ini);
    if (::mount(iniPath.constData(), iniPath.constData(), nullptr, MS_BIND, nullptr) != 0)
        QSKIP("bind mounts are not allowed here");
    auto unmount = qScopeGuard([&] { ::umount2(iniPath.constData(), MNT_DETACH); });
    QVERIFY(::mount(nullptr, iniPath.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                    nullptr) == 0);
    const QByteArray before = fileBytes(ini);
    if (!runWithChanges())
        return;

    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(m_program->processId()), SIGTERM);
    // Nobody is there at a shutdown: no message waits for an answer.
    QVERIFY(m_program->waitForFinished(5000));
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
    QCOMPARE(fileBytes(ini), before);
    QVERIFY(fileBytes(m_folder + QStringLiteral("/schedule.dat")).contains(typed));
    QVERIFY(!QFile::exists(m_folder + QStringLiteral("/.tamotime.lock")));
    const QByteArray recovered = recoveryFiles(m_folder + QStringLiteral(".state"));
    QVERIFY2(recovered.contains(iniPath) && recovered.contains(changedFormatLine + '\n'),
             recovered.constData());

    // The next start tells once where the recovery file is.
    unmount.dismiss();
    QCOMPARE(::umount2(iniPath.constData(), MNT_DETACH), 0);
    run();
    QVERIFY(!m_desk->waitForWindow(QStringLiteral("^TamoTime$")).isEmpty());
    ::kill(pid_t(m_program->processId()), SIGTERM);
    QVERIFY(m_program->waitForFinished(10000));
    run();
    QVERIFY(m_desk->waitForWindow(QStringLiteral("^TamoTime$"), 3000).isEmpty());
}

void TestEndings::windowDestroyedByAnotherClientEnds()
{
    if (!runWithChanges())
        return;
    // xdotool's windowclose destroys the X window itself, as a misbehaving tool might.
    m_desk->xdotool({QStringLiteral("windowclose"), m_main});
    verifySavedOnce(0);
}

void TestEndings::logoutSaves()
{
    SessionManager manager;
    QString why;
    if (!manager.start(&why))
        QSKIP(qPrintable(why));
    QProcessEnvironment env;
    env.insert(QStringLiteral("SESSION_MANAGER"), manager.address());
    // The toolkit joins the session before the program starts up, and waits for the answer.
    m_program = startProgram(nullptr, m_folder, m_x->display(), env);
    for (int i = 0; i < 100 && !manager.clientRegistered(); ++i)
        manager.pump(100);
    QVERIFY2(manager.clientRegistered(), "the program did not join the session");
    manager.pump(2000);
    m_main = m_desk->waitForWindow(QStringLiteral("v1\\.7e"));
    QVERIFY(!m_main.isEmpty());
    typeAndChangeSetting();
    if (QTest::currentTestFailed())
        return;
    manager.pump(200);

    // A logout: save yourself for a shutdown, then die.
    manager.saveYourselfForShutdown();
    for (int i = 0; i < 100 && !manager.saveDone() && m_program->state() == QProcess::Running;
         ++i) {
        manager.pump(100);
        m_program->waitForFinished(0);
    }
    manager.die();
    for (int i = 0; i < 100 && m_program->state() == QProcess::Running; ++i) {
        manager.pump(100);
        m_program->waitForFinished(0);
    }
    verifySavedOnce(0);
}

QTEST_GUILESS_MAIN(TestEndings)
#include "tst_endings.moc"
