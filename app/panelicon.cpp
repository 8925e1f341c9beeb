#include "panelicon.h"

#include "appcontext.h"
#include "platform.h"
#include "secondtick.h"
#include "timemain.h"
#include "traytooltip.h"

#include <QPointer>
#include <QTimer>

PanelIcon::PanelIcon(AppContext &ctx, TimeMain &main) : m_ctx(ctx), m_main(main)
{
    ctx.settings.follow<&Settings::trayIconOn>(this, [this](int) { turnOnOrOff(); });
    connect(main.secondTick(), &SecondTick::ticked, this, &PanelIcon::updateToolTip);
    turnOnOrOff();
}

PanelIcon::~PanelIcon()
{
    if (m_shown)
        m_ctx.platform.removeTrayIcon();
}

void PanelIcon::turnOnOrOff()
{
    const bool on = m_ctx.settings.values().trayIconOn == 1;
    if (on == m_shown)
        return;
    m_shown = on;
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
    switch (command) {
    case TrayCommand::ShowHide:
        toggleMain();
        break;
    case TrayCommand::Settings:
        m_main.onSettingsButtonClick();
        break;
    case TrayCommand::Calendar:
        m_main.onCalendarPictureClick();
        break;
    case TrayCommand::Biorhythm:
        m_main.onBioPictureClick();
        break;
    case TrayCommand::Quit: {
        // The close box's saving path, after the menu has gone: the icon is not taken away
        // while its own command runs.
        QPointer<TimeMain> main(&m_main);
        QTimer::singleShot(0, &m_main, [main] {
            if (main)
                main->closeSequence();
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

void PanelIcon::updateToolTip(const QDateTime &now)
{
    if (!m_shown)
        return;
    const qint64 minute = now.toSecsSinceEpoch() / 60;
    if (minute == m_toolTipMinute)
        return;
    m_toolTipMinute = minute;
    m_ctx.platform.setTrayToolTip(trayToolTip(m_main.firstRowMinuteText(now), now.date()));
}
