// The schedule's reminders and the panel icon, wired to the real main window: the fake
// platform's clock drives the main window's second, and its tray records what the icon was
// asked.
#include "mainfixture.h"
#include "panelicon.h"
#include "schedulereminders.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

const QString schedule = u"10月の予定\r\n1 月初め\r\n8 歯医者 13時30分\r\n9 会議 10時\r\n"_s;
const QDate today(2001, 10, 8); // the fixture's day

QStringList noticeTexts(const QList<FakePlatform::ReminderCall> &calls)
{
    QStringList texts;
    for (const auto &call : calls)
        texts << call.notice.title + u" / "_s + call.notice.body;
    return texts;
}

} // namespace

class TestPanelReminders final : public QObject, public MainFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { MainFixture::initTestCase(); }
    void init() { MainFixture::init(); }
    void cleanup()
    {
        m_icon.reset();
        m_reminders.reset();
        MainFixture::cleanup();
    }

    void bothOffTouchNothing();
    void remindsBeforeAndAtTheTime_data();
    void remindsBeforeAndAtTheTime();
    void notAgainAfterARestart();
    void notAgainWhenTheClockIsSetBack();
    void lateOnWakingWithinTheHour_data();
    void lateOnWakingWithinTheHour();
    void turnedOnAndOffThroughTheModel();
    void anEditCountsAtTheNextTick();
    void anEditOutOfSightCountsAtTheNextTick();
    void choosingShowsTheLineWhereItMoved();
    void trayCommandsReachTheWindows();
    void quitSavesLikeTheCloseBox();
    void closeBoxHidesOnlyWhenChosen_data();
    void closeBoxHidesOnlyWhenChosen();
    void trayToolTipTellsTheMinute();
    void turningTheIconOffBringsTheWindowBack();

private:
    TimeMain *startWith(qint16 reminders, qint16 tray, qint16 minutesBefore = 15,
                        const QString &front = schedule);
    /** The wiring main.cpp makes, on the window now running. */
    void wire();
    /** The clock reads the time of the fixture's day, and the second ticks. */
    void tickAt(QTime time);
    QString statePath() const { return m_dir->filePath(u"reminders.txt"_s); }

    std::unique_ptr<ScheduleReminders> m_reminders;
    std::unique_ptr<PanelIcon> m_icon;
};

TimeMain *TestPanelReminders::startWith(qint16 reminders, qint16 tray, qint16 minutesBefore,
                                        const QString &front)
{
    Settings s = baseSettings();
    s.remindersOn = reminders;
    s.reminderMinutesBefore = minutesBefore;
    s.trayIconOn = tray;
    TimeMain *main = start(s, front);
    wire();
    return main;
}

void TestPanelReminders::wire()
{
    m_reminders = std::make_unique<ScheduleReminders>(ctx(), *m_main, statePath());
    m_icon = std::make_unique<PanelIcon>(ctx(), *m_main, *m_companions);
}

void TestPanelReminders::tickAt(QTime time)
{
    m_platform->clock = QDateTime(today, time);
    wakeUp(m_main.get());
}

void TestPanelReminders::bothOffTouchNothing()
{
    const Settings d = defaultSettings();
    QCOMPARE(d.remindersOn, 0);
    QCOMPARE(d.trayIconOn, 0);
    startWith(d.remindersOn, d.trayIconOn);
    for (const QTime t : {QTime(13, 15), QTime(13, 30), QTime(13, 31)})
        tickAt(t);
    // No notification asked for (so no D-Bus call), no icon, no state file read or written.
    QVERIFY(m_platform->reminders.isEmpty());
    QVERIFY(!m_platform->trayCommand);
    QVERIFY(m_platform->trayToolTips.isEmpty());
    QVERIFY(!QFile::exists(statePath()));
    QVERIFY(QApplication::quitOnLastWindowClosed());
}

void TestPanelReminders::remindsBeforeAndAtTheTime_data()
{
    QTest::addColumn<int>("minutesBefore");
    QTest::addColumn<QStringList>("told"); // what came at start-up, then in the loop
    QTest::addColumn<QList<QTime>>("firesAt");
    QTest::newRow("15 before")
        << 15
        << QStringList{u"13:30 の予定まで、あと15分です / 8 歯医者 13時30分"_s,
                       u"13:30 の予定の時刻です / 8 歯医者 13時30分"_s}
        << QList<QTime>{QTime(13, 15), QTime(13, 30)};
    QTest::newRow("only at the time")
        << 0 << QStringList{u"13:30 の予定の時刻です / 8 歯医者 13時30分"_s}
        << QList<QTime>{QTime(13, 30)};
    // 12:30 passed while the program was not running: it comes once, late, at the first second.
    QTest::newRow("an hour before")
        << 60
        << QStringList{u"13:30 の予定です（通知が遅れました） / 8 歯医者 13時30分"_s,
                       u"13:30 の予定の時刻です / 8 歯医者 13時30分"_s}
        << QList<QTime>{QTime(13, 30)};
}

void TestPanelReminders::remindsBeforeAndAtTheTime()
{
    QFETCH(int, minutesBefore);
    QFETCH(QStringList, told);
    QFETCH(QList<QTime>, firesAt);
    startWith(1, 0, qint16(minutesBefore));
    tickAt(QTime(13, 5, 10));
    QList<QTime> fired;
    for (QTime t(13, 6); t <= QTime(13, 40); t = t.addSecs(30)) {
        const qsizetype before = m_platform->reminders.size();
        tickAt(t.addSecs(-1));
        QCOMPARE(m_platform->reminders.size(), before); // never a second early
        tickAt(t);
        if (m_platform->reminders.size() > before)
            fired.append(t);
    }
    QCOMPARE(fired, firesAt);
    QCOMPARE(noticeTexts(m_platform->reminders), told);
    QVERIFY(!m_platform->trayCommand); // reminders alone put no icon in the panel
}

void TestPanelReminders::notAgainAfterARestart()
{
    startWith(1, 0);
    tickAt(QTime(13, 15));
    QCOMPARE(m_platform->reminders.size(), 1);

    // The program ends as 終了 ends it and starts again on the same files a little later.
    m_icon.reset();
    m_reminders.reset();
    m_main->quit();
    QCOMPARE(m_companions->closeAllCalls, 1);
    m_main.reset();
    m_platform->reminders.clear();
    m_platform->clock = QDateTime(today, QTime(13, 16));
    startUpOnFiles();
    wire();
    tickAt(QTime(13, 16));
    tickAt(QTime(13, 20));
    QVERIFY(m_platform->reminders.isEmpty());
    tickAt(QTime(13, 30));
    QCOMPARE(noticeTexts(m_platform->reminders),
             QStringList{u"13:30 の予定の時刻です / 8 歯医者 13時30分"_s});
}

void TestPanelReminders::notAgainWhenTheClockIsSetBack()
{
    startWith(1, 0);
    tickAt(QTime(13, 15));
    tickAt(QTime(13, 30));
    QCOMPARE(m_platform->reminders.size(), 2);
    // Set back by an hour and a quarter: both times come round again.
    for (QTime t(12, 15); t <= QTime(13, 35); t = t.addSecs(60))
        tickAt(t);
    QCOMPARE(m_platform->reminders.size(), 2);
}

void TestPanelReminders::lateOnWakingWithinTheHour_data()
{
    QTest::addColumn<QTime>("wakes");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("a quarter late")
        << QTime(13, 45)
        << QStringList{u"13:30 の予定です（通知が遅れました） / 8 歯医者 13時30分"_s};
    QTest::newRow("59 minutes late")
        << QTime(14, 29)
        << QStringList{u"13:30 の予定です（通知が遅れました） / 8 歯医者 13時30分"_s};
    QTest::newRow("an hour late") << QTime(14, 31) << QStringList();
}

void TestPanelReminders::lateOnWakingWithinTheHour()
{
    QFETCH(QTime, wakes);
    QFETCH(QStringList, told);
    startWith(1, 0);
    tickAt(QTime(13, 10));
    QVERIFY(m_platform->reminders.isEmpty());
    // The computer sleeps through both reminders; the first second after waking is late.
    tickAt(wakes);
    QCOMPARE(noticeTexts(m_platform->reminders), told);
    tickAt(wakes.addSecs(1));
    QCOMPARE(m_platform->reminders.size(), told.size());
}

void TestPanelReminders::turnedOnAndOffThroughTheModel()
{
    startWith(0, 0);
    tickAt(QTime(13, 6));
    ctx().settings.set<&Settings::remindersOn>(qint16(1));
    ctx().settings.set<&Settings::reminderMinutesBefore>(qint16(10));
    tickAt(QTime(13, 15));
    QVERIFY(m_platform->reminders.isEmpty()); // no longer 15 minutes before
    tickAt(QTime(13, 20));
    QCOMPARE(noticeTexts(m_platform->reminders),
             QStringList{u"13:30 の予定まで、あと10分です / 8 歯医者 13時30分"_s});
    ctx().settings.set<&Settings::remindersOn>(qint16(0));
    tickAt(QTime(13, 30));
    QCOMPARE(m_platform->reminders.size(), 1);
}

void TestPanelReminders::anEditCountsAtTheNextTick()
{
    TimeMain *main = startWith(1, 0);
    tickAt(QTime(13, 6));
    // Typed, as a key press reaches the page.
    auto *front = main->findChild<QPlainTextEdit *>(u"Text3_0"_s);
    front->moveCursor(QTextCursor::End);
    QTest::keyClicks(front, u"8 tel 13:25"_s);
    tickAt(QTime(13, 7)); // the edit is read here, before 13:10 of the new line
    tickAt(QTime(13, 10));
    QCOMPARE(noticeTexts(m_platform->reminders),
             QStringList{u"13:25 の予定まで、あと15分です / 8 tel 13:25"_s});
    // Another program's edit, read again from the file: the line goes, and so does its time.
    QVERIFY(main->setMemoBoxText(0, schedule));
    tickAt(QTime(13, 11));
    tickAt(QTime(13, 25));
    QCOMPARE(m_platform->reminders.size(), 2); // only 歯医者's 13:15 came meanwhile
    QVERIFY(m_platform->reminders.last().notice.body.contains(u"歯医者"_s));
}

void TestPanelReminders::anEditOutOfSightCountsAtTheNextTick()
{
    TimeMain *main = startWith(1, 0);
    tickAt(QTime(13, 6));
    // The memo page on view: the schedule page is out of sight and waits to be laid out.
    main->showMemoPage(1);
    QVERIFY(!main->findChild<QPlainTextEdit *>(u"Text3_0"_s)->isVisible());
    // Another program adds a line to it all the same.
    QVERIFY(main->setMemoBoxText(0, schedule + u"8 tel 13:25\r\n"_s));
    tickAt(QTime(13, 7));
    tickAt(QTime(13, 10));
    QCOMPARE(noticeTexts(m_platform->reminders),
             QStringList{u"13:25 の予定まで、あと15分です / 8 tel 13:25"_s});
}

void TestPanelReminders::choosingShowsTheLineWhereItMoved()
{
    TimeMain *main = startWith(1, 0);
    tickAt(QTime(13, 15));
    QCOMPARE(m_platform->reminders.size(), 1);
    // Two lines written above it since, and the window hidden on the memo page.
    QVERIFY(main->setMemoBoxText(
        0, u"10月の予定\r\n（メモ）\r\n\r\n1 月初め\r\n8 歯医者 13時30分\r\n"_s));
    main->showMemoPage(1);
    main->hide();

    m_platform->reminders.first().onChosen();
    QVERIFY(main->isVisible());
    QCOMPARE(ctx().state.currentMemoPage, 0);
    auto *front = main->findChild<QPlainTextEdit *>(u"Text3_0"_s);
    QCOMPARE(front->textCursor().blockNumber(), 4);
}

void TestPanelReminders::trayCommandsReachTheWindows()
{
    TimeMain *main = startWith(0, 1);
    QVERIFY(m_platform->trayCommand);
    QVERIFY(m_platform->reminders.isEmpty());
    QVERIFY(!QApplication::quitOnLastWindowClosed()); // the main window may be in the panel
    const auto command = m_platform->trayCommand;

    QVERIFY(m_platform->trayMainShown());
    command(TrayCommand::ShowHide);
    QVERIFY(!main->isVisible());
    QVERIFY(!m_platform->trayMainShown());
    command(TrayCommand::ShowHide);
    QVERIFY(main->isVisible());
    main->showMinimized();
    command(TrayCommand::ShowHide); // a minimised window comes back rather than hiding
    QVERIFY(main->isVisible());
    QVERIFY(!main->isMinimized());

    // Each window item opens its window and closes it again, as its picture button does, and
    // the picture button then agrees.
    struct Item
    {
        TrayCommand command;
        std::unique_ptr<QWidget> FakeCompanions::*window;
        int RuntimeState::*shown;
    };
    const std::array<Item, 3> items{{
        {TrayCommand::Settings, &FakeCompanions::settings, &RuntimeState::settingsShown},
        {TrayCommand::Calendar, &FakeCompanions::calendar, &RuntimeState::calendarShown},
        {TrayCommand::Biorhythm, &FakeCompanions::bio, &RuntimeState::bioShown},
    }};
    for (const Item &item : items) {
        command(item.command);
        QVERIFY(m_companions->shown(*m_companions.*item.window));
        QCOMPARE(ctx().state.*item.shown, 1);
        command(item.command);
        QVERIFY(!m_companions->shown(*m_companions.*item.window));
        QCOMPARE(ctx().state.*item.shown, 0);
    }
    QCOMPARE(m_companions->bioCalcs, 1); // the chart is drawn for the day it opens on
    command(TrayCommand::Calendar);
    QTest::mouseClick(main->findChild<QWidget *>(u"Image5"_s), Qt::LeftButton);
    QVERIFY(!m_companions->shown(m_companions->calendar));
}

void TestPanelReminders::quitSavesLikeTheCloseBox()
{
    // With the close box set to hide: 終了 still ends, once the menu has gone.
    Settings s = baseSettings();
    s.trayIconOn = 1;
    s.closeToTray = 1;
    TimeMain *main = start(s);
    wire();
    QVERIFY(main->setMemoBoxText(1, u"終了前に書いた"_s));
    m_platform->trayCommand(TrayCommand::Quit);
    QCOMPARE(m_companions->closeAllCalls, 0);
    QTRY_COMPARE(m_companions->closeAllCalls, 1);
    QCOMPARE(pageInFile(m_dir->filePath(u"memo.dat"_s)), u"終了前に書いた"_s);
    QCOMPARE(reloadedSettings().closeToTray, 1);
    QVERIFY(m_platform->trayCommand); // the icon stays until the program is gone
}

void TestPanelReminders::closeBoxHidesOnlyWhenChosen_data()
{
    QTest::addColumn<qint16>("trayIconOn");
    QTest::addColumn<qint16>("closeToTray");
    QTest::addColumn<bool>("hasTray");
    QTest::addColumn<bool>("unattended");
    QTest::addColumn<bool>("hides");
    QTest::newRow("icon, close hides") << qint16(1) << qint16(1) << true << false << true;
    QTest::newRow("icon, close ends") << qint16(1) << qint16(0) << true << false << false;
    QTest::newRow("no icon") << qint16(0) << qint16(1) << true << false << false;
    QTest::newRow("no panel for icons") << qint16(1) << qint16(1) << false << false << false;
    // A logout or a signal closes the window with nobody there: it always ends.
    QTest::newRow("an ending nobody watches") << qint16(1) << qint16(1) << true << true << false;
}

void TestPanelReminders::closeBoxHidesOnlyWhenChosen()
{
    QFETCH(qint16, trayIconOn);
    QFETCH(qint16, closeToTray);
    QFETCH(bool, hasTray);
    QFETCH(bool, unattended);
    QFETCH(bool, hides);
    m_platform->hasTray = hasTray;
    Settings s = baseSettings();
    s.trayIconOn = trayIconOn;
    s.closeToTray = closeToTray;
    TimeMain *main = start(s);
    wire();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QVERIFY(main->setMemoBoxText(1, u"閉じる前に書いた"_s));
    if (unattended)
        main->setUnattended();
    // The close box: the window system's close reaches the widget's window from outside.
    QCloseEvent closeBox;
    QCoreApplication::sendEvent(main->windowHandle(), &closeBox);
    QCOMPARE(main->isVisible(), false);
    QCOMPARE(m_companions->closeAllCalls, hides ? 0 : 1);
    QCOMPARE(pageInFile(m_dir->filePath(u"memo.dat"_s)), hides ? memoText : u"閉じる前に書いた"_s);
    if (hides) {
        m_platform->trayCommand(TrayCommand::ShowHide);
        QVERIFY(main->isVisible());
    }
}

void TestPanelReminders::trayToolTipTellsTheMinute()
{
    startWith(0, 1);
    QCOMPARE(m_platform->trayToolTips.size(), 1);
    // The first row as shown, but without the seconds it shows, then today's date.
    const QString first = m_platform->trayToolTips[0];
    QVERIFY2(first.contains(u"13時05分"_s) && !first.contains(u"秒"_s), qPrintable(first));
    QVERIFY2(first.endsWith(u"2001年10月8日（月）"_s), qPrintable(first));
    tickAt(QTime(13, 5, 30));
    tickAt(QTime(13, 5, 59));
    QCOMPARE(m_platform->trayToolTips.size(), 1);
    tickAt(QTime(13, 6));
    QCOMPARE(m_platform->trayToolTips.size(), 2);
    QVERIFY(m_platform->trayToolTips[1].contains(u"13時06分"_s));
}

void TestPanelReminders::turningTheIconOffBringsTheWindowBack()
{
    TimeMain *main = startWith(0, 1);
    m_platform->trayCommand(TrayCommand::ShowHide);
    QVERIFY(!main->isVisible());
    ctx().settings.set<&Settings::trayIconOn>(qint16(0));
    QVERIFY(!m_platform->trayCommand);
    QVERIFY(main->isVisible());
    QVERIFY(QApplication::quitOnLastWindowClosed());
    ctx().settings.set<&Settings::trayIconOn>(qint16(1));
    QVERIFY(m_platform->trayCommand);
}

QTEST_MAIN(TestPanelReminders)
#include "tst_panelreminders.moc"
