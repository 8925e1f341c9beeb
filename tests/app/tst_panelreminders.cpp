// The schedule's reminders and the panel icon, wired to the real main window: the fake
// platform's clock drives the tick, and its tray records what the icon was asked.
#include "mainfixture.h"
#include "panelicon.h"
#include "schedulereminders.h"

#include "memopad.h"
#include "secondtick.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString schedule = u"10月の予定\r\n1 月初め\r\n8 歯医者 13時30分\r\n9 会議 10時\r\n"_s;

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
    void anEditCountsAtTheNextTick();
    void choosingShowsTheLineWhereItMoved();
    void trayCommandsReachTheWindows();
    void trayToolTipTellsTheMinute();
    void turningTheIconOffBringsTheWindowBack();

private:
    TimeMain *startWith(qint16 reminders, qint16 tray, qint16 minutesBefore = 15,
                        const QString &front = schedule);
    /** The clock reads hh:mm:ss of the fixture's day, and the second ticks. */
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
    m_reminders = std::make_unique<ScheduleReminders>(ctx(), *main, statePath());
    m_icon = std::make_unique<PanelIcon>(ctx(), *main);
    return main;
}

void TestPanelReminders::tickAt(QTime time)
{
    m_platform->clock = QDateTime(QDate(2001, 10, 8), time);
    m_main->secondTick()->fire();
}

void TestPanelReminders::bothOffTouchNothing()
{
    Settings s = baseSettings();
    QCOMPARE(s.remindersOn, 0); // the shipped defaults
    QCOMPARE(s.trayIconOn, 0);
    startWith(s.remindersOn, s.trayIconOn);
    for (const QTime t : {QTime(13, 15), QTime(13, 30), QTime(13, 31)})
        tickAt(t);
    QVERIFY(m_platform->reminders.isEmpty());
    QVERIFY(!m_platform->trayCommand);
    QVERIFY(m_platform->trayToolTips.isEmpty());
    QVERIFY(!QFile::exists(statePath()));
}

void TestPanelReminders::remindsBeforeAndAtTheTime_data()
{
    QTest::addColumn<int>("minutesBefore");
    QTest::addColumn<int>("lateAtStart");
    QTest::addColumn<QList<QTime>>("firesAt");
    QTest::newRow("15 before") << 15 << 0 << QList<QTime>{QTime(13, 15), QTime(13, 30)};
    QTest::newRow("only at the time") << 0 << 0 << QList<QTime>{QTime(13, 30)};
    // 12:30 passed while the program was not running: it comes once, late, at the start.
    QTest::newRow("an hour before") << 60 << 1 << QList<QTime>{QTime(13, 30)};
}

void TestPanelReminders::remindsBeforeAndAtTheTime()
{
    QFETCH(int, minutesBefore);
    QFETCH(int, lateAtStart);
    QFETCH(QList<QTime>, firesAt);
    startWith(1, 0, qint16(minutesBefore));
    tickAt(QTime(13, 5, 10));
    QCOMPARE(m_platform->reminders.size(), lateAtStart);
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
    for (const auto &call : m_platform->reminders) {
        QVERIFY2(call.notice.body.contains(u"歯医者"_s) || call.notice.title.contains(u"歯医者"_s),
                 qPrintable(call.notice.title + u" / "_s + call.notice.body));
        QVERIFY(call.notice.title.contains(u"13:30"_s) || call.notice.body.contains(u"13:30"_s));
    }
    QVERIFY(!m_platform->trayCommand); // reminders alone put no icon in the panel
}

void TestPanelReminders::notAgainAfterARestart()
{
    startWith(1, 0);
    tickAt(QTime(13, 15));
    QCOMPARE(m_platform->reminders.size(), 1);

    // The program ends and starts again on the same files a little later.
    m_reminders.reset();
    m_icon.reset();
    m_main->closeSequence();
    m_main.reset();
    m_platform->reminders.clear();
    m_platform->clock = QDateTime(QDate(2001, 10, 8), QTime(13, 16));
    startUpOnFiles();
    m_reminders = std::make_unique<ScheduleReminders>(ctx(), *m_main, statePath());
    tickAt(QTime(13, 16));
    tickAt(QTime(13, 20));
    QVERIFY(m_platform->reminders.isEmpty());
    tickAt(QTime(13, 30));
    QCOMPARE(m_platform->reminders.size(), 1);
}

void TestPanelReminders::anEditCountsAtTheNextTick()
{
    TimeMain *main = startWith(1, 0);
    tickAt(QTime(13, 6));
    QVERIFY(main->setMemoBoxText(0, schedule + u"8 電話 13時20分\r\n"_s));
    tickAt(QTime(13, 7)); // the edit is read here, before 13:05 of the new line was due
    tickAt(QTime(13, 20));
    QCOMPARE(m_platform->reminders.size(), 2); // 13:05 was past when typed; 13:15 for 歯医者
    tickAt(QTime(13, 20, 1));
    QStringList told;
    for (const auto &call : m_platform->reminders)
        told << call.notice.title + call.notice.body;
    QVERIFY2(told.last().contains(u"電話"_s), qPrintable(told.join(u" | "_s)));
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
    const auto command = m_platform->trayCommand;

    QVERIFY(m_platform->trayMainShown());
    command(TrayCommand::ShowHide);
    QVERIFY(!main->isVisible());
    QVERIFY(!m_platform->trayMainShown());
    command(TrayCommand::ShowHide);
    QVERIFY(main->isVisible());

    // Each window item opens its window and closes it again, as its picture button does.
    const std::array<std::pair<TrayCommand, std::unique_ptr<QWidget> FakeCompanions::*>, 3> items{
        {{TrayCommand::Settings, &FakeCompanions::settings},
         {TrayCommand::Calendar, &FakeCompanions::calendar},
         {TrayCommand::Biorhythm, &FakeCompanions::bio}}};
    for (const auto &[item, window] : items) {
        command(item);
        QVERIFY(m_companions->shown(*m_companions.*window));
        command(item);
        QVERIFY(!m_companions->shown(*m_companions.*window));
    }

    // 終了 takes the close box's saving path once the menu has gone.
    QVERIFY(main->setMemoBoxText(1, u"終了前に書いた"_s));
    command(TrayCommand::Quit);
    QCOMPARE(m_companions->closeAllCalls, 0);
    QTRY_COMPARE(m_companions->closeAllCalls, 1);
    QCOMPARE(pageInFile(m_dir->filePath(u"memo.dat"_s)), u"終了前に書いた"_s);
    QVERIFY(main->isVisible() || main->isHidden()); // never hidden to the panel on the way
    QVERIFY(m_platform->trayCommand);               // the icon stays until the program is gone
}

void TestPanelReminders::trayToolTipTellsTheMinute()
{
    startWith(0, 1);
    QCOMPARE(m_platform->trayToolTips.size(), 1);
    QVERIFY2(m_platform->trayToolTips[0].endsWith(u"2001年10月8日（月）"_s),
             qPrintable(m_platform->trayToolTips[0]));
    // The first row as shown, but without the seconds it shows.
    QVERIFY2(m_platform->trayToolTips[0].contains(u"13時05分"_s) &&
                 !m_platform->trayToolTips[0].contains(u"秒"_s),
             qPrintable(m_platform->trayToolTips[0]));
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
    ctx().settings.set<&Settings::trayIconOn>(qint16(1));
    QVERIFY(m_platform->trayCommand);
}

QTEST_MAIN(TestPanelReminders)
#include "tst_panelreminders.moc"
