/*
 * Proleptic Gregorian arithmetic on day counts from 1970-01-01, using floor division so dates
 * before 1970 work without tables. The conversions count months from March, so the leap day falls
 * at the end of the shifted year.
 */
#include "civilcalendar.h"

#include <array>

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    // C++ division truncates towards zero; for -7 / 2 it gives -3, the remainder is nonzero and
    // the signs differ, so the result becomes -4.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

qint64 floorMod(qint64 a, qint64 b)
{
    return a - floorDiv(a, b) * b;
}

bool isLeapYear(qint64 year)
{
    return floorMod(year, 4) == 0 && (floorMod(year, 100) != 0 || floorMod(year, 400) == 0);
}

int monthLength(qint64 year, int month)
{
    static constexpr std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && isLeapYear(year))
        return 29;
    return lengths[size_t(month - 1)];
}

// H. Hinnant's days_from_civil and civil_from_days: exact without tables for any year here.
qint64 daysFromCivil(qint64 year, int month, int day)
{
    const qint64 y = month <= 2 ? year - 1 : year;
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    // Months are counted from March (0..11); 1 March gives doy 0 and 29 February gives
    // (153*11+2)/5 + 28 = 365.
    const qint64 doy = (153 * ((month + 9) % 12) + 2) / 5 + day - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(qint64 days)
{
    const qint64 z = days + 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    CivilDate date;
    date.day = int(doy - (153 * mp + 2) / 5 + 1);
    date.month = int(mp < 10 ? mp + 3 : mp - 9);
    date.year = yoe + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

int weekdayOfDays(qint64 days)
{
    return int(floorMod(days + 4, 7)); // 1970-01-01 was a Thursday
}

int weekdayOf(qint64 year, int month, int day)
{
    return weekdayOfDays(daysFromCivil(year, month, day));
}

int sundayWeekOfYear(int dayOfYear, int weekday)
{
    // Works back to the weekday of 1 January; day 10 on a Wednesday (3) gives floorMod(3-9, 7) =
    // 1, so week (9+1)/7+1 = 2.
    const int jan1Weekday = int(floorMod(weekday - (dayOfYear - 1), 7));
    return (dayOfYear - 1 + jan1Weekday) / 7 + 1;
}
