#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

/** A zone a user may put on a clock row, with the names it is shown and found by. */
struct ZoneEntry
{
    QByteArray id;          // the tz database's name, "Europe/Paris"
    QString name;           // the city in Japanese (ICU), English where ICU has none
    QString englishName;    // the city in English (ICU)
    QString country;        // the country in Japanese (ICU), empty when unknown
    QString englishCountry; // the country in English (ICU)
    QString searchText;     // all of the above, folded for searching, one per line
};

/**
 * The zones of the tz database's zone.tab (one zone per region of each country, no aliases or
 * legacy names) that the system's tz database holds, sorted by their Japanese names (names ICU
 * gives in English only come last). Built on first use.
 */
const QList<ZoneEntry> &zoneCatalogue();

/** The catalogue entry of a zone, or nullptr when it is not one the user may pick. */
const ZoneEntry *findZoneEntry(const QByteArray &zoneId);

/** The zone's city in Japanese from ICU's localised names; English (from the id) if none. */
QString japaneseCityName(const QByteArray &zoneId);
/** The zone's city in English from ICU's names. */
QString englishCityName(const QByteArray &zoneId);

/**
 * What a clock row puts after the time for the zone: "/" and the Japanese city name with its
 * katakana made half-width, cut to six half-width cells (a kanji takes two), as "/ｼｶｺﾞ" is.
 */
QString zoneRowSuffix(const QByteArray &zoneId);

/** An entry with its names from ICU and its search text (country code as in zone.tab). */
ZoneEntry zoneEntry(const QByteArray &zoneId, const QByteArray &countryCode = {});

/**
 * The entries whose Japanese or English city or country name, or zone id, holds the query.
 * Case, width and hiragana/katakana do not matter, nor do blanks, "_" and "・". An empty query
 * finds everything.
 */
QList<const ZoneEntry *> searchZones(const QList<ZoneEntry> &entries, QStringView query);

/** The form in which a text is compared when searching. */
QString searchFolded(QStringView text);
