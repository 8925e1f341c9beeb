// The real TamoTime on a real Wayland compositor (weston, headless), alone or beside Xvfb.
#include "programhost.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

namespace {

QByteArray firstLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readLine().trimmed();
}

} // namespace

class TestWayland final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void nativeWaylandKeepsStoredPlace();
    void x11PreferredWhereBothAreOffered();

private:
    QProcess *startProgram(const QProcessEnvironment &env);
    void runAndStop(QProcess *program);

    QTemporaryDir m_dir;
    QString m_runtime;
    QString m_socket;
    QProcess m_weston;
    XServer m_x;
    QString m_folder;
};

// Weston is required, and the test is skipped without it or without Qt's Wayland plugin; Xvfb is
// optional and only the X11 comparison needs it.
void TestWayland::initTestCase()
{
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty())
        QSKIP("weston is not installed (./test.sh installs it)");
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/platforms/libqwayland-generic.so");
    if (!QFile::exists(plugin))
        QSKIP("Qt's Wayland platform is not installed (qt6-wayland)");
    QVERIFY(m_dir.isValid());
    m_runtime = m_dir.path() + QStringLiteral("/runtime");
    QVERIFY(QDir().mkpath(m_runtime));
    // The runtime folder is shared by weston and every started program, and is kept owner-only
    // because Qt warns about an XDG_RUNTIME_DIR that others can read.
    QFile(m_runtime).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The process id in the socket name keeps test runs that go on at the same time from meeting
    // on one socket.
    m_socket = QStringLiteral("tamo-wayland-%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    m_weston.setProcessEnvironment(env);
    // The headless backend needs no screen, and an idle time of 0 keeps weston from going idle in
    // the middle of a test.
    m_weston.start(weston,
                   {QStringLiteral("--backend=headless-backend.so"),
                    QStringLiteral("--socket=") + m_socket, QStringLiteral("--idle-time=0")});
    QVERIFY(m_weston.waitForStarted());
    // Weston creates its socket in the runtime folder, so no program is started until that file
    // appears.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_runtime + u'/' + m_socket), 10000);

    // Without Xvfb, m_x is never started, and x11PreferredWhereBothAreOffered skips when it finds
    // no display.
    if (!XServer::installed())
        return;
    QString why;
    QVERIFY2(m_x.start(&why), qPrintable(why));
}

void TestWayland::cleanupTestCase()
{
    if (m_weston.state() != QProcess::NotRunning) {
        m_weston.terminate();
        m_weston.waitForFinished(5000);
    }
}

// Each test function gets its own freshly prepared folder, named after it, so saved settings never
// carry over between tests.
void TestWayland::init()
{
    m_folder =
        m_dir.path() + QStringLiteral("/prog-") + QString::fromLatin1(QTest::currentTestFunction());
    QVERIFY2(prepareProgramFolder(m_folder), qPrintable(m_folder));
}

// The caller supplies the whole environment, which decides the display the program uses. The
// process is parented to the test object.
QProcess *TestWayland::startProgram(const QProcessEnvironment &env)
{
    auto *program = new QProcess(this);
    program->setProcessEnvironment(env);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    program->start(m_folder + QStringLiteral("/TamoTime"), {});
    return program;
}

// The wait ends after 40 × 100 ms = 4 s or when the program exits. An early exit then fails the
// Running check, and SIGTERM must lead to a normal exit with code 0.
void TestWayland::runAndStop(QProcess *program)
{
    QVERIFY(program->waitForStarted(10000));
    // Time to load its files and show its window (sanitizer builds are slow).
    for (int i = 0; i < 40 && program->state() == QProcess::Running; ++i)
        QThread::msleep(100);
    QCOMPARE(program->state(), QProcess::Running);
    ::kill(pid_t(program->processId()), SIGTERM);
    QVERIFY(program->waitForFinished(30000));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
}

// DISPLAY is removed and the platform is forced, so the only way to show a window is through the
// compositor.
void TestWayland::nativeWaylandKeepsStoredPlace()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.remove(QStringLiteral("DISPLAY"));
    const QString ini = m_folder + QStringLiteral("/TAMOtime.INI");
    // Only the first two fields are compared, because the compositor reports no window position.
    const QList<QByteArray> shipped = firstLine(ini).split(',');
    runAndStop(startProgram(env));
    // The compositor tells no place; what the program sees (the frame's corner) is not stored.
    const QList<QByteArray> written = firstLine(ini).split(',');
    QCOMPARE(written.size(), 4);
    QCOMPARE(written.at(0), shipped.at(0));
    QCOMPARE(written.at(1), shipped.at(1));
}

// Both displays are offered, the session type says Wayland, and QT_QPA_PLATFORM is removed, so the
// program itself chooses the platform.
void TestWayland::x11PreferredWhereBothAreOffered()
{
    if (m_x.display().isEmpty())
        QSKIP("Xvfb is not installed (./test.sh installs it)");
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        QSKIP("xdotool is not installed (./test.sh installs it)");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("DISPLAY"), m_x.display());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess *program = startProgram(env);
    QVERIFY(program->waitForStarted(10000));

    // The main window appears on the X server, not on the compositor.
    QProcess search;
    QProcessEnvironment xenv = QProcessEnvironment::systemEnvironment();
    xenv.insert(QStringLiteral("DISPLAY"), m_x.display());
    search.setProcessEnvironment(xenv);
    bool found = false;
    // The search is retried up to 50 times, 100 ms apart, and succeeds only on exit code 0 with
    // non-empty output naming a window of this pid on the X server.
    for (int i = 0; i < 50 && !found; ++i) {
        search.start(xdotool, {QStringLiteral("search"), QStringLiteral("--pid"),
                               QString::number(program->processId())});
        QVERIFY(search.waitForFinished(10000));
        found = search.exitCode() == 0 && !search.readAllStandardOutput().trimmed().isEmpty();
        if (!found)
            QThread::msleep(100);
    }
    QVERIFY2(found, "TamoTime's main window is on the X server");
    runAndStop(program);
}

// The test process itself shows nothing; only the started program needs a display.
QTEST_GUILESS_MAIN(TestWayland)
#include "tst_wayland.moc"
