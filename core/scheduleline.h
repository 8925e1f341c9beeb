#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

/** What a line of the schedule page asks to be reminded of. */
struct ScheduleEntry
{
    int line = 0; // 0-based line of the page
    int day = 0;  // day of the month
    /** The appointment's time; none for a day-long note. */
    std::optional<QTime> time;
    /** The line as written, without the spaces around it. */
    QString text;
    bool operator==(const ScheduleEntry &) const = default;
};

/**
 * Reads one schedule line of a month with daysInMonth days: a line whose first number is a day
 * of the month is an appointment when a time follows (15時, 15時30分, 10時半, 15:30, 午後3時,
 * full-width digits; of a range or of two times the first counts) and a day-long note when none
 * does. Anything else (a date with a year or a month, a time without a day, a bare day number)
 * is no entry.
 */
std::optional<ScheduleEntry> readScheduleLine(QStringView line, int daysInMonth);
/** The entries of a whole page (lines split at CR LF, LF or CR), each with its line number. */
QList<ScheduleEntry> readSchedulePage(QStringView page, int daysInMonth);
