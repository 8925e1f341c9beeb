#include "reminderbook.h"

#include "fileio.h"
#include "statefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A reminder this late is old news; one due within it is given marked late.
constexpr qint64 lateLimitSecs = 60 * 60;
// The tick looks every second; a reminder given later than this was missed while asleep.
constexpr qint64 lateAfterSecs = 60;
// Keys of reminders this old can never be due again (the plan holds the current month only).
constexpr qint64 keepDays = 62;

QDateTime keyTime(const QString &key)
{
    return QDateTime::fromString(key.left(16), u"yyyy-MM-ddTHH:mm"_s);
}

} // namespace

QString ReminderBook::defaultStatePath()
{
    return stateFolder() + u"/reminders.txt"_s;
}

ReminderBook::ReminderBook(QString statePath) : m_statePath(std::move(statePath)) {}

void ReminderBook::setOptions(const ReminderOptions &options)
{
    if (options == m_options)
        return;
    m_options = options;
    m_pageChanged = true;
}

void ReminderBook::setPage(const QString &pageText)
{
    m_page = pageText;
    m_pageChanged = true;
}

QList<Reminder> ReminderBook::due(const QDateTime &now)
{
    const QDate month(now.date().year(), now.date().month(), 1);
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const bool setBack = nowMs < m_lastNowMs;
    m_lastNowMs = nowMs;
    if (!m_pageChanged && month == m_month && !setBack && (m_nextDueMs == 0 || nowMs < m_nextDueMs))
        return {};
    if (!m_loaded)
        loadShown();
    bool added = false;
    if (m_pageChanged || month != m_month) {
        // A line typed (or an option changed) after its time was never missed: only what
        // passed while nobody looked comes late, at the first look and across a month's turn.
        const bool edit = m_month == month;
        replan(month);
        if (edit)
            added = markPastAsShown(now);
    }

    QList<Reminder> given;
    for (const Reminder &reminder : std::as_const(m_plan)) {
        const qint64 lateBy = reminder.when.secsTo(now);
        if (lateBy < 0)
            continue;
        const QString key = reminderKey(reminder);
        if (m_shown.contains(key))
            continue;
        m_shown.insert(key);
        added = true;
        if (lateBy >= lateLimitSecs)
            continue;
        Reminder out = reminder;
        out.late = lateBy >= lateAfterSecs;
        // The plan lists an entry's reminders in time order: a later one replaces an earlier.
        if (!given.isEmpty() && given.last().entry == reminder.entry)
            given.last() = out;
        else
            given.append(out);
    }
    if (added)
        saveShown(now);
    findNextDue(now);
    return given;
}

void ReminderBook::replan(QDate month)
{
    m_month = month;
    m_pageChanged = false;
    m_plan = planReminders(readSchedulePage(m_page, month.daysInMonth()), month, m_options);
}

bool ReminderBook::markPastAsShown(const QDateTime &now)
{
    bool added = false;
    for (const Reminder &reminder : std::as_const(m_plan)) {
        if (reminder.when <= now) {
            const QString key = reminderKey(reminder);
            added = added || !m_shown.contains(key);
            m_shown.insert(key);
        }
    }
    return added;
}

void ReminderBook::findNextDue(const QDateTime &now)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    m_nextDueMs = 0;
    for (const Reminder &reminder : std::as_const(m_plan)) {
        const qint64 whenMs = reminder.when.toMSecsSinceEpoch();
        if (whenMs > nowMs && (m_nextDueMs == 0 || whenMs < m_nextDueMs) &&
            !m_shown.contains(reminderKey(reminder)))
            m_nextDueMs = whenMs;
    }
}

void ReminderBook::loadShown()
{
    m_loaded = true;
    QFile file(m_statePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList keys = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    m_shown = QSet<QString>(keys.begin(), keys.end());
}

void ReminderBook::saveShown(const QDateTime &now)
{
    QStringList keys;
    for (const QString &key : std::as_const(m_shown)) {
        const QDateTime when = keyTime(key);
        if (when.isValid() && when.daysTo(now) <= keepDays)
            keys << key;
    }
    keys.sort();
    // A state file that cannot be written costs repeats after a restart only: nobody is asked.
    QDir().mkpath(QFileInfo(m_statePath).absolutePath());
    writeFileAtomically(m_statePath, keys.join(u'\n').toUtf8() + '\n');
}
