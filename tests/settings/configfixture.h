#pragma once

#include "appcontext.h"
#include "calendarwindow.h"
#include "companions.h"
#include "configwindow.h"
#include "fakemainwindow.h"
#include "fakeplatform.h"
#include "timemain.h"

#include <QPointer>
#include <QWidget>
#include <memory>

/** The main window's companions in the settings tests: the settings window is created on demand. */
class SettingsTestCompanions final : public CompanionWindows
{
public:
    std::function<QWidget *()> makeSettings;

    QWidget *settingsWindow() override { return makeSettings ? makeSettings() : nullptr; }
    QWidget *calendarWindow() override { return plain(calendar); }
    QWidget *bioWindow() override { return plain(bio); }
    void bioCalc() override {}
    void closeAll() override {}

private:
    static QWidget *plain(std::unique_ptr<QWidget> &slot)
    {
        if (!slot)
            slot = std::make_unique<QWidget>();
        return slot.get();
    }
    std::unique_ptr<QWidget> calendar, bio;
};

/**
 * One run of the program for the settings window: fake platform, record with usable values,
 * the city table, the main window (real, or a fake for tests that do not look at it) and the
 * settings window made on demand.
 */
struct ConfigFixture
{
    FakePlatform platform;
    AppContext ctx{platform};
    SettingsTestCompanions companions;
    std::unique_ptr<TimeMain> main;
    FakeMainWindow fakeMain;
    MainWindowKind mainKind;
    std::unique_ptr<CalendarWindow> calendar;
    QPointer<ConfigWindow> config;

    explicit ConfigFixture(MainWindowKind kind = MainWindowKind::Real) : mainKind(kind)
    {
        ctx.settings.set<&Settings::clockRows>(Value(2));
        ctx.settings.set<&Settings::todaysWordShow>({Value(1), Value(1)});
        ctx.settings.set<&Settings::memoShow>({Value(1), Value(1)});
        ctx.settings.set<&Settings::autoDst>(1);
        ctx.settings.set<&Settings::showSeconds>(0);
        ctx.settings.set<&Settings::mainOnTop>(Value(0));
        ctx.settings.set<&Settings::rowCity>({Value(0), Value(3), Value(4)});
        ctx.settings.set<&Settings::rowFormat>({Value(0), Value(1), Value(5)});
        ctx.settings.set<&Settings::rowBackColor>({Value(16777215), Value(14737632), Value(65535)});
        for (int i = 0; i < 5; ++i) {
            ctx.settings.set<&Settings::itemFontName>(i, Value(QStringLiteral("ＭＳ Ｐゴシック")));
            ctx.settings.set<&Settings::itemFontSize>(i, Value(12 + i));
            ctx.settings.set<&Settings::itemFontBold>(i, Value(0));
            ctx.settings.set<&Settings::itemFontItalic>(i, Value(0));
            ctx.settings.set<&Settings::itemForeColor>(i, Value(0));
        }
        ctx.settings.set<&Settings::itemFontName>(1, Value(QStringLiteral("ＭＳ ゴシック")));
        ctx.settings.set<&Settings::itemForeColor>(1, Value(255));
        ctx.settings.set<&Settings::iconScale>(Value(1));
        ctx.settings.set<&Settings::birthYear>(Value(QStringLiteral("1970")));
        ctx.settings.set<&Settings::birthMonth>(Value(QStringLiteral("05")));
        ctx.settings.set<&Settings::birthDay>(Value(QStringLiteral("20")));
        ctx.settings.set<&Settings::bioWeeks>(Value(3));
        ctx.settings.set<&Settings::calLanguage>(Value(0));
        ctx.settings.set<&Settings::calAutoOpen>(Value(0));
        ctx.settings.set<&Settings::calOnTop>(Value(0));
        for (int j = 0; j < 9; ++j) {
            ctx.settings.set<&Settings::calFontName>(j, QStringLiteral("ＭＳ ゴシック"));
            ctx.settings.set<&Settings::calFontSize>(j, 10);
        }
        ctx.settings.set<&Settings::holidayColor>(QStringLiteral("255"));

        ctx.settings.set<&WorldClockState::citySuffix>(
            {QString(), QStringLiteral("/LA"), QStringLiteral("/ｼｶｺﾞ"), QStringLiteral("/NY"),
             QStringLiteral("(英)"), QStringLiteral("(独)")});

        companions.makeSettings = [this] { return window(); };
    }

    ~ConfigFixture()
    {
        ctx.state.ending = true;
        delete config.data();
        calendar.reset();
        main.reset();
    }

    /** The main window, made once and laid out from the record (no files read). */
    TimeMain *mainWindow()
    {
        if (!main) {
            main = std::make_unique<TimeMain>(ctx, companions);
            // Laid out from the record as it stands, as a new row count lays it out.
            ctx.settings.tellAgain<&Settings::clockRows>();
        }
        return main.get();
    }

    /** The calendar window, made hidden on first use. */
    CalendarWindow *calendarWindow()
    {
        if (!calendar)
            calendar = std::make_unique<CalendarWindow>(ctx);
        return calendar.get();
    }

    /** The settings window as the application makes it: deleted on close, made again after. */
    ConfigWindow *window()
    {
        if (!config) {
            SettingsLinks links;
            links.main = mainKind == MainWindowKind::Real
                             ? static_cast<MainWindowOps *>(mainWindow())
                             : &fakeMain;
            config = new ConfigWindow(ctx, std::move(links));
            config->setAttribute(Qt::WA_DeleteOnClose);
        }
        return config;
    }
};
