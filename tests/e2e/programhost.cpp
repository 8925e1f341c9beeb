/*
 * Runs the real program for end-to-end tests: XServer starts a private Xvfb, startWindowManager
 * puts openbox on it, prepareProgramFolder fills a folder with the data files and a copy of the
 * binary, and startProgram launches that copy on the display. Desk then plays the user by running
 * xdotool against the same display, and closeByHand sends a close request straight over X when XCB
 * is available. The usual order is XServer::start, startWindowManager, prepareProgramFolder,
 * startProgram, waitUntilRunning, then Desk calls. Every wait polls with short sleeps up to a
 * fixed timeout instead of blocking on a signal.
 */
#include "programhost.h"

#include "programfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>

#ifdef TAMO_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

// Asks a still-running server to end and gives it up to five seconds; kill() is the way to end it
// without that grace.
XServer::~XServer()
{
    if (running()) {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
}

bool XServer::installed()
{
    // findExecutable searches PATH, the same lookup start() uses.
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

bool XServer::start(QString *why)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        *why = QStringLiteral("Xvfb is not installed (./test.sh installs it)");
        return false;
    }
    // A display number of our own, so parallel runs do not meet. Another run may take the same
    // free number at the same moment: then our Xvfb ends at once and the next number is tried,
    // so the socket we wait for is always our own server's.
    *why = QStringLiteral("no free display for Xvfb");
    // The first number comes from the process id, so concurrent test processes usually start
    // apart: pid 12345 begins at 80 + 45 = 125 and tries up to 399.
    for (int n = 80 + int(QCoreApplication::applicationPid() % 100); n < 400; ++n) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        // A socket or lock file means some server already holds the number, so it is skipped
        // without starting Xvfb.
        if (QFile::exists(socket) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        m_display = QStringLiteral(":%1").arg(n);
        m_process.start(xvfb, {m_display, QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        if (!m_process.waitForStarted()) {
            *why = QStringLiteral("Xvfb did not start");
            return false;
        }
        QElapsedTimer clock;
        clock.start();
        // Polls in 50 ms steps until the socket appears, Xvfb exits, or ten seconds pass.
        while (!QFile::exists(socket) && m_process.state() == QProcess::Running &&
               clock.elapsed() < 10000)
            m_process.waitForFinished(50);
        // Still running a moment after its socket appeared: the server is ours.
        if (QFile::exists(socket) && !m_process.waitForFinished(200))
            return true;
        // Still running yet without a socket after ten seconds: that is a real failure, not a lost
        // race, so it stops here; an Xvfb that exited falls through to the next number.
        if (m_process.state() == QProcess::Running) {
            *why = QStringLiteral("Xvfb opened no socket");
            kill();
            return false;
        }
    }
    // Every number was taken or lost, so no display is reported; why still holds the text set
    // before the loop.
    m_display.clear();
    return false;
}

void XServer::kill()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

bool startWindowManager(QProcess &manager, const QString &display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    manager.setProcessEnvironment(env);
    // Without openbox on PATH the program name is empty and waitForStarted fails, giving false.
    manager.start(QStandardPaths::findExecutable(QStringLiteral("openbox")),
                  {QStringLiteral("--sm-disable")});
    if (!manager.waitForStarted())
        return false;
    // A manager announces itself on the root window once it has taken over.
    QProcess xprop;
    xprop.setProcessEnvironment(env);
    // Up to 100 tries 100 ms apart, about ten seconds plus xprop's own run time, and it stops
    // early once openbox has exited.
    for (int i = 0; i < 100; ++i) {
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (xprop.waitForFinished(5000) && xprop.readAllStandardOutput().contains("window id"))
            return true;
        if (manager.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(100);
    }
    return false;
}

QList<QByteArray> fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Splitting on LF alone leaves any CR inside each line; "a\r\nb\r\n" gives "a\r", "b\r" and a
    // final empty piece.
    QList<QByteArray> lines = f.readAll().split('\n');
    // Drops only the empty piece after a final LF, so an empty file reads as an empty list, like
    // an unreadable one.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

bool writeFileLines(const QString &path, const QList<QByteArray> &lines)
{
    QFile f(path);
    // Every line, the last included, gets an LF, matching what fileLines removed.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(lines.join('\n') + '\n') >= 0 && f.flush();
}

bool prepareProgramFolder(const QString &folder)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return false;
    const QString source = qEnvironmentVariable("TAMO_SOURCE_DIR") + QStringLiteral("/data/");
    for (const QStringView name : DataFileNames::all) {
        // QFile::copy refuses to overwrite, so the folder must not already hold these files.
        if (!QFile::copy(source + name.toString(), folder + u'/' + name.toString()))
            return false;
    }
    // The program keeps its files beside the executable when that folder is writable.
    const QString program = folder + QStringLiteral("/TamoTime");
    // The copy is made executable for its owner only; either step failing fails the preparation.
    return QFile::copy(QStringLiteral(TAMO_BINARY), program) &&
           QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

qint64 programFolderKilobytes()
{
    // Sums the same files prepareProgramFolder copies; a file that is missing counts as zero
    // bytes.
    qint64 bytes = QFileInfo(QStringLiteral(TAMO_BINARY)).size();
    const QString source = qEnvironmentVariable("TAMO_SOURCE_DIR") + QStringLiteral("/data/");
    for (const QStringView name : DataFileNames::all)
        bytes += QFileInfo(source + name.toString()).size();
    // Adding 1 after the division rounds up, so a partial kilobyte is never lost: 2500 bytes gives
    // 2 + 1 = 3, and 2048 bytes gives 3 as well.
    return bytes / 1024 + 1;
}

QProcess *startProgram(QObject *parent, const QString &folder, const QString &display,
                       const QProcessEnvironment &extra)
{
    auto *program = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Without these two the program could reach the tester's Wayland desktop or session manager
    // instead of the test display.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("SESSION_MANAGER"));
    // Never the tester's own state folder: a recovery file there would be told at every start.
    env.insert(QStringLiteral("XDG_STATE_HOME"),
               QDir::cleanPath(folder) + QStringLiteral(".state"));
    // Inserted last, so a key in extra, XDG_STATE_HOME included, overrides the values set above.
    env.insert(extra);
    program->setProcessEnvironment(env);
    // The program's output goes straight to the test's own stdout and stderr.
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    program->start(folder + QStringLiteral("/TamoTime"), {});
    // Returned even if the start failed; waitUntilRunning reports that. The parent owns the
    // QProcess.
    return program;
}

bool waitUntilRunning(QProcess *program)
{
    if (!program->waitForStarted(10000))
        return false;
    // Give it time to load its files and show its window (sanitizer builds are slow).
    for (int i = 0; i < 40; ++i) {
        if (program->state() == QProcess::NotRunning)
            return false;
        QThread::msleep(100);
    }
    return program->state() == QProcess::Running;
}

QString Desk::xdotool(const QStringList &args, int timeoutMs) const
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    // Window names are matched in plain ASCII, whatever locales are installed; typed text is
    // read as UTF-8, so that kana reach the program as a user's input method gives them.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), args);
    // A tool that hangs past the timeout is killed and reaped so no xdotool process outlives the
    // call.
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished();
        return QString();
    }
    // Output is read whatever the exit code, so a failing search also yields an empty text.
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QSet<QString> Desk::visibleWindows() const
{
    // The name pattern "." matches any window whose name has at least one character.
    const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--name"), QStringLiteral(".")})
                                .split(u'\n', Qt::SkipEmptyParts);
    return QSet<QString>(ids.cbegin(), ids.cend());
}

QString Desk::waitForWindow(const QString &pattern, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--name"), pattern})
                            .section(u'\n', 0, 0);
        if (!found.isEmpty())
            return found;
        QThread::msleep(100);
    }
    return QString();
}

QString Desk::waitForNewWindow(const QSet<QString> &before, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        // Returns the first unknown id found; when several windows are new, which one comes first
        // depends on the set's order.
        for (const QString &id : visibleWindows()) {
            if (!before.contains(id))
                return id;
        }
        QThread::msleep(100);
    }
    return QString();
}

QPoint Desk::windowSize(const QString &window) const
{
    int width = 0;
    int height = 0;
    const QStringList lines =
        xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
            .split(u'\n');
    for (const QString &line : lines) {
        // getwindowgeometry --shell prints lines such as "WIDTH=1280"; mid(6) skips "WIDTH=", and
        // a missing line leaves 0.
        if (line.startsWith(QStringLiteral("WIDTH=")))
            width = line.mid(6).toInt();
        else if (line.startsWith(QStringLiteral("HEIGHT=")))
            height = line.mid(7).toInt();
    }
    // The QPoint carries width as x and height as y.
    return {width, height};
}

void Desk::click(const QString &window, int x, int y) const
{
    // Coordinates are relative to the window, and --sync waits until the pointer has arrived
    // before clicking button 1.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
             window, QString::number(x), QString::number(y), QStringLiteral("click"),
             QStringLiteral("1")});
    QThread::msleep(300); // the program handles the click
}

void Desk::type(const QString &text) const
{
    // 30 ms between characters, for each character xdotool sends.
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void Desk::key(const QString &keys) const
{
    xdotool({QStringLiteral("key"), keys});
}

#ifdef TAMO_HAVE_XCB

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // only_if_exists is 0, so the atom is created if absent; the reply is malloc'd by XCB and
    // freed by free.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    // A failed request yields XCB_ATOM_NONE.
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

bool Desk::closeByHand(const QString &window) const
{
    // xcb_connect returns a connection object even on failure, so the guard below disconnects it
    // on every path.
    xcb_connection_t *connection = xcb_connect(m_display.toLocal8Bit().constData(), nullptr);
    const auto disconnect = qScopeGuard([connection] { xcb_disconnect(connection); });
    bool isNumber = false;
    // Window ids from xdotool are decimal numbers.
    const uint id = window.toUInt(&isNumber);
    if (xcb_connection_has_error(connection) || !isNumber)
        return false;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = atom(connection, "WM_PROTOCOLS");
    // The WM_PROTOCOLS message carries the protocol atom in its first field and a timestamp in its
    // second.
    event.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // No event mask: the event goes to the client that made the window.
    xcb_send_event(connection, 0, id, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&event));
    // True means only that the request left this process, not that the window closed.
    return xcb_flush(connection) > 0;
}

#else

// Without XCB no request can be sent, so this always reports failure.
bool Desk::closeByHand(const QString &) const
{
    return false;
}

#endif
