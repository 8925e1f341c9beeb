#pragma once

#include "platform.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <random>

class DesktopNotifier;
class SingleInstance;
class TrayIcon;

/** The platform services on Qt Widgets (X11 and Wayland desktops). */
class QtPlatform final : public Platform
{
public:
    QtPlatform();
    ~QtPlatform() override;

    MsgResult showMessage(const QString &text, const QString &title, MsgButtons buttons,
                          MsgIcon icon) override;
    void showNotice(const QString &text, const QString &title) override;
    QString activeWindowCaption() override;
    void beep() override;
    TwipsSize screenSize() override;
    QString programFolder() override;
    bool otherInstanceRunning() override;
    bool canPlaceWindows() override;
    void setTopmost(QObject *window, bool on) override;
    void scrollTextLines(QObject *textBox, int lines) override;
    void setBusyPointer(QObject *window, bool on) override;
    std::optional<QString> fileDialog(const FileDialogRequest &request) override;
    std::optional<FontChoice> fontDialog(const FontChoice &preset) override;
    std::optional<quint32> colourDialog(quint32 initial) override;
    void setCurrentFolder(const QString &folder) override;
    QDateTime now() override;
    double random() override;
    void holdForView(int ms) override;
    bool startsAtLogin() override;
    bool setStartAtLogin(bool on) override;
    void showReminder(const ReminderNotice &notice, std::function<void()> onChosen) override;
    bool trayAvailable() override;
    void showTrayIcon(std::function<void(TrayCommand)> onCommand,
                      std::function<bool()> mainShown) override;
    void removeTrayIcon() override;
    void setTrayToolTip(const QString &text) override;

    /** The window a later start of the program brings to the front. */
    void setMainWindow(QWidget *window) { m_mainWindow = window; }
    /**
     * Nobody is there any more (the display is gone, or a signal or a logout ends the program):
     * from now on nothing is shown and nothing asked of the window system. A message answers
     * as if closed at once.
     */
    void setUnattended() { m_unattended = true; }
    /** Lets the data folder go: the lock is removed, and a later start runs on the folder. */
    void releaseDataFolder();

private:
    /** The data folder as decided, before anything in it is read or written. */
    QString dataFolder();
    void raiseMainWindow();

    QString m_dataFolder;
    bool m_seeded = false;
    std::unique_ptr<SingleInstance> m_instance;
    bool m_otherRunning = false;
    QPointer<QWidget> m_mainWindow;
    std::minstd_rand m_random; // default seed: the mascot sequence is not seeded from the clock
    int m_busyDepth = 0;
    bool m_unattended = false;
    // Made by the first reminder and the first tray icon: with both off, neither exists.
    std::unique_ptr<DesktopNotifier> m_notifier;
    QPointer<TrayIcon> m_tray;
};
