#pragma once

#include "platform.h"

#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QSystemTrayIcon;

/**
 * The program's icon in the panel (Qt's system tray: a StatusNotifierItem where the desktop has
 * one, else the X11 tray): a left click shows or hides the main window, the menu opens the other
 * windows and ends the program. What each does is the caller's, through onCommand.
 */
class TrayIcon final : public QObject
{
    Q_OBJECT
public:
    TrayIcon(std::function<void(TrayCommand)> onCommand, std::function<bool()> mainShown,
             QObject *parent);
    ~TrayIcon() override;

    /** The tooltip; the desktop is told only when it changed. */
    void setToolTip(const QString &text);

private:
    QAction *addCommand(const QString &caption, const QString &name, TrayCommand command);

    std::function<void(TrayCommand)> m_onCommand;
    std::function<bool()> m_mainShown;
    QMenu *m_menu = nullptr;
    QSystemTrayIcon *m_icon = nullptr;
    QAction *m_showHide = nullptr;
};
