/*
 * Checks the zone time conversions against the tz database read by the system's zdump tool, so
 * Qt's zone data and the code under test are compared with an independent reader. Around every
 * switch from 2000 to 2040, the one-shot zoneTime and a ZoneClock asked in time order must give
 * the same day serial and summer flag. Other tests cover hand-picked edge instants, the manual
 * summer flag that adds an hour to standard time, the switches of one year, whether a year has
 * summer time at all, and the text form of an offset. The whole test is skipped when zdump is
 * missing.
 */
#include "zonetime.h"

#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The serial of the Unix epoch day in the day count that zoneTime returns.
constexpr qint64 unixEpochDay = 25569;

// Also stands for a wall-clock reading in edgeTimes, where it is converted with offset 0.
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// What a civil time reads as a day count, from an instant and an offset found elsewhere.
double civilSerial(const QDateTime &instant, int offset)
{
    // Adds the offset to the epoch seconds and divides by a day. For example, 1970-01-01 00:00 UTC
    // at Tokyo's +32400 gives 25569 + 32400/86400 = 25569.375.
    return double(unixEpochDay) + double(instant.toSecsSinceEpoch() + offset) / 86400.0;
}

/** One line of `zdump -v`: the instant, the offset and the isdst flag the tz code gives. */
struct ZdumpLine
{
    // The UT instant of the line, tagged as UTC.
    QDateTime atUtc;
    // The offset from UTC in seconds, as zdump prints it.
    int gmtoff = 0;
    bool isdst = false;
};

// zdump reads the tz database with the tz project's own code, not Qt's.
QList<ZdumpLine> zdumpSwitches(const QByteArray &zone, int fromYear, int toYear)
{
    // The cutoff year is toYear + 1, so the switches inside toYear are printed too.
    QProcess zdump;
    zdump.start(u"zdump"_s, {u"-v"_s, u"-c"_s, u"%1,%2"_s.arg(fromYear).arg(toYear + 1),
                             QString::fromLatin1(zone)});
    // After 30 seconds without an end, the function gives up and returns an empty list.
    if (!zdump.waitForFinished(30000))
        return {};
    // Captures the UT date text, isdst and gmtoff. Lines without them do not match and are
    // skipped.
    static const QRegularExpression line(
        uR"(^\S+\s+(\w+ \w+\s+\d+ \d+:\d+:\d+ \d+) UT = .* isdst=(\d) gmtoff=(-?\d+)$)"_s);
    QList<ZdumpLine> lines;
    for (const QByteArray &raw : zdump.readAllStandardOutput().split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(raw));
        if (!m.hasMatch())
            continue;
        QDateTime at =
            QLocale::c().toDateTime(m.captured(1).simplified(), u"ddd MMM d HH:mm:ss yyyy"_s);
        // The parsed time is marked as UTC, because the captured column is the UT instant.
        at.setTimeSpec(Qt::UTC);
        lines.append({at, m.captured(3).toInt(), m.captured(2) == u"1"_s});
    }
    return lines;
}

} // namespace

class TestZoneTime final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void agreesWithTzdataAtEverySwitch_data();
    void agreesWithTzdataAtEverySwitch();
    void edgeTimes_data();
    void edgeTimes();
    void manualSummerAddsAnHourToStandardTime_data();
    void manualSummerAddsAnHourToStandardTime();
    void zoneClockFollowsAClockSetBack();
    void switchesOfTheYear_data();
    void switchesOfTheYear();
    void summerTimeThisYear_data();
    void summerTimeThisYear();
    void offsetTexts_data();
    void offsetTexts();
};

void TestZoneTime::initTestCase()
{
    // Every test here compares against zdump, so without it the whole case is skipped.
    if (QStandardPaths::findExecutable(u"zdump"_s).isEmpty())
        QSKIP("zdump (libc-bin) is not installed");
}

void TestZoneTime::agreesWithTzdataAtEverySwitch_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<bool>("negativeDaylight"); // the data call the winter hour daylight time
    QTest::addColumn<int>("fewestSwitches");    // switches 2000..2040 zdump must at least list

    struct Row
    {
        const char *name;
        const char *zone;
        bool negative;
        int fewest;
    };
    // A fewest count near 80 is two switches a year for 41 years. Zones that dropped or never had
    // summer time need fewer, some none.
    const Row rows[] = {
        {"Tokyo: no summer time", "Asia/Tokyo", false, 0},
        {"Los Angeles: North-American rules and their 2007 change", "America/Los_Angeles", false,
         80},
        {"New York", "America/New_York", false, 80},
        {"London", "Europe/London", false, 80},
        {"Paris: EU rule", "Europe/Paris", false, 80},
        {"Havana: switches at midnight", "America/Havana", false, 70},
        {"Sydney: southern summer", "Australia/Sydney", false, 80},
        {"Adelaide: half-hour offset with southern summer", "Australia/Adelaide", false, 80},
        {"Santiago: southern summer on changing dates", "America/Santiago", false, 70},
        {"Auckland: southern summer", "Pacific/Auckland", false, 80},
        {"Chatham: +12:45 with summer time", "Pacific/Chatham", false, 80},
        {"Lord Howe: 30-minute summer time", "Australia/Lord_Howe", false, 80},
        {"Kolkata: +5:30, no summer time", "Asia/Kolkata", false, 0},
        {"Kathmandu: +5:45", "Asia/Kathmandu", false, 0},
        {"Eucla: +8:45", "Australia/Eucla", false, 4},
        {"Kabul: +4:30", "Asia/Kabul", false, 0},
        {"St John's: -3:30 with summer time", "America/St_Johns", false, 80},
        {"Tehran: +3:30, summer time dropped in 2022", "Asia/Tehran", false, 40},
        {"Sao Paulo: southern summer dropped in 2019", "America/Sao_Paulo", false, 35},
        {"Asuncion: southern summer, permanent -3 since 2024", "America/Asuncion", false, 45},
        {"Johannesburg: never summer time", "Africa/Johannesburg", false, 0},
        {"Moscow: permanent summer 2011, back in 2014", "Europe/Moscow", false, 20},
        {"Istanbul: permanent +3 since 2016", "Europe/Istanbul", false, 30},
        {"Mexico City: summer time dropped in 2022", "America/Mexico_City", false, 40},
        {"Amman: permanent +3 since 2022", "Asia/Amman", false, 40},
        {"Apia: the skipped day of 2011, summer time dropped 2021", "Pacific/Apia", false, 20},
        {"Kiritimati: +14", "Pacific/Kiritimati", false, 0},
        {"Dublin: winter is the data's daylight time", "Europe/Dublin", true, 80},
        {"Casablanca: the Ramadan hour", "Africa/Casablanca", true, 40},
        {"Troll: two-hour summer time", "Antarctica/Troll", false, 50},
    };
    for (const Row &r : rows)
        QTest::newRow(r.name) << QByteArray(r.zone) << r.negative << r.fewest;
}

void TestZoneTime::agreesWithTzdataAtEverySwitch()
{
    QFETCH(QByteArray, zone);
    QFETCH(bool, negativeDaylight);
    QFETCH(int, fewestSwitches);

    const QTimeZone tz(zone);
    QVERIFY2(tz.isValid(), zone.constData());
    const QList<ZdumpLine> lines = zdumpSwitches(zone, 2000, 2040);
    // zdump prints each switch as the last second before it and its first second.
    QVERIFY2(lines.size() % 2 == 0, "zdump gave an odd number of lines");
    QVERIFY2(lines.size() / 2 >= fewestSwitches, qPrintable(u"%1 switches"_s.arg(lines.size())));

    // A single clock walks the switches in increasing time, just as a displayed row advances.
    ZoneClock clock(tz); // asked in time order, as a row is
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const ZdumpLine &before = lines[i];
        const ZdumpLine &after = lines[i + 1];
        // Each pair must be adjacent seconds, or the lines were paired wrongly.
        QCOMPARE(before.atUtc.secsTo(after.atUtc), 1);
        const struct
        {
            QDateTime instant;
            const ZdumpLine &expected;
        } samples[] = {{before.atUtc.addSecs(-59), before},
                       {before.atUtc, before},
                       {after.atUtc, after},
                       {after.atUtc.addSecs(60), after}};
        for (const auto &[instant, expected] : samples) {
            const QString where = QString::fromLatin1(zone) + u' ' + instant.toString(Qt::ISODate);
            // With the third argument true and the fourth false, the zone's own rules decide the
            // offset.
            const ZoneTime direct = zoneTime(tz, instant, true, false);
            // The serial is compared exactly as a double, so zoneTime must give the same value as
            // civilSerial computes from zdump's offset.
            QVERIFY2(direct.serial == civilSerial(instant, expected.gmtoff), qPrintable(where));
            QVERIFY2(clock.timeAt(instant, true, false) == direct, qPrintable(where));
            // Where the data mark winter as daylight time, isdst cannot be compared directly.
            if (!negativeDaylight)
                QVERIFY2(direct.summer == expected.isdst, qPrintable(where));
        }
        // Where the data call winter the daylight time, the hour ahead is still the summer.
        if (negativeDaylight && before.isdst != after.isdst && before.gmtoff != after.gmtoff) {
            const bool forward = after.gmtoff > before.gmtoff;
            QCOMPARE(zoneTime(tz, after.atUtc, true, false).summer, forward);
            QCOMPARE(zoneTime(tz, before.atUtc, true, false).summer, !forward);
        }
    }
}

void TestZoneTime::edgeTimes_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<QDateTime>("civil");
    QTest::addColumn<bool>("summer");

    // Apia moved from UTC-10 to UTC+14. 09:59:59 UTC reads 23:59:59 on the 29th, and the next
    // second reads 00:00 on the 31st, so the 30th never appears on the wall.
    QTest::newRow("Samoa: the last second of 29 December 2011")
        << "Pacific/Apia"_ba << utc(2011, 12, 30, 9, 59, 59) << utc(2011, 12, 29, 23, 59, 59)
        << true;
    QTest::newRow("Samoa: the next second is 31 December")
        << "Pacific/Apia"_ba << utc(2011, 12, 30, 10, 0) << utc(2011, 12, 31, 0, 0) << true;
    QTest::newRow("Sydney: January is summer")
        << "Australia/Sydney"_ba << utc(2026, 1, 15, 0, 0) << utc(2026, 1, 15, 11, 0) << true;
    QTest::newRow("Sydney: July is winter")
        << "Australia/Sydney"_ba << utc(2026, 7, 15, 0, 0) << utc(2026, 7, 15, 10, 0) << false;
    QTest::newRow("Lord Howe: summer is half an hour ahead")
        << "Australia/Lord_Howe"_ba << utc(2026, 1, 15, 0, 0) << utc(2026, 1, 15, 11, 0) << true;
    QTest::newRow("Lord Howe: winter +10:30")
        << "Australia/Lord_Howe"_ba << utc(2026, 7, 15, 0, 0) << utc(2026, 7, 15, 10, 30) << false;
    QTest::newRow("Kathmandu +5:45")
        << "Asia/Kathmandu"_ba << utc(2026, 7, 15, 0, 0) << utc(2026, 7, 15, 5, 45) << false;
    QTest::newRow("Dublin: winter GMT is no summer time")
        << "Europe/Dublin"_ba << utc(2026, 1, 15, 0, 0) << utc(2026, 1, 15, 0, 0) << false;
    QTest::newRow("Dublin: summer +1")
        << "Europe/Dublin"_ba << utc(2026, 7, 15, 0, 0) << utc(2026, 7, 15, 1, 0) << true;
    QTest::newRow("Tokyo: July, no summer time")
        << "Asia/Tokyo"_ba << utc(2026, 7, 15, 0, 0) << utc(2026, 7, 15, 9, 0) << false;
    QTest::newRow("Sao Paulo: January 2019 still summer")
        << "America/Sao_Paulo"_ba << utc(2019, 1, 15, 12, 0) << utc(2019, 1, 15, 10, 0) << true;
    QTest::newRow("Sao Paulo: January 2020 no longer")
        << "America/Sao_Paulo"_ba << utc(2020, 1, 15, 12, 0) << utc(2020, 1, 15, 9, 0) << false;
    // A negative epoch instant. Paris was at +1 with no summer time, so 12:00 UTC reads 13:00.
    QTest::newRow("before 1970") << "Europe/Paris"_ba << utc(1965, 7, 1, 12, 0)
                                 << utc(1965, 7, 1, 13, 0) << false;
}

void TestZoneTime::edgeTimes()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, instant);
    QFETCH(QDateTime, civil);
    QFETCH(bool, summer);

    const ZoneTime t = zoneTime(QTimeZone(zone), instant, true, false);
    // civil holds the wall reading in a UTC-spec value, so converting it with offset 0 gives the
    // expected serial.
    QCOMPARE(t.serial, civilSerial(civil, 0));
    QCOMPARE(t.summer, summer);
}

void TestZoneTime::manualSummerAddsAnHourToStandardTime_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<bool>("manualSummer");
    QTest::addColumn<int>("offsetMinutes");

    const QDateTime january = utc(2026, 1, 15, 0, 0);
    const QDateTime july = utc(2026, 7, 15, 0, 0);
    QTest::newRow("Sydney in its summer, flag off: standard +10")
        << "Australia/Sydney"_ba << january << false << 600;
    QTest::newRow("Sydney in its winter, flag on: +11")
        << "Australia/Sydney"_ba << july << true << 660;
    // The manual flag adds a whole hour to standard +10:30 and gives 690 minutes, not the zone's
    // own half-hour summer step.
    QTest::newRow("Lord Howe, flag on: a whole hour, +11:30")
        << "Australia/Lord_Howe"_ba << july << true << 690;
    QTest::newRow("Kolkata, flag on: +6:30") << "Asia/Kolkata"_ba << july << true << 390;
    // With the flag off, Dublin in July reads its standard GMT, not the +1 of its rules.
    QTest::newRow("Dublin in summer, flag off: GMT") << "Europe/Dublin"_ba << july << false << 0;
    QTest::newRow("Dublin in winter, flag on: +1") << "Europe/Dublin"_ba << january << true << 60;
    QTest::newRow("Tokyo, flag on: +10") << "Asia/Tokyo"_ba << july << true << 600;
}

void TestZoneTime::manualSummerAddsAnHourToStandardTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, instant);
    QFETCH(bool, manualSummer);
    QFETCH(int, offsetMinutes);

    // Automatic rules are off here, so only the manual flag decides summer, whatever the zone's
    // data say.
    const ZoneTime t = zoneTime(QTimeZone(zone), instant, false, manualSummer);
    QCOMPARE(t.serial, civilSerial(instant, offsetMinutes * 60));
    QCOMPARE(t.summer, manualSummer);
}

void TestZoneTime::zoneClockFollowsAClockSetBack()
{
    ZoneClock clock(QTimeZone("Europe/Paris"_ba));
    const QDateTime july = utc(2026, 7, 1, 12, 0);
    const QDateTime january = utc(2026, 1, 1, 12, 0);
    // The same clock is asked for July, then January, then July again. Each answer must hold even
    // though time went backwards.
    QCOMPARE(clock.offsetsAt(july).utc, 7200);
    QCOMPARE(clock.offsetsAt(january).utc, 3600); // the computer's clock was set back
    QCOMPARE(clock.offsetsAt(july).utc, 7200);
    // The last second before the autumn switch and the first after it.
    QCOMPARE(clock.offsetsAt(utc(2026, 10, 25, 0, 59, 59)).utc, 7200);
    QCOMPARE(clock.offsetsAt(utc(2026, 10, 25, 1, 0)).utc, 3600);
}

void TestZoneTime::switchesOfTheYear_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("year");
    // The wall reading just before the switch, stored in a UTC-spec value.
    QTest::addColumn<QList<QDateTime>>("walls"); // wall-clock time just before each switch
    QTest::addColumn<QList<bool>>("toSummer");

    QTest::newRow("Paris 2026") << "Europe/Paris"_ba << 2026
                                << QList{utc(2026, 3, 29, 2, 0), utc(2026, 10, 25, 3, 0)}
                                << QList{true, false};
    QTest::newRow("Sydney 2026: summer ends in April")
        << "Australia/Sydney"_ba << 2026 << QList{utc(2026, 4, 5, 3, 0), utc(2026, 10, 4, 2, 0)}
        << QList{false, true};
    QTest::newRow("Lord Howe 2026")
        << "Australia/Lord_Howe"_ba << 2026 << QList{utc(2026, 4, 5, 2, 0), utc(2026, 10, 4, 2, 0)}
        << QList{false, true};
    QTest::newRow("Dublin 2026 reads like London")
        << "Europe/Dublin"_ba << 2026 << QList{utc(2026, 3, 29, 1, 0), utc(2026, 10, 25, 2, 0)}
        << QList{true, false};
    QTest::newRow("Tokyo 2026: none")
        << "Asia/Tokyo"_ba << 2026 << QList<QDateTime>{} << QList<bool>{};
    // Apia's skip to the 31st counts as a third switch, reported as going into summer.
    QTest::newRow("Apia 2011: the skipped day is a switch of its own")
        << "Pacific/Apia"_ba << 2011
        << QList{utc(2011, 4, 2, 4, 0), utc(2011, 9, 24, 3, 0), utc(2011, 12, 30, 0, 0)}
        << QList{false, true, true};
}

void TestZoneTime::switchesOfTheYear()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, year);
    QFETCH(QList<QDateTime>, walls);
    QFETCH(QList<bool>, toSummer);

    const QList<ZoneSwitch> switches = zoneSwitches(QTimeZone(zone), year);
    QCOMPARE(switches.size(), walls.size());
    for (qsizetype i = 0; i < switches.size(); ++i) {
        QCOMPARE(switches[i].wallBefore, walls[i]);
        QCOMPARE(switches[i].after.summer, toSummer[i]);
        // The wall reading minus the offset in force before the switch must give the switch
        // instant. For Paris in spring, 02:00 minus 3600 seconds is 01:00 UTC.
        QCOMPARE(switches[i].wallBefore.addSecs(-switches[i].before.utc), switches[i].atUtc);
    }
}

void TestZoneTime::summerTimeThisYear_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("summer");

    QTest::newRow("Paris") << "Europe/Paris"_ba << 2026 << true;
    QTest::newRow("Sydney") << "Australia/Sydney"_ba << 2026 << true;
    QTest::newRow("Lord Howe") << "Australia/Lord_Howe"_ba << 2026 << true;
    QTest::newRow("Tokyo") << "Asia/Tokyo"_ba << 2026 << false;
    QTest::newRow("Kolkata") << "Asia/Kolkata"_ba << 2026 << false;
    // The answer depends on the year asked. Sao Paulo had summer time in 2018 but has none in
    // 2026.
    QTest::newRow("Sao Paulo 2018") << "America/Sao_Paulo"_ba << 2018 << true;
    QTest::newRow("Sao Paulo 2026") << "America/Sao_Paulo"_ba << 2026 << false;
    QTest::newRow("Dublin") << "Europe/Dublin"_ba << 2026 << true;
    QTest::newRow("Tehran 2026") << "Asia/Tehran"_ba << 2026 << false;
}

void TestZoneTime::summerTimeThisYear()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, year);
    QFETCH(bool, summer);
    QCOMPARE(hasSummerTime(QTimeZone(zone), year), summer);
}

void TestZoneTime::offsetTexts_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    // Whole hours print without minutes, even for zero. Other offsets print as H:MM: 19800 seconds
    // is 5.5 hours, "UTC+5:30", and -12600 is "UTC-3:30".
    QTest::newRow("Tokyo") << 9 * 3600 << u"UTC+9"_s;
    QTest::newRow("Kolkata") << 19800 << u"UTC+5:30"_s;
    QTest::newRow("Kathmandu") << 20700 << u"UTC+5:45"_s;
    QTest::newRow("St John's") << -12600 << u"UTC-3:30"_s;
    QTest::newRow("London") << 0 << u"UTC+0"_s;
    QTest::newRow("Honolulu") << -36000 << u"UTC-10"_s;
}

void TestZoneTime::offsetTexts()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(offsetText(seconds), text);
}

QTEST_GUILESS_MAIN(TestZoneTime)
#include "tst_zonetime.moc"
