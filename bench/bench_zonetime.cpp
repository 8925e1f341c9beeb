#include "appcontext.h"
#include "formatdatetime.h"
#include "settings.h"
#include "worldclock.h"
#include "zonecatalogue.h"
#include "zonetime.h"

#include <QTest>

using namespace Qt::StringLiterals;

// A row's text for each second of a minute: a city of the six against any zone, format 1 with
// seconds. Each iteration is one minute (60 texts), so callgrind's single run is a fair one.
class BenchZoneTime final : public QObject
{
    Q_OBJECT

private slots:
    void sixCityRow();
    void anyZoneRow_data();
    void anyZoneRow();
    void catalogueAndSearch();
};

void BenchZoneTime::sixCityRow()
{
    Settings settings;
    settings.rowCity[0] = 3; // New York
    settings.rowFormat[0] = 1;
    settings.autoDst = 1;
    settings.showSeconds = 1;
    WorldClockState world;
    initCityTable(world);
    QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    qsizetype total = clockRowText(settings, world, 0, now)->size();
    QBENCHMARK
    {
        for (int second = 0; second < 60; ++second) {
            total += clockRowText(settings, world, 0, now)->size();
            now = now.addSecs(1);
        }
    }
    QVERIFY(total > 0);
}

void BenchZoneTime::anyZoneRow_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("Paris") << "Europe/Paris"_ba;
    QTest::newRow("Lord Howe") << "Australia/Lord_Howe"_ba;
    QTest::newRow("Dublin (winter is the data's daylight time)") << "Europe/Dublin"_ba;
}

void BenchZoneTime::anyZoneRow()
{
    QFETCH(QByteArray, zone);
    // The row's own path: its zone's clock and suffix are kept from one second to the next.
    Settings settings;
    settings.rowCity[0] = 0;
    settings.rowZone[0] = zone;
    settings.rowFormat[0] = 1;
    settings.autoDst = 1;
    settings.showSeconds = 1;
    WorldClockState world;
    initCityTable(world);
    RowZoneClocks clocks;
    QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    qsizetype total = clockRowText(settings, world, clocks, 0, now)->size(); // the first lookup
    QBENCHMARK
    {
        for (int second = 0; second < 60; ++second) {
            total += clockRowText(settings, world, clocks, 0, now)->size();
            now = now.addSecs(1);
        }
    }
    QVERIFY(total > 0);
}

void BenchZoneTime::catalogueAndSearch()
{
    // The picker's list is built once; a keystroke searches it.
    QVERIFY(zoneCatalogue().size() > 300);
    qsizetype found = 0;
    QBENCHMARK
    {
        found += searchZones(zoneCatalogue(), u"ぱり"_s).size();
    }
    QVERIFY(found > 0);
}

QTEST_GUILESS_MAIN(BenchZoneTime)
#include "bench_zonetime.moc"
