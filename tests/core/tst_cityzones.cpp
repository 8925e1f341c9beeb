/*
 * Tests how the city choices are stored after the 24 settings lines. The choices are the zone each
 * of three clock rows shows and the list of zones the user chose. choicesText and readBack run
 * writeCityChoices and readCityChoices through a RecordWriter and a RecordReader. twentyFourLines
 * cuts a full settings text down to the part an older copy handles, and fieldsOf counts that
 * part's fields, so a reader can be moved on to where the choices begin. threeRows builds the one
 * example that the file-level tests save and load through a CoreContext folder, and the
 * olderCopyCity table fixes which stored city each zone falls back to.
 */
#include "cityzones.h"
#include "corecontext.h"
#include "recordreader.h"
#include "recordwriter.h"
#include "settings.h"
#include "settingsfile.h"

#include <QTest>

// Needed so CityChoices can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(CityChoices)

using namespace Qt::StringLiterals;

namespace {

// Writes into a fresh RecordWriter, so the text holds the choice lines alone; roundTrip expects
// exactly two CRLF-ended lines from it.
QString choicesText(const CityChoices &choices)
{
    RecordWriter writer;
    writeCityChoices(writer, choices);
    return writer.result();
}

// Reads from the start of the text, so the text must begin at the rows line, not at the settings
// lines.
CityChoices readBack(const QString &text)
{
    RecordReader reader(text);
    return readCityChoices(reader);
}

// The 24 lines an older copy reads and writes.
QString twentyFourLines(const Settings &settings)
{
    return settingsFileText(settings).section(u"\r\n"_s, 0, 23) + u"\r\n"_s;
}

// The fields of the 24 lines, as many as any reader takes before the cities beyond the six.
int fieldsOf(const QString &text)
{
    RecordReader reader(text);
    int n = 0;
    // Counts fields until readField reports none is left; the tests then read this many fields to
    // stop exactly at the end of the 24 lines.
    while (reader.readField())
        ++n;
    return n;
}

// Rows on Paris, India and New York; the user chose Paris, India and Lord Howe.
struct Example
{
    // The settings as an older copy would save them, with rowCity already mapped for the rows on
    // new cities.
    Settings settings;
    // Kept apart from the settings so a test can write or compare the choice lines on their own.
    CityChoices choices;
};

Example threeRows()
{
    // Built on the default settings. The third row has no zone and keeps stored city 3 directly.
    // Lord Howe is chosen but shown on no row.
    Example e{defaultSettings(), {}};
    e.choices.rowZone = {"Europe/Paris"_ba, "Asia/Kolkata"_ba, {}};
    e.choices.chosenZones = {"Europe/Paris"_ba, "Asia/Kolkata"_ba, "Australia/Lord_Howe"_ba};
    // By the olderCopyCity table, Paris maps to 5 and Kolkata to 0, so an older copy reading this
    // file shows each row on a stored city.
    e.settings.rowCity[0] = olderCopyCity("Europe/Paris"_ba, 2026);
    e.settings.rowCity[1] = olderCopyCity("Asia/Kolkata"_ba, 2026);
    e.settings.rowCity[2] = 3;
    e.settings.clockRows = 2;
    return e;
}

} // namespace

class TestCityZones final : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void readsOnFromTheEndOfTheTwentyFourLines();
    void olderCopyReadsEveryField();
    void rowsOnNewCitiesSurviveTheCloseAndTheNextStart();
    void fileOfAnOlderCopyHoldsNoChoices();
    void handEditedLinesKeepOnlyRealZones_data();
    void handEditedLinesKeepOnlyRealZones();
    void olderCopyCity_data();
    void olderCopyCity();
};

void TestCityZones::roundTrip_data()
{
    QTest::addColumn<CityChoices>("choices");
    // Even empty choices must round-trip and still give two lines.
    QTest::newRow("no city beyond the six") << CityChoices{};
    QTest::newRow("the middle row on Paris")
        << CityChoices{{QByteArray(), "Europe/Paris"_ba, QByteArray()}, {"Europe/Paris"_ba}};
    QTest::newRow("three rows and a longer list") << CityChoices{
        {"Asia/Kathmandu"_ba, "America/Argentina/Buenos_Aires"_ba, "Pacific/Apia"_ba},
        {"Pacific/Apia"_ba, "Asia/Kathmandu"_ba, "Australia/Lord_Howe"_ba,
         "America/Argentina/Buenos_Aires"_ba, "Europe/Dublin"_ba}};
    // A chosen zone needs no row; the list is stored apart from the rows.
    QTest::newRow("chosen but on no row") << CityChoices{{}, {"Asia/Kolkata"_ba}};
}

void TestCityZones::roundTrip()
{
    QFETCH(CityChoices, choices);
    const QString text = choicesText(choices);
    // The shape is fixed at two lines whatever the choices, so whatever follows the 24 lines
    // always has the same layout.
    QCOMPARE(text.count(u"\r\n"_s), 2);
    QCOMPARE(readBack(text), choices);
}

void TestCityZones::readsOnFromTheEndOfTheTwentyFourLines()
{
    const Example e = threeRows();
    const QString lines24 = twentyFourLines(e.settings);
    const QString whole = lines24 + choicesText(e.choices);
    RecordReader reader(whole);
    // Skipping exactly the fields of the 24 lines leaves the reader on the first choice field.
    for (int i = fieldsOf(lines24); i > 0; --i)
        QVERIFY(reader.readField());
    QCOMPARE(readCityChoices(reader), e.choices);
    // Nothing may be left after the two choice lines.
    QVERIFY(reader.atEnd());
}

void TestCityZones::olderCopyReadsEveryField()
{
    // The reader of the 24 lines as it stands is the older copy's: it must find in the file
    // exactly what was written, with no message and nothing left for a backup.
    const Example e = threeRows();
    CoreContext c;
    QVERIFY(c.put(u"TAMOtime.INI"_s, twentyFourLines(e.settings) + choicesText(e.choices)));
    loadSettings(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList());
    QVERIFY(!c.ctx.settingsFileIncomplete);
    Settings expected = e.settings;
    // Each CoreContext has its own temporary folder, so the folder is taken from what was loaded.
    expected.appFolder = c.ctx.settings.values().appFolder;
    expected.rowZone = e.choices.rowZone;
    expected.chosenZones = e.choices.chosenZones;
    QCOMPARE(c.ctx.settings.values(), expected);
    for (int k = 0; k < 3; ++k) {
        const int city = c.ctx.settings.values().rowCity[size_t(k)].toInt();
        // The failing city number is printed, since a value outside 0 to 5 is one an older copy
        // could not show.
        QVERIFY2(city >= 0 && city <= 5, qPrintable(QString::number(city)));
    }
    QCOMPARE(c.ctx.settings.values().rowCity[0],
             Value(5)); // Paris shows as Germany: the same clock
    QCOMPARE(c.ctx.settings.values().rowCity[1], Value(0)); // India has no twin: Japan
}

void TestCityZones::rowsOnNewCitiesSurviveTheCloseAndTheNextStart()
{
    const Example e = threeRows();
    Settings s = e.settings;
    s.rowZone = e.choices.rowZone;
    s.chosenZones = e.choices.chosenZones;
    CoreContext before;
    s.appFolder = before.dir.path();
    before.ctx.settings.replace(s);
    saveSettings(before.ctx, {});
    QCOMPARE(before.platform.messageTexts(), QStringList());
    const QByteArray written = before.bytes(u"TAMOtime.INI"_s);
    // The count fixes the whole saved file's line shape, so any line added or dropped shows here.
    QCOMPARE(written.count("\r\n"), 27);

    CoreContext after;
    // The raw bytes are copied into a second folder, so the next start reads exactly what was
    // saved, with no re-encoding.
    QVERIFY(CoreFiles::writeBytes(after.file(u"TAMOtime.INI"_s), written));
    loadSettings(after.ctx);
    QCOMPARE(after.platform.messageTexts(), QStringList());
    // Only the folder differs between the saved and loaded settings.
    s.appFolder = after.dir.path();
    QCOMPARE(after.ctx.settings.values(), s);

    // A later start on a file an older copy saved: the rows fall back to their stored cities.
    QVERIFY(after.put(u"TAMOtime.INI"_s, twentyFourLines(e.settings)));
    loadSettings(after.ctx);
    // A file without choice lines clears the row zones and the chosen list, and the rows keep
    // their stored cities.
    QCOMPARE(after.ctx.settings.values().rowZone, (std::array<QByteArray, 3>{}));
    QVERIFY(after.ctx.settings.values().chosenZones.isEmpty());
    QCOMPARE(after.ctx.settings.values().rowCity[0], Value(5));
}

void TestCityZones::fileOfAnOlderCopyHoldsNoChoices()
{
    // An older copy writes its 24 lines only: the rows fall back to their stored cities.
    const Example e = threeRows();
    const QString olderFile = twentyFourLines(e.settings);
    RecordReader reader(olderFile);
    // The reader is moved to the end of the 24 lines, just as an older file would leave it.
    for (int i = fieldsOf(olderFile); i > 0; --i)
        QVERIFY(reader.readField());
    // With no fields left, the choices come back empty rather than failing.
    QCOMPARE(readCityChoices(reader), CityChoices{});
}

void TestCityZones::handEditedLinesKeepOnlyRealZones_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<CityChoices>("choices");
    // An unknown zone on a row leaves that row empty, while the known zones keep their places.
    QTest::newRow("an unknown zone on a row")
        << u"\"Mars/Base\",\"Europe/Paris\",\"\"\r\n1,\"Europe/Paris\"\r\n"_s
        << CityChoices{{QByteArray(), "Europe/Paris"_ba, QByteArray()}, {"Europe/Paris"_ba}};
    // The count says four entries. Nowhere is dropped and the second Kolkata is a repeat, so the
    // list keeps the first appearances in order: Kolkata, Oslo.
    QTest::newRow("repeats and unknown zones in the list")
        << u"\"\",\"\",\"\"\r\n4,\"Asia/Kolkata\",\"Nowhere\",\"Asia/Kolkata\",\"Europe/Oslo\"\r\n"_s
        << CityChoices{{}, {"Asia/Kolkata"_ba, "Europe/Oslo"_ba}};
    // The count 9 is larger than the one field present, so only the fields actually there are
    // taken.
    QTest::newRow("a count beyond the fields there")
        << u"\"\",\"\",\"\"\r\n9,\"Asia/Kolkata\"\r\n"_s << CityChoices{{}, {"Asia/Kolkata"_ba}};
    // A negative count gives an empty list. With the empty rows, the result equals CityChoices{}.
    QTest::newRow("a negative count")
        << u"\"\",\"\",\"\"\r\n-3,\"Asia/Kolkata\"\r\n"_s << CityChoices{};
    // With no list line, the chosen list is empty.
    QTest::newRow("line 25 only") << u"\"Asia/Kolkata\",\"\",\"\"\r\n"_s
                                  << CityChoices{{"Asia/Kolkata"_ba, {}, {}}, {}};
    // A rows line with one field fills the first row, and the two missing rows stay empty.
    QTest::newRow("line 25 cut short")
        << u"\"Asia/Kolkata\"\r\n"_s << CityChoices{{"Asia/Kolkata"_ba, {}, {}}, {}};
}

void TestCityZones::handEditedLinesKeepOnlyRealZones()
{
    QFETCH(QString, text);
    QFETCH(CityChoices, choices);
    QCOMPARE(readBack(text), choices);
}

void TestCityZones::olderCopyCity_data()
{
    // A zone with no same-clock twin among the stored cities, and an unknown zone, both map to 0.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("city");
    QTest::newRow("Paris: Germany's clock") << "Europe/Paris"_ba << 5;
    QTest::newRow("Dublin: the UK's clock") << "Europe/Dublin"_ba << 4;
    QTest::newRow("Lisbon: the UK's clock") << "Europe/Lisbon"_ba << 4;
    QTest::newRow("Toronto: New York's clock") << "America/Toronto"_ba << 3;
    QTest::newRow("Winnipeg: Chicago's clock") << "America/Winnipeg"_ba << 2;
    QTest::newRow("Vancouver: Los Angeles' clock") << "America/Vancouver"_ba << 1;
    QTest::newRow("Phoenix: no summer time, no twin") << "America/Phoenix"_ba << 0;
    QTest::newRow("Kolkata: Japan") << "Asia/Kolkata"_ba << 0;
    QTest::newRow("Sydney: summer in the other half of the year") << "Australia/Sydney"_ba << 0;
    QTest::newRow("Casablanca") << "Africa/Casablanca"_ba << 0;
    QTest::newRow("Seoul") << "Asia/Seoul"_ba << 0;
    QTest::newRow("unknown zone") << "Mars/Base"_ba << 0;
}

void TestCityZones::olderCopyCity()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, city);
    // The :: picks the free function, because this slot has the same name.
    QCOMPARE(::olderCopyCity(zone, 2026), city);
}

QTEST_GUILESS_MAIN(TestCityZones)
#include "tst_cityzones.moc"
