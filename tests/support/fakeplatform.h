#pragma once

#include "platform.h"

#include <QList>
#include <QObject>
#include <QQueue>
#include <functional>

/** A scripted platform: fixed clock, queued answers, everything recorded. */
class FakePlatform final : public Platform
{
public:
    struct Message
    {
        QString text;
        QString title;
        MsgButtons buttons;
        MsgIcon icon;
    };
    struct ReminderCall
    {
        ReminderNotice notice;
        std::function<void()> onChosen; // what choosing the reminder does
    };
    struct TopmostCall
    {
        QObject *window;
        bool on;
    };
    struct ScrollCall
    {
        QObject *box;
        int lines;
    };

    MsgResult showMessage(const QString &text, const QString &title, MsgButtons buttons,
                          MsgIcon icon) override;
    void showNotice(const QString &text, const QString &title) override
    {
        notices.append({text, title, MsgButtons::Ok, MsgIcon::None});
    }
    QString activeWindowCaption() override { return caption; }
    void beep() override { ++beeps; }
    TwipsSize screenSize() override { return screen; }
    QString programFolder() override { return folder; }
    bool otherInstanceRunning() override { return otherInstance; }
    bool canPlaceWindows() override { return placesWindows; }
    void setTopmost(QObject *window, bool on) override { topmostCalls.append({window, on}); }
    void scrollTextLines(QObject *box, int lines) override { scrollCalls.append({box, lines}); }
    void setBusyPointer(QObject *, bool on) override { busyCalls.append(on); }
    std::optional<QString> fileDialog(const FileDialogRequest &request) override;
    std::optional<FontChoice> fontDialog(const FontChoice &preset) override;
    std::optional<quint32> colourDialog(quint32 initial) override;
    void setCurrentFolder(const QString &f) override { currentFolder = f; }
    QDateTime now() override { return clock; }
    double random() override { return randoms.isEmpty() ? 0.0 : randoms.dequeue(); }
    /** Nothing waits: the steps are only counted. */
    void holdForView(int) override { ++holds; }
    bool startsAtLogin() override { return autostart; }
    bool setStartAtLogin(bool on) override;
    void showReminder(const ReminderNotice &notice, std::function<void()> onChosen) override
    {
        reminders.append({notice, std::move(onChosen)});
    }
    bool trayAvailable() override { return hasTray; }
    void showTrayIcon(std::function<void(TrayCommand)> onCommand,
                      std::function<bool()> mainShown) override
    {
        trayCommand = std::move(onCommand);
        trayMainShown = std::move(mainShown);
    }
    void removeTrayIcon() override
    {
        trayCommand = nullptr;
        trayMainShown = nullptr;
    }
    void setTrayToolTip(const QString &text) override
    {
        if (trayCommand)
            trayToolTips.append(text);
    }

    /** Message texts only, in order. */
    QStringList messageTexts() const;

    // Script and record.
    QQueue<MsgResult> answers;               // when empty: Ok, Cancel or No
    std::function<void()> whileMessageShows; // runs inside each message, before its answer
    QList<Message> messages;
    QList<Message> notices; // shown without a modal box
    int beeps = 0;
    QString caption = QStringLiteral("TamoTime");
    TwipsSize screen{15360, 11520}; // 1024 x 768 pixels
    QString folder;
    bool otherInstance = false;
    bool placesWindows = true; // false: a native Wayland session
    QList<TopmostCall> topmostCalls;
    QList<ScrollCall> scrollCalls;
    QList<bool> busyCalls;
    QQueue<std::optional<QString>> fileAnswers; // empty: cancelled
    QList<FileDialogRequest> fileRequests;
    QQueue<std::optional<FontChoice>> fontAnswers; // empty: cancelled
    QList<FontChoice> fontPresets;
    QQueue<std::optional<quint32>> colourAnswers; // empty: cancelled
    QList<quint32> colourInitials;
    QString currentFolder;
    QDateTime clock{QDate(2001, 10, 8), QTime(13, 5, 9)};
    QQueue<double> randoms;
    /** How many times the program held for a movement to be seen. */
    int holds = 0;
    bool autostart = false;      // the desktop starts the program at login
    bool autostartFails = false; // switching it fails, leaving it as it was
    QList<bool> autostartCalls;
    QList<ReminderCall> reminders;
    bool hasTray = true;
    std::function<void(TrayCommand)> trayCommand; // set while the tray icon is shown
    std::function<bool()> trayMainShown;
    QStringList trayToolTips;
};
