#pragma once

#include "value.h"

#include <QDate>
#include <QString>
#include <array>

/**
 * One day label of the sheet: two-character day text or empty, text colour, today's frame, and
 * on a holiday its name (one line per name), which the window gives as tooltip and description.
 */
struct DayCell
{
    QString text;
    quint32 colour = 0; // 0x00BBGGRR
    bool framed = false;
    QString holidayName;
    bool operator==(const DayCell &) const = default;
};

/** What the calendar window shows for one month: title, weekday headings, 6 x 7 day cells. */
struct MonthSheet
{
    static constexpr int rows = 6;
    static constexpr int columns = 7;

    QString title;
    std::array<QString, columns> headings;
    /** Row-major: cell (row, column) is cells[row * 7 + column]; column 0 is Sunday. */
    std::array<DayCell, rows * columns> cells;

    const DayCell &cell(int row, int column) const
    {
        return cells[size_t(row) * columns + size_t(column)];
    }
};

/** Holiday slots 0..holidayLast as the holiday file fills them. */
using HolidayTable = std::array<QString, 101>;

/**
 * The sheet of (year, month) with today framed and the holidays of that month in the holiday
 * colour: Japan's national holidays and the entries of the holiday table. An entry is a date,
 * optionally followed by blanks and the user's own name for the day ("休日" when it has none);
 * entries that are no real date mark nothing. language 0 is Japanese, any other number English.
 * A month outside 1..12 is carried into the year.
 */
MonthSheet buildMonthSheet(int displayedYear, int displayedMonth, const QDate &currentDate,
                           const Value &language, const HolidayTable &holidays,
                           const Value &holidayLast, const std::array<quint32, 7> &weekdayColours,
                           const QString &holidayColour);
