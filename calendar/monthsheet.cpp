/*
 * Builds the month sheet that the calendar window shows. It makes a title and weekday headings in
 * Japanese or English, and 6 x 7 day cells that each start in their column's weekday colour.
 * Holidays come from two sources: Japan's national holidays for years 1..9999, and the holiday
 * table's entries up to holidayLast. Both sources set a per-day flag and gather names, and flagged
 * days take the holiday colour and a name for their tooltip. Today's cell is framed only when the
 * displayed month is the current one.
 */
#include "monthsheet.h"

#include "bgrcolour.h"
#include "civilcalendar.h"
#include "datetime.h"
#include "nationalholidays.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const std::array<QString, 7> japaneseHeadings{u"日"_s, u"月"_s, u"火"_s, u"水"_s,
                                              u"木"_s, u"金"_s, u"土"_s};
const std::array<QString, 7> englishHeadings{u"Sun"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s,
                                             u"Thu"_s, u"Fri"_s, u"Sat"_s};
const std::array<QString, 12> englishMonths{
    u"January"_s, u"February"_s, u"March"_s,     u"April"_s,   u"May"_s,      u"June"_s,
    u"July"_s,    u"August"_s,   u"September"_s, u"October"_s, u"November"_s, u"December"_s};

// Whole numbers are shown with a leading blank, negatives with their minus sign.
QString signedNumberText(qint64 n)
{
    // For example, 2024 gives " 2024" and -5 gives "-5", so a positive and a negative number of
    // the same digit count have the same length.
    return n >= 0 ? u" "_s + QString::number(n) : QString::number(n);
}

struct YearMonthDay
{
    int year = 0;
    int month = 0;
    int day = 0;
};

std::optional<YearMonthDay> dateOf(const QString &text)
{
    const std::optional<QDate> date = DateTime::dateFromValue(Value(text));
    if (!date)
        return std::nullopt;
    return YearMonthDay{date->year(), date->month(), date->day()};
}

struct HolidayEntry
{
    YearMonthDay date;
    QString name; // empty when the entry gives only the date
};

// A holiday entry: a date (or date and time), or a date written y/m/d, blanks and a name.
// Nothing for blank entries and texts that are no real date.
std::optional<HolidayEntry> holidayEntry(const QString &entry)
{
    // The whole entry is first tried as a date. Otherwise the part before the first blank must
    // contain exactly two '/' or exactly two '-', so "2024/5/3 Family day" gives that date with
    // the name "Family day".
    const QString text = entry.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<YearMonthDay> date = dateOf(text))
        return HolidayEntry{*date, QString()};
    const auto blank = std::find_if(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
    if (blank == text.end())
        return std::nullopt;
    const QString head = text.first(blank - text.begin());
    if (head.count(u'/') != 2 && head.count(u'-') != 2)
        return std::nullopt;
    const std::optional<YearMonthDay> date = dateOf(head);
    if (!date)
        return std::nullopt;
    return HolidayEntry{*date, text.sliced(head.size()).trimmed()};
}

} // namespace

MonthSheet buildMonthSheet(int displayedYear, int displayedMonth, const QDate &currentDate,
                           const Value &language, const HolidayTable &holidays,
                           const Value &holidayLast, const std::array<quint32, 7> &weekdayColours,
                           const QString &holidayColour)
{
    // A month outside 1..12 is carried into the year, so the tables below are never overrun.
    const qint64 year = qint64(displayedYear) + floorDiv(qint64(displayedMonth) - 1, 12);
    // The month is carried into the year with floor division. Year 2024 with month 13 gives
    // floorDiv(12, 12) = 1 and floorMod = 0, so January 2025. Month 0 gives December 2023.
    const int month = int(floorMod(qint64(displayedMonth) - 1, 12)) + 1;
    const bool english = language.toNumber() != 0;

    MonthSheet sheet;
    sheet.headings = english ? englishHeadings : japaneseHeadings;
    sheet.title = english ? signedNumberText(year) + u'/' + englishMonths[size_t(month - 1)]
                          : signedNumberText(year) + u'年' + signedNumberText(month) + u'月';

    // Every cell starts with its column's colour, including the cells that stay empty.
    for (int row = 0; row < MonthSheet::rows; ++row)
        for (int column = 0; column < MonthSheet::columns; ++column)
            sheet.cells[size_t(row) * MonthSheet::columns + size_t(column)].colour =
                weekdayColours[size_t(column)];

    const bool isCurrentMonth =
        currentDate.isValid() && currentDate.year() == year && currentDate.month() == month;
    const int todayDay = currentDate.isValid() ? currentDate.day() : 0;

    // Both sets mark their days; a day in both is marked once and tells every name it has.
    std::array<bool, 33> holidayFlag{};
    // Both tables are indexed by the day number itself: slot 0 is unused and days up to 31 fit.
    std::array<QStringList, 33> holidayNames;
    if (year >= 1 && year <= 9999) {
        for (const NationalHoliday &h : nationalHolidays(int(year))) {
            if (h.date.month() != month)
                continue;
            holidayFlag[size_t(h.date.day())] = true;
            holidayNames[size_t(h.date.day())].append(h.name);
        }
    }
    // The clamp keeps the loop inside the table. A holidayLast above the table's end stops at its
    // last slot, and a negative one still reads slot 0.
    const int last = std::clamp(holidayLast.toInt(), 0, int(holidays.size()) - 1);
    for (int k = 0; k <= last; ++k) {
        const std::optional<HolidayEntry> entry = holidayEntry(holidays[size_t(k)]);
        if (!entry)
            continue;
        const YearMonthDay &date = entry->date;
        // Entries for another month or year, or with a day outside the tables, are skipped.
        if (date.year != year || date.month != month || date.day < 1 ||
            date.day >= int(holidayFlag.size()))
            continue;
        holidayFlag[size_t(date.day)] = true;
        QStringList &names = holidayNames[size_t(date.day)];
        // A name already given for that day is not added again. An entry without a name marks the
        // day but adds no name.
        if (!entry->name.isEmpty() && !names.contains(entry->name))
            names.append(entry->name);
    }
    const quint32 holidayRgb = Bgr::fromStored(leadingNumber(holidayColour));

    const int days = monthLength(year, month);
    int row = 0;
    // The row advances after each Saturday (column 6). A 31-day month whose 1st is a Saturday
    // needs all six rows: the 30th lands in row 5, column 0.
    for (int d = 1; d <= days && row < MonthSheet::rows; ++d) {
        const int column = weekdayOf(year, month, d);
        DayCell &cell = sheet.cells[size_t(row) * MonthSheet::columns + size_t(column)];
        // The day text is right-aligned to two characters. For d = 5: "  5".right(2) gives " 5".
        // For d = 12: "  12".right(2) gives "12".
        cell.text = (u" "_s + signedNumberText(d)).right(2);
        if (holidayFlag[size_t(d)]) {
            cell.colour = holidayRgb;
            const QStringList &names = holidayNames[size_t(d)];
            // A flagged day with no names shows "休日". Several names are joined with one line each.
            cell.holidayName = names.isEmpty() ? u"休日"_s : names.join(u'\n');
        }
        if (isCurrentMonth && d == todayDay)
            cell.framed = true;
        if (column == 6)
            ++row;
    }
    return sheet;
}
