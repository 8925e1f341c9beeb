#include "schedulereminders.h"

#include "appcontext.h"
#include "platform.h"
#include "reminderbook.h"
#include "timemain.h"

#include <QPointer>
#include <algorithm>

namespace {

ReminderOptions reminderOptions(const Settings &s)
{
    ReminderOptions options;
    options.minutesBefore = std::clamp(int(s.reminderMinutesBefore), 0, 120);
    const int morning = std::clamp(int(s.reminderMorningTime), 0, 24 * 60 - 1);
    options.morning = QTime(morning / 60, morning % 60);
    return options;
}

} // namespace

ScheduleReminders::ScheduleReminders(AppContext &ctx, TimeMain &main, QString statePath)
    : m_ctx(ctx), m_main(main), m_statePath(std::move(statePath))
{
    ctx.settings.follow<&Settings::remindersOn>(this, [this](int) { turnOnOrOff(); });
    ctx.settings.follow<&Settings::reminderMinutesBefore, &Settings::reminderMorningTime>(
        this, [this](int) { applyOptions(); });
    connect(&main, &TimeMain::secondShown, this, &ScheduleReminders::onSecond);
    // Typing, another program's edit and a file read again all land here; the page is read
    // once, at the next tick, however many keystrokes came.
    connect(&main, &TimeMain::memoPageChanged, this, [this](int page) {
        if (page == 0)
            m_pageChanged = true;
    });
    turnOnOrOff();
}

ScheduleReminders::~ScheduleReminders() = default;

void ScheduleReminders::turnOnOrOff()
{
    const bool on = m_ctx.settings.values().remindersOn == 1;
    if (!on) {
        m_book.reset();
        return;
    }
    if (m_book)
        return;
    m_book = std::make_unique<ReminderBook>(m_statePath);
    m_book->setOptions(reminderOptions(m_ctx.settings.values()));
    // Given before the first due(), so a reminder that fell due while the program was not
    // running comes once, late, within the hour; a page given later counts as an edit.
    m_book->setPage(m_ctx.memo.text(0));
    m_pageChanged = false;
}

void ScheduleReminders::applyOptions()
{
    if (m_book)
        m_book->setOptions(reminderOptions(m_ctx.settings.values()));
}

void ScheduleReminders::onSecond(const QDateTime &now)
{
    if (!m_book)
        return;
    if (m_pageChanged) {
        m_pageChanged = false;
        m_book->setPage(m_ctx.memo.text(0));
    }
    for (const Reminder &r : m_book->due(now)) {
        QPointer<TimeMain> main(&m_main);
        m_ctx.platform.showReminder(reminderNotice(r),
                                    [main, text = r.entry.text, line = r.entry.line] {
                                        if (main)
                                            main->showScheduleLine(text, line);
                                    });
    }
}
