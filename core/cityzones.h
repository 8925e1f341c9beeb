#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

class RecordReader;
class RecordWriter;

/** The zones of the six cities a row has always offered: 0 Japan .. 5 Germany. */
inline constexpr std::array<const char *, 6> sixCityZoneIds{
    "Asia/Tokyo",       "America/Los_Angeles", "America/Chicago",
    "America/New_York", "Europe/London",       "Europe/Berlin"};

/**
 * The cities beyond the six, kept in TAMOtime.INI after the 24 lines every copy reads:
 * line 25 the zone of each row ("" for a row on one of the six), line 26 how many cities the
 * user chose and their zones in the order chosen.
 */
struct CityChoices
{
    std::array<QByteArray, 3> rowZone; // empty: the row shows its city of the six
    QList<QByteArray> chosenZones;     // what the row press steps through after the six
    bool operator==(const CityChoices &) const = default;
};

/** At most this many chosen cities are kept; a hand-edited file may not grow the list. */
inline constexpr int maxChosenZones = 64;

/** Writes lines 25 and 26 (each a record ended by CR LF). */
void writeCityChoices(RecordWriter &writer, const CityChoices &choices);

/**
 * Reads lines 25 and 26 from where the 24 lines ended. Missing lines (a file an older copy
 * wrote) give no choices; zones the tz database does not hold, repeats and entries past
 * maxChosenZones are dropped.
 */
CityChoices readCityChoices(RecordReader &reader);

/**
 * What a row showing the zone stores as its city, so an older copy shows a city of its six:
 * the one whose clock agrees with the zone's all through the year (Paris gives 5, Germany),
 * else 0, Japan.
 */
int olderCopyCity(const QByteArray &zoneId, int year);
