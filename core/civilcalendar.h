#pragma once

#include <QtGlobal>

// The small proleptic Gregorian arithmetic every date calculation of the program shares.

/** Division rounding towards minus infinity (b > 0). */
qint64 floorDiv(qint64 a, qint64 b);
/** The remainder of floorDiv, always in 0..b-1 (b > 0). */
qint64 floorMod(qint64 a, qint64 b);

bool isLeapYear(qint64 year);
/** Days in a month of any year; 0 for a month outside 1..12. */
int monthLength(qint64 year, int month);

/** Days from 1970-01-01 to a date (month 1..12, day 1..31). */
qint64 daysFromCivil(qint64 year, int month, int day);

struct CivilDate
{
    qint64 year = 0;
    int month = 0;
    int day = 0;
};
/** The date a number of days after 1970-01-01. */
CivilDate civilFromDays(qint64 days);

/** Weekday of a day counted from 1970-01-01: 0 Sunday .. 6 Saturday. */
int weekdayOfDays(qint64 days);
/** Weekday of a date: 0 Sunday .. 6 Saturday. */
int weekdayOf(qint64 year, int month, int day);

/**
 * Week of the year of a day (1..366) with the given weekday (0 Sunday .. 6 Saturday): weeks
 * begin on Sunday and week 1 is the one holding 1 January, so up to 54.
 */
int sundayWeekOfYear(int dayOfYear, int weekday);
