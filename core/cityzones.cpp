/*
 * Reads and writes the two settings records that hold the rows' own zones and the user's chosen
 * zones, and maps a zone to the one of the six cities whose clock matches it through a year.
 * Reading keeps only zones the tz database holds and drops repeats. Matching compares offsets at 1
 * January, 1 July and around every switch of either zone.
 */
#include "cityzones.h"

#include "recordreader.h"
#include "recordwriter.h"
#include "zonetime.h"

#include <QSet>
#include <QTimeZone>

namespace {

bool usableZone(const QByteArray &id)
{
    return !id.isEmpty() && QTimeZone::isTimeZoneIdAvailable(id);
}

// The instants at which two zones' clocks could start to differ within the year.
QList<QDateTime> checkInstants(const QTimeZone &a, const QTimeZone &b, int year)
{
    QList<QDateTime> instants{QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC),
                              QDateTime(QDate(year, 7, 1), QTime(0, 0), Qt::UTC)};
    for (const QTimeZone *zone : {&a, &b}) {
        for (const ZoneSwitch &s : zoneSwitches(*zone, year)) {
            // One second before a switch gives the offset still in force and the switch itself the
            // new one, so a switch of only one zone shows up as a difference.
            instants.append(s.atUtc.addSecs(-1));
            instants.append(s.atUtc);
        }
    }
    return instants;
}

bool sameClocks(const QTimeZone &a, const QTimeZone &b, int year)
{
    for (const QDateTime &t : checkInstants(a, b, year)) {
        if (a.offsetFromUtc(t) != b.offsetFromUtc(t))
            return false;
    }
    return true;
}

} // namespace

void writeCityChoices(RecordWriter &writer, const CityChoices &choices)
{
    for (const QByteArray &zone : choices.rowZone)
        writer.text(QString::fromLatin1(zone));
    writer.endRecord();
    // The count is capped so the stored number matches the entries actually written.
    const qsizetype count = std::min<qsizetype>(choices.chosenZones.size(), maxChosenZones);
    writer.number(double(count));
    for (qsizetype i = 0; i < count; ++i)
        writer.text(QString::fromLatin1(choices.chosenZones[i]));
    writer.endRecord();
}

CityChoices readCityChoices(RecordReader &reader)
{
    CityChoices choices;
    for (QByteArray &zone : choices.rowZone) {
        const std::optional<QString> text = reader.readText();
        // A missing record stops reading: rows read so far keep their zones, the rest stay empty.
        if (!text)
            return choices;
        const QByteArray id = text->trimmed().toLatin1();
        zone = usableZone(id) ? id : QByteArray();
    }
    const std::optional<qint16> count = reader.readInt16();
    if (!count)
        return choices;
    QSet<QByteArray> seen;
    for (int i = 0; i < *count; ++i) {
        const std::optional<QString> text = reader.readText();
        if (!text)
            break;
        const QByteArray id = text->trimmed().toLatin1();
        if (usableZone(id) && !seen.contains(id) && choices.chosenZones.size() < maxChosenZones) {
            seen.insert(id);
            choices.chosenZones.append(id);
        }
    }
    return choices;
}

int olderCopyCity(const QByteArray &zoneId, int year)
{
    const QTimeZone zone(zoneId);
    if (!zone.isValid())
        return 0;
    // Starts at 1 because 0 is also the fallback, so a zone matching Tokyo gives 0 either way.
    for (int city = 1; city < int(sixCityZoneIds.size()); ++city) {
        if (sameClocks(zone, QTimeZone(QByteArray(sixCityZoneIds[size_t(city)])), year))
            return city;
    }
    return 0;
}
