// Reminders on a real desktop: Xvfb with openbox, a session bus of the test's own (started by
// dbus-run-session, see CMakeLists.txt) and a notification service of the test's own in Python;
// without the service, our own small window.
#include "notificationserver.h"
#include "qtplatform.h"
#include "reminderbook.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The standard D-Bus name of the desktop notification service; serviceRuns checks whether any
// connection owns it on the session bus.
const QString serviceName = u"org.freedesktop.Notifications"_s;

bool serviceRuns()
{
    // The bus daemon is asked each time, so the result turns false as soon as the server process
    // gives up the name.
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(serviceName);
}

QList<QWidget *> reminderWindows()
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Only visible windows named reminderWindow count, so a fallback window that has been
        // closed but not yet deleted is left out.
        if (w->objectName() == u"reminderWindow"_s && w->isVisible())
            out << w;
    }
    return out;
}

// The reminder the program gives for the dentist at 14:45 on the 10th, through the book.
ReminderNotice dentistNotice(const QString &statePath)
{
    // Each caller passes its own state file, so reminders already given in one test do not carry
    // over into another.
    ReminderBook book(statePath);
    book.setPage(u"5 燃えないごみの日\r\n10 歯医者　15時 <駅前&>\r\n"_s);
    // The call one second before the minute is made first and its result is dropped; the call at
    // the minute is the one that must return exactly one reminder.
    book.due(QDateTime(QDate(2026, 12, 10), QTime(14, 44, 59)));
    const QList<Reminder> due = book.due(QDateTime(QDate(2026, 12, 10), QTime(14, 45)));
    // Any count other than one gives an empty notice, and the caller's title comparison then
    // fails.
    return due.size() == 1 ? reminderNotice(due[0]) : ReminderNotice{};
}

} // namespace

class TestNotifications final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void serviceGetsTheLineAndTheTime();
    void choosingItRunsTheCallbackOnce();
    void serviceErrorShowsOurOwnWindow();
    void withoutServiceOurOwnWindowTakesNoFocus();

private:
    bool startServer();
    QJsonObject nextNotify();
    void tell(const QByteArray &line);

    QTemporaryDir m_dir;
    QProcess m_openbox;
    std::unique_ptr<NotificationServer> m_server;
    QtPlatform m_platform;
};

void TestNotifications::initTestCase()
{
    // The platform name is xcb only under an X display; without it or without a session bus, every
    // test in the case is skipped.
    if (QGuiApplication::platformName() != u"xcb"_s || !QDBusConnection::sessionBus().isConnected())
        QSKIP("needs an X display and a session bus (ctest runs it under xvfb-run and "
              "dbus-run-session)");
    // No service may own the name at the start; otherwise the tests that expect the fallback
    // window would reach it instead.
    QVERIFY(!serviceRuns());
    // A window manager, so the focus is the desktop's business as on a real one.
    m_openbox.start(u"openbox"_s, {u"--sm-disable"_s});
    // If the window manager does not start, the tests run without it; if it does, the check waits
    // up to ten seconds until the root window announces a supporting window manager.
    if (m_openbox.waitForStarted(5000)) {
        QTRY_VERIFY_WITH_TIMEOUT(
            QProcess::execute(u"sh"_s, {u"-c"_s, u"xprop -root _NET_SUPPORTING_WM_CHECK "
                                                 u"| grep -q 'window id'"_s}) == 0,
            10000);
    }
}

void TestNotifications::cleanupTestCase()
{
    m_openbox.terminate();
    m_openbox.waitForFinished(5000);
}

void TestNotifications::cleanup()
{
    // Destroying the server ends the service, and waiting until the name is released keeps the
    // next test from meeting the previous test's service.
    m_server.reset();
    QTRY_VERIFY(!serviceRuns());
    // Leftover fallback windows are closed so that each test counts only the windows it opened.
    for (QWidget *w : reminderWindows())
        w->close();
}

bool TestNotifications::startServer()
{
    m_server = std::make_unique<NotificationServer>();
    // A successful start is not enough: the name must also be owned on the bus, otherwise the
    // calling test skips.
    return m_server->start() && serviceRuns();
}

QJsonObject TestNotifications::nextNotify()
{
    const QByteArray line = m_server->nextLine();
    // Each line the server prints is one JSON object for a Notify call; a line that is not a JSON
    // object gives an empty object, and the warning shows the raw text.
    QJsonObject call = QJsonDocument::fromJson(line).object();
    if (call.isEmpty())
        qWarning("not a Notify call: %s", line.constData());
    return call;
}

void TestNotifications::tell(const QByteArray &line)
{
    m_server->tell(line);
    // Its answer comes after the signals it sent.
    QCOMPARE(m_server->nextLine(), QByteArray("done"));
}

void TestNotifications::serviceGetsTheLineAndTheTime()
{
    if (!startServer())
        QSKIP("the notification service did not start (python3-dbus and python3-gi are needed)");
    const ReminderNotice notice = dentistNotice(m_dir.filePath(u"a.txt"_s));
    QCOMPARE(notice.title, u"15:00 の予定まで、あと15分です"_s);
    Platform &platform = m_platform;
    // The call goes through the Platform base type, as the program makes it, rather than through
    // QtPlatform directly.
    platform.showReminder(notice, [] {});
    const QJsonObject call = nextNotify();
    QCOMPARE(call.value(u"app"_s).toString(), u"TamoTime"_s);
    QCOMPARE(call.value(u"icon"_s).toString(), u"tamotime"_s);
    QCOMPARE(call.value(u"summary"_s).toString(), u"15:00 の予定まで、あと15分です"_s);
    // The line as the user wrote it, safe from a service that reads markup.
    QCOMPARE(call.value(u"body"_s).toString(), u"10 歯医者　15時 &lt;駅前&amp;&gt;"_s);
    // Only the presence of the default action and the desktop-entry hint is checked, not their
    // values.
    QVERIFY(call.value(u"actions"_s).toArray().contains(u"default"_s));
    QVERIFY(call.value(u"hints"_s).toArray().contains(u"desktop-entry"_s));
    // The pause gives a fallback window time to appear; none may appear while the service accepts
    // the call.
    QTest::qWait(200);
    QVERIFY(reminderWindows().isEmpty());
}

void TestNotifications::choosingItRunsTheCallbackOnce()
{
    if (!startServer())
        QSKIP("the notification service did not start (python3-dbus and python3-gi are needed)");
    int first = 0;
    int second = 0;
    m_platform.showReminder({u"15:00 の予定の時刻です"_s, u"10 歯医者"_s}, [&] { ++first; });
    m_platform.showReminder({u"19:00 の予定の時刻です"_s, u"20 食事"_s}, [&] { ++second; });
    // The Notify calls arrive in the order the reminders were shown, so the first id belongs to
    // the first reminder.
    const int firstId = nextNotify().value(u"id"_s).toInt();
    const int secondId = nextNotify().value(u"id"_s).toInt();
    QVERIFY(firstId > 0 && secondId > 0);
    // Invoking only the second id shows that each callback is tied to its own notification id, not
    // to the latest one.
    tell("invoke " + QByteArray::number(secondId));
    QTRY_COMPARE(second, 1);
    QCOMPARE(first, 0);
    // Another click on a notification already closed does nothing more.
    tell("invoke " + QByteArray::number(secondId));
    // This is a plain wait, not a QTRY, because the check is that the count stays at one.
    QTest::qWait(300);
    QCOMPARE(second, 1);
    QCOMPARE(first, 0);
}

void TestNotifications::serviceErrorShowsOurOwnWindow()
{
    if (!startServer())
        QSKIP("the notification service did not start (python3-dbus and python3-gi are needed)");
    // After this command the service answers Notify with an error, and showReminder must fall back
    // to its own window.
    tell("fail");
    m_platform.showReminder({u"15:00 の予定の時刻です"_s, u"10 歯医者"_s}, [] {});
    QTRY_COMPARE(reminderWindows().size(), 1);
}

void TestNotifications::withoutServiceOurOwnWindowTakesNoFocus()
{
    // No server was started in this test, and cleanup waited for the last one to go, so the
    // fallback window is used.
    QVERIFY(!serviceRuns());
    // The user is typing in a window of the program.
    QLineEdit typing;
    typing.setWindowTitle(u"typing"_s);
    typing.show();
    // The QTRY checks after activateWindow wait until the window manager has actually given the
    // line edit focus before the reminder is shown.
    typing.activateWindow();
    QTRY_VERIFY(typing.hasFocus());
    QTRY_COMPARE(QApplication::activeWindow(), &typing);

    int chosen = 0;
    const ReminderNotice notice = dentistNotice(m_dir.filePath(u"b.txt"_s));
    m_platform.showReminder(notice, [&] { ++chosen; });
    QTRY_COMPARE(reminderWindows().size(), 1);
    QWidget *window = reminderWindows().first();
    QVERIFY(!window->isModal());
    QTRY_VERIFY(window->isVisible() && QTest::qWaitForWindowExposed(window));
    // The pause lets any late activation by the window manager happen before focus is checked
    // again.
    QTest::qWait(300);
    QCOMPARE(QApplication::activeWindow(), &typing);
    QVERIFY(typing.hasFocus());
    QCOMPARE(window->findChild<QLabel *>(u"reminderTitle"_s)->text(), notice.title);
    // The window shows the line with its angle brackets and ampersand as written, unlike the
    // escaped body sent to the service.
    QCOMPARE(window->findChild<QLabel *>(u"reminderBody"_s)->text(), u"10 歯医者　15時 <駅前&>"_s);
    // Within the screen, in its lower right quarter.
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY2(screen.contains(window->frameGeometry()),
             qPrintable(u"%1,%2 %3x%4"_s.arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));
    // The window is in the lower right quarter when its top-left corner lies right of and below
    // the centre of the available area.
    QVERIFY(window->x() > screen.center().x() && window->y() > screen.center().y());

    // A second one the same minute stands above the first.
    m_platform.showReminder({u"15:00 の予定の時刻です"_s, u"10 会議"_s}, [] {});
    QTRY_COMPARE(reminderWindows().size(), 2);
    // topLevelWidgets has no fixed order, so the new window is whichever of the two is not the
    // first.
    QWidget *upper = reminderWindows().at(reminderWindows().at(0) == window ? 1 : 0);
    QTRY_VERIFY(upper->frameGeometry().bottom() < window->frameGeometry().top());

    QTest::mouseClick(window->findChild<QPushButton *>(u"reminderOpen"_s), Qt::LeftButton);
    // The open button runs the callback at once and closes only its own window, which leaves the
    // upper one.
    QCOMPARE(chosen, 1);
    QTRY_COMPARE(reminderWindows().size(), 1);
    // The close button must close the window without running a callback, so chosen stays at one.
    QTest::mouseClick(upper->findChild<QPushButton *>(u"reminderClose"_s), Qt::LeftButton);
    QTRY_VERIFY(reminderWindows().isEmpty());
    QCOMPARE(chosen, 1);
}

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
