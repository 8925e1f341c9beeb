#include "appwindows.h"

#include "appcontext.h"
#include "biowindow.h"
#include "calendarwindow.h"
#include "configwindow.h"
#include "pictures.h"
#include "timemain.h"

#include <QEvent>
#include <functional>

namespace {

/** Calls back when the watched window receives its close, before the window handles it. */
class CloseWatch final : public QObject
{
public:
    CloseWatch(std::function<void()> onClose, QObject *parent)
        : QObject(parent), m_onClose(std::move(onClose))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            m_onClose();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClose;
};

} // namespace

AppWindows::AppWindows(AppContext &ctx) : m_ctx(ctx) {}

AppWindows::~AppWindows()
{
    m_ctx.state.ending = true;
    delete m_config.data();
    delete m_calendar.data();
    delete m_bio.data();
}

void AppWindows::setMainWindow(TimeMain *main)
{
    m_main = main;
    // The main window's close writes the settings file, then ends the others without their
    // own closing steps: the calendar and the chart still open store their bounds first.
    main->installEventFilter(new CloseWatch([this] { storeOpenBounds(); }, main));
}

void AppWindows::storeOpenBounds()
{
    if (m_calendar && m_calendar->isVisible())
        m_calendar->storeBounds();
    if (m_bio && m_bio->isVisible())
        m_bio->storeBounds();
}

CalendarWindow *AppWindows::calendar()
{
    if (!m_calendar) {
        m_calendar = new CalendarWindow(m_ctx, m_main);
        m_calendar->setAttribute(Qt::WA_DeleteOnClose);
        m_calendar->setWindowIcon(programIcon());
    }
    return m_calendar;
}

BioWindow *AppWindows::bio()
{
    if (!m_bio) {
        m_bio = new BioWindow(m_ctx, m_main);
        m_bio->setAttribute(Qt::WA_DeleteOnClose);
        m_bio->setWindowIcon(programIcon());
    }
    return m_bio;
}

ConfigWindow *AppWindows::config()
{
    if (!m_config) {
        SettingsLinks links;
        links.main = m_main;
        links.bio = [this] { return bio(); };
        links.showCalendar = [this] {
            calendar()->show();
            m_ctx.state.calendarShown = 1;
        };
        links.showBio = [this] { bio()->show(); };
        m_config = new ConfigWindow(m_ctx, std::move(links), m_main);
        m_config->setAttribute(Qt::WA_DeleteOnClose);
        m_config->setWindowIcon(programIcon());
    }
    return m_config;
}

QWidget *AppWindows::settingsWindow()
{
    return config();
}

QWidget *AppWindows::calendarWindow()
{
    return calendar();
}

QWidget *AppWindows::bioWindow()
{
    return bio();
}

void AppWindows::bioCalc()
{
    bio()->bio_calc();
}

void AppWindows::closeAll()
{
    // The program is ending: the windows close without storing their bounds. A dialog of one
    // of them may still be running further down the stack, so each is deleted later (it
    // deletes itself on close), once the event loops have unwound.
    m_ctx.state.ending = true;
    for (QWidget *window :
         {static_cast<QWidget *>(m_config.data()), static_cast<QWidget *>(m_calendar.data()),
          static_cast<QWidget *>(m_bio.data())}) {
        if (window)
            window->close();
    }
}
