#pragma once

#include <QDateTime>
#include <QList>
#include <QTimeZone>

/** A zone's offsets at an instant, in seconds east of UTC. */
struct ZoneOffsets
{
    int utc = 0;         // the offset the zone's clocks show
    int standard = 0;    // the zone's winter (standard) offset
    bool summer = false; // the clocks are ahead of standard time
    bool operator==(const ZoneOffsets &) const = default;
};

/**
 * The zone's offsets at the instant. Zones whose data call winter the daylight time (Dublin's
 * GMT, Morocco's Ramadan hour) are read the way the clocks are: the higher offset is summer.
 */
ZoneOffsets zoneOffsets(const QTimeZone &zone, const QDateTime &instant);

/** A civil date and time at an instant. */
struct ZoneTime
{
    double serial = 0;   // days since 1899-12-30, whole seconds (what formatDateTime renders)
    bool summer = false; // the summer-time hour is included
    bool operator==(const ZoneTime &) const = default;
};

/**
 * The civil time of the zone at the instant. Automatic summer time takes the zone's offset at
 * that instant; manual summer time takes the zone's standard time, plus one hour when
 * manualSummer is set.
 */
ZoneTime zoneTime(const ZoneOffsets &offsets, const QDateTime &instant, bool automatic,
                  bool manualSummer);
ZoneTime zoneTime(const QTimeZone &zone, const QDateTime &instant, bool automatic,
                  bool manualSummer);

/**
 * A zone's clock for a row that asks every second: the offsets are looked up again only when
 * the instant passes the zone's next switch, goes back before the last lookup (the computer's
 * clock was set back) or an hour has passed.
 */
class ZoneClock final
{
public:
    explicit ZoneClock(const QTimeZone &zone = QTimeZone::utc());

    const QTimeZone &zone() const { return m_zone; }
    /** The offsets in force at the instant. */
    const ZoneOffsets &offsetsAt(const QDateTime &instant);
    ZoneTime timeAt(const QDateTime &instant, bool automatic, bool manualSummer);

private:
    QTimeZone m_zone;
    ZoneOffsets m_offsets;
    qint64 m_fromMs = 0; // the span in which m_offsets hold, [from, until); empty at first
    qint64 m_untilMs = 0;
};

/** One change of a zone's clocks. */
struct ZoneSwitch
{
    QDateTime atUtc;
    QDateTime wallBefore; // the zone's wall-clock time just before the switch (as a UTC value)
    ZoneOffsets before;
    ZoneOffsets after;
};

/** The switches of the zone's clocks whose instant falls in the year (UTC), in order. */
QList<ZoneSwitch> zoneSwitches(const QTimeZone &zone, int year);

/** Whether the zone keeps summer time at some moment of the year. */
bool hasSummerTime(const QTimeZone &zone, int year);

/** An offset as shown to the user: "UTC+9", "UTC+5:30", "UTC-3:30", "UTC+0". */
QString offsetText(int seconds);
