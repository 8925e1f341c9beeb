// The real program reminds of a schedule line: on a session bus of the test's own (ctest runs it
// under dbus-run-session) through a notification service of the test's own, and, where no
// service answers, in a window of its own. The line is written a minute or two ahead, with
// minutes-before 1, so the program reaches its due time on its own clock.
#include "notificationserver.h"
#include "programhost.h"
#include "textcodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;

class TestDueReminders final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void remindsThroughTheServiceOrItsOwnWindow();

private:
    /** A program folder whose settings turn reminders on, 1 minute before, and its page. */
    QString prepareFolder(const QString &name, const QString &frontPage);
    void stop(QProcess *program);

    XServer m_x;
    QTemporaryDir m_dir;
    std::unique_ptr<NotificationServer> m_server;
};

void TestDueReminders::initTestCase()
{
    if (qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").isEmpty())
        QSKIP("needs a session bus of its own (ctest runs it under dbus-run-session)");
    if (!XServer::installed())
        QSKIP("Xvfb is not installed (./test.sh installs it)");
    if (QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
        QSKIP("xdotool is not installed (./test.sh installs it)");
    QString why;
    QVERIFY2(m_x.start(&why), qPrintable(why));
    QVERIFY(m_dir.isValid());
}

void TestDueReminders::cleanupTestCase()
{
    m_server.reset();
}

QString TestDueReminders::prepareFolder(const QString &name, const QString &frontPage)
{
    QString folder = m_dir.filePath(name);
    if (!prepareProgramFolder(folder))
        return {};
    QFile ini(folder + u"/TAMOtime.INI"_s);
    if (!ini.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = ini.readAll().split('\n');
    ini.close();
    // Line 27: reminders on, 1 minute before, day-long notes at 9:00, no panel icon.
    if (lines.size() != 28 || lines[26] != "0,15,540,0,0\r")
        return {};
    lines[26] = "1,1,540,0,0\r";
    QFile schedule(folder + u"/schedule.dat"_s);
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(lines.join('\n')) < 0 ||
        !schedule.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        schedule.write(TextCodec::encode(frontPage)) < 0)
        return {};
    return folder;
}

void TestDueReminders::stop(QProcess *program)
{
    ::kill(pid_t(program->processId()), SIGTERM);
    QVERIFY(program->waitForFinished(30000));
    QCOMPARE(program->exitCode(), 0);
}

void TestDueReminders::remindsThroughTheServiceOrItsOwnWindow()
{
    m_server = std::make_unique<NotificationServer>();
    if (!m_server->start())
        QSKIP("the notification service did not start (python3-dbus and python3-gi are needed)");
    // The appointment a whole minute past the next, so its reminder a minute before falls at
    // least ten seconds after both programs have read their pages.
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime at(now.date(), QTime(now.time().hour(), now.time().minute()));
    at = at.addSecs(120);
    if (now.secsTo(at) < 70)
        at = at.addSecs(60);
    if (at.date() != now.date())
        QSKIP("too close to midnight for a line of today");
    const QDateTime due = at.addSecs(-60);
    const QString line =
        u"%1 歯医者 %2時%3分"_s.arg(at.date().day()).arg(at.time().hour()).arg(at.time().minute());
    const QString page = u"%1月の予定\r\n%2\r\n"_s.arg(at.date().month()).arg(line);

    // Both run at once and fall due together: one sees the service, the other no bus at all.
    const QString withService = prepareFolder(u"service"_s, page);
    const QString withoutService = prepareFolder(u"none"_s, page);
    QVERIFY(!withService.isEmpty() && !withoutService.isEmpty());
    QProcess *first = startProgram(this, withService, m_x.display());
    QProcessEnvironment noBus;
    noBus.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + m_dir.filePath(u"no-bus"_s));
    QProcess *second = startProgram(this, withoutService, m_x.display(), noBus);
    // Whatever happens below, neither outlives the test.
    const auto stopBoth = qScopeGuard([&] {
        for (QProcess *program : {first, second}) {
            program->kill();
            program->waitForFinished(5000);
        }
    });
    QVERIFY(waitUntilRunning(first));
    QVERIFY(waitUntilRunning(second));
    const Desk desk(m_x.display());
    const QSet<QString> mainWindows = desk.visibleWindows();
    QCOMPARE(mainWindows.size(), 2);

    // Nothing before its time; the call at its time names the line and the appointment.
    const int wait = int(QDateTime::currentDateTime().msecsTo(due));
    QVERIFY(wait > 2000);
    QVERIFY2(m_server->nextLine(wait - 1000).isEmpty(), "a reminder before its time");
    const QByteArray call = m_server->nextLine(5000);
    const QDateTime arrived = QDateTime::currentDateTime();
    QVERIFY2(!call.isEmpty(), "no Notify call at the reminder's time");
    QVERIFY2(arrived >= due && arrived <= due.addSecs(3),
             qPrintable(arrived.toString(u"HH:mm:ss.zzz"_s)));
    const QJsonObject notify = QJsonDocument::fromJson(call).object();
    QCOMPARE(notify.value(u"app"_s).toString(), u"TamoTime"_s);
    QCOMPARE(notify.value(u"summary"_s).toString(),
             at.time().toString(u"H:mm"_s) + u" の予定まで、あと1分です"_s);
    QCOMPARE(notify.value(u"body"_s).toString(), line);

    // The other program, without a service, shows its own window at the same time (xdotool
    // searches names in ASCII only: the new window's name is read instead).
    const QString own = desk.waitForNewWindow(mainWindows, 5000);
    QVERIFY2(!own.isEmpty(), "no window of its own");
    QCOMPARE(desk.xdotool({u"getwindowname"_s, own}), u"TamoTime 予定のお知らせ"_s);
    QCOMPARE(desk.visibleWindows().size(), 3);
    // And the service heard nothing from that one: it has no way to reach it.
    QVERIFY(m_server->nextLine(500).isEmpty());

    stop(first);
    stop(second);
}

QTEST_MAIN(TestDueReminders)
#include "tst_duereminders.moc"
