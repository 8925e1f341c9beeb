/*
 * Tests the month-sheet builder with Qt Test. Each case builds a MonthSheet for a year and month
 * through buildMonthSheet. It then checks the grid of DayCell values (day text, colour, holiday
 * name, frame), the title and the weekday headings. Helpers in the anonymous namespace fix every
 * input a case does not vary, and they turn a plain list of strings into a holiday table.
 * Data-driven cases pair a _data slot that adds rows with a slot that fetches them. Every sheet is
 * built anew, so no state passes between cases.
 */
#include "civilcalendar.h"
#include "monthsheet.h"

#include <QTest>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Every column colour is 0; sheetOf uses these where colours are not under test.
const std::array<quint32, 7> blackColumns{};
// Seven distinct colours, none equal to 255, so a cell painted with the holiday colour "255" can
// always be told from its column colour.
const std::array<quint32, 7> columnColours{11, 22, 33, 44, 55, 66, 77};
// A "today" outside every month built with it, so no cell is framed unless a case passes its own
// date.
const QDate farAway(1950, 6, 15);

// Builds a sheet with an empty holiday table and an empty holidayLast; the default language 0
// gives the Japanese title and headings checked in titles().
MonthSheet sheetOf(int year, int month, const QDate &today = farAway, const Value &language = 0)
{
    return buildMonthSheet(year, month, today, language, HolidayTable{}, Value(), blackColumns,
                           u"255"_s);
}

// Passes entries.size() - 1 as holidayLast, the index of the last filled slot; for an empty list
// that is Value(-1), which holidayLastOutOfRangeStaysInsideTheTable shows still reads slot 0, here
// an empty string.
MonthSheet sheetWithHolidays(int year, int month, const QStringList &entries,
                             const QString &holidayColour = u"255"_s)
{
    HolidayTable table;
    // Stops at whichever is shorter, the list or the table, so a long list never writes past the
    // table.
    for (qsizetype i = 0; i < entries.size() && i < qsizetype(table.size()); ++i)
        table[size_t(i)] = entries[i];
    return buildMonthSheet(year, month, farAway, 0, table, Value(int(entries.size()) - 1),
                           columnColours, holidayColour);
}

// Counts cells with any text; only day cells carry text, so the result is the number of days
// shown.
int filledCells(const MonthSheet &sheet)
{
    int n = 0;
    for (const DayCell &cell : sheet.cells)
        n += cell.text.isEmpty() ? 0 : 1;
    return n;
}

// (row, column) of a day text on the sheet, or (-1, -1).
QPair<int, int> whereIs(const MonthSheet &sheet, int day)
{
    // Day texts are two characters wide: 5 is looked up as " 5" and 12 as "12", matching the
    // sheet's right-aligned numbers.
    const QString text = day < 10 ? u" "_s + QString::number(day) : QString::number(day);
    // Scans row by row and returns the first cell whose text matches.
    for (int r = 0; r < MonthSheet::rows; ++r)
        for (int c = 0; c < MonthSheet::columns; ++c)
            if (sheet.cell(r, c).text == text)
                return {r, c};
    return {-1, -1};
}

// Counts cells with the frame that marks today; todayFramedOnlyInItsOwnMonth expects one or none.
int framedCells(const MonthSheet &sheet)
{
    int n = 0;
    for (const DayCell &cell : sheet.cells)
        n += cell.framed ? 1 : 0;
    return n;
}

} // namespace

// Qt Test runs each private slot as one test; a slot with a matching _data slot runs once per row
// added there.
class TestMonthSheet final : public QObject
{
    Q_OBJECT
private slots:
    void monthLengths_data();
    void monthLengths();
    void placement_data();
    void placement();
    void fourRowMonthLeavesLastRowsEmpty();
    void dayTexts();
    void titles_data();
    void titles();
    void headings();
    void emptyCellsTakeTheirColumnColour();
    void holidayMarksOnlyItsOwnMonth();
    void holidayEntriesThatAreNoDateMarkNothing_data();
    void holidayEntriesThatAreNoDateMarkNothing();
    void duplicateAndQuotedHolidays();
    void holidaySlotsBeyondTheLastAreIgnored();
    void holidayLastOutOfRangeStaysInsideTheTable();
    void nationalHolidaysAreMarkedAndNamed();
    void holidayNames_data();
    void holidayNames();
    void holidayColourText_data();
    void holidayColourText();
    void todayFramedOnlyInItsOwnMonth();
    void holidayThatIsTodayShowsBoth();
    void monthOutsideTheYearIsCarried_data();
    void monthOutsideTheYearIsCarried();
    void extremeYearsStayInsideTheSheet();
    void weekdaysAgreeWithQDate();
};

void TestMonthSheet::monthLengths_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    // 1900 is divisible by 100 but not by 400, so February has 28 days; 2000 is divisible by 400
    // and gets 29.
    QTest::newRow("February 1900 (century, no leap year)") << 1900 << 2 << 28;
    QTest::newRow("February 2000 (divisible by 400)") << 2000 << 2 << 29;
    QTest::newRow("February 2001") << 2001 << 2 << 28;
    QTest::newRow("February 2004") << 2004 << 2 << 29;
    QTest::newRow("December 2001 (next month in the next year)") << 2001 << 12 << 31;
    QTest::newRow("April 2001") << 2001 << 4 << 30;
}

// Checks the length three ways: monthLength itself, the number of filled cells, and that the last
// day's text appears on the sheet.
void TestMonthSheet::monthLengths()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QCOMPARE(monthLength(year, month), days);
    const MonthSheet sheet = sheetOf(year, month);
    QCOMPARE(filledCells(sheet), days);
    QVERIFY(whereIs(sheet, days).first >= 0);
}

void TestMonthSheet::placement_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // Column 0 is Sunday. December 2001 starts in column 6, so the 31st sits at index 6 + 30 = 36:
    // row 36 / 7 = 5, column 36 % 7 = 1.
    QTest::newRow("December 2001: the 1st is a Saturday") << 2001 << 12 << 1 << 0 << 6;
    QTest::newRow("December 2001: the 2nd starts row 1") << 2001 << 12 << 2 << 1 << 0;
    QTest::newRow("December 2001: the 31st in row 5") << 2001 << 12 << 31 << 5 << 1;
    // The 1st in column 5 puts the 31st at index 5 + 30 = 35, row 5 column 0, the first cell of
    // the sixth row.
    QTest::newRow("August 2003: the 1st is a Friday") << 2003 << 8 << 1 << 0 << 5;
    QTest::newRow("August 2003: the 31st in row 5 column 0") << 2003 << 8 << 31 << 5 << 0;
    // February 2001 starts on a Thursday, column 4: the 11th is index 4 + 10 = 14, row 2 column 0.
    QTest::newRow("February 2001: the 11th is a Sunday") << 2001 << 2 << 11 << 2 << 0;
    // February 2009 starts on a Sunday, so the 28th is index 27: row 3 column 6, the last cell of
    // row 3.
    QTest::newRow("February 2009: the 28th ends row 3") << 2009 << 2 << 28 << 3 << 6;
}

void TestMonthSheet::placement()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, row);
    QFETCH(int, column);
    QCOMPARE(whereIs(sheetOf(year, month), day), qMakePair(row, column));
}

// A non-leap February that starts on a Sunday fills exactly four rows, 28 cells, and leaves rows 4
// and 5 empty.
void TestMonthSheet::fourRowMonthLeavesLastRowsEmpty()
{
    const MonthSheet sheet = sheetOf(2009, 2);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 7; ++c)
            QVERIFY2(!sheet.cell(r, c).text.isEmpty(),
                     qPrintable(u"row %1 col %2"_s.arg(r).arg(c)));
    for (int r = 4; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            QVERIFY2(sheet.cell(r, c).text.isEmpty(), qPrintable(u"row %1 col %2"_s.arg(r).arg(c)));
}

void TestMonthSheet::dayTexts()
{
    // February 2001 begins on a Thursday: the 5th is Monday of row 1, the 10th its Saturday.
    const MonthSheet sheet = sheetOf(2001, 2);
    // Index 4 + 4 = 8 gives row 1 column 1 for the 5th; single digits carry a leading blank.
    QCOMPARE(sheet.cell(1, 1).text, u" 5"_s);
    QCOMPARE(sheet.cell(1, 6).text, u"10"_s);
    QCOMPARE(sheet.cell(0, 4).text, u" 1"_s);
    // Cells before the 1st stay empty, not zero.
    QCOMPARE(sheet.cell(0, 3).text, QString());
}

void TestMonthSheet::titles_data()
{
    // The language is a Value, so the cases cover a number, an empty Value and the text "1", which
    // must read as the number 1.
    QTest::addColumn<Value>("language");
    QTest::addColumn<QString>("title");
    // The Japanese title puts the month in a two-character field: " 2月" here, "12月" for December
    // in headings().
    QTest::newRow("language 0: Japanese") << Value(0) << u" 2001年 2月"_s;
    QTest::newRow("language 1: English") << Value(1) << u" 2001/February"_s;
    QTest::newRow("language 2: also English") << Value(2) << u" 2001/February"_s;
    QTest::newRow("never stored: Japanese") << Value() << u" 2001年 2月"_s;
    QTest::newRow("text 1 from a hand-edited file: English")
        << Value(u"1"_s) << u" 2001/February"_s;
}

void TestMonthSheet::titles()
{
    QFETCH(Value, language);
    QFETCH(QString, title);
    QCOMPARE(sheetOf(2001, 2, farAway, language).title, title);
}

// Both heading sets start on Sunday, matching column 0 of the grid.
void TestMonthSheet::headings()
{
    const MonthSheet ja = sheetOf(2001, 2, farAway, 0);
    const MonthSheet en = sheetOf(2001, 2, farAway, 1);
    const std::array<QString, 7> jaHeadings{u"日"_s, u"月"_s, u"火"_s, u"水"_s,
                                            u"木"_s, u"金"_s, u"土"_s};
    const std::array<QString, 7> enHeadings{u"Sun"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s,
                                            u"Thu"_s, u"Fri"_s, u"Sat"_s};
    QCOMPARE(ja.headings, jaHeadings);
    QCOMPARE(en.headings, enHeadings);
    QCOMPARE(sheetOf(2001, 12, farAway, 1).title, u" 2001/December"_s);
    QCOMPARE(sheetOf(2001, 12, farAway, 0).title, u" 2001年 12月"_s);
}

// With no holiday, empty cells keep their column colour too, not just the day cells.
void TestMonthSheet::emptyCellsTakeTheirColumnColour()
{
    // June 2009 has no holiday, begins on a Monday and leaves row 5 empty.
    const MonthSheet sheet = sheetWithHolidays(2009, 6, {});
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            QCOMPARE(sheet.cell(r, c).colour, columnColours[size_t(c)]);
    // June 2009 starts in column 1, so row 0 column 0 is empty, and its 30 days end at index 30,
    // leaving row 5 empty.
    QCOMPARE(sheet.cell(5, 0).text, QString());
    QCOMPARE(sheet.cell(0, 0).text, QString());
}

void TestMonthSheet::holidayMarksOnlyItsOwnMonth()
{
    // June 2001 has no national holiday and begins on a Friday: the 11th is a Monday.
    const MonthSheet june = sheetWithHolidays(2001, 6, {u"2001/6/11"_s});
    QCOMPARE(june.cell(2, 1).text, u"11"_s);
    // 255 comes from the holiday colour text "255" that sheetWithHolidays passes by default.
    QCOMPARE(june.cell(2, 1).colour, 255u);
    int red = 0;
    for (const DayCell &cell : june.cells)
        red += cell.colour == 255u ? 1 : 0;
    // Exactly one cell has the holiday colour, so the entry marks no other day.
    QCOMPARE(red, 1);

    // Comparing the whole cell arrays shows that an entry for another month or year changes
    // nothing at all.
    QCOMPARE(sheetWithHolidays(2001, 7, {u"2001/6/11"_s}).cells,
             sheetWithHolidays(2001, 7, {}).cells);
    // The same day of another year is no holiday either.
    QCOMPARE(sheetWithHolidays(2002, 6, {u"2001/6/11"_s}).cells,
             sheetWithHolidays(2002, 6, {}).cells);
}

// Rows hold entries that are not a real date, or that do not start with a date followed by a
// blank; none of them may mark any day.
void TestMonthSheet::holidayEntriesThatAreNoDateMarkNothing_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("30 February") << u"2001/2/30"_s;
    QTest::newRow("month 13") << u"2001/13/1"_s;
    QTest::newRow("day 0") << u"2001/2/0"_s;
    QTest::newRow("a comment line") << u"建国記念の日"_s;
    QTest::newRow("half a date") << u"2001/2"_s;
    QTest::newRow("a name before the date") << u"創立記念日 2001/6/1"_s;
    QTest::newRow("a name without a blank") << u"2001/6/1創立記念日"_s;
    QTest::newRow("a year and a name") << u"2001 創立記念日"_s;
    QTest::newRow("no real date and a name") << u"2001/2/30 創立記念日"_s;
    QTest::newRow("blank") << u"  "_s;
    QTest::newRow("empty") << QString();
}

void TestMonthSheet::holidayEntriesThatAreNoDateMarkNothing()
{
    QFETCH(QString, entry);
    // Takes February, where "2001/2/30" and "2001/2/0" would land if misread, and months on both
    // sides of it.
    for (int month : {1, 2, 3, 6, 12})
        QCOMPARE(sheetWithHolidays(2001, month, {entry}).cells,
                 sheetWithHolidays(2001, month, {}).cells);
    // An empty entry must not pass for day 0 of the serial dates, 1899/12/30.
    const MonthSheet epoch = sheetWithHolidays(1899, 12, {entry});
    // December 1899 starts on a Friday, column 5, so the 30th is index 5 + 29 = 34: row 4 column
    // 6, still in its column colour.
    QCOMPARE(epoch.cell(4, 6).text, u"30"_s);
    QCOMPARE(epoch.cell(4, 6).colour, columnColours[6]);
}

void TestMonthSheet::duplicateAndQuotedHolidays()
{
    // Covers a repeated date, a zero-padded month and day, and an invalid date followed by a valid
    // one.
    const MonthSheet sheet = sheetWithHolidays(2001, 6,
                                               {u"2001/6/3"_s, u"2001/6/3"_s, u"2001/06/04"_s,
                                                u"2001/6/5"_s, u"2001/2/30"_s, u"2001/6/6"_s});
    // June 2001 begins on a Friday: the 3rd..6th are Sunday..Wednesday of row 1.
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(sheet.cell(1, c).colour, 255u);
        // A date without a name gets the name "休日", and the repeated 3rd still shows it only once.
        QCOMPARE(sheet.cell(1, c).holidayName, u"休日"_s);
    }
    // The 2nd (row 0 column 6) and the 7th (row 1 column 4) have no entry and stay unmarked, so
    // marking does not spill to neighbours.
    QCOMPARE(sheet.cell(0, 6).colour, columnColours[6]);
    QCOMPARE(sheet.cell(1, 4).colour, columnColours[4]);
    QCOMPARE(sheet.cell(1, 4).holidayName, QString());
}

// holidayLast bounds the slots that are read: with 0, slot 1's 12 June is ignored even though it
// holds a date.
void TestMonthSheet::holidaySlotsBeyondTheLastAreIgnored()
{
    HolidayTable table;
    table[0] = u"2001/6/11"_s;
    table[1] = u"2001/6/12"_s;
    const MonthSheet sheet =
        buildMonthSheet(2001, 6, farAway, 0, table, Value(0), columnColours, u"255"_s);
    // June 2001 starts on a Friday, so the 11th is index 5 + 10 = 15, row 2 column 1, and the 12th
    // is column 2.
    QCOMPARE(sheet.cell(2, 1).colour, 255u);
    QCOMPARE(sheet.cell(2, 2).colour, columnColours[2]);
    // Never loaded: the empty holidayLast reads as slot 0 only.
    const MonthSheet unloaded =
        buildMonthSheet(2001, 6, farAway, 0, table, Value(), columnColours, u"255"_s);
    QCOMPARE(unloaded.cell(2, 1).colour, 255u);
    QCOMPARE(unloaded.cell(2, 2).colour, columnColours[2]);
}

// A holidayLast beyond the table reads every slot, so slot 100 is seen; a negative one reads slot
// 0 only.
void TestMonthSheet::holidayLastOutOfRangeStaysInsideTheTable()
{
    HolidayTable table;
    table[0] = u"2001/6/11"_s;
    table[100] = u"2001/6/12"_s;
    const MonthSheet all =
        buildMonthSheet(2001, 6, farAway, 0, table, Value(5000), columnColours, u"255"_s);
    QCOMPARE(all.cell(2, 1).colour, 255u);
    QCOMPARE(all.cell(2, 2).colour, 255u);
    const MonthSheet negative =
        buildMonthSheet(2001, 6, farAway, 0, table, Value(-7), columnColours, u"255"_s);
    QCOMPARE(negative.cell(2, 1).colour, 255u);
    QCOMPARE(negative.cell(2, 2).colour, columnColours[2]);
}

// September 2026 starts in column 2: the 21st is index 2 + 20 = 22, row 3 column 1, and the 22nd
// and 23rd follow in columns 2 and 3.
void TestMonthSheet::nationalHolidaysAreMarkedAndNamed()
{
    // September 2026 begins on a Tuesday: 敬老の日, the day between and 秋分の日 in row 3.
    const MonthSheet sheet = sheetWithHolidays(2026, 9, {});
    const std::array<QString, 3> names{u"敬老の日"_s, u"国民の休日"_s, u"秋分の日"_s};
    for (int c = 1; c <= 3; ++c) {
        QCOMPARE(sheet.cell(3, c).text, QString::number(20 + c));
        QCOMPARE(sheet.cell(3, c).colour, 255u);
        QCOMPARE(sheet.cell(3, c).holidayName, names[size_t(c - 1)]);
    }
    int marked = 0;
    for (const DayCell &cell : sheet.cells) {
        marked += cell.colour == 255u ? 1 : 0;
        // A cell carries a holiday name exactly when it has the holiday colour, and never one
        // without the other.
        QCOMPARE(cell.holidayName.isEmpty(), cell.colour != 255u);
    }
    QCOMPARE(marked, 3);
    // No national holiday before the law of 1948 nor beyond the year 9999.
    QCOMPARE(sheetWithHolidays(1947, 5, {}).cell(0, 6).colour, columnColours[6]);
    QCOMPARE(sheetWithHolidays(10000, 1, {}).cell(0, 6).holidayName, QString());
}

// Each row gives the holiday entries, one day to look up, and the name expected on its cell; an
// empty name means an unmarked day.
void TestMonthSheet::holidayNames_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("name");
    const QDate ordinary(2026, 6, 1);
    const QDate childrensDay(2026, 5, 5);
    QTest::newRow("a date alone") << QStringList{u"2026/6/1"_s} << ordinary << u"休日"_s;
    QTest::newRow("a date and a name")
        << QStringList{u"2026/6/1 創立記念日"_s} << ordinary << u"創立記念日"_s;
    QTest::newRow("a full-width blank and a name of two words")
        << QStringList{u"2026-06-01　家族の 日 "_s} << ordinary << u"家族の 日"_s;
    QTest::newRow("a date and a time: no name")
        << QStringList{u"2026/6/1 10:00"_s} << ordinary << u"休日"_s;
    QTest::newRow("two names for one day")
        << QStringList{u"2026/6/1 創立記念日"_s, u"2026/6/1"_s, u"2026/6/1 家族の日"_s,
                       u"2026/6/1 創立記念日"_s}
        << ordinary << u"創立記念日\n家族の日"_s;
    QTest::newRow("a national holiday") << QStringList() << childrensDay << u"こどもの日"_s;
    QTest::newRow("the same day in the file: marked once, one name")
        << QStringList{u"2026/5/5"_s} << childrensDay << u"こどもの日"_s;
    QTest::newRow("the same day with the user's name: both")
        << QStringList{u"2026/5/5 結婚記念日"_s} << childrensDay << u"こどもの日\n結婚記念日"_s;
    QTest::newRow("the user repeats the national name")
        << QStringList{u"2026/5/5 こどもの日"_s} << childrensDay << u"こどもの日"_s;
    // An entry for the 2nd leaves the 1st unnamed and in its column colour.
    QTest::newRow("an ordinary day") << QStringList{u"2026/6/2 x"_s} << ordinary << QString();
}

void TestMonthSheet::holidayNames()
{
    QFETCH(QStringList, entries);
    QFETCH(QDate, day);
    QFETCH(QString, name);
    const MonthSheet sheet = sheetWithHolidays(day.year(), day.month(), entries);
    const QPair<int, int> at = whereIs(sheet, day.day());
    const DayCell &cell = sheet.cell(at.first, at.second);
    QCOMPARE(cell.holidayName, name);
    // A named cell must carry the holiday colour, and an unnamed one the colour of its own column.
    QCOMPARE(cell.colour, name.isEmpty() ? columnColours[size_t(at.second)] : 255u);
}

// The colour text is read as a decimal number: text that is not a number and negative values give
// 0, and values beyond 24 bits clamp to 16777215.
void TestMonthSheet::holidayColourText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("255 is red") << u"255"_s << 255u;
    QTest::newRow("blue as the colour dialog writes it") << u"16711680"_s << 16711680u;
    QTest::newRow("0 stays black") << u"0"_s << 0u;
    QTest::newRow("no number reads as 0") << u"赤"_s << 0u;
    QTest::newRow("beyond 24 bits saturates to white") << u"99999999999"_s << 16777215u;
    QTest::newRow("negative reads as 0") << u"-5"_s << 0u;
}

void TestMonthSheet::holidayColourText()
{
    QFETCH(QString, text);
    QFETCH(quint32, colour);
    // 11 February 2001 is a Sunday, row 2 column 0, and is also marked from the table, so the cell
    // shows the colour read from text.
    QCOMPARE(sheetWithHolidays(2001, 2, {u"2001/2/11"_s}, text).cell(2, 0).colour, colour);
}

void TestMonthSheet::todayFramedOnlyInItsOwnMonth()
{
    // October 2001 starts in column 1, so the 8th is index 1 + 7 = 8: row 1 column 1.
    const QDate today(2001, 10, 8); // a Monday; October 2001 begins on a Monday
    const MonthSheet october = sheetOf(2001, 10, today);
    QCOMPARE(framedCells(october), 1);
    QVERIFY(october.cell(1, 1).framed);
    QCOMPARE(october.cell(1, 1).text, u" 8"_s);
    QCOMPARE(framedCells(sheetOf(2001, 11, today)), 0);
    QCOMPARE(framedCells(sheetOf(2001, 9, today)), 0);
    QCOMPARE(framedCells(sheetOf(2000, 10, today)), 0);
    // An invalid QDate as today frames no cell.
    QCOMPARE(framedCells(sheetOf(2001, 10, QDate())), 0);
    // Nothing is kept between sheets: back in October the frame is there again.
    QCOMPARE(sheetOf(2001, 10, today).cells, october.cells);
}

// A day that is both a holiday and today keeps the frame and also takes the holiday colour.
void TestMonthSheet::holidayThatIsTodayShowsBoth()
{
    HolidayTable table;
    table[0] = u"2001/10/8"_s;
    const MonthSheet sheet =
        buildMonthSheet(2001, 10, QDate(2001, 10, 8), 0, table, Value(0), columnColours, u"255"_s);
    QVERIFY(sheet.cell(1, 1).framed);
    QCOMPARE(sheet.cell(1, 1).colour, 255u);
}

// A month outside 1..12 moves whole years. For month -12: (-12 - 1) / 12 rounded down is -2, so
// 2001 - 2 = 1999, and -12 + 24 = 12 gives December.
void TestMonthSheet::monthOutsideTheYearIsCarried_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("sameYear");
    QTest::addColumn<int>("sameMonth");
    QTest::newRow("month 13 is January of the next year") << 2001 << 13 << 2002 << 1;
    QTest::newRow("month 0 is December of the year before") << 2001 << 0 << 2000 << 12;
    QTest::newRow("month -12 is December two years before") << 2001 << -12 << 1999 << 12;
    QTest::newRow("month 25 is January two years on") << 2001 << 25 << 2003 << 1;
}

void TestMonthSheet::monthOutsideTheYearIsCarried()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, sameYear);
    QFETCH(int, sameMonth);
    const MonthSheet carried = sheetOf(year, month);
    const MonthSheet plain = sheetOf(sameYear, sameMonth);
    // Title and cells must both match the plain year and month, so the carry reaches the calendar
    // as well as the label.
    QCOMPARE(carried.title, plain.title);
    QCOMPARE(carried.cells, plain.cells);
}

// Takes the int limits as year and month together. The test checks only that the sheet still shows
// a real month's 28 to 31 days and has a title.
void TestMonthSheet::extremeYearsStayInsideTheSheet()
{
    constexpr int maxInt = std::numeric_limits<int>::max();
    constexpr int minInt = std::numeric_limits<int>::min();
    for (const auto &[year, month] :
         {std::pair{maxInt, maxInt}, std::pair{minInt, minInt}, std::pair{0, 2}, std::pair{-1, 3},
          std::pair{maxInt, 12}, std::pair{minInt, 1}, std::pair{12345678, 7}}) {
        const MonthSheet sheet = sheetOf(year, month);
        const int filled = filledCells(sheet);
        QVERIFY2(filled >= 28 && filled <= 31,
                 qPrintable(u"%1/%2: %3"_s.arg(year).arg(month).arg(filled)));
        QVERIFY(!sheet.title.isEmpty());
    }
    // Year 0 of the proleptic calendar is a leap year; negative years get their minus sign.
    QCOMPARE(monthLength(0, 2), 29);
    QCOMPARE(sheetOf(-5, 1).title, u"-5年 1月"_s);
}

// Checks every month from 1900 to 2100 against QDate, both where each day lands and that no other
// cell has text.
void TestMonthSheet::weekdaysAgreeWithQDate()
{
    for (int year = 1900; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const MonthSheet sheet = sheetOf(year, month);
            const QDate first(year, month, 1);
            // Sunday's 7 becomes 0 and Monday stays 1, so the result is the column of the 1st in
            // the Sunday-first grid.
            const int offset = first.dayOfWeek() % 7; // QDate: Monday 1 .. Sunday 7
            std::array<bool, 42> used{};
            for (int d = 1; d <= first.daysInMonth(); ++d) {
                // Cells are stored row by row, seven to a row, so index / 7 is the row and index %
                // 7 the column.
                const int index = offset + d - 1;
                const DayCell &cell = sheet.cells[size_t(index)];
                // right(2) keeps " 5" for 5 and turns " 12" into "12", the same two-character
                // texts the sheet uses.
                const QString expected = (u" "_s + QString::number(d)).right(2);
                if (cell.text != expected)
                    QFAIL(qPrintable(u"%1/%2/%3 at row %4 col %5 reads '%6'"_s.arg(year)
                                         .arg(month)
                                         .arg(d)
                                         .arg(index / 7)
                                         .arg(index % 7)
                                         .arg(cell.text)));
                used[size_t(index)] = true;
            }
            // Any cell no day was placed in must be empty, so stray or doubled day texts fail the
            // test.
            for (size_t i = 0; i < used.size(); ++i)
                if (!used[i] && !sheet.cells[i].text.isEmpty())
                    QFAIL(
                        qPrintable(u"%1/%2: stray text in cell %3"_s.arg(year).arg(month).arg(i)));
        }
    }
}

// Builds main() with a non-GUI application object and runs every test slot of TestMonthSheet.
QTEST_GUILESS_MAIN(TestMonthSheet)
#include "tst_monthsheet.moc"
