/*
 * Tests the world clock's city rows against Qt's own time-zone conversion and against the
 * summer-time rules for the six fixed cities. Helpers in the anonymous namespace build a fresh
 * city table and settings whose three rows share one format with seconds shown, and derive the
 * expected switch instants from the stated rules by finding Sundays. Each test decides the
 * summer-time state with decideDst where it matters, then checks the row text, the row's summer
 * flag, the decision window and the stepping of a row through cities and chosen zones. Several
 * tests run under a ProcessZone so that results are checked to be the same whatever the computer's
 * own zone is.
 */
#include "appcontext.h"
#include "datetime.h"
#include "formatdatetime.h"
#include "processzone.h"
#include "settings.h"
#include "worldclock.h"
#include "zonetime.h"

#include <QTest>
#include <QTimeZone>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Indices into zoneIds, the suffix table and cityDstActive; the order must stay the same as
// zoneIds.
enum City { Japan, LosAngeles, Chicago, NewYork, Uk, Germany };

constexpr std::array<const char *, 6> zoneIds{"Asia/Tokyo",      "America/Los_Angeles",
                                              "America/Chicago", "America/New_York",
                                              "Europe/London",   "Europe/Berlin"};

// Each call builds a new state, so no decision made in one test leaks into another.
WorldClockState cityTable()
{
    WorldClockState world;
    initCityTable(world);
    return world;
}

// Builds an instant given in UTC; seconds default to zero so most rows read as whole minutes.
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// All three rows get the same format; cities past the first are usually Japan (0) and only row 0
// is read. Seconds are always switched on here, so the patterns end in seconds.
Settings rowsOn(std::array<int, 3> cities, qint16 autoDst, int format = 1)
{
    Settings s;
    for (size_t k = 0; k < 3; ++k) {
        s.rowCity[k] = cities[k];
        s.rowFormat[k] = format;
    }
    s.autoDst = autoDst;
    s.showSeconds = 1;
    return s;
}

// The row text of a city at an instant, automatic summer time, format 1 with seconds.
QString autoRow(int city, const QDateTime &instant)
{
    // Format 1 is always a valid format, so the optional is dereferenced without a check.
    return *clockRowText(rowsOn({city, 0, 0}, 1), cityTable(), 0, instant);
}

// What the row must read: the civil time Qt's own zone conversion gives, in format 1.
QString rowFromQt(int city, const QDateTime &instant)
{
    // The expected text is built independently of the clock code: Qt converts the instant to the
    // city's zone and only the shared pattern and suffix are reused.
    const QDateTime civil = instant.toTimeZone(QTimeZone(zoneIds[size_t(city)]));
    return formatDateTime(DateTime::fromQDateTime(civil), clockRowPattern(1, true)) +
           cityTable().citySuffix[size_t(city)];
}

// A switch instant as the rules in force since 2007 place it.
QDateTime ruleSwitch(int city, const QDate &sunday)
{
    // Standard UTC offsets in City order; Japan's entry is never read because the switch tests
    // start at LosAngeles.
    static constexpr int standardHours[] = {9, -8, -6, -5, 0, 1};
    // In the EU both switches fall at the same UTC hour, so no local offset is needed.
    if (city == Uk || city == Germany)
        return QDateTime(sunday, QTime(1, 0), Qt::UTC); // 01:00 UTC in all of the EU
    // 02:00 local wall-clock time: standard time in spring, summer time in autumn.
    const int offset = standardHours[city] + (sunday.month() > 6 ? 1 : 0);
    return QDateTime(sunday, QTime(2, 0), Qt::UTC).addSecs(-offset * 3600);
}

QDate nthSunday(int year, int month, int n)
{
    // Qt numbers weekdays Monday 1 to Sunday 7. If the month begins on a Wednesday, the loop stops
    // on the 5th, and n = 2 adds a week to give the 12th.
    QDate d(year, month, 1);
    while (d.dayOfWeek() != 7)
        d = d.addDays(1);
    return d.addDays(7 * (n - 1));
}

QDate lastSunday(int year, int month)
{
    // Starts from the last day of the month and walks back to the nearest Sunday.
    QDate d(year, month, QDate(year, month, 1).daysInMonth());
    while (d.dayOfWeek() != 7)
        d = d.addDays(-1);
    return d;
}

} // namespace

class TestWorldClock final : public QObject
{
    Q_OBJECT
private slots:
    void cityZonesAndSuffixes();
    void everySwitchFrom2000To2040_data();
    void everySwitchFrom2000To2040();
    void handCheckedDates_data();
    void handCheckedDates();
    void sameRowsInEveryProcessZone_data();
    void sameRowsInEveryProcessZone();
    void manualSummerTime_data();
    void manualSummerTime();
    void decideDstDatesAndJapanStaysOff();
    void decisionHoldsUntilTheNextSwitch();
    void rowDstFlagAutomaticAndManual();
    void handEditedRowValues();
    void clockRowTexts_data();
    void clockRowTexts();
    void secondsTurnWithTheTrueSecond();
    void formatOutsideTableLeavesCaption();
    void secondsOnlyWhenShowSecondsIsOne();
    void zoneRowsAgreeWithQtAtEverySwitch_data();
    void zoneRowsAgreeWithQtAtEverySwitch();
    void decisionAlsoEndsAtTheRowsZones();
    void rowPressSteps_data();
    void rowPressSteps();
};

void TestWorldClock::cityZonesAndSuffixes()
{
    for (int c = 0; c < cityCount; ++c)
        QCOMPARE(cityZone(c).id(), QByteArray(zoneIds[size_t(c)]));
    // An index past the six cities still yields Tokyo, so out-of-range city values fall back to
    // Japan.
    QCOMPARE(cityZone(7).id(), QByteArray("Asia/Tokyo"));
    const WorldClockState w = cityTable();
    QCOMPARE(w.citySuffix, (std::array<QString, 6>{QString(), u"/LA"_s, u"/ｼｶｺﾞ"_s, u"/NY"_s,
                                                   u"(英)"_s, u"(独)"_s}));
    // Nothing is decided yet, so every city starts with summer time off.
    QCOMPARE(w.cityDstActive, (std::array<int, 6>{}));
}

void TestWorldClock::everySwitchFrom2000To2040_data()
{
    QTest::addColumn<int>("city");
    // Japan has no summer time and so no transitions; it is left out of the switch test.
    for (int c = LosAngeles; c <= Germany; ++c)
        QTest::newRow(zoneIds[size_t(c)]) << c;
}

void TestWorldClock::everySwitchFrom2000To2040()
{
    QFETCH(int, city);
    const QTimeZone zone(zoneIds[size_t(city)]);
    // Year by year: Qt 6.4 lists only the tz file's own table (to 2037) over a longer span.
    QTimeZone::OffsetDataList switches;
    for (int year = 2000; year <= 2040; ++year)
        switches += zone.transitions(utc(year, 1, 1, 0, 0), utc(year + 1, 1, 1, 0, 0));
    // 41 years, 2000 through 2040, with exactly two switches in each year.
    QCOMPARE(switches.size(), 2 * 41);
    for (const QTimeZone::OffsetData &t : switches) {
        const QDateTime at = t.atUtc;
        const bool summerAfter = t.daylightTimeOffset != 0;
        const QString where =
            QString::fromLatin1(zoneIds[size_t(city)]) + u' ' + at.toString(Qt::ISODate);
        // The tz database agrees with the rules the page states (the North-American one
        // since 2007).
        const int year = at.date().year();
        QDate sunday;
        // Choose the Sunday from the rule for the year: EU last Sundays of March and October;
        // North America second Sunday of March and first of November from 2007, before that first
        // Sunday of April and last of October.
        if (city == Uk || city == Germany)
            sunday = summerAfter ? lastSunday(year, 3) : lastSunday(year, 10);
        else if (year >= 2007)
            sunday = summerAfter ? nthSunday(year, 3, 2) : nthSunday(year, 11, 1);
        else
            sunday = summerAfter ? nthSunday(year, 4, 1) : lastSunday(year, 10);
        QVERIFY2(at == ruleSwitch(city, sunday), qPrintable(where));

        // One minute before and after each switch; before the switch the summer state is the
        // opposite of the one after.
        for (const int side : {-60, 60}) {
            const QDateTime instant = at.addSecs(side);
            const bool summer = side > 0 ? summerAfter : !summerAfter;
            QCOMPARE(autoRow(city, instant), rowFromQt(city, instant));
            // One minute on each side of the switch is an hour apart on the city's clock.
            const CityTime before = cityTime(city, at.addSecs(-60), true, false);
            const CityTime after = cityTime(city, at.addSecs(60), true, false);
            // The factor 1440 turns the serial's day difference into minutes: two real minutes
            // plus the hour gained in spring gives 62, and two minus the hour given back in autumn
            // gives -58.
            QCOMPARE(qRound((after.serial - before.serial) * 1440), summerAfter ? 62 : -58);
            QCOMPARE(cityTime(city, instant, true, false).summer, summer);
            // The indicator follows the state decided at that instant.
            WorldClockState w = cityTable();
            // A fresh state decided at this exact instant; rowDstFlag with automatic summer time
            // must then report the same state that Qt gives.
            decideDst(w, instant);
            Settings s = rowsOn({city, 0, 0}, 1);
            QVERIFY2(rowDstFlag(s, w, 0) == (summer ? 1 : 0), qPrintable(where));
        }
    }
}

void TestWorldClock::handCheckedDates_data()
{
    QTest::addColumn<int>("city");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<QString>("text");
    QTest::newRow("New York 2026-03-08, a minute before 02:00 EST")
        << int(NewYork) << utc(2026, 3, 8, 6, 59) << u" 3月8日(日) 01：59：00/NY"_s;
    QTest::newRow("New York 2026-03-08, a minute after: 03:01 EDT")
        << int(NewYork) << utc(2026, 3, 8, 7, 1) << u" 3月8日(日) 03：01：00/NY"_s;
    QTest::newRow("London 2026-03-29 00:59 UTC, still GMT")
        << int(Uk) << utc(2026, 3, 29, 0, 59) << u" 3月29日(日) 00：59：00(英)"_s;
    QTest::newRow("London 2026-03-29 01:01 UTC, BST")
        << int(Uk) << utc(2026, 3, 29, 1, 1) << u" 3月29日(日) 02：01：00(英)"_s;
    QTest::newRow("Los Angeles 2026-11-01, 01:59 PDT")
        << int(LosAngeles) << utc(2026, 11, 1, 8, 59) << u" 11月1日(日) 01：59：00/LA"_s;
    QTest::newRow("Los Angeles 2026-11-01, 01:01 PST, the hour again")
        << int(LosAngeles) << utc(2026, 11, 1, 9, 1) << u" 11月1日(日) 01：01：00/LA"_s;
    QTest::newRow("Chicago 2027-03-14, 03:01 CDT")
        << int(Chicago) << utc(2027, 3, 14, 8, 1) << u" 3月14日(日) 03：01：00/ｼｶｺﾞ"_s;
    QTest::newRow("Berlin 2026-10-25 00:59 UTC, 02:59 CEST")
        << int(Germany) << utc(2026, 10, 25, 0, 59) << u" 10月25日(日) 02：59：00(独)"_s;
    QTest::newRow("Berlin 2026-10-25 01:01 UTC, 02:01 CET")
        << int(Germany) << utc(2026, 10, 25, 1, 1) << u" 10月25日(日) 02：01：00(独)"_s;
    QTest::newRow("Japan at 03:00 UTC on 15 January is noon")
        << int(Japan) << utc(2026, 1, 15, 3, 0) << u" 1月15日(木) 12：00：00"_s;
    QTest::newRow("Berlin at 03:00 UTC on 15 January is 04:00 the same day")
        << int(Germany) << utc(2026, 1, 15, 3, 0) << u" 1月15日(木) 04：00：00(独)"_s;
    QTest::newRow("New York 2006 still switched on the first Sunday of April")
        << int(NewYork) << utc(2006, 4, 2, 7, 1) << u" 4/2/(日) 03：01：00/NY"_s;
}

void TestWorldClock::handCheckedDates()
{
    QFETCH(int, city);
    QFETCH(QDateTime, instant);
    QFETCH(QString, text);
    // Only the 2006 row is written in format 4 (no 月), so the format is picked from the expected
    // text.
    const int format = text.contains(u'月') ? 1 : 4;
    QCOMPARE(*clockRowText(rowsOn({city, 0, 0}, 1, format), cityTable(), 0, instant), text);
}

void TestWorldClock::sameRowsInEveryProcessZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    for (const char *zone :
         {"Asia/Tokyo", "UTC", "Europe/Berlin", "America/New_York", "America/Los_Angeles"})
        QTest::newRow(zone) << QByteArray(zone);
}

void TestWorldClock::sameRowsInEveryProcessZone()
{
    QFETCH(QByteArray, zone);
    // While local exists, the process's local time runs on the given zone, as the two offset
    // comparisons below check.
    const ProcessZone local(zone);
    // The instant as the platform gives it: in the computer's local time.
    const QDateTime winter = utc(2026, 1, 15, 3, 0).toLocalTime();
    const QDateTime summer = utc(2026, 7, 1, 22, 30, 15).toLocalTime();
    // The computer's clock does run on that zone.
    QCOMPARE(winter.offsetFromUtc(), QTimeZone(zone).offsetFromUtc(winter));
    QCOMPARE(summer.offsetFromUtc(), QTimeZone(zone).offsetFromUtc(summer));
    const QStringList winterRows{
        u" 1月15日(木) 12：00：00"_s,      u" 1月14日(水) 19：00：00/LA"_s,
        u" 1月14日(水) 21：00：00/ｼｶｺﾞ"_s, u" 1月14日(水) 22：00：00/NY"_s,
        u" 1月15日(木) 03：00：00(英)"_s,  u" 1月15日(木) 04：00：00(独)"_s};
    const QStringList summerRows{u" 7月2日(木) 07：30：15"_s,      u" 7月1日(水) 15：30：15/LA"_s,
                                 u" 7月1日(水) 17：30：15/ｼｶｺﾞ"_s, u" 7月1日(水) 18：30：15/NY"_s,
                                 u" 7月1日(水) 23：30：15(英)"_s,  u" 7月2日(木) 00：30：15(独)"_s};
    // Used only for the decisions after the loop; autoRow builds its own table for each call.
    WorldClockState w = cityTable();
    for (int c = 0; c < cityCount; ++c) {
        QCOMPARE(autoRow(c, winter), winterRows[c]);
        QCOMPARE(autoRow(c, summer), summerRows[c]);
    }
    decideDst(w, summer);
    // In July every city but Japan is in summer time; in January none is.
    QCOMPARE(w.cityDstActive, (std::array<int, 6>{0, 1, 1, 1, 1, 1}));
    decideDst(w, winter);
    QCOMPARE(w.cityDstActive, (std::array<int, 6>{}));
}

void TestWorldClock::manualSummerTime_data()
{
    QTest::addColumn<int>("city");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<qint16>("flag");
    QTest::addColumn<QString>("text");
    // With automatic summer time off, the row's manual flag alone adds one hour: Japan at 12:00
    // UTC in July is 21:00 (+9) and 22:00 with the flag; New York in July without it stays on
    // standard time, 07:00 (-5).
    const QDateTime july = utc(2026, 7, 1, 12, 0);
    const QDateTime january = utc(2026, 1, 15, 12, 0);
    QTest::newRow("Japan, flag set: an hour ahead")
        << int(Japan) << july << qint16(1) << u" 7月1日(水) 22：00：00"_s;
    QTest::newRow("Japan, flag clear")
        << int(Japan) << july << qint16(0) << u" 7月1日(水) 21：00：00"_s;
    QTest::newRow("New York in July, flag clear: standard time")
        << int(NewYork) << july << qint16(0) << u" 7月1日(水) 07：00：00/NY"_s;
    QTest::newRow("New York in January, flag set")
        << int(NewYork) << january << qint16(1) << u" 1月15日(木) 08：00：00/NY"_s;
    QTest::newRow("London in July, flag set: as summer time")
        << int(Uk) << july << qint16(1) << u" 7月1日(水) 13：00：00(英)"_s;
}

void TestWorldClock::manualSummerTime()
{
    QFETCH(int, city);
    QFETCH(QDateTime, instant);
    QFETCH(qint16, flag);
    QFETCH(QString, text);
    // Automatic summer time is off, so the seasons are ignored and only the flag counts.
    Settings s = rowsOn({city, 0, 0}, 0);
    s.rowManualDst[0] = flag;
    QCOMPARE(*clockRowText(s, cityTable(), 0, instant), text);
    QCOMPARE(rowTime(s, 0, instant).summer, flag == 1);
}

void TestWorldClock::decideDstDatesAndJapanStaysOff()
{
    WorldClockState w = cityTable();
    // Japan is preset to on to check that decideDst turns it back off; Japan is never in summer
    // time.
    w.cityDstActive[0] = 1;
    decideDst(w, utc(2026, 12, 11, 3, 0));
    // The switch dates are the ones of the instant's own year: the EU last Sundays of March and
    // October, the North-American second Sunday of March and first of November.
    QCOMPARE(w.euDstStart, QDate(2026, 3, 29));
    QCOMPARE(w.euDstEnd, QDate(2026, 10, 25));
    QCOMPARE(w.naDstStart, QDate(2026, 3, 8));
    QCOMPARE(w.naDstEnd, QDate(2026, 11, 1));
    QCOMPARE(w.cityDstActive, (std::array<int, 6>{}));
    decideDst(w, utc(2027, 6, 1, 3, 0));
    QCOMPARE(w.euDstStart, QDate(2027, 3, 28));
    QCOMPARE(w.euDstEnd, QDate(2027, 10, 31));
    QCOMPARE(w.naDstStart, QDate(2027, 3, 14));
    QCOMPARE(w.naDstEnd, QDate(2027, 11, 7));
    QCOMPARE(w.cityDstActive, (std::array<int, 6>{0, 1, 1, 1, 1, 1}));
    // The year is the computer's: 2027 has begun in Tokyo while it is still 2026 in UTC.
    const ProcessZone tokyo("Asia/Tokyo");
    // 20:00 UTC on the last day of the year is 05:00 the next morning in Tokyo (+9), so the
    // following year's dates are decided.
    decideDst(w, utc(2026, 12, 31, 20, 0));
    QCOMPARE(w.naDstStart, QDate(2027, 3, 14));
    // 2001, before the North-American rule of 2007.
    decideDst(w, utc(2001, 10, 8, 4, 5));
    QCOMPARE(w.naDstStart, QDate(2001, 4, 1));
    QCOMPARE(w.naDstEnd, QDate(2001, 10, 28));
    QCOMPARE(w.euDstStart, QDate(2001, 3, 25));
}

void TestWorldClock::decisionHoldsUntilTheNextSwitch()
{
    WorldClockState w = cityTable();
    // A fresh state has nothing decided, and such a state reports that it holds.
    QVERIFY(dstDecisionHolds(w, utc(2026, 1, 1, 0, 0))); // nothing decided: nothing to redo
    decideDst(w, utc(2026, 3, 1, 0, 0));
    // The decision lasts until the earliest coming switch among the six: New York's 02:00 EST,
    // which is 07:00 UTC.
    QCOMPARE(w.dstDecidedUntil, utc(2026, 3, 8, 7, 0)); // New York, the first to switch
    // The window ends just before dstDecidedUntil; at that instant itself the decision no longer
    // holds.
    QVERIFY(dstDecisionHolds(w, utc(2026, 3, 8, 6, 59, 59)));
    QVERIFY(!dstDecisionHolds(w, utc(2026, 3, 8, 7, 0)));
    // A clock set back past the last switch (Los Angeles, the last to leave summer time)
    // decides again.
    QCOMPARE(w.dstDecidedFrom, utc(2025, 11, 2, 9, 0));
    QVERIFY(dstDecisionHolds(w, utc(2025, 11, 2, 9, 0)));
    QVERIFY(!dstDecisionHolds(w, utc(2025, 11, 2, 8, 59)));
    // Decided exactly at a switch, the decision is the new state and holds from there.
    decideDst(w, utc(2026, 3, 8, 7, 0));
    // Deciding exactly at New York's switch counts it as already switched, while Chicago, an hour
    // behind, is not.
    QCOMPARE(w.cityDstActive[NewYork], 1);
    QCOMPARE(w.cityDstActive[Chicago], 0);
    QCOMPARE(w.dstDecidedFrom, utc(2026, 3, 8, 7, 0));
    QVERIFY(dstDecisionHolds(w, utc(2026, 3, 8, 7, 0)));
    // Chicago's 02:00 CST is 08:00 UTC, now the next switch to come.
    QCOMPARE(w.dstDecidedUntil, utc(2026, 3, 8, 8, 0));
}

void TestWorldClock::rowDstFlagAutomaticAndManual()
{
    WorldClockState w = cityTable();
    // A summer instant, when New York and Germany are in summer time and Japan is not.
    decideDst(w, utc(2001, 7, 1, 3, 0));
    Settings s = rowsOn({Japan, NewYork, Germany}, 1);
    s.rowManualDst = {1, 0, 0};
    // With automatic summer time on, the manual flags are ignored: Japan reports 0 despite its
    // flag, the others follow the decision.
    QCOMPARE(rowDstFlag(s, w, 0), 0);
    QCOMPARE(rowDstFlag(s, w, 1), 1);
    QCOMPARE(rowDstFlag(s, w, 2), 1);
    s.autoDst = 0;
    // With automatic summer time off, each row reports its own manual flag and the seasons are
    // ignored.
    QCOMPARE(rowDstFlag(s, w, 0), 1);
    QCOMPARE(rowDstFlag(s, w, 1), 0);
    QCOMPARE(rowDstFlag(s, w, 2), 0);
}

void TestWorldClock::handEditedRowValues()
{
    WorldClockState w = cityTable();
    decideDst(w, utc(2001, 7, 1, 3, 0));
    // Hand-edited values 7, -1 and 1e9 for the city all map to city 0, Japan.
    Settings s = rowsOn({7, -1, 0}, 0, 0);
    s.rowCity[2] = Value(1e9);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(rowCityIndex(s, k), 0);
    // Flags 3 and -1 count as set and 2 as clear.
    s.rowManualDst = {3, 2, -1};
    QCOMPARE(rowManualDstFlag(s, 0), 1);
    QCOMPARE(rowManualDstFlag(s, 1), 0);
    QCOMPARE(rowManualDstFlag(s, 2), 1);
    const QDateTime now = utc(2001, 10, 8, 4, 5, 9);
    // 04:05:09 UTC is 13:05:09 in Japan (+9); row 0 with its flag set reads an hour later.
    QCOMPARE(*clockRowText(s, w, 1, now), u" 10月8日(月) 13時05分09秒"_s);
    QCOMPARE(*clockRowText(s, w, 0, now), u" 10月8日(月) 14時05分09秒"_s);
    s.autoDst = 1;
    // Automatic summer time overrides row 0's flag, and Japan is never in summer time.
    QCOMPARE(rowDstFlag(s, w, 0), 0);
}

void TestWorldClock::clockRowTexts_data()
{
    QTest::addColumn<int>("city");
    QTest::addColumn<int>("format");
    QTest::addColumn<QTime>("japan");
    QTest::addColumn<qint16>("autoDst");
    QTest::addColumn<QString>("text");
    // Every row is taken at 13:05:09 Japan time, which is 04:05:09 UTC, and shows one of the seven
    // formats 0 to 6.
    const QTime t(13, 5, 9);
    QTest::newRow("format 0") << 0 << 0 << t << qint16(0) << u" 10月8日(月) 13時05分09秒"_s;
    QTest::newRow("format 1") << 0 << 1 << t << qint16(0) << u" 10月8日(月) 13：05：09"_s;
    QTest::newRow("format 2") << 0 << 2 << t << qint16(0) << u" 10月8日 月 PM 01：05：09"_s;
    QTest::newRow("format 3") << 0 << 3 << t << qint16(0) << u" Oct/8/(Mon) 13：05：09"_s;
    QTest::newRow("format 4") << 0 << 4 << t << qint16(0) << u" 10/8/(月) 13：05：09"_s;
    QTest::newRow("format 5") << 0 << 5 << t << qint16(0) << u" 10/8/月 pm 01：05:09"_s;
    QTest::newRow("format 6") << 0 << 6 << t << qint16(0) << u" 10/8/月 PM 01：05:09"_s;
    // In the 12-hour formats the hour after midnight reads 12, not 0.
    QTest::newRow("format 2 just after midnight")
        << 0 << 2 << QTime(0, 5, 9) << qint16(0) << u" 10月8日 月 AM 12：05：09"_s;
    // 08:00 in Japan is 23:00 UTC the day before, and with summer time off Los Angeles is at -8,
    // giving 15:00 on the previous day.
    QTest::newRow("Los Angeles crosses midnight")
        << 1 << 0 << QTime(8, 0, 0) << qint16(0) << u" 10月7日(日) 15時00分00秒/LA"_s;
    // New York at 04:05:09 UTC is 00:05:09 at -4 with summer time, and 23:05:09 the previous day
    // at -5 without it.
    QTest::newRow("New York with summer time")
        << 3 << 0 << t << qint16(1) << u" 10月8日(月) 00時05分09秒/NY"_s;
    QTest::newRow("New York with summer time off")
        << 3 << 0 << t << qint16(0) << u" 10月7日(日) 23時05分09秒/NY"_s;
    QTest::newRow("Germany with summer time")
        << 5 << 1 << t << qint16(1) << u" 10月8日(月) 06：05：09(独)"_s;
}

void TestWorldClock::clockRowTexts()
{
    QFETCH(int, city);
    QFETCH(int, format);
    QFETCH(QTime, japan);
    QFETCH(qint16, autoDst);
    QFETCH(QString, text);
    // The instant is given in Tokyo's zone, not in UTC; the rows must give the same instant
    // whichever zone it was written in.
    const QDateTime now(QDate(2001, 10, 8), japan, QTimeZone("Asia/Tokyo"));
    WorldClockState w = cityTable();
    decideDst(w, now);
    Settings s = rowsOn({city, 0, 0}, autoDst, format);
    QCOMPARE(clockRowText(s, w, 0, now), std::optional<QString>(text));
}

void TestWorldClock::secondsTurnWithTheTrueSecond()
{
    // A second runs from its first millisecond to its last: one millisecond early still shows the
    // previous second.
    const QDateTime second = utc(2026, 1, 15, 3, 0, 9);
    QCOMPARE(autoRow(Japan, second.addMSecs(-1)), u" 1月15日(木) 12：00：08"_s);
    QCOMPARE(autoRow(Japan, second), u" 1月15日(木) 12：00：09"_s);
    QCOMPARE(autoRow(Japan, second.addMSecs(999)), u" 1月15日(木) 12：00：09"_s);
    // Before 1970 too: the second is the one begun, not the nearest.
    QCOMPARE(autoRow(Uk, utc(1969, 12, 31, 23, 59, 59).addMSecs(600)),
             u" 1月1日(木) 00：59：59(英)"_s);
}

void TestWorldClock::formatOutsideTableLeavesCaption()
{
    const WorldClockState w = cityTable();
    Settings s = rowsOn({0, 0, 0}, 0);
    const QDateTime now = utc(2001, 10, 8, 3, 0);
    // Formats other than the integers 0 to 6, including non-integers, huge numbers and text naming
    // an invalid number, give no row text at all.
    for (const Value &format : {Value(7), Value(-1), Value(2.5), Value(1e9), Value(u"9"_s)}) {
        s.rowFormat[0] = format;
        QVERIFY2(!clockRowText(s, w, 0, now).has_value(), qPrintable(format.toText()));
    }
    s.rowFormat[0] = Value(u"3"_s); // a number written as text is that number
    QVERIFY(clockRowText(s, w, 0, now).has_value());
}

void TestWorldClock::secondsOnlyWhenShowSecondsIsOne()
{
    const WorldClockState w = cityTable();
    Settings s = rowsOn({0, 0, 0}, 0, 0);
    const QDateTime now = utc(2001, 10, 8, 4, 5, 9);
    // Any showSeconds other than exactly 1, whether 0 or 2, leaves the seconds off.
    for (qint16 seconds : {qint16(0), qint16(2)}) {
        s.showSeconds = seconds;
        QCOMPARE(*clockRowText(s, w, 0, now), u" 10月8日(月) 13時05分"_s);
    }
    s.showSeconds = 1;
    QCOMPARE(*clockRowText(s, w, 0, now), u" 10月8日(月) 13時05分09秒"_s);
}

void TestWorldClock::zoneRowsAgreeWithQtAtEverySwitch_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("Paris") << "Europe/Paris"_ba << u"/ﾊﾟﾘ"_s;
    QTest::newRow("Sydney, southern summer") << "Australia/Sydney"_ba << u"/ｼﾄﾞﾆｰ"_s;
    QTest::newRow("Lord Howe, half-hour summer time") << "Australia/Lord_Howe"_ba << QString();
    QTest::newRow("Kathmandu, +5:45") << "Asia/Kathmandu"_ba << QString();
    QTest::newRow("Santiago") << "America/Santiago"_ba << QString();
}

void TestWorldClock::zoneRowsAgreeWithQtAtEverySwitch()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, suffix);
    const QTimeZone tz(zone);
    Settings s = rowsOn({0, 0, 0}, 1);
    // A zone set on the row takes the place of the row's city.
    s.rowZone[0] = zone;
    const WorldClockState w = cityTable();
    // One set of clocks for the whole run, as the main window keeps them from tick to tick.
    RowZoneClocks clocks;
    QList<QDateTime> instants{utc(2026, 1, 15, 12, 0), utc(2026, 7, 15, 12, 0)};
    for (int year = 2024; year <= 2027; ++year) {
        // For every switch of four years: one second before, the switch itself, and a minute
        // after, plus a winter and a summer instant.
        for (const ZoneSwitch &sw : zoneSwitches(tz, year))
            instants << sw.atUtc.addSecs(-1) << sw.atUtc << sw.atUtc.addSecs(60);
    }
    std::sort(instants.begin(), instants.end());
    for (const QDateTime &t : instants) {
        const QDateTime civil = t.toTimeZone(tz);
        const QString text = *clockRowText(s, w, clocks, 0, t);
        const QString expected =
            formatDateTime(DateTime::fromQDateTime(civil), clockRowPattern(1, true));
        QVERIFY2(text.startsWith(expected), qPrintable(t.toString(Qt::ISODate) + u' ' + text));
        // Only zones with a known suffix have the text after the time checked; the others are
        // checked up to the time.
        if (!suffix.isEmpty())
            QCOMPARE(text.mid(expected.size()), suffix);
        // The row's summer flag must match the zone's own summer state at that instant.
        QCOMPARE(rowDstFlag(s, w, clocks, 0, t) == 1, zoneOffsets(tz, t).summer);
    }
}

void TestWorldClock::decisionAlsoEndsAtTheRowsZones()
{
    // 1 April 2026: the six switch next in October; Sydney and Lord Howe leave summer on the 5th.
    WorldClockState w = cityTable();
    // Row zones take part in the decision window: Sydney leaves summer time at 03:00 local, +11,
    // which is 16:00 UTC the day before.
    decideDst(w, utc(2026, 4, 1, 0, 0), {"Australia/Sydney"_ba, QByteArray(), QByteArray()});
    QCOMPARE(w.dstDecidedUntil, utc(2026, 4, 4, 16, 0));
    decideDst(w, utc(2026, 4, 1, 0, 0),
              {"Australia/Sydney"_ba, "Australia/Lord_Howe"_ba, "Asia/Kolkata"_ba});
    QCOMPARE(w.dstDecidedUntil, utc(2026, 4, 4, 15, 0));
    // With no row zones the window ends at the six cities' next switch, the EU autumn one at 01:00
    // UTC.
    decideDst(w, utc(2026, 4, 1, 0, 0), {});
    QCOMPARE(w.dstDecidedUntil, utc(2026, 10, 25, 1, 0));
}

void TestWorldClock::rowPressSteps_data()
{
    QTest::addColumn<QList<QByteArray>>("chosen");
    QTest::addColumn<int>("city");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("nextCity");
    QTest::addColumn<QByteArray>("nextZone");
    // The press order runs through the six cities, then the chosen zones in list order, then back
    // round to Japan; a step of -1 runs the same order backwards.
    const QList<QByteArray> two{"Europe/Paris"_ba, "Asia/Kolkata"_ba};
    const QByteArray none;
    QTest::newRow("within the six") << two << 3 << none << 1 << 4 << none;
    QTest::newRow("the last of the six to the first chosen")
        << two << 5 << none << 1 << 0 << "Europe/Paris"_ba;
    QTest::newRow("chosen to chosen")
        << two << 5 << "Europe/Paris"_ba << 1 << 0 << "Asia/Kolkata"_ba;
    QTest::newRow("the last chosen round to Japan")
        << two << 0 << "Asia/Kolkata"_ba << 1 << 0 << none;
    QTest::newRow("Japan back to the last chosen")
        << two << 0 << none << -1 << 0 << "Asia/Kolkata"_ba;
    QTest::newRow("the first chosen back to Germany")
        << two << 5 << "Europe/Paris"_ba << -1 << 5 << none;
    QTest::newRow("nothing chosen: the six alone")
        << QList<QByteArray>() << 5 << none << 1 << 0 << none;
    // A stored zone missing from the chosen list is stepped from the row's stored city, as if no
    // zone were set.
    QTest::newRow("a zone no longer chosen steps from its stored city")
        << two << 3 << "America/Toronto"_ba << 1 << 4 << none;
}

void TestWorldClock::rowPressSteps()
{
    QFETCH(QList<QByteArray>, chosen);
    QFETCH(int, city);
    QFETCH(QByteArray, zone);
    QFETCH(int, step);
    QFETCH(int, nextCity);
    QFETCH(QByteArray, nextZone);
    // Row 1 is the one stepped, so rows 0 and 2 stay at Japan.
    Settings s = rowsOn({0, city, 0}, 1);
    s.rowZone[1] = zone;
    s.chosenZones = chosen;
    // Stepping onto a chosen zone sets the city to 0, and stepping back into the six clears the
    // zone.
    QCOMPARE(steppedRowCity(s, 1, step), (RowCityChoice{nextCity, nextZone}));
}

// The tests need no application object; time zones and formatting work without one.
QTEST_APPLESS_MAIN(TestWorldClock)
#include "tst_worldclock.moc"
