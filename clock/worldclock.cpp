/*
 * Turns an instant into the wall-clock serial and summer-time flag of each clock row, either for a
 * built-in city or for a tz zone the user chose. The built-in cities' QTimeZone objects are built
 * once and shared by every call. decideDst fills a WorldClockState with the European and North
 * American summer periods, each city's current flag, and the span between the nearest zone
 * switches around the instant, which dstDecisionHolds tests. Row text and flags go through
 * RowZoneClocks when the row has a zone of its own, and otherwise fall back to the city functions.
 * The SettingsModel overloads copy the world state out, change it and store it back with
 * replaceWorld.
 */
#include "worldclock.h"

#include "appcontext.h"
#include "cityzones.h"
#include "formatdatetime.h"
#include "settings.h"
#include "settingsmodel.h"
#include "zonecatalogue.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// City indices whose zones supply the European (London) and North American (New York) summer
// periods in decideDst.
constexpr int newYork = 3;
constexpr int london = 4;
// 1970-01-01 as a day count from 1899-12-30.
constexpr qint64 unixEpochDay = 25569;

bool validCity(int city)
{
    // Callers map an invalid index to city 0, both in cityZone and in rowCityIndex.
    return city >= 0 && city < cityCount;
}

// Used only where the tz database is missing: no summer time then.
constexpr std::array<int, cityCount> standardHours{9, -8, -6, -5, 0, 1};

const std::array<QTimeZone, cityCount> &zones()
{
    // Read from the tz database once; every tick asks them for offsets.
    static const std::array<QTimeZone, cityCount> table = [] {
        std::array<QTimeZone, cityCount> t;
        for (size_t c = 0; c < t.size(); ++c) {
            t[c] = QTimeZone(QByteArray(sixCityZoneIds[c]));
            // When the tz database lacks an id, a fixed offset takes its place: 9 hours gives
            // 32400 seconds. That zone has no transitions, so it never shows summer time.
            if (!t[c].isValid())
                t[c] = QTimeZone(standardHours[c] * 3600);
        }
        return t;
    }();
    return table;
}

qint64 floorSeconds(const QDateTime &instant)
{
    const qint64 ms = instant.toMSecsSinceEpoch();
    // Division rounds toward the floor even before the epoch. -1500 ms gives -(2499 / 1000) = -2,
    // where plain division would give -1.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

} // namespace

const QTimeZone &cityZone(int city)
{
    return zones()[size_t(validCity(city) ? city : 0)];
}

CityTime cityTime(int city, const QDateTime &instant, bool automatic, bool manualSummer)
{
    const QTimeZone::OffsetData zone = cityZone(city).offsetData(instant);
    int offset = 0;
    bool summer = false;
    if (automatic) {
        offset = zone.offsetFromUtc;
        summer = zone.daylightTimeOffset != 0;
    } else {
        // Manual mode ignores the zone's own daylight offset and adds one hour when the manual
        // flag is set. For example, a standard offset of -18000 becomes -14400.
        offset = zone.standardTimeOffset + (manualSummer ? 3600 : 0);
        summer = manualSummer;
    }
    // Whole seconds, so the shown second turns exactly when the true one does.
    const qint64 civilSeconds = floorSeconds(instant) + offset;
    // 1970-01-02 03:00 UTC at offset 3600 gives 86400 + 10800 + 3600 = 100800 seconds, so the
    // serial is 25569 + 1.1667 = 25570.1667.
    return {double(unixEpochDay) + double(civilSeconds) / 86400.0, summer};
}

DstPeriod dstPeriod(int city, int year)
{
    const QTimeZone &zone = cityZone(city);
    const QDateTime from(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC);
    DstPeriod period;
    // The start is the zone-local date of the first switch into daylight time in the year. The end
    // is the first switch out of it after that start. A zone with no switches leaves both dates
    // invalid.
    for (const QTimeZone::OffsetData &t : zone.transitions(from, to)) {
        const bool summer = t.daylightTimeOffset != 0;
        const QDate date = t.atUtc.toTimeZone(zone).date();
        if (summer && !period.start.isValid())
            period.start = date;
        else if (!summer && period.start.isValid() && !period.end.isValid())
            period.end = date;
    }
    return period;
}

void initCityTable(WorldClockState &world)
{
    // Each suffix is appended to a row's text by city index; city 0 gets none.
    world.citySuffix = {QString(), u"/LA"_s, u"/ｼｶｺﾞ"_s, u"/NY"_s, u"(英)"_s, u"(独)"_s};
    world.cityDstActive.fill(0);
    world.dstDecidedFrom = QDateTime();
    world.dstDecidedUntil = QDateTime();
}

void decideDst(WorldClockState &world, const QDateTime &instant)
{
    decideDst(world, instant, {});
}

void decideDst(WorldClockState &world, const QDateTime &instant,
               const std::array<QByteArray, 3> &rowZones)
{
    // The year follows the machine's local calendar, not UTC, so around New Year the periods
    // belong to the local year.
    const int year = instant.toLocalTime().date().year();
    const DstPeriod eu = dstPeriod(london, year);
    const DstPeriod na = dstPeriod(newYork, year);
    world.euDstStart = eu.start;
    world.euDstEnd = eu.end;
    world.naDstStart = na.start;
    world.naDstEnd = na.end;

    // The decision holds from the last switch of any city up to the next one.
    QDateTime from, until;
    // Asking just after the instant lets a switch that falls exactly on it count as the previous
    // switch rather than the next one.
    const QDateTime justAfter = instant.addMSecs(1);
    const auto narrowTo = [&](const QTimeZone &zone) {
        const QDateTime previous = zone.previousTransition(justAfter).atUtc;
        const QDateTime next = zone.nextTransition(instant).atUtc;
        // Across all zones the latest previous switch and the earliest next switch are kept, so
        // the span is the narrowest one. A zone with no switch leaves that bound open.
        if (previous.isValid() && (!from.isValid() || previous > from))
            from = previous;
        if (next.isValid() && (!until.isValid() || next < until))
            until = next;
    };
    for (int c = 0; c < cityCount; ++c) {
        const QTimeZone &zone = cityZone(c);
        // City 0 is never marked as in summer time, whatever its zone says.
        world.cityDstActive[size_t(c)] = c != 0 && zone.isDaylightTime(instant) ? 1 : 0;
        narrowTo(zone);
    }
    // A row on a zone beyond the six turns its indicator at that zone's own switches.
    for (const QByteArray &id : rowZones) {
        // An empty id means the row shows a built-in city, which the loop above already covers.
        // The two-argument overload passes three empty ids.
        if (!id.isEmpty())
            narrowTo(QTimeZone(id));
    }
    world.dstDecidedFrom = from;
    world.dstDecidedUntil = until;
}

// The span is half-open: it includes dstDecidedFrom and excludes dstDecidedUntil, and an invalid
// bound is open.
bool dstDecisionHolds(const WorldClockState &world, const QDateTime &instant)
{
    if (world.dstDecidedFrom.isValid() && instant < world.dstDecidedFrom)
        return false;
    if (world.dstDecidedUntil.isValid() && instant >= world.dstDecidedUntil)
        return false;
    return true;
}

int rowCityIndex(const Settings &settings, int row)
{
    const int city = settings.rowCity[size_t(row)].toInt();
    return validCity(city) ? city : 0;
}

int rowManualDstFlag(const Settings &settings, int row)
{
    // Only bit 0 counts, so a stored 3 gives 1 and a stored 2 gives 0.
    return settings.rowManualDst[size_t(row)] & 1;
}

int rowDstFlag(const Settings &settings, const WorldClockState &world, int row)
{
    // Only autoDst exactly 1 uses the decided city flag; any other value falls back to the manual
    // flag.
    if (settings.autoDst == 1)
        return world.cityDstActive[size_t(rowCityIndex(settings, row))] & 1;
    return rowManualDstFlag(settings, row);
}

CityTime rowTime(const Settings &settings, int row, const QDateTime &instant)
{
    return cityTime(rowCityIndex(settings, row), instant, settings.autoDst == 1,
                    rowManualDstFlag(settings, row) == 1);
}

std::optional<QString> clockRowText(const Settings &settings, const WorldClockState &world, int row,
                                    const QDateTime &instant)
{
    const double format = settings.rowFormat[size_t(row)].toNumber();
    // Only whole numbers from 0 to 6 pick a pattern. Values such as 2.5, -1 or NaN give nullopt,
    // and renderClockRows then leaves the row text unchanged.
    if (!(format >= 0 && format <= 6 && format == std::floor(format)))
        return std::nullopt;
    const QString pattern = clockRowPattern(int(format), settings.showSeconds == 1);
    QString text = formatDateTime(rowTime(settings, row, instant).serial, pattern);
    text += world.citySuffix[size_t(rowCityIndex(settings, row))];
    return text;
}

void initCityTable(SettingsModel &settings)
{
    WorldClockState world = settings.world();
    initCityTable(world);
    settings.replaceWorld(world);
}

void decideDst(SettingsModel &settings, const QDateTime &instant)
{
    WorldClockState world = settings.world();
    decideDst(world, instant, settings.values().rowZone);
    settings.replaceWorld(world);
}

// The cached clock and suffix are rebuilt only when the row's zone id differs from the one seen
// last time. An empty id gives nullptr, meaning the row uses a built-in city.
ZoneClock *RowZoneClocks::clock(const Settings &settings, int row)
{
    const QByteArray &id = settings.rowZone[size_t(row)];
    Row &r = m_rows[size_t(row)];
    if (r.id != id) {
        r.id = id;
        r.clock = id.isEmpty() ? ZoneClock() : ZoneClock(QTimeZone(id));
        r.suffix = id.isEmpty() ? QString() : zoneRowSuffix(id);
    }
    return id.isEmpty() ? nullptr : &r.clock;
}

CityTime rowTime(const Settings &settings, RowZoneClocks &zones, int row, const QDateTime &instant)
{
    ZoneClock *clock = zones.clock(settings, row);
    if (!clock)
        return rowTime(settings, row, instant);
    const ZoneTime t =
        clock->timeAt(instant, settings.autoDst == 1, rowManualDstFlag(settings, row) == 1);
    return {t.serial, t.summer};
}

std::optional<QString> clockRowText(const Settings &settings, const WorldClockState &world,
                                    RowZoneClocks &zones, int row, const QDateTime &instant)
{
    if (settings.rowZone[size_t(row)].isEmpty())
        return clockRowText(settings, world, row, instant);
    const double format = settings.rowFormat[size_t(row)].toNumber();
    if (!(format >= 0 && format <= 6 && format == std::floor(format)))
        return std::nullopt;
    const QString pattern = clockRowPattern(int(format), settings.showSeconds == 1);
    QString text = formatDateTime(rowTime(settings, zones, row, instant).serial, pattern);
    text += zones.suffix(row);
    return text;
}

int rowDstFlag(const Settings &settings, const WorldClockState &world, RowZoneClocks &zones,
               int row, const QDateTime &instant)
{
    ZoneClock *clock = zones.clock(settings, row);
    // With autoDst off, a zone row shows its manual flag just as a city row does; otherwise the
    // zone's own offsets at the instant decide.
    if (!clock || settings.autoDst != 1)
        return rowDstFlag(settings, world, row);
    return clock->offsetsAt(instant).summer ? 1 : 0;
}

RowCityChoice steppedRowCity(const Settings &settings, int row, int step)
{
    const QList<QByteArray> &chosen = settings.chosenZones;
    const int places = cityCount + int(chosen.size());
    const QByteArray &zone = settings.rowZone[size_t(row)];
    const qsizetype at = zone.isEmpty() ? -1 : chosen.indexOf(zone);
    // The places run through the built-in cities first and then the chosen zones. A row whose zone
    // is not among the chosen ones steps from its stored city instead.
    const int here = at >= 0 ? cityCount + int(at) : rowCityIndex(settings, row);
    // The second modulo keeps negative steps in range. With six cities and two chosen zones there
    // are 8 places: from city 0, a step of -1 gives ((-1 % 8) + 8) % 8 = 7, which is chosen[1].
    const int next = ((here + step) % places + places) % places;
    if (next < cityCount)
        return {next, {}};
    // A chosen zone comes back with city 0; setRowCity replaces that city with olderCopyCity's
    // value.
    return {0, chosen[next - cityCount]};
}

void setRowCity(SettingsModel &settings, int row, const RowCityChoice &choice, const QDateTime &now)
{
    const int city =
        choice.zone.isEmpty() ? choice.city : olderCopyCity(choice.zone, now.date().year());
    // The city first: whoever follows the zone finds the row's stored city already in place.
    settings.set<&Settings::rowCity>(row, Value(city));
    settings.set<&Settings::rowZone>(row, choice.zone);
}
