/*
 * Tests the time zone catalogue. It checks that Japanese city names come from ICU, with an English
 * name taken from the id when ICU has none, that the catalogue lists each location id once and
 * leaves out aliases and fixed-offset ids, that searching finds a zone whatever the kana form,
 * character width, letter case or country name of the query, and that each list-row suffix is a
 * slash and a name cut to at most six display cells.
 */
#include "zonecatalogue.h"

#include <QSet>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

// Reduces search results to their ids so the test can check membership with QList::contains.
QList<QByteArray> idsOf(const QList<const ZoneEntry *> &entries)
{
    QList<QByteArray> ids;
    for (const ZoneEntry *e : entries)
        ids.append(e->id);
    return ids;
}

// Counts display cells. ASCII and the half-width katakana block U+FF61–U+FF9F take one cell, and
// every other UTF-16 unit takes two. For example, "/ﾊﾟﾘ" is 1+1+1+1 = 4 cells and "/上海" is 1+2+2 =
// 5.
int cellsOf(QStringView text)
{
    int n = 0;
    for (QChar c : text)
        n += c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2;
    return n;
}

} // namespace

class TestZoneCatalogue final : public QObject
{
    Q_OBJECT

private slots:
    void japaneseNamesComeFromIcu_data();
    void japaneseNamesComeFromIcu();
    void englishWhereIcuHasNoName();
    void catalogueHoldsLocationsNotAliases();
    void search_data();
    void search();
    void rowSuffix_data();
    void rowSuffix();
    void everySuffixIsShortAndWhole();
};

void TestZoneCatalogue::japaneseNamesComeFromIcu_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("name");
    // Each pair is a zone id and the name ICU is expected to give it. The id also names the data
    // row.
    const std::pair<const char *, const char16_t *> rows[] = {
        {"Europe/Paris", u"パリ"},
        {"Australia/Sydney", u"シドニー"},
        {"Asia/Kolkata", u"コルカタ"}, // ICU's name for India's zone; it has no Bangalore
        {"Asia/Tokyo", u"東京"},
        {"America/New_York", u"ニューヨーク"},
        {"America/Los_Angeles", u"ロサンゼルス"},
        {"America/Chicago", u"シカゴ"},
        {"Europe/London", u"ロンドン"},
        {"Europe/Berlin", u"ベルリン"},
        {"Europe/Rome", u"ローマ"},
        {"Europe/Madrid", u"マドリード"},
        {"Europe/Moscow", u"モスクワ"},
        {"Europe/Kyiv", u"キーウ"},
        {"Asia/Shanghai", u"上海"},
        {"Asia/Hong_Kong", u"香港"},
        {"Asia/Seoul", u"ソウル"},
        {"Asia/Singapore", u"シンガポール"},
        {"Asia/Bangkok", u"バンコク"},
        {"Asia/Dubai", u"ドバイ"},
        {"Asia/Kathmandu", u"カトマンズ"},
        {"Africa/Cairo", u"カイロ"},
        {"America/Sao_Paulo", u"サンパウロ"},
        {"America/Argentina/Buenos_Aires", u"ブエノスアイレス"},
        {"Pacific/Auckland", u"オークランド"},
        {"Pacific/Honolulu", u"ホノルル"},
        {"America/Toronto", u"トロント"},
    };
    for (const auto &[zone, name] : rows)
        QTest::newRow(zone) << QByteArray(zone) << QString::fromUtf16(name);
}

void TestZoneCatalogue::japaneseNamesComeFromIcu()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, name);
    // The name looked up directly and the name stored in the catalogue entry must agree.
    QCOMPARE(japaneseCityName(zone), name);
    const ZoneEntry *entry = findZoneEntry(zone);
    QVERIFY2(entry, zone.constData());
    QCOMPARE(entry->name, name);
}

void TestZoneCatalogue::englishWhereIcuHasNoName()
{
    // A zone newer than the machine's ICU gets its English name from the id.
    QCOMPARE(japaneseCityName("Mars/Olympus_Mons"_ba), u"Olympus Mons"_s);
    QCOMPARE(englishCityName("Europe/Paris"_ba), u"Paris"_s);
}

void TestZoneCatalogue::catalogueHoldsLocationsNotAliases()
{
    const QList<ZoneEntry> &entries = zoneCatalogue();
    // The failure message prints the actual count.
    QVERIFY2(entries.size() > 300, qPrintable(QString::number(entries.size())));
    QSet<QByteArray> ids;
    for (const ZoneEntry &e : entries) {
        QVERIFY2(!ids.contains(e.id), e.id.constData());
        ids.insert(e.id);
        QVERIFY2(!e.name.isEmpty(), e.id.constData());
        // Every listed id must be one that QTimeZone can open on this machine.
        QVERIFY2(QTimeZone::isTimeZoneIdAvailable(e.id), e.id.constData());
    }
    for (const char *wanted : {"Europe/Paris", "Asia/Kolkata", "Europe/Oslo", "Asia/Kathmandu",
                               "Pacific/Apia", "Australia/Lord_Howe", "Europe/Kyiv"})
        QVERIFY2(ids.contains(wanted), wanted);
    // Old spellings such as Asia/Calcutta, Asia/Katmandu and Europe/Kiev are rejected, while their
    // current spellings are required above.
    for (const char *alias : {"US/Eastern", "Asia/Calcutta", "Japan", "Etc/GMT+5", "UTC",
                              "Asia/Katmandu", "Europe/Kiev", "EST5EDT"})
        QVERIFY2(!ids.contains(alias), alias);
    // An alias finds nothing rather than the entry it stands for.
    QCOMPARE(findZoneEntry("Asia/Calcutta"_ba), nullptr);
    QCOMPARE(findZoneEntry("Asia/Kolkata"_ba)->country, u"インド"_s);
}

void TestZoneCatalogue::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("found");
    QTest::newRow("katakana") << u"パリ"_s << "Europe/Paris"_ba;
    QTest::newRow("hiragana") << u"ぱり"_s << "Europe/Paris"_ba;
    QTest::newRow("half-width katakana") << u"ﾊﾟﾘ"_s << "Europe/Paris"_ba;
    QTest::newRow("English") << u"Paris"_s << "Europe/Paris"_ba;
    QTest::newRow("lower case") << u"paris"_s << "Europe/Paris"_ba;
    QTest::newRow("full-width letters") << u"ＰＡＲＩＳ"_s << "Europe/Paris"_ba;
    QTest::newRow("zone id") << u"Europe/Paris"_s << "Europe/Paris"_ba;
    QTest::newRow("kanji") << u"東京"_s << "Asia/Tokyo"_ba;
    QTest::newRow("hiragana with long vowel") << u"しどにー"_s << "Australia/Sydney"_ba;
    QTest::newRow("country in Japanese") << u"インド"_s << "Asia/Kolkata"_ba;
    QTest::newRow("country in English") << u"nepal"_s << "Asia/Kathmandu"_ba;
    QTest::newRow("blank for underscore")
        << u"buenos aires"_s << "America/Argentina/Buenos_Aires"_ba;
    QTest::newRow("zone id with underscore") << u"Lord_Howe"_s << "Australia/Lord_Howe"_ba;
}

void TestZoneCatalogue::search()
{
    QFETCH(QString, query);
    QFETCH(QByteArray, found);
    const QList<QByteArray> ids = idsOf(searchZones(zoneCatalogue(), query));
    QVERIFY2(ids.contains(found), qPrintable(query));
    // A query that finds 20 or more zones is too broad, even if the wanted zone is among them.
    QVERIFY2(ids.size() < 20, qPrintable(u"%1 finds %2 zones"_s.arg(query).arg(ids.size())));
}

void TestZoneCatalogue::rowSuffix_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("Chicago: the rule gives the six-city suffix")
        << "America/Chicago"_ba << u"/ｼｶｺﾞ"_s;
    QTest::newRow("Paris") << "Europe/Paris"_ba << u"/ﾊﾟﾘ"_s;
    QTest::newRow("Sydney") << "Australia/Sydney"_ba << u"/ｼﾄﾞﾆｰ"_s;
    QTest::newRow("kanji take two cells") << "Asia/Shanghai"_ba << u"/上海"_s;
    // "ﾌﾞｴﾉｽｱ" is six half-width units, six cells. With the slash that makes seven, the most
    // everySuffixIsShortAndWhole allows.
    QTest::newRow("cut at six cells") << "America/Argentina/Buenos_Aires"_ba << u"/ﾌﾞｴﾉｽｱ"_s;
    // ｼ ﾝ ｶ ﾞ ﾎ ﾟ fills the six cells exactly, with each voiced mark kept after its kana.
    QTest::newRow("a voiced mark stays with its kana") << "Asia/Singapore"_ba << u"/ｼﾝｶﾞﾎﾟ"_s;
    // An English name keeps its first six letters.
    QTest::newRow("English name") << "Mars/Olympus_Mons"_ba << u"/Olympu"_s;
}

void TestZoneCatalogue::rowSuffix()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, suffix);
    QCOMPARE(zoneRowSuffix(zone), suffix);
}

void TestZoneCatalogue::everySuffixIsShortAndWhole()
{
    for (const ZoneEntry &e : zoneCatalogue()) {
        const QString suffix = zoneRowSuffix(e.id);
        // At least the slash and one character of name.
        QVERIFY2(suffix.size() > 1, e.id.constData());
        QVERIFY2(cellsOf(suffix) <= 7, qPrintable(suffix));
        // The name cut in front, never between a kana and its voiced mark.
        const QString rest = suffix.mid(1);
        const QString spoken = zoneRowSuffix(e.id).mid(1);
        // The name part must not start with a voiced or semi-voiced sound mark, since such a mark
        // cut off from its kana would stand alone.
        QVERIFY2(rest.front() != QChar(0xFF9E) && rest.front() != QChar(0xFF9F),
                 qPrintable(suffix));
        // A second call for the same id must give the same suffix.
        QCOMPARE(rest, spoken);
    }
}

QTEST_GUILESS_MAIN(TestZoneCatalogue)
#include "tst_zonecatalogue.moc"
