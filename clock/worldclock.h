#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

struct Settings;
struct WorldClockState;
class SettingsModel;

constexpr int cityCount = 6;

/**
 * The tz database zone of a city: 0 Asia/Tokyo, 1 America/Los_Angeles, 2 America/Chicago,
 * 3 America/New_York, 4 Europe/London, 5 Europe/Berlin; an index outside 0..5 is Japan.
 */
const QTimeZone &cityZone(int city);

/** A city's civil date and time at an instant. */
struct CityTime
{
    double serial = 0;   // days since 1899-12-30, whole seconds (what formatDateTime renders)
    bool summer = false; // the summer-time hour is included
    bool operator==(const CityTime &) const = default;
};

/**
 * The one conversion from the true instant to a city's civil time, whatever the computer's own
 * zone. Automatic summer time takes the zone's offset at that instant; manual summer time takes
 * the zone's standard time, plus one hour when manualSummer is set.
 */
CityTime cityTime(int city, const QDateTime &instant, bool automatic, bool manualSummer);

/** This year's summer time of a city's zone, as dates of the zone (invalid when it has none). */
struct DstPeriod
{
    QDate start;
    QDate end;
};
DstPeriod dstPeriod(int city, int year);

/** Fills the suffixes and clears the summer-time state. */
void initCityTable(WorldClockState &world);

/**
 * cityDstActive from the zones at the instant, this year's four dates (the computer's local
 * year; European dates from London, North-American ones from New York), and the span in which
 * this decision holds.
 */
void decideDst(WorldClockState &world, const QDateTime &instant);
/** The two above on the world clock's state the program shares. */
void initCityTable(SettingsModel &settings);
void decideDst(SettingsModel &settings, const QDateTime &instant);
/** False once the instant has left the span of the last decision (a switch, a clock set). */
bool dstDecisionHolds(const WorldClockState &world, const QDateTime &instant);

/** A row's city; a hand-edited index outside 0..5 counts as Japan. */
int rowCityIndex(const Settings &settings, int row);
/** A row's manual flag as 0/1 (a hand-edited value counts by its low bit). */
int rowManualDstFlag(const Settings &settings, int row);
/** The city's automatic state when autoDst is 1, else the row's manual flag. */
int rowDstFlag(const Settings &settings, const WorldClockState &world, int row);
/** The row's city time at the instant under the row's summer-time setting. */
CityTime rowTime(const Settings &settings, int row, const QDateTime &instant);
/** The row's caption, or nullopt when its format is not one of 0..6 (caption left as it is). */
std::optional<QString> clockRowText(const Settings &settings, const WorldClockState &world, int row,
                                    const QDateTime &instant);
