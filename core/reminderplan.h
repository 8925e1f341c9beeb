#pragma once

#include "platform.h"
#include "scheduleline.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>

/** When the schedule reminds. */
struct ReminderOptions
{
    int minutesBefore = 15; // 0: only at the time
    QTime morning{9, 0};    // the time a day-long note is reminded
    bool operator==(const ReminderOptions &) const = default;
};

enum class ReminderKind {
    Before,  // minutesBefore ahead of an appointment
    AtTime,  // at the appointment's time
    DayNote, // a day-long note, in the morning
};

/** One reminder of a schedule entry. */
struct Reminder
{
    ScheduleEntry entry;
    ReminderKind kind = ReminderKind::AtTime;
    QDateTime when;       // local time it is due
    int minutesAhead = 0; // of a Before reminder: how long before the appointment
    bool late = false;    // shown well after it was due (the computer slept or was off)
};

/** The reminders of a page's entries in the month of `month`, in the order of the entries. */
QList<Reminder> planReminders(const QList<ScheduleEntry> &entries, QDate month,
                              const ReminderOptions &options);
/**
 * What remembers that a reminder was shown: when it was due, its kind and the line's text; so
 * lines moved or edited around it keep it, and a line whose time is changed is a new one.
 */
QString reminderKey(const Reminder &reminder);
/** The Japanese title and body that tell a reminder. */
ReminderNotice reminderNotice(const Reminder &reminder);
