/*
 * Turns schedule entries into dated reminders for one month and gives each a key built from its
 * due minute, kind and line text. It also forms the Japanese notice for one reminder.
 */
#include "reminderplan.h"

using namespace Qt::StringLiterals;

QList<Reminder> planReminders(const QList<ScheduleEntry> &entries, QDate month,
                              const ReminderOptions &options)
{
    QList<Reminder> plan;
    for (const ScheduleEntry &entry : entries) {
        const QDate day(month.year(), month.month(), entry.day);
        // A day the month lacks, such as 31 in a 30-day month, gives no reminder.
        if (!day.isValid())
            continue;
        if (!entry.time) {
            plan.append({entry, ReminderKind::DayNote, QDateTime(day, options.morning), 0, false});
            continue;
        }
        const QDateTime at(day, *entry.time);
        // Before is appended ahead of AtTime, keeping an entry's reminders in time order: 15:00
        // with 15 minutes gives 14:45, then 15:00.
        if (options.minutesBefore > 0)
            plan.append({entry, ReminderKind::Before, at.addSecs(-60LL * options.minutesBefore),
                         options.minutesBefore, false});
        plan.append({entry, ReminderKind::AtTime, at, 0, false});
    }
    return plan;
}

QString reminderKey(const Reminder &reminder)
{
    // Indexed by the enum's value: Before is B, AtTime A, DayNote D, so this order must match
    // ReminderKind.
    static constexpr char16_t kinds[] = u"BAD";
    return reminder.when.toString(u"yyyy-MM-ddTHH:mm"_s) + u'\t' +
           QChar(kinds[int(reminder.kind)]) + u'\t' + reminder.entry.text;
}

ReminderNotice reminderNotice(const Reminder &reminder)
{
    const ScheduleEntry &entry = reminder.entry;
    QString title;
    if (reminder.kind == ReminderKind::DayNote) {
        title = u"今日（"_s + QString::number(reminder.when.date().month()) + u"月"_s +
                QString::number(entry.day) + u"日）の予定です"_s;
    } else {
        // Only Before and AtTime reach here, and planReminders makes those only for entries with a
        // time.
        const QString at = entry.time->toString(u"H:mm"_s);
        // A late reminder gets the late wording even when it is a Before reminder.
        if (reminder.late)
            title = at + u" の予定です（通知が遅れました）"_s;
        else if (reminder.kind == ReminderKind::Before)
            title =
                at + u" の予定まで、あと"_s + QString::number(reminder.minutesAhead) + u"分です"_s;
        else
            title = at + u" の予定の時刻です"_s;
    }
    if (reminder.late && reminder.kind == ReminderKind::DayNote)
        title += u"（通知が遅れました）"_s;
    return {title, entry.text};
}
