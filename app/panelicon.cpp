#include "panelicon.h"

#include "appcontext.h"
#include "companions.h"
#include "platform.h"
#include "timemain.h"
#include "traytooltip.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

PanelIcon::PanelIcon(AppContext &ctx, TimeMain &main, CompanionWindows &companions)
    : m_ctx(ctx), m_main(main), m_companions(companions)
{
    ctx.settings.follow<&Settings::trayIconOn>(this, [this](int) { turnOnOrOff(); });
    connect(&main, &TimeMain::secondShown, this, &PanelIcon::updateToolTip);
    turnOnOrOff();
}

PanelIcon::~PanelIcon()
{
    if (!m_shown)
        return;
    m_ctx.platform.removeTrayIcon();
    QApplication::setQuitOnLastWindowClosed(true);
}

void PanelIcon::turnOnOrOff()
{
    const bool on = m_ctx.settings.values().trayIconOn == 1;
    if (on == m_shown)
        return;
    m_shown = on;
    // With the main window in the panel, closing the calendar or a reminder's window closes
    // the last window on the screen: that must not end the program. Its ending quits itself.
    QApplication::setQuitOnLastWindowClosed(!on);
    if (!on) {
        m_ctx.platform.removeTrayIcon();
        // Nothing would bring a hidden main window back.
        if (!m_main.isVisible())
            m_main.show();
        return;
    }
    QPointer<PanelIcon> self(this);
    m_ctx.platform.showTrayIcon(
        [self](TrayCommand command) {
            if (self)
                self->onCommand(command);
        },
        [self] { return self && self->m_main.isVisible(); });
    m_toolTipMinute = -1;
    updateToolTip(m_ctx.platform.now());
}

void PanelIcon::onCommand(TrayCommand command)
{
    RuntimeState &state = m_ctx.state;
    switch (command) {
    case TrayCommand::ShowHide:
        toggleMain();
        break;
    case TrayCommand::Settings:
        toggleWindow(m_companions.settingsWindow(), state.settingsShown);
        break;
    case TrayCommand::Calendar:
        toggleWindow(m_companions.calendarWindow(), state.calendarShown);
        break;
    case TrayCommand::Biorhythm:
        toggleWindow(m_companions.bioWindow(), state.bioShown);
        if (state.bioShown == 1)
            m_companions.bioCalc();
        break;
    case TrayCommand::Quit: {
        // The close box's saving path, once the menu has gone: the icon is not taken away
        // while its own command runs.
        QPointer<TimeMain> main(&m_main);
        QTimer::singleShot(0, &m_main, [main] {
            if (main)
                main->quit();
        });
        break;
    }
    }
}

void PanelIcon::toggleMain()
{
    if (m_main.isVisible() && !m_main.isMinimized()) {
        m_main.hide();
        return;
    }
    m_main.setWindowState(m_main.windowState() & ~Qt::WindowMinimized);
    m_main.show();
    m_main.raise();
    m_main.activateWindow();
}

void PanelIcon::toggleWindow(QWidget *window, int &shown)
{
    if (shown == 0) {
        shown = 1;
        window->show();
        window->raise();
        window->activateWindow();
    } else {
        shown = 0;
        window->hide();
    }
}

void PanelIcon::updateToolTip(const QDateTime &now)
{
    if (!m_shown)
        return;
    const qint64 minute = now.toSecsSinceEpoch() / 60;
    if (minute == m_toolTipMinute)
        return;
    m_toolTipMinute = minute;
    // Written once a minute: seconds in it would stand still.
    Settings noSeconds = m_ctx.settings.values();
    noSeconds.showSeconds = 0;
    const QString row =
        clockRowText(noSeconds, m_ctx.settings.world(), m_rowZones, 0, now).value_or(QString());
    m_ctx.platform.setTrayToolTip(trayToolTip(row, now.date()));
}
