/*
 * Checks readScheduleLine on single lines against a month's day count, and readSchedulePage on a
 * whole page. Each Row names the line, the day it must be read as and its time. Day 0 means the
 * line must give no entry, and an invalid QTime means a day-long note. For every accepted line the
 * entry's text must be the line trimmed.
 */
#include "scheduleline.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// day 0: no entry; an invalid time: a day-long note.
struct Row
{
    QString line;
    int day = 0;
    QTime time;
    // The length of month the line is read against; 31 unless a row tests a shorter month.
    int daysInMonth = 31;
};

} // namespace

// Lets Row be used as a QTest data column.
Q_DECLARE_METATYPE(Row)

class TestScheduleLine final : public QObject
{
    Q_OBJECT
private slots:
    void readsALine_data();
    void readsALine();
    void readsAPage();
};

void TestScheduleLine::readsALine_data()
{
    QTest::addColumn<Row>("row");
    // An invalid QTime, standing for no time: a day-long note.
    const QTime note;
    // Takes a C string row name and a braced Row, so each row fits on one line.
    auto add = [](const char *name, const Row &row) { QTest::newRow(name) << row; };
    // The shipped page's own lines, full-width spaces and all.
    add("note: first of the month", {u"1 月初め　今月の予定を確かめる"_s, 1, note});
    add("note: rubbish day", {u"5 燃えないごみの日"_s, 5, note});
    add("appointment after a full-width space", {u"10 歯医者　15時"_s, 10, QTime(15, 0)});
    add("note: payday", {u"15 給料日"_s, 15, note});
    add("appointment with a place after it", {u"20 友人と食事　19時　駅前"_s, 20, QTime(19, 0)});
    add("note: rent", {u"25 家賃の振込み"_s, 25, note});
    add("note: month end in a long month", {u"31 月末"_s, 31, note});
    // A day past the month's end gives no entry: 31 against 30 days here, 30 against 28 below.
    add("day 31 in a month of 30 days", {u"31 月末"_s, 0, note, 30});
    add("day 30 in February", {u"30 大掃除 10時"_s, 0, note, 28});
    // The forms of a time.
    add("hour", {u"10 歯医者 15時"_s, 10, QTime(15, 0)});
    add("hour and minutes", {u"12 会議 15時30分"_s, 12, QTime(15, 30)});
    add("hour and minutes without 分", {u"12 会議 15時30 本社"_s, 12, QTime(15, 30)});
    add("one-digit minutes", {u"3 バス 7時5分"_s, 3, QTime(7, 5)});
    add("zero-padded minutes", {u"3 バス 7時05分"_s, 3, QTime(7, 5)});
    add("half past", {u"3 通院 10時半"_s, 3, QTime(10, 30)});
    add("colon", {u"12 会議 15:30"_s, 12, QTime(15, 30)});
    add("colon, early hour", {u"11 TV会議 8:30 (zoom)"_s, 11, QTime(8, 30)});
    add("full-width colon and digits", {u"12 会議 １５：３０"_s, 12, QTime(15, 30)});
    add("full-width hour", {u"8 美容院 １５時"_s, 8, QTime(15, 0)});
    add("full-width day too", {u"８ 美容院 １５時"_s, 8, QTime(15, 0)});
    add("afternoon", {u"3 通院 午後3時"_s, 3, QTime(15, 0)});
    add("afternoon with a space", {u"3 通院 午後 3時"_s, 3, QTime(15, 0)});
    add("morning half past", {u"3 通院 午前10時半"_s, 3, QTime(10, 30)});
    add("noon is 午後0時", {u"6 昼食会 午後0時"_s, 6, QTime(12, 0)});
    add("午後12時 is noon too", {u"6 昼食会 午後12時"_s, 6, QTime(12, 0)});
    add("午前0時", {u"6 年越し 午前0時"_s, 6, QTime(0, 0)});
    add("late evening", {u"6 23:59 締切"_s, 6, QTime(23, 59)});
    add("half-width kana around the time", {u"11 ﾐｰﾃｨﾝｸﾞ 13時"_s, 11, QTime(13, 0)});
    // Ranges and two times: the first one counts.
    add("range of hours", {u"18 研修 9時～17時"_s, 18, QTime(9, 0)});
    add("range with a wave dash", {u"18 研修 9:00〜17:00"_s, 18, QTime(9, 0)});
    add("range with a hyphen", {u"18 研修 9:00-17:00"_s, 18, QTime(9, 0)});
    // Only the first time counts, even when the later one has a half-past form.
    add("range ending at half past", {u"28 打合せ 10時～11時半 会議室3"_s, 28, QTime(10, 0)});
    add("two times", {u"22 打合せ 10時 と 14時"_s, 22, QTime(10, 0)});
    add("a second time in brackets", {u"22 歯医者 16時（受付は15時45分）"_s, 22, QTime(16, 0)});
    // With nothing before the dash, the end time is the one read.
    add("only the end of a range", {u"4 書類提出 ～15時"_s, 4, QTime(15, 0)});
    // The day number's forms.
    add("zero-padded day", {u"05 燃えるごみ"_s, 5, note});
    add("day with 日", {u"12日 同窓会 18時"_s, 12, QTime(18, 0)});
    add("day with 日 and weekday", {u"12日(土) 同窓会 18時～"_s, 12, QTime(18, 0)});
    add("day with a weekday", {u"12（土） 同窓会"_s, 12, note});
    add("leading spaces", {u"  6 ピアノ 17時"_s, 6, QTime(17, 0)});
    add("leading tab", {u"\t6 ピアノ 17時"_s, 6, QTime(17, 0)});
    // Numbers that are no time.
    add("a duration", {u"14 作業 3時間"_s, 14, note});
    add("a duration, then a time", {u"14 作業 3時間 10時から"_s, 14, QTime(10, 0)});
    add("an amount", {u"25 家賃の振込み 5万円"_s, 25, note});
    add("an amount with a comma", {u"19 ポイント 1,000円"_s, 19, note});
    add("a count", {u"3 第2回 勉強会"_s, 3, note});
    add("a year in the text", {u"19 友人の誕生日 (1990年生まれ)"_s, 19, note});
    add("morning without an hour", {u"9 宅配便 午前中"_s, 9, note});
    // Hours run from 0 to 23, so 25時 and 24:00 are not times.
    add("hour past 23", {u"16 電話 25時"_s, 16, note});
    add("24:00", {u"6 24:00 締切"_s, 6, note});
    // After a colon the minutes need two digits and must be at most 59.
    add("one-digit minutes after a colon", {u"16 散髪 12:5"_s, 16, note});
    add("minutes past 59", {u"16 会議 15:75"_s, 16, note});
    // With 午後 the rows above accept 0 and 12, both read as noon, while 15 gives no time.
    add("午後 with an hour past 12", {u"16 会議 午後15時"_s, 16, note});
    // Minutes followed by 人 are read as a count, so the line stays a note.
    add("people, not minutes", {u"16 会議 15時30人"_s, 16, note});
    // Lines that are no entry.
    add("starts with a year", {u"2026/12/15 忘年会 19時"_s, 0, note});
    add("starts with a year in kanji", {u"2026年12月15日 忘年会"_s, 0, note});
    add("month and day with a slash", {u"12/24 クリスマス会 18時"_s, 0, note});
    add("month and day in kanji", {u"12月24日 クリスマス会"_s, 0, note});
    // A number followed by 月 is a month, not a day, and the line gives no entry.
    add("1月 is a month", {u"1月初め"_s, 0, note});
    add("a time without a day", {u"10時 歯医者"_s, 0, note});
    add("a colon time without a day", {u"10:30 歯医者"_s, 0, note});
    add("text first", {u"歯医者 10日 15時"_s, 0, note});
    add("empty", {QString(), 0, note});
    add("only spaces", {u"　 "_s, 0, note});
    // A day number with no text after it, with or without 日, is no entry.
    add("a bare day number", {u"7"_s, 0, note});
    add("a day and 日 only", {u"7日　"_s, 0, note});
    add("day 0", {u"0 何もない日"_s, 0, note});
    add("day 32", {u"32 ありえない日"_s, 0, note});
    // 1.5 is not read as day 1.
    add("a decimal number", {u"1.5 倍速"_s, 0, note});
}

void TestScheduleLine::readsALine()
{
    QFETCH(Row, row);
    const std::optional<ScheduleEntry> entry = readScheduleLine(row.line, row.daysInMonth);
    if (row.day == 0) {
        // On failure the message tells which day was wrongly read.
        QVERIFY2(!entry, qPrintable(u"read as day "_s + QString::number(entry ? entry->day : 0)));
        return;
    }
    QVERIFY(entry);
    QCOMPARE(entry->day, row.day);
    // An absent time maps to an invalid QTime, so it compares equal to the note rows.
    QCOMPARE(entry->time.value_or(QTime()), row.time);
    QCOMPARE(entry->text, row.line.trimmed());
}

void TestScheduleLine::readsAPage()
{
    // Every kind of line end a page may hold; the numbers are the page's own line numbers.
    const QString page = u"1 月初め\r\n\r\nメモ\n10 歯医者 15時\r20 食事 19時\r\n7"_s;
    // Read against a 30-day month.
    const QList<ScheduleEntry> entries = readSchedulePage(page, 30);
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].line, 0);
    QCOMPARE(entries[0].time, std::nullopt);
    QCOMPARE(entries[1].line, 3);
    QCOMPARE(entries[1].text, u"10 歯医者 15時"_s);
    QCOMPARE(entries[2].line, 4);
    QCOMPARE(entries[2].time, QTime(19, 0));
    // An empty page gives no entries.
    QVERIFY(readSchedulePage(QString(), 31).isEmpty());
}

QTEST_GUILESS_MAIN(TestScheduleLine)
#include "tst_scheduleline.moc"
