#pragma once

#include "companions.h"

#include <QPointer>

class AppContext;
class BioWindow;
class CalendarWindow;
class ConfigWindow;
class TimeMain;

/**
 * Creates the settings, calendar and biorhythm windows on first use and wires them together.
 * They belong to the main window (transient for it), so the window manager opens them above it
 * and keeps them reachable while it stays on top of everything else.
 */
class AppWindows final : public CompanionWindows
{
public:
    explicit AppWindows(AppContext &ctx);
    ~AppWindows() override;

    /** The main window the others belong to; its close stores the bounds of those open. */
    void setMainWindow(TimeMain *main);

    QWidget *settingsWindow() override;
    QWidget *calendarWindow() override;
    QWidget *bioWindow() override;
    void bioCalc() override;
    void closeAll() override;

    CalendarWindow *calendar();
    BioWindow *bio();
    ConfigWindow *config();

private:
    /** The calendar and the chart, where open, store their bounds as their own close does. */
    void storeOpenBounds();

    AppContext &m_ctx;
    TimeMain *m_main = nullptr;
    QPointer<CalendarWindow> m_calendar;
    QPointer<BioWindow> m_bio;
    QPointer<ConfigWindow> m_config;
};
