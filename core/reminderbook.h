#pragma once

#include "reminderplan.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

/**
 * The schedule page's reminders that are due, each given once. What was given is remembered in
 * a small state file, so a restart, an edit that keeps the line, or the clock set back never
 * repeats one. Nothing is read before the first due(): with reminders off the book is never
 * asked and costs nothing.
 */
class ReminderBook final
{
public:
    /** The state file: reminders.txt in the state folder. */
    static QString defaultStatePath();

    explicit ReminderBook(QString statePath = defaultStatePath());

    void setOptions(const ReminderOptions &options);
    /** The schedule page now holds this text; it is read at the next due(), once. */
    void setPage(const QString &pageText);
    /**
     * The reminders due at now and not given before, now marked as given. One that fell due
     * while nobody looked (sleep, the program not running) comes marked late if it is less than
     * an hour late; of one entry only the latest due reminder comes. A line typed after its
     * time is not late but past, and never comes. Cheap while nothing is due.
     */
    QList<Reminder> due(const QDateTime &now);

private:
    void loadShown();
    void saveShown(const QDateTime &now);
    void replan(QDate month);
    bool markPastAsShown(const QDateTime &now);
    void findNextDue(const QDateTime &now);

    QString m_statePath;
    ReminderOptions m_options;
    QString m_page;
    bool m_pageChanged = true;
    bool m_loaded = false;
    QSet<QString> m_shown;
    QDate m_month;
    QList<Reminder> m_plan;
    // In milliseconds since the epoch: the tick compares them every second, and a local
    // QDateTime would ask the system's zone at each comparison.
    qint64 m_lastNowMs = 0;
    qint64 m_nextDueMs = 0; // 0: nothing left to give this month
};
