#include "zonetime.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// 1970-01-01 as a day count from 1899-12-30.
constexpr qint64 unixEpochDay = 25569;
constexpr int hour = 3600;
constexpr qint64 recheckMs = qint64(hour) * 1000;

qint64 floorSeconds(const QDateTime &instant)
{
    const qint64 ms = instant.toMSecsSinceEpoch();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

// A neighbouring period the data call "daylight" although its clocks are behind: its offset is
// then the zone's real winter offset.
bool negativeDaylight(const QTimeZone::OffsetData &d, int utc)
{
    return d.atUtc.isValid() && d.daylightTimeOffset < 0 && d.offsetFromUtc < utc;
}

} // namespace

ZoneOffsets zoneOffsets(const QTimeZone &zone, const QDateTime &instant)
{
    const QTimeZone::OffsetData d = zone.offsetData(instant);
    const int utc = d.offsetFromUtc;
    if (d.daylightTimeOffset < 0)
        return {utc, utc, false};
    if (d.daylightTimeOffset > 0)
        return {utc, d.standardTimeOffset, true};
    const QTimeZone::OffsetData next = zone.nextTransition(instant);
    if (negativeDaylight(next, utc))
        return {utc, next.offsetFromUtc, true};
    const QTimeZone::OffsetData start = zone.previousTransition(instant.addMSecs(1));
    if (start.atUtc.isValid()) {
        QTimeZone::OffsetData before = zone.offsetData(start.atUtc.addMSecs(-1));
        before.atUtc = start.atUtc;
        if (negativeDaylight(before, utc))
            return {utc, before.offsetFromUtc, true};
    }
    return {utc, d.standardTimeOffset, false};
}

ZoneTime zoneTime(const ZoneOffsets &offsets, const QDateTime &instant, bool automatic,
                  bool manualSummer)
{
    const int offset = automatic ? offsets.utc : offsets.standard + (manualSummer ? hour : 0);
    const bool summer = automatic ? offsets.summer : manualSummer;
    // Whole seconds, so the shown second turns exactly when the true one does.
    const qint64 civilSeconds = floorSeconds(instant) + offset;
    return {double(unixEpochDay) + double(civilSeconds) / 86400.0, summer};
}

ZoneTime zoneTime(const QTimeZone &zone, const QDateTime &instant, bool automatic,
                  bool manualSummer)
{
    return zoneTime(zoneOffsets(zone, instant), instant, automatic, manualSummer);
}

ZoneClock::ZoneClock(const QTimeZone &zone) : m_zone(zone) {}

const ZoneOffsets &ZoneClock::offsetsAt(const QDateTime &instant)
{
    const qint64 ms = instant.toMSecsSinceEpoch();
    if (ms >= m_fromMs && ms < m_untilMs)
        return m_offsets;
    m_offsets = zoneOffsets(m_zone, instant);
    // Qt's tz reader loses a switch now and then where the file's list of switches gives way to
    // its rule (about 2037), so the span is also cut after an hour; the lookup is cheap then.
    const QDateTime next = m_zone.nextTransition(instant).atUtc;
    m_fromMs = ms;
    m_untilMs = ms + recheckMs;
    if (next.isValid() && next.toMSecsSinceEpoch() > ms)
        m_untilMs = std::min(m_untilMs, next.toMSecsSinceEpoch());
    return m_offsets;
}

ZoneTime ZoneClock::timeAt(const QDateTime &instant, bool automatic, bool manualSummer)
{
    return zoneTime(offsetsAt(instant), instant, automatic, manualSummer);
}

QList<ZoneSwitch> zoneSwitches(const QTimeZone &zone, int year)
{
    const QDateTime from(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC);
    QList<ZoneSwitch> switches;
    for (const QTimeZone::OffsetData &t : zone.transitions(from, to.addMSecs(-1))) {
        ZoneSwitch s;
        s.atUtc = t.atUtc;
        s.before = zoneOffsets(zone, t.atUtc.addMSecs(-1));
        s.after = zoneOffsets(zone, t.atUtc);
        // A change of the zone's name only is no switch of its clocks.
        if (s.before == s.after)
            continue;
        s.wallBefore = t.atUtc.toUTC().addSecs(s.before.utc);
        switches.append(s);
    }
    return switches;
}

bool hasSummerTime(const QTimeZone &zone, int year)
{
    const QDateTime newYear(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
    if (zoneOffsets(zone, newYear).summer)
        return true;
    for (const ZoneSwitch &s : zoneSwitches(zone, year)) {
        if (s.after.summer)
            return true;
    }
    return false;
}

QString offsetText(int seconds)
{
    const int magnitude = seconds < 0 ? -seconds : seconds;
    QString text = (seconds < 0 ? u"UTC-"_s : u"UTC+"_s) + QString::number(magnitude / hour);
    const int minutes = magnitude % hour / 60;
    if (minutes != 0)
        text += u':' + QString::number(minutes).rightJustified(2, u'0');
    return text;
}
