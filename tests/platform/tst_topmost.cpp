// The always-on-top band on a real X11 desktop: a private Xvfb server with the openbox window
// manager, the program's platform asking for the band and the window manager's state read back.
#include "qtplatform.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

template <typename T> using XReply = std::unique_ptr<T, decltype(&std::free)>;

/** Xvfb and openbox for this test alone, started before the application and ended after it. */
class Desktop final
{
public:
    Desktop()
    {
        const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
        const QString openbox = QStandardPaths::findExecutable(u"openbox"_s);
        if (xvfb.isEmpty() || openbox.isEmpty()) {
            m_missing = "Xvfb and openbox are needed (scripts/packages.sh installs them)";
            return;
        }
        for (int n = 400 + int(::getpid() % 200); n < 800; ++n) {
            if (!QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(n)) &&
                !QFile::exists(u"/tmp/.X%1-lock"_s.arg(n))) {
                m_display = ":" + QByteArray::number(n);
                break;
            }
        }
        m_xvfb = spawn(
            {xvfb.toLocal8Bit(), m_display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        const QString socket = u"/tmp/.X11-unix/X"_s + QString::fromLatin1(m_display.mid(1));
        for (int i = 0; i < 200 && !QFile::exists(socket); ++i)
            ::usleep(50000);
        if (!QFile::exists(socket)) {
            m_missing = "Xvfb did not start";
            return;
        }
        qputenv("DISPLAY", m_display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        m_openbox = spawn({openbox.toLocal8Bit(), "--sm-disable"});
        // The application connects once the window manager runs, as on a desktop.
        if (!waitForWindowManager())
            m_missing = "openbox did not start";
    }

    ~Desktop()
    {
        for (pid_t pid : {m_openbox, m_xvfb}) {
            if (pid > 0) {
                ::kill(pid, SIGTERM);
                ::waitpid(pid, nullptr, 0);
            }
        }
    }

    const char *missing() const { return m_missing; }

private:
    bool waitForWindowManager() const
    {
        xcb_connection_t *c = xcb_connect(m_display.constData(), nullptr);
        bool running = false;
        if (!xcb_connection_has_error(c)) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            const char *name = "_NET_SUPPORTING_WM_CHECK";
            XReply<xcb_intern_atom_reply_t> check(
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name),
                                      nullptr),
                &std::free);
            for (int i = 0; check && i < 200 && !running; ++i) {
                XReply<xcb_get_property_reply_t> reply(
                    xcb_get_property_reply(
                        c, xcb_get_property(c, 0, root, check->atom, XCB_ATOM_WINDOW, 0, 1),
                        nullptr),
                    &std::free);
                running = reply && xcb_get_property_value_length(reply.get()) > 0;
                if (!running)
                    ::usleep(50000);
            }
        }
        xcb_disconnect(c);
        return running;
    }

    static pid_t spawn(QList<QByteArray> args)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char *> argv;
            for (QByteArray &a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }

    QByteArray m_display;
    pid_t m_xvfb = -1;
    pid_t m_openbox = -1;
    const char *m_missing = nullptr;
};

const char *skipReason = nullptr;

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char *name)
{
    XReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection(),
                              xcb_intern_atom(connection(), 0, uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

/** The atoms of a window property (_NET_WM_STATE, _NET_SUPPORTING_WM_CHECK ...). */
QList<xcb_atom_t> windowProperty(xcb_window_t window, const char *name)
{
    XReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection(),
            xcb_get_property(connection(), 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
            nullptr),
        &std::free);
    QList<xcb_atom_t> out;
    if (!reply || reply->format != 32)
        return out;
    const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        out << values[i];
    return out;
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

/** The X window of a widget now: Qt makes a new one when a hidden window's flags changed. */
xcb_window_t xWindow(const QWidget &w)
{
    return xcb_window_t(w.windowHandle()->winId());
}

bool above(const QWidget &w)
{
    return windowProperty(xWindow(w), "_NET_WM_STATE").contains(atom("_NET_WM_STATE_ABOVE"));
}

/** What the user does with the window menu's "always on top": the window manager drops it. */
void dropAboveAsTheUserWould(const QWidget &w)
{
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xWindow(w);
    request.type = atom("_NET_WM_STATE");
    request.data.data32[0] = 0; // remove
    request.data.data32[1] = atom("_NET_WM_STATE_ABOVE");
    request.data.data32[3] = 2; // from the user
    xcb_send_event(connection(), 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection());
}

} // namespace

class TstTopmost final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aboveStateReappliedAfterTheWindowManagerDroppedIt();
    void offAgainLeavesTheBand();
    void setBeforeShowingHoldsFromTheStart();
    void hiddenAndShownAgainStaysAbove();

private:
    QtPlatform m_platform;
};

void TstTopmost::initTestCase()
{
    if (skipReason)
        QSKIP(skipReason);
    QVERIFY(connection());
    // openbox announces itself on the root window, then manages windows: a probe window gets
    // its frame once it does.
    QTRY_VERIFY_WITH_TIMEOUT(!windowProperty(rootWindow(), "_NET_SUPPORTING_WM_CHECK").isEmpty(),
                             10000);
    // A probe mapped while openbox is still starting can be missed by it; map it again until
    // the window manager frames it.
    QWidget probe;
    probe.resize(50, 50);
    bool framed = false;
    for (int attempt = 0; attempt < 10 && !framed; ++attempt) {
        probe.show();
        framed = QTest::qWaitFor(
            [&] { return !windowProperty(xWindow(probe), "_NET_FRAME_EXTENTS").isEmpty(); }, 3000);
        if (!framed)
            probe.hide();
    }
    QVERIFY2(framed, "openbox never framed a window");
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
}

void TstTopmost::aboveStateReappliedAfterTheWindowManagerDroppedIt()
{
    QWidget w;
    w.resize(200, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    m_platform.setTopmost(&w, true);
    QTRY_VERIFY_WITH_TIMEOUT(above(w), 5000);

    dropAboveAsTheUserWould(w);
    QTRY_VERIFY_WITH_TIMEOUT(!above(w), 5000);
    QVERIFY(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint)); // Qt still thinks so

    // The option's action runs again (its click, or the settings window being filled).
    m_platform.setTopmost(&w, true);
    QTRY_VERIFY_WITH_TIMEOUT(above(w), 5000);
}

void TstTopmost::offAgainLeavesTheBand()
{
    QWidget w;
    w.resize(200, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    m_platform.setTopmost(&w, true);
    QTRY_VERIFY_WITH_TIMEOUT(above(w), 5000);
    const QPoint placed = w.pos();
    m_platform.setTopmost(&w, false);
    QTRY_VERIFY_WITH_TIMEOUT(!above(w), 5000);
    m_platform.setTopmost(&w, false); // off twice stays off
    QTest::qWait(100);
    QVERIFY(!above(w));
    QCOMPARE(w.pos(), placed); // neither moved nor resized
    QCOMPARE(w.size(), QSize(200, 100));
}

void TstTopmost::setBeforeShowingHoldsFromTheStart()
{
    QWidget w;
    w.resize(200, 100);
    w.winId(); // created, not yet shown: the main window's start-up order
    m_platform.setTopmost(&w, true);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY_WITH_TIMEOUT(above(w), 5000);
}

void TstTopmost::hiddenAndShownAgainStaysAbove()
{
    // The calendar hidden and shown again by its picture button.
    QWidget w;
    w.resize(200, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    m_platform.setTopmost(&w, true);
    QTRY_VERIFY_WITH_TIMEOUT(above(w), 5000);
    w.hide();
    QTest::qWait(100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY_WITH_TIMEOUT(above(w), 5000);
}

int main(int argc, char *argv[])
{
    const Desktop desktop;
    skipReason = desktop.missing();
    if (skipReason)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TstTopmost test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_topmost.moc"
