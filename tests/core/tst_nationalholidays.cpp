/*
 * Checks nationalHolidays(year) four ways: against a committed CSV reference table for 1955 to
 * 2099, against hand-picked single dates, at the edges of the year range, and for order and
 * equinox continuity from 1948 to 9999. referenceTable groups the CSV lines into one list per
 * year. holidayNameOn searches one computed year for a single date, and describe turns a list into
 * text for failure messages. QList comparison goes element by element, so the table test also
 * requires the computed order to match the file's order.
 */
#include "nationalholidays.h"

#include <QFile>
#include <QMap>
#include <QTest>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The committed reference table: "yyyy-MM-dd,name" lines, '#' lines say where it came from.
QMap<int, QList<NationalHoliday>> referenceTable()
{
    // The path comes from TAMO_SOURCE_DIR. If that is unset or wrong, the open fails, and the
    // empty map then fails the year-count check instead of passing with nothing compared.
    QFile file(qEnvironmentVariable("TAMO_SOURCE_DIR") +
               u"/tests/core/data/national-holidays-1955-2099.csv"_s);
    QMap<int, QList<NationalHoliday>> years;
    if (!file.open(QIODevice::ReadOnly))
        return years;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (line.startsWith(u'#'))
            continue;
        // An unparseable date gives an invalid QDate whose year() is 0, so such a line lands under
        // key 0 and breaks the year count.
        const QDate date = QDate::fromString(line.section(u',', 0, 0), Qt::ISODate);
        // section(u',', 1) takes everything after the first comma, so a name containing commas
        // stays whole; lines are appended in file order.
        years[date.year()].append({date, line.section(u',', 1)});
    }
    return years;
}

// Returns the first holiday's name on that date, or a null QString for an ordinary day, which
// equals the empty QString() used in hardCases rows.
QString holidayNameOn(const QDate &date)
{
    for (const NationalHoliday &h : nationalHolidays(date.year()))
        if (h.date == date)
            return h.name;
    return {};
}

// Renders each holiday as "yyyy-MM-dd name" joined by ", " so both lists print readably when a
// year differs.
QString describe(const QList<NationalHoliday> &days)
{
    QStringList parts;
    for (const NationalHoliday &h : days)
        parts.append(h.date.toString(Qt::ISODate) + u' ' + h.name);
    return parts.join(u", "_s);
}

} // namespace

class TestNationalHolidays final : public QObject
{
    Q_OBJECT
private slots:
    void everyYearMatchesTheReferenceTable();
    void hardCases_data();
    void hardCases();
    void yearsOutsideTheLaw();
    void everyYearIsOrderedAndInsideItself();
};

void TestNationalHolidays::everyYearMatchesTheReferenceTable()
{
    const QMap<int, QList<NationalHoliday>> table = referenceTable();
    // 2099 - 1955 + 1 = 145; a missing or extra year in the file fails here before any comparison.
    QCOMPARE(table.size(), 2099 - 1955 + 1);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QList<NationalHoliday> computed = nationalHolidays(it.key());
        // The whole list must match in dates, names and order; QFAIL stops at the first differing
        // year and prints both lists.
        if (computed != it.value())
            QFAIL(qPrintable(u"%1\n computed:  %2\n reference: %3"_s.arg(it.key()).arg(
                describe(computed), describe(it.value()))));
    }
}

void TestNationalHolidays::hardCases_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("name"); // empty: an ordinary day
    auto row = [](const char *what, QDate date, const QString &name) {
        QTest::newRow(what) << date << name;
    };
    row("2008: みどりの日 on a Sunday, 5/5 taken, so 5/6", QDate(2008, 5, 6), u"振替休日"_s);
    row("2009: 5/3 on a Sunday gives 5/6 from 2007 on", QDate(2009, 5, 6), u"振替休日"_s);
    row("1992: 5/3 on a Sunday gave only the Monday", QDate(1992, 5, 4), u"振替休日"_s);
    row("1992: ... and 5/6 was an ordinary day", QDate(1992, 5, 6), QString());
    row("1973: the first substitute day", QDate(1973, 4, 30), u"振替休日"_s);
    row("1973: 2/11 on a Sunday came before the rule", QDate(1973, 2, 12), QString());
    row("2009: between 敬老の日 and 秋分の日", QDate(2009, 9, 22), u"国民の休日"_s);
    row("2015: between 敬老の日 and 秋分の日", QDate(2015, 9, 22), u"国民の休日"_s);
    row("2026: between 敬老の日 and 秋分の日", QDate(2026, 9, 22), u"国民の休日"_s);
    row("1985: 5/4 before the day-between rule", QDate(1985, 5, 4), QString());
    row("1988: the first 5/4 between two holidays", QDate(1988, 5, 4), u"国民の休日"_s);
    row("1997: 5/4 on a Sunday stayed a Sunday", QDate(1997, 5, 4), QString());
    row("2019: 4/30 before the accession day", QDate(2019, 4, 30), u"国民の休日"_s);
    row("2019: the accession day", QDate(2019, 5, 1), u"即位の日"_s);
    row("2019: 5/2 after the accession day", QDate(2019, 5, 2), u"国民の休日"_s);
    row("2019: the enthronement ceremony", QDate(2019, 10, 22), u"即位礼正殿の儀"_s);
    row("2019: no emperor's birthday in December", QDate(2019, 12, 23), QString());
    row("2019: nor in February", QDate(2019, 2, 23), QString());
    row("2018: the last 12/23, a Sunday", QDate(2018, 12, 23), u"天皇誕生日"_s);
    row("2018: its substitute", QDate(2018, 12, 24), u"振替休日"_s);
    row("2020: the first 2/23", QDate(2020, 2, 23), u"天皇誕生日"_s);
    row("2020: 海の日 moved to 7/23", QDate(2020, 7, 23), u"海の日"_s);
    row("2020: スポーツの日 moved to 7/24", QDate(2020, 7, 24), u"スポーツの日"_s);
    row("2020: 山の日 moved to 8/10", QDate(2020, 8, 10), u"山の日"_s);
    row("2020: not the third Monday of July", QDate(2020, 7, 20), QString());
    row("2020: not 8/11", QDate(2020, 8, 11), QString());
    row("2020: not the second Monday of October", QDate(2020, 10, 12), QString());
    row("2021: 海の日 moved to 7/22", QDate(2021, 7, 22), u"海の日"_s);
    row("2021: スポーツの日 moved to 7/23", QDate(2021, 7, 23), u"スポーツの日"_s);
    row("2021: 山の日 moved to 8/8, a Sunday", QDate(2021, 8, 8), u"山の日"_s);
    row("2021: its substitute", QDate(2021, 8, 9), u"振替休日"_s);
    row("2021: not the third Monday of July", QDate(2021, 7, 19), QString());
    row("2021: not the second Monday of October", QDate(2021, 10, 11), QString());
    row("1988: the Showa emperor's last birthday", QDate(1988, 4, 29), u"天皇誕生日"_s);
    row("1989: the state funeral", QDate(1989, 2, 24), u"昭和天皇の大喪の礼"_s);
    row("1989: 4/29 became みどりの日", QDate(1989, 4, 29), u"みどりの日"_s);
    row("1989: the first 12/23", QDate(1989, 12, 23), u"天皇誕生日"_s);
    row("2007: 4/29 became 昭和の日", QDate(2007, 4, 29), u"昭和の日"_s);
    row("1948: 秋分の日, after the law", QDate(1948, 9, 23), u"秋分の日"_s);
    row("1948: 5/5, before the law", QDate(1948, 5, 5), QString());
    row("2027: announced 春分の日", QDate(2027, 3, 21), u"春分の日"_s);
    row("2027: announced 秋分の日", QDate(2027, 9, 23), u"秋分の日"_s);
    // The test expects one entry carrying both names joined by '・', not two entries on the same
    // date, which the strict ordering check would reject.
    row("4076: the drifting equinox on 敬老の日 gives one day", QDate(4076, 9, 21),
        u"敬老の日・秋分の日"_s);
}

void TestNationalHolidays::hardCases()
{
    QFETCH(QDate, date);
    QFETCH(QString, name);
    QCOMPARE(holidayNameOn(date), name);
}

void TestNationalHolidays::yearsOutsideTheLaw()
{
    // 1947 yields nothing and 1948 yields exactly three entries; 9999 is still covered, 10000 is
    // not, and both int extremes must simply give an empty list.
    QVERIFY(nationalHolidays(1947).isEmpty());
    QCOMPARE(nationalHolidays(1948).size(), 3);
    QVERIFY(!nationalHolidays(9999).isEmpty());
    QVERIFY(nationalHolidays(10000).isEmpty());
    QVERIFY(nationalHolidays(std::numeric_limits<int>::min()).isEmpty());
    QVERIFY(nationalHolidays(std::numeric_limits<int>::max()).isEmpty());
}

void TestNationalHolidays::everyYearIsOrderedAndInsideItself()
{
    // Also the years the formula extends into: an equinox day moves by at most one day from
    // one year to the next, so the extension joins the fitted ranges without a jump.
    QMap<QString, int> lastDay{{u"春分の日"_s, 21}, {u"秋分の日"_s, 23}};
    for (int year = 1948; year <= 9999; ++year) {
        const QList<NationalHoliday> days = nationalHolidays(year);
        // A default QDate is null and compares below every valid date, so the first holiday of
        // each year always passes the order check.
        QDate previous;
        int equinoxes = 0;
        for (const NationalHoliday &h : days) {
            // Strictly increasing dates inside the requested year, so duplicate dates or a spill
            // into a neighbouring year fail here.
            QVERIFY2(h.date.isValid() && h.date.year() == year && h.date > previous,
                     qPrintable(describe(days)));
            previous = h.date;
            // Matching uses contains, so a joined name such as 敬老の日・秋分の日 still counts. Each match
            // may differ from the last seen day by at most one and then becomes the new reference.
            // For example, a 秋分の日 on the 22nd passes against a previous 23 and sets 22.
            for (auto it = lastDay.begin(); it != lastDay.end(); ++it) {
                if (!h.name.contains(it.key()))
                    continue;
                ++equinoxes;
                QVERIFY2(qAbs(h.date.day() - it.value()) <= 1,
                         qPrintable(h.date.toString(Qt::ISODate)));
                it.value() = h.date.day();
            }
        }
        // 1948 must show only 秋分の日, matching the three entries checked in yearsOutsideTheLaw;
        // every later year needs exactly one of each equinox.
        QCOMPARE(equinoxes, year == 1948 ? 1 : 2);
    }
}

QTEST_GUILESS_MAIN(TestNationalHolidays)
#include "tst_nationalholidays.moc"
