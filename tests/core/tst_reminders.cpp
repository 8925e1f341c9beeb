/*
 * Exercises ReminderBook the way the program drives it. Each Run owns a FakePlatform and a book;
 * it sets the platform clock and asks the book for due reminders at every second in a range. The
 * tests pin down when Before, AtTime and DayNote reminders come. They check that each reminder is
 * given once across page edits, a set-back clock, restarts that share the state file, and a state
 * file that cannot be written. They also cover which missed reminders still come late after a
 * sleep, and the notice titles. init gives every test function a fresh temporary folder, so no
 * test sees another's state file.
 */
#include "fakeplatform.h"
#include "reminderbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Read as day 10 with an appointment at 15:00, so with the default 15 minutes the Before reminder
// falls at 14:45 and the AtTime one at 15:00.
const QString dentist = u"10 歯医者　15時"_s;
// A CR LF page with the dentist as its second line; the day-12 line at 10:00 gives the 9:45
// warning used after the clock is set back.
const QString page = u"1 月初め\r\n"_s + dentist + u"\r\n12 会議 10時\r\n15 給料日"_s;

// Every test time lies in December 2026, a 31-day month, which theMonthTurns needs for its day-31
// line.
QDateTime at(int day, int h, int m, int s = 0)
{
    return QDateTime(QDate(2026, 12, day), QTime(h, m, s));
}

// The book as the program drives it: the fake clock moves, the book is asked at each tick.
struct Run
{
    // The page is set before any due() call. Runs built on the same statePath share what was
    // already given, which is how these tests model a restart.
    explicit Run(const QString &statePath, const QString &text = page) : book(statePath)
    {
        book.setPage(text);
    }
    // The clock is set first and the book is handed platform.now(), so each call is one tick at
    // exactly `when`.
    QList<Reminder> at(const QDateTime &when)
    {
        platform.clock = when;
        return book.due(platform.now());
    }
    // Every second from `from` to `to`, what came, in order.
    QList<Reminder> tick(const QDateTime &from, const QDateTime &to)
    {
        QList<Reminder> all;
        for (QDateTime t = from; t <= to; t = t.addSecs(1))
            all += at(t);
        return all;
    }
    FakePlatform platform;
    ReminderBook book;
};

// Gives an empty string for no reminders, so a failing QCOMPARE against QString() prints the keys
// of whatever came.
QString describe(const QList<Reminder> &reminders)
{
    QStringList out;
    for (const Reminder &r : reminders)
        out << reminderKey(r) + (r.late ? u" late"_s : QString());
    return out.join(u" | "_s);
}

} // namespace

class TestReminders final : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void beforeAndAtTheTime_data();
    void beforeAndAtTheTime();
    void dayNoteInTheMorning();
    void onceAcrossARestart();
    void notAgainAfterAnEditThatKeepsTheLine();
    void aChangedTimeIsANewReminder();
    void aLineTypedAfterItsTimeNeverComes();
    void notAgainAfterTheClockIsSetBack();
    void lateOnWaking_data();
    void lateOnWaking();
    void theMonthTurns();
    void stateFileUnderXdgStateHome();
    void unwritableStateFileStillGivesEachOnce();
    void noticeTexts_data();
    void noticeTexts();

private:
    // Qt calls init before each test function, so this folder is new for each one.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The tests never create the state subfolder themselves; onceAcrossARestart expects the book
    // to make the file there.
    QString statePath() const { return m_dir->filePath(u"state/reminders.txt"_s); }
};

void TestReminders::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestReminders::beforeAndAtTheTime_data()
{
    QTest::addColumn<int>("minutesBefore");
    QTest::addColumn<QList<QDateTime>>("expected");
    QTest::newRow("15 minutes before (default)") << 15 << QList{at(10, 14, 45), at(10, 15, 0)};
    QTest::newRow("5 minutes before") << 5 << QList{at(10, 14, 55), at(10, 15, 0)};
    // With 0 the warning and the time coincide, and only one reminder comes, at 15:00.
    QTest::newRow("0: only at the time") << 0 << QList{at(10, 15, 0)};
}

void TestReminders::beforeAndAtTheTime()
{
    QFETCH(int, minutesBefore);
    QFETCH(QList<QDateTime>, expected);
    Run run(statePath());
    run.book.setOptions({minutesBefore, QTime(9, 0)});
    QList<QDateTime> came;
    // The window from 14:30 to 15:05 covers both possible moments for every row.
    for (QDateTime t = at(10, 14, 30); t <= at(10, 15, 5); t = t.addSecs(1)) {
        for (const Reminder &r : run.at(t)) {
            QCOMPARE(r.entry.text, dentist);
            QVERIFY(!r.late);
            QCOMPARE(r.when, t); // given at the very tick it fell due
            came << t;
        }
    }
    QCOMPARE(came, expected);
}

void TestReminders::dayNoteInTheMorning()
{
    Run run(statePath(), u"15 給料日"_s);
    // The day-long note comes once at the default morning time of 9:00; asking again at 9:00:00
    // gives nothing, which shows it is not repeated.
    QCOMPARE(run.tick(at(15, 8, 59, 50), at(15, 9, 0, 10)).size(), 1);
    QCOMPARE(run.at(at(15, 9, 0, 0)).size(), 0);

    // A separate state file keeps the first Run's record of this note from hiding it.
    Run early(m_dir->filePath(u"other.txt"_s), u"15 給料日"_s);
    early.book.setOptions({15, QTime(7, 30)});
    const QList<Reminder> came = early.tick(at(15, 7, 29, 59), at(15, 7, 30, 1));
    QCOMPARE(came.size(), 1);
    QCOMPARE(came[0].kind, ReminderKind::DayNote);
    QCOMPARE(came[0].when, at(15, 7, 30));
}

void TestReminders::onceAcrossARestart()
{
    {
        Run first(statePath());
        // Leaving this scope destroys the first Run after it gave the 14:45 warning; the file must
        // exist by then.
        QCOMPARE(first.tick(at(10, 14, 44, 58), at(10, 14, 45, 2)).size(), 1);
    }
    QVERIFY(QFile::exists(statePath()));
    // The second run starts a minute later: the 14:45 reminder is not given again, late or not.
    Run second(statePath());
    QCOMPARE(describe(second.tick(at(10, 14, 46), at(10, 14, 59, 59))), QString());
    const QList<Reminder> came = second.tick(at(10, 15, 0), at(10, 15, 0, 5));
    QCOMPARE(came.size(), 1);
    QCOMPARE(came[0].kind, ReminderKind::AtTime);
    // A third Run on the same file starts after the AtTime reminder was given and must not repeat
    // it.
    Run third(statePath());
    QCOMPARE(describe(third.tick(at(10, 15, 0, 6), at(10, 15, 1))), QString());
}

void TestReminders::notAgainAfterAnEditThatKeepsTheLine()
{
    Run run(statePath());
    QCOMPARE(run.tick(at(10, 14, 44, 59), at(10, 14, 45, 1)).size(), 1);
    // Lines added above it and others changed: the line itself is as it was.
    run.book.setPage(u"メモ\r\n3 新しい予定\r\n"_s + dentist + u"\r\n12 会議 11時"_s);
    QCOMPARE(describe(run.tick(at(10, 14, 45, 2), at(10, 14, 46))), QString());
    QCOMPARE(run.tick(at(10, 14, 59, 59), at(10, 15, 0, 1)).size(), 1);
}

void TestReminders::aChangedTimeIsANewReminder()
{
    Run run(statePath());
    QCOMPARE(run.tick(at(10, 14, 44, 59), at(10, 14, 45, 1)).size(), 1);
    // The 15:00 reminder belongs to the old line and does not come; the new 16:00 line gives its
    // Before warning at 15:45.
    run.book.setPage(u"10 歯医者　16時"_s);
    QCOMPARE(describe(run.tick(at(10, 14, 45, 2), at(10, 15, 0, 30))), QString());
    const QList<Reminder> came = run.tick(at(10, 15, 44, 59), at(10, 15, 45, 1));
    QCOMPARE(came.size(), 1);
    QCOMPARE(came[0].kind, ReminderKind::Before);
    QCOMPARE(came[0].entry.time, QTime(16, 0));
}

void TestReminders::aLineTypedAfterItsTimeNeverComes()
{
    Run run(statePath(), QString());
    // The book is asked once on the empty page before the line is typed.
    QCOMPARE(run.at(at(10, 14, 50)).size(), 0);
    // Typed at 14:50: the 14:45 reminder passed before the line was there, the 15:00 one comes.
    run.book.setPage(dentist);
    QCOMPARE(describe(run.tick(at(10, 14, 50, 1), at(10, 14, 59, 59))), QString());
    QCOMPARE(run.tick(at(10, 15, 0), at(10, 15, 0, 1)).size(), 1);
}

void TestReminders::notAgainAfterTheClockIsSetBack()
{
    Run run(statePath());
    // Two reminders: the 14:45 warning and the 15:00 time.
    QCOMPARE(run.tick(at(10, 14, 44, 59), at(10, 15, 0, 1)).size(), 2);
    // Back to 14:30 and through the same quarter hour again.
    QCOMPARE(describe(run.tick(at(10, 14, 30), at(10, 15, 1))), QString());
    // Forward again to the next appointment: it still comes.
    QCOMPARE(run.tick(at(12, 9, 44, 59), at(12, 9, 45, 1)).size(), 1);
}

void TestReminders::lateOnWaking_data()
{
    QTest::addColumn<QDateTime>("wake");
    QTest::addColumn<int>("kind"); // -1: nothing comes
    // The clock stops at 14:40. At 14:50 only the 14:45 warning has been missed and 15:00 is not
    // yet due. At 15:10 both have been missed and just the AtTime one comes.
    QTest::newRow("woke at 14:50: the 15-minute warning, late")
        << at(10, 14, 50) << int(ReminderKind::Before);
    QTest::newRow("woke at 15:10: the time, late, once")
        << at(10, 15, 10) << int(ReminderKind::AtTime);
    QTest::newRow("woke at 15:59: still within the hour")
        << at(10, 15, 59, 59) << int(ReminderKind::AtTime);
    // The late window ends one hour after 15:00: 15:59:59 still counts, 16:00 does not.
    QTest::newRow("woke at 16:00: an hour late is too late") << at(10, 16, 0) << -1;
    QTest::newRow("woke the next day") << at(11, 9, 0, 0) << -1;
}

void TestReminders::lateOnWaking()
{
    QFETCH(QDateTime, wake);
    QFETCH(int, kind);
    Run run(statePath());
    // The last tick before the sleep, with nothing due yet.
    QCOMPARE(run.tick(at(10, 14, 39, 58), at(10, 14, 40)).size(), 0);
    // The computer sleeps: no tick until it wakes.
    const QList<Reminder> came = run.tick(wake, wake.addSecs(3));
    if (kind < 0) {
        QCOMPARE(describe(came), QString());
    } else {
        QCOMPARE(came.size(), 1);
        QCOMPARE(int(came[0].kind), kind);
        QVERIFY(came[0].late);
        // The late title is the one checked by the "late" row of noticeTexts.
        QVERIFY(reminderNotice(came[0]).title.contains(u"遅れ"_s));
    }
    // Nothing of the missed ones comes again afterwards, after a restart neither.
    QCOMPARE(describe(run.tick(wake.addSecs(4), wake.addSecs(8))), QString());
    // A new Run on the same state file stands for a restart after the wake.
    Run again(statePath());
    QCOMPARE(describe(again.tick(wake.addSecs(9), wake.addSecs(10))), QString());
}

void TestReminders::theMonthTurns()
{
    // Day 31 exists in December, not in November; the page is read for the month of the clock.
    Run run(statePath(), u"31 月末　書類の整理\r\n1 月初め"_s);
    // A tick on the last day of November, a 30-day month, in which the day-31 line is not an
    // entry; the result is not checked.
    run.at(QDateTime(QDate(2026, 11, 30), QTime(23, 59, 59)));
    // On December 1 at the default 9:00 only the day-1 note comes.
    QCOMPARE(run.at(QDateTime(QDate(2026, 12, 1), QTime(9, 0))).size(), 1);
    const QList<Reminder> came = run.tick(at(31, 8, 59, 59), at(31, 9, 0, 1));
    QCOMPARE(came.size(), 1);
    QCOMPARE(came[0].entry.day, 31);
}

void TestReminders::stateFileUnderXdgStateHome()
{
    // defaultStatePath builds on XDG_STATE_HOME; the variable is unset again so the later tests do
    // not see it.
    qputenv("XDG_STATE_HOME", m_dir->path().toUtf8());
    QCOMPARE(ReminderBook::defaultStatePath(), m_dir->filePath(u"tamotime/reminders.txt"_s));
    qunsetenv("XDG_STATE_HOME");
    // The book reads nothing and writes nothing before it is first asked.
    {
        // Only the constructor and setPage run here, never due().
        Run idle(statePath());
    }
    QVERIFY(!QFile::exists(statePath()));
}

void TestReminders::unwritableStateFileStillGivesEachOnce()
{
    // A folder where the file should be: the file can never be written.
    QVERIFY(QDir().mkpath(statePath()));
    Run run(statePath());
    // Without a writable file the book still gives the two reminders once, and nothing on the
    // second pass through the same times.
    QCOMPARE(run.tick(at(10, 14, 44, 59), at(10, 15, 0, 1)).size(), 2);
    QCOMPARE(describe(run.tick(at(10, 14, 30), at(10, 15, 1))), QString());
    // No message about the unwritable file reaches the platform.
    QVERIFY(run.platform.messages.isEmpty());
}

void TestReminders::noticeTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("late");
    QTest::addColumn<QString>("title");
    QTest::newRow("before") << int(ReminderKind::Before) << false
                            << u"15:00 の予定まで、あと15分です"_s;
    QTest::newRow("at the time") << int(ReminderKind::AtTime) << false
                                 << u"15:00 の予定の時刻です"_s;
    QTest::newRow("late") << int(ReminderKind::AtTime) << true
                          << u"15:00 の予定です（通知が遅れました）"_s;
    QTest::newRow("day note") << int(ReminderKind::DayNote) << false
                              << u"今日（12月10日）の予定です"_s;
}

void TestReminders::noticeTexts()
{
    QFETCH(int, kind);
    QFETCH(bool, late);
    QFETCH(QString, title);
    // The dentist line is a valid day-10 entry in a 31-day month, so the optional is dereferenced
    // without a check.
    const ScheduleEntry entry = *readScheduleLine(dentist, 31);
    const ReminderKind k = ReminderKind(kind);
    const QTime time = k == ReminderKind::DayNote ? QTime(9, 0) : QTime(15, 0);
    Reminder r{entry, k, QDateTime(QDate(2026, 12, 10), time), 15, late};
    // A day-long note has no time, so the entry's time is cleared to match the DayNote kind.
    if (k == ReminderKind::DayNote)
        r.entry.time.reset();
    // A notice is compared as its title together with the entry's text.
    QCOMPARE(reminderNotice(r), (ReminderNotice{title, dentist}));
}

QTEST_GUILESS_MAIN(TestReminders)
#include "tst_reminders.moc"
