/*
 * Puts the program icon in the panel with a context menu of five commands, each handed to the
 * caller's onCommand; a left click is sent as ShowHide. Just before the menu opens, the first
 * item's caption is refreshed from mainShown. The menu has no QObject parent, so the destructor
 * deletes it along with the icon.
 */
#include "trayicon.h"

#include "pictures.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

#include <utility>

using namespace Qt::StringLiterals;

TrayIcon::TrayIcon(std::function<void(TrayCommand)> onCommand, std::function<bool()> mainShown,
                   QObject *parent)
    : QObject(parent), m_onCommand(std::move(onCommand)), m_mainShown(std::move(mainShown)),
      m_menu(new QMenu), m_icon(new QSystemTrayIcon(programIcon(), this))
{
    m_menu->setObjectName(u"trayMenu"_s);
    m_icon->setObjectName(u"trayIcon"_s);
    m_showHide = addCommand(u"隠す"_s, u"trayShowHide"_s, TrayCommand::ShowHide);
    m_menu->addSeparator();
    addCommand(u"設定"_s, u"traySettings"_s, TrayCommand::Settings);
    addCommand(u"カレンダー"_s, u"trayCalendar"_s, TrayCommand::Calendar);
    addCommand(u"バイオリズム"_s, u"trayBiorhythm"_s, TrayCommand::Biorhythm);
    m_menu->addSeparator();
    addCommand(u"終了"_s, u"trayQuit"_s, TrayCommand::Quit);
    // The first item says what it will do to the main window now.
    connect(m_menu, &QMenu::aboutToShow, this,
            [this] { m_showHide->setText(m_mainShown && !m_mainShown() ? u"表示"_s : u"隠す"_s); });
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a single click acts here; other activation reasons are ignored, and the
                // context menu is opened by Qt itself.
                if (reason == QSystemTrayIcon::Trigger)
                    m_onCommand(TrayCommand::ShowHide);
            });
    m_icon->setContextMenu(m_menu);
    m_icon->setToolTip(u"TamoTime"_s);
    m_icon->show();
}

TrayIcon::~TrayIcon()
{
    // The icon goes first, while the menu it uses as its context menu still exists.
    delete m_icon;
    delete m_menu;
}

void TrayIcon::setToolTip(const QString &text)
{
    // A StatusNotifierItem sends each new tooltip over the bus: only changes go.
    if (m_icon->toolTip() != text)
        m_icon->setToolTip(text);
}

QAction *TrayIcon::addCommand(const QString &caption, const QString &name, TrayCommand command)
{
    QAction *action = m_menu->addAction(caption);
    action->setObjectName(name);
    // The command is captured by value, so each action keeps its own.
    connect(action, &QAction::triggered, this, [this, command] { m_onCommand(command); });
    return action;
}
