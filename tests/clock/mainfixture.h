#pragma once

#include "appcontext.h"
#include "fakecompanions.h"
#include "fakeplatform.h"
#include "memopad.h"
#include "qtplatform.h"
#include "secondtick.h"
#include "settings.h"
#include "timemain.h"

#include <QTemporaryDir>
#include <memory>

// The main window's test fixture: data files in a fresh folder, a scripted platform, fake
// companion windows, and the window started on those files.

inline constexpr double tpp = (25.4 / 72) * (567.0 / 10);

/** The front page carries one line per day; 8 and 9 October are lines 2 and 3. */
extern const QString scheduleText;
extern const QString memoText;
/** A text with CR LF line ends as a text box shows it. */
QString shown(const QString &crlf);
/** The page text a memo file holds, or "<unreadable>". */
QString pageInFile(const QString &path);

/** The scripted platform, but text boxes scroll for real, as the program's own platform does. */
class RealScrollPlatform final : public Platform
{
public:
    explicit RealScrollPlatform(FakePlatform &fake) : m_fake(fake) {}
    MsgResult showMessage(const QString &text, const QString &title, MsgButtons buttons,
                          MsgIcon icon) override
    {
        return m_fake.showMessage(text, title, buttons, icon);
    }
    void showNotice(const QString &text, const QString &title) override
    {
        m_fake.showNotice(text, title);
    }
    QString activeWindowCaption() override { return m_fake.activeWindowCaption(); }
    void beep() override { m_fake.beep(); }
    TwipsSize screenSize() override { return m_fake.screenSize(); }
    QString programFolder() override { return m_fake.programFolder(); }
    bool otherInstanceRunning() override { return m_fake.otherInstanceRunning(); }
    bool canPlaceWindows() override { return m_fake.canPlaceWindows(); }
    void setTopmost(QObject *window, bool on) override { m_fake.setTopmost(window, on); }
    void scrollTextLines(QObject *box, int lines) override
    {
        m_fake.scrollTextLines(box, lines);
        m_real.scrollTextLines(box, lines);
    }
    void setBusyPointer(QObject *window, bool on) override { m_fake.setBusyPointer(window, on); }
    std::optional<QString> fileDialog(const FileDialogRequest &request) override
    {
        return m_fake.fileDialog(request);
    }
    std::optional<FontChoice> fontDialog(const FontChoice &preset) override
    {
        return m_fake.fontDialog(preset);
    }
    std::optional<quint32> colourDialog(quint32 initial) override
    {
        return m_fake.colourDialog(initial);
    }
    void setCurrentFolder(const QString &folder) override { m_fake.setCurrentFolder(folder); }
    QDateTime now() override { return m_fake.now(); }
    double random() override { return m_fake.random(); }
    void holdForView(int ms) override { m_fake.holdForView(ms); }
    bool startsAtLogin() override { return m_fake.startsAtLogin(); }
    bool setStartAtLogin(bool on) override { return m_fake.setStartAtLogin(on); }
    void showReminder(const ReminderNotice &notice, std::function<void()> onChosen) override
    {
        m_fake.showReminder(notice, std::move(onChosen));
    }
    bool trayAvailable() override { return m_fake.trayAvailable(); }
    void showTrayIcon(std::function<void(TrayCommand)> onCommand,
                      std::function<bool()> mainShown) override
    {
        m_fake.showTrayIcon(std::move(onCommand), std::move(mainShown));
    }
    void removeTrayIcon() override { m_fake.removeTrayIcon(); }
    void setTrayToolTip(const QString &text) override { m_fake.setTrayToolTip(text); }

private:
    FakePlatform &m_fake;
    QtPlatform m_real;
};

class MainFixture
{
protected:
    void initTestCase();
    void init();
    void cleanup();

    Settings baseSettings() const;
    /** Writes the data files from s, then runs the start-up on them. */
    TimeMain *start(const Settings &s, const QString &front = scheduleText,
                    const QString &back = memoText);
    /** The two steps of start(): the data files, then the start-up on whatever they are. */
    void writeDataFiles(const Settings &s, const QString &front = scheduleText,
                        const QString &back = memoText);
    TimeMain *startUpOnFiles();
    void writeFile(const QString &name, const QString &text);
    /** The settings as the file in the folder holds them now. */
    Settings reloadedSettings();
    AppContext &ctx() { return *m_ctx; }
    /** The window's once-a-second wake-up, as its timer fires it. */
    static SecondTick *secondTick(const TimeMain *w);
    /** The wake-up at the platform's clock as it stands. */
    void wakeUp(const TimeMain *w);
    /** The platform's clock one second on, then its wake-up. */
    void nextSecond(const TimeMain *w);
    /** Writes each memo page typed on since its file was last read or written. */
    static void saveChangedMemoPages(const TimeMain *w);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<AppContext> m_ctx;
    std::unique_ptr<FakeCompanions> m_companions;
    std::unique_ptr<TimeMain> m_main;
};
