#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QObject;

enum class MsgButtons { Ok, RetryCancel, YesNo };
enum class MsgIcon { None, Exclamation, Stop, Question };
enum class MsgResult { Ok, Retry, Cancel, Yes, No };

struct TwipsSize
{
    double width = 0;
    double height = 0;
};

/** A font as the settings hold it: name, whole points, bold and italic. */
struct FontChoice
{
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontChoice &) const = default;
};

struct FileDialogRequest
{
    bool save = false;
    QString title;
    QString filter; // "name|pattern|..." as the memo pages use it
    int filterIndex = 1;
    bool hideReadOnly = false;
    bool overwritePrompt = false;
    QString initialFolder;
};

/** A schedule reminder as the desktop shows it. */
struct ReminderNotice
{
    QString title; // what and when: "15:00 の予定まで、あと15分です"
    QString body;  // the schedule line as written
    bool operator==(const ReminderNotice &) const = default;
};

/** What the tray icon asks of the program: a left click, or an item of its menu. */
enum class TrayCommand { ShowHide, Settings, Calendar, Biorhythm, Quit };

/** Window-system services the program's logic calls; one Qt implementation, one scripted fake. */
class Platform
{
public:
    Platform() = default;
    Platform(const Platform &) = delete;
    Platform &operator=(const Platform &) = delete;
    virtual ~Platform() = default;

    /** Modal message box; text may hold CR LF; returns the pressed button. */
    virtual MsgResult showMessage(const QString &text, const QString &title, MsgButtons buttons,
                                  MsgIcon icon) = 0;
    /** A notice the user reads when they like: shown without waiting and without a box that
     *  holds up the program. */
    virtual void showNotice(const QString &text, const QString &title) = 0;
    /** Caption of the program's active window ("" when none is active). */
    virtual QString activeWindowCaption() = 0;
    /** Short warning sound. */
    virtual void beep() = 0;
    /** Screen width and height in twips. */
    virtual TwipsSize screenSize() = 0;
    /** Folder of the program's data files, without a trailing separator. */
    virtual QString programFolder() = 0;
    /** True when another instance already runs on the same data folder. */
    virtual bool otherInstanceRunning() = 0;
    /**
     * True when the program may place its windows and keep them on top (X11); false on native
     * Wayland, where the compositor does both and tells the program no window's place.
     */
    virtual bool canPlaceWindows() = 0;
    /** Puts a window into or out of the always-on-top band without moving or resizing it. */
    virtual void setTopmost(QObject *window, bool on) = 0;
    /** Scrolls a text box by n lines (negative towards the first) without moving its caret. */
    virtual void scrollTextLines(QObject *textBox, int lines) = 0;
    /** Shows or restores the busy pointer over a window. */
    virtual void setBusyPointer(QObject *window, bool on) = 0;
    /** File open or save dialog; nullopt when cancelled. */
    virtual std::optional<QString> fileDialog(const FileDialogRequest &request) = 0;
    /** Font dialog preset with the given font; nullopt when cancelled. */
    virtual std::optional<FontChoice> fontDialog(const FontChoice &preset) = 0;
    /** Colour dialog (0x00BBGGRR); nullopt when cancelled. */
    virtual std::optional<quint32> colourDialog(quint32 initial) = 0;
    /** The process's current folder. */
    virtual void setCurrentFolder(const QString &folder) = 0;
    /**
     * The current instant to the millisecond, with the computer's local date and time (date()
     * and time() are local): the local date serves the greeting, the calendar and the memo
     * pages, the instant the world clock and the phase of the one-second tick.
     */
    virtual QDateTime now() = 0;
    /** A pseudo-random number in [0, 1). */
    virtual double random() = 0;
    /** Holds the program ms milliseconds, so a movement drawn step by step is seen. */
    virtual void holdForView(int ms) = 0;
    /** True when the desktop starts the program at login. */
    virtual bool startsAtLogin() = 0;
    /** Makes the desktop start the program at login, or not; false when that failed. */
    virtual bool setStartAtLogin(bool on) = 0;
    /**
     * Shows a reminder without holding anything up: through the desktop's notification service,
     * or where none answers in a small window of our own that never takes the focus. onChosen
     * runs when the user chooses it. Nothing of either is touched before the first reminder.
     */
    virtual void showReminder(const ReminderNotice &notice, std::function<void()> onChosen) = 0;
    /** True when the desktop has a panel that shows tray icons (hiding to it loses nothing). */
    virtual bool trayAvailable() = 0;
    /**
     * Puts the program's icon into the panel (again, with new handlers, when it is there):
     * onCommand runs for a left click (ShowHide) and each menu item; mainShown tells the menu
     * whether its first item hides or shows the main window.
     */
    virtual void showTrayIcon(std::function<void(TrayCommand)> onCommand,
                              std::function<bool()> mainShown) = 0;
    /** Takes the icon out of the panel. */
    virtual void removeTrayIcon() = 0;
    /** The tray icon's tooltip (nothing while there is no icon). */
    virtual void setTrayToolTip(const QString &text) = 0;
};
