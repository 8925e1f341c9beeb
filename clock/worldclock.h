#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <array>
#include <optional>

#include "zonetime.h"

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
/** The same, the span also ending at the next switch of the rows' own zones (empty: none). */
void decideDst(WorldClockState &world, const QDateTime &instant,
               const std::array<QByteArray, 3> &rowZones);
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

/**
 * The clocks of the rows on cities beyond the six. A row keeps its zone's clock and suffix
 * while it stays on that zone, so a tick neither reads the tz database nor names the city.
 */
class RowZoneClocks final
{
public:
    /** The row's zone clock, made anew when its zone changed; nullptr for a row on the six. */
    ZoneClock *clock(const Settings &settings, int row);
    /** The suffix of the row's zone, as clock() last found it. */
    const QString &suffix(int row) const { return m_rows[size_t(row)].suffix; }

private:
    struct Row
    {
        QByteArray id;
        ZoneClock clock;
        QString suffix;
    };
    std::array<Row, 3> m_rows;
};

/** The row's time, its zone's clock taken from zones for a row beyond the six. */
CityTime rowTime(const Settings &settings, RowZoneClocks &zones, int row, const QDateTime &instant);
/** The row's caption through its zone's clock (see clockRowText above). */
std::optional<QString> clockRowText(const Settings &settings, const WorldClockState &world,
                                    RowZoneClocks &zones, int row, const QDateTime &instant);
/** rowDstFlag for any row: a row beyond the six follows its own zone's summer time. */
int rowDstFlag(const Settings &settings, const WorldClockState &world, RowZoneClocks &zones,
               int row, const QDateTime &instant);

/** Where a row press leads: a city of the six (zone empty), or a chosen zone. */
struct RowCityChoice
{
    int city = 0;
    QByteArray zone;
    bool operator==(const RowCityChoice &) const = default;
};
/**
 * The row's city step places on: the six cities, then the chosen ones in the order chosen,
 * round again (step 1 forwards, -1 back). A zone no longer chosen steps from its stored city.
 */
RowCityChoice steppedRowCity(const Settings &settings, int row, int step);
/**
 * Puts a row on a city of the six or on a zone; a zone's row also stores the city of the six an
 * older copy shows in its place (the one with the same clock in the year of now).
 */
void setRowCity(SettingsModel &settings, int row, const RowCityChoice &choice,
                const QDateTime &now);
