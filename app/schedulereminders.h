#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>

class AppContext;
class ReminderBook;
class TimeMain;

/**
 * Reminds of the schedule page's appointments while the user has reminders on. With them off
 * nothing is made: no book, no state file read, no notification service asked.
 */
class ScheduleReminders final : public QObject
{
    Q_OBJECT
public:
    /** Made after the main window's start-up, so the first page is known before the first tick. */
    ScheduleReminders(AppContext &ctx, TimeMain &main, QString statePath);
    ~ScheduleReminders() override;

private:
    void turnOnOrOff();
    void applyOptions();
    void onSecond(const QDateTime &now);

    AppContext &m_ctx;
    TimeMain &m_main;
    QString m_statePath;
    std::unique_ptr<ReminderBook> m_book;
    /** The schedule page changed since the book was given it: it gets the text at the tick. */
    bool m_pageChanged = false;
};
