/*
 * Drives the settings window through a ConfigFixture, which holds the shared context (settings
 * model, run state, bio results), a fake platform (screen, clock, recorded window-manager calls,
 * queued font and colour answers) and the companion main and calendar windows. Each test function
 * builds its own fixture. It changes settings or state before or after asking the fixture for the
 * window, acts on widgets found by object name with control<T>(), and then checks the model, the
 * widgets or the recorded platform calls. Closing the window deletes it only once deferred deletes
 * are delivered, so every close here is followed by processDeletes before anything is checked.
 * Each _data table feeds its rows, by column name through QFETCH, to the test of the same name.
 */
#include "accessibility.h"
#include "calendarpage.h"
#include "citypickerdialog.h"
#include "clockformatpage.h"
#include "clockrow.h"
#include "configfixture.h"
#include "configpages.h"
#include "contrast.h"
#include "controls.h"
#include "displayitemspage.h"
#include "memofilepage.h"
#include "optiongroup.h"
#include "paintcounter.h"
#include "storedfont.h"
#include "tabcontrol.h"
#include "timemain.h"
#include "titlebiopage.h"
#include "twips.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

// Registers Value with the meta-type system so QTest::addColumn<Value> and QFETCH can carry it in
// the data tables. Without it, the tables with Value columns would not compile.
Q_DECLARE_METATYPE(Value)

namespace {

/** Lets a window closed with WA_DeleteOnClose go. */
void processDeletes()
{
    // A null receiver makes Qt deliver the pending DeferredDelete events of all objects. Without
    // this, a window closed with WA_DeleteOnClose would outlive close() until the event loop next
    // ran, and checks such as f.config.isNull() would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Counts the checked options of a group by walking indexes 0..count()-1; an empty group gives 0.
// Tests expect exactly 1, which shows that filling or clamping left one option checked.
int checkedCount(const OptionGroup *group)
{
    int n = 0;
    for (int i = 0; i < group->count(); ++i)
        n += group->option(i)->isChecked() ? 1 : 0;
    return n;
}

// Both groups are looked up and tested as pointers, so this is false unless the calendar page's
// two groups exist. Tests verify it before reading those groups' selections.
bool calendarPageBuilt(ConfigWindow *w)
{
    return control<OptionGroup>(w, "Option2") && control<OptionGroup>(w, "Option13");
}

} // namespace

// Each private slot is run by QTEST_MAIN in declaration order. initTestCase runs once first, and
// every foo_data slot supplies the rows for the slot foo.
class TstConfigWindow final : public QObject
{
    Q_OBJECT
private slots:
    // Process-wide set-up that runs once, before any fixture is built. The font measurements and
    // accessibility queries later in the file run after it.
    void initTestCase()
    {
        installJapaneseFontSubstitutes();
        installWindowAccessibility();
    }
    void frameAndTabs();
    void freshWindowShowsTitleBio();
    void chosenPageSurvivesHideButNotClose();
    void closingSetsFlagAndTakesOverTitle();
    void closingCorrectsBirthDate_data();
    void closingCorrectsBirthDate();
    void endingTakesNothingOver();
    void languageLowestBit_data();
    void languageLowestBit();
    void onTopStatesFollowTheirSettings();
    void fillingReappliesPanelLayout();
    void calendarFontDefaultsOnCreation();
    void badRecordValuesClamp_data();
    void badRecordValuesClamp();
    void cityCaptionsRedWhereSummerTime();
    void rowEditedOnMainSelectsRowAndCity();
    void otherCityPutsTheEditedRowOnIt();
    void otherCityByKeyboardAndScreenReader();
    void otherCitySamplesStayInTheirOptions_data();
    void otherCitySamplesStayInTheirOptions();
    void userChangeIsWrittenOnce_data();
    void userChangeIsWrittenOnce();
    void pickedStyleIsDrawnOnce_data();
    void pickedStyleIsDrawnOnce();
    void autoDstSwitchedOffSelectsOffAndRow();
    void captionsFitTheirControls_data();
    void captionsFitTheirControls();
    void textsReadableUnderDarkScheme_data();
    void textsReadableUnderDarkScheme();
    void keysTurnPagesAndEscapeCloses();
    void tabChainOfDisplayItems();
    void windowIsAFrameForScreenReaders();
};

// Checks the fixed frame: a close box without minimize or maximize, a grey window background, an
// icon, eight tab pages in one row, and a position derived from the screen size.
void TstConfigWindow::frameAndTabs()
{
    ConfigFixture f{MainWindowKind::Fake};
    ConfigWindow *w = f.window();
    QCOMPARE(w->windowTitle(), u"TamoTime設定"_s);
    QVERIFY(!w->isVisible());
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(w->palette().color(QPalette::Window), QColor(192, 192, 192));
    QVERIFY(!w->windowIcon().isNull());

    // The whole tab control lies inside the client area.
    TabControl *tabs = control<TabControl>(w, "SSTab1");
    // The tab control must not stick out of the window's client rectangle.
    QVERIFY(w->rect().contains(tabs->geometry()));
    // Positions and sizes are given in twips and converted with Twips::toPx, so the expectations
    // follow whatever scale toPx uses.
    QCOMPARE(tabs->geometry().topLeft(), QPoint(Twips::toPx(45), Twips::toPx(45)));
    QCOMPARE(tabs->size(), QSize(Twips::toPx(7485), Twips::toPx(4380)));

    const QStringList captions{u"表示項目"_s, u"今日の言葉"_s, u"時計書式"_s, u"ﾒﾓﾌｧｨﾙ"_s,
                               u"ﾀｲﾄﾙ･Bio"_s, u"夏時情報"_s,   u"ｶﾚﾝﾀﾞｰ"_s,   u"ﾊﾞｰｼﾞｮﾝ"_s};
    QCOMPARE(tabs->count(), 8);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(tabs->tabBar()->tabText(i), captions[i]);
        // Every page covers the whole tab control, starting at its origin.
        QCOMPARE(tabs->page(i)->geometry(), QRect(QPoint(0, 0), tabs->size()));
    }
    // One row: every tab sits on the strip.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(tabs->tabBar()->tabRect(i).top(), tabs->tabBar()->tabRect(0).top());

    // A third of the free screen, in twips.
    const QPointF at = configWindowPosition(f.platform.screen.width, f.platform.screen.height);
    // configWindowPosition returns twips as a QPointF; the window's pixel position must equal the
    // conversion of both coordinates.
    QCOMPARE(w->pos(), QPoint(Twips::toPx(at.x()), Twips::toPx(at.y())));
}

void TstConfigWindow::freshWindowShowsTitleBio()
{
    ConfigFixture f{MainWindowKind::Fake};
    ConfigWindow *w = f.window();
    // A newly created window opens on TitleBio; comparing its tab caption too ties the enum value
    // to the tab order.
    QCOMPARE(shownPage(w), int(ConfigWindow::TitleBio));
    QCOMPARE(control<TabControl>(w, "SSTab1")->tabBar()->tabText(shownPage(w)), u"ﾀｲﾄﾙ･Bio"_s);
}

void TstConfigWindow::chosenPageSurvivesHideButNotClose()
{
    ConfigFixture f{MainWindowKind::Fake};
    ConfigWindow *w = f.window();
    w->show();
    // Clicks the centre of the ClockFormat tab's rectangle so the tab bar handles the change as it
    // would a user's click.
    QTest::mouseClick(
        control<TabControl>(w, "SSTab1")->tabBar(), Qt::LeftButton, {},
        control<TabControl>(w, "SSTab1")->tabBar()->tabRect(ConfigWindow::ClockFormat).center());
    QCOMPARE(shownPage(w), int(ConfigWindow::ClockFormat));
    QVERIFY(control<ClockFormatPage>(w)->isVisible());
    // Hiding keeps the widget alive, so the page that was chosen is still shown after show().
    w->hide();
    w->show();
    QCOMPARE(shownPage(w), int(ConfigWindow::ClockFormat));

    // close() deletes the window once deferred deletes run. The fixture's pointer then reads null,
    // and the next f.window() builds a new window that opens on TitleBio again.
    w->close();
    processDeletes();
    QVERIFY(f.config.isNull());
    QCOMPARE(shownPage(f.window()), int(ConfigWindow::TitleBio));
}

void TstConfigWindow::closingSetsFlagAndTakesOverTitle()
{
    // Built without MainWindowKind::Fake, so f.mainWindow() gives the window whose title is
    // compared below.
    ConfigFixture f;
    ConfigWindow *w = f.window();
    w->show();
    // Marks the window as shown; closing must set this back to 0.
    f.ctx.state.settingsShown = 1;
    control<QLineEdit>(w, "Text2")->setText(u"わたしの時計"_s);
    // Typing alone writes nothing to the model; the title is taken over only when the window
    // closes.
    QVERIFY(f.ctx.settings.values().titleBarText.isEmpty());
    w->close();
    processDeletes();
    QCOMPARE(f.ctx.state.settingsShown, 0);
    QCOMPARE(f.ctx.settings.values().titleBarText, u"わたしの時計"_s);
    // The main window's title is rebuilt from the taken-over text, after a fixed prefix.
    QCOMPARE(f.mainWindow()->windowTitle(), u"【TamoＴｉｍｅ v1.7e】  わたしの時計"_s);
}

// Each row gives the year, month and day typed into the three Text6 fields and the text the model
// must hold after close. Here 1850 becomes 2000, months 0 and 13 become 01, day 32 becomes 01, and
// 31 with month 12 is kept.
void TstConfigWindow::closingCorrectsBirthDate_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("year 1850 becomes 2000")
        << QStringList{u"1850"_s, u"05"_s, u"20"_s} << QStringList{u"2000"_s, u"05"_s, u"20"_s};
    QTest::newRow("month 0 becomes 01")
        << QStringList{u"1970"_s, u"0"_s, u"20"_s} << QStringList{u"1970"_s, u"01"_s, u"20"_s};
    QTest::newRow("month 13 becomes 01")
        << QStringList{u"1970"_s, u"13"_s, u"20"_s} << QStringList{u"1970"_s, u"01"_s, u"20"_s};
    QTest::newRow("day 32 becomes 01")
        << QStringList{u"1970"_s, u"05"_s, u"32"_s} << QStringList{u"1970"_s, u"05"_s, u"01"_s};
    QTest::newRow("day 31 kept") << QStringList{u"1970"_s, u"12"_s, u"31"_s}
                                 << QStringList{u"1970"_s, u"12"_s, u"31"_s};
}

// Fills Text6 indexes 0, 1 and 2 in year, month, day order. The correction happens on close, so
// the model is read only after processDeletes.
void TstConfigWindow::closingCorrectsBirthDate()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, stored);
    ConfigFixture f{MainWindowKind::Fake};
    ConfigWindow *w = f.window();
    for (int i = 0; i < 3; ++i)
        control<QLineEdit>(w, "Text6", i)->setText(typed[i]);
    w->close();
    processDeletes();
    const Settings &s = f.ctx.settings.values();
    // toText gives the stored text, so zero padding is checked too: a typed "0" must come back as
    // "01".
    QCOMPARE((QStringList{s.birthYear.toText(), s.birthMonth.toText(), s.birthDay.toText()}),
             stored);
}

// With state.ending set before close, closing takes nothing over. The typed title stays out of the
// model and settingsShown keeps its 1.
void TstConfigWindow::endingTakesNothingOver()
{
    ConfigFixture f{MainWindowKind::Fake};
    ConfigWindow *w = f.window();
    w->show();
    f.ctx.state.settingsShown = 1;
    control<QLineEdit>(w, "Text2")->setText(u"新しい題"_s);
    f.ctx.state.ending = true;
    w->close();
    processDeletes();
    QVERIFY(f.ctx.settings.values().titleBarText.isEmpty());
    QCOMPARE(f.ctx.state.settingsShown, 1);
}

// Only the lowest bit of the language value picks the option: even gives 0, odd gives 1. -3 counts
// as odd, "3abc" reads as 3 and so selects 1, and text without a number reads as 0.
void TstConfigWindow::languageLowestBit_data()
{
    QTest::addColumn<Value>("language");
    QTest::addColumn<int>("selected");
    QTest::newRow("0 Japanese") << Value(0) << 0;
    QTest::newRow("1 English") << Value(1) << 1;
    QTest::newRow("2 Japanese") << Value(2) << 0;
    QTest::newRow("3 English") << Value(3) << 1;
    QTest::newRow("-3 English (odd)") << Value(-3) << 1;
    QTest::newRow("text 3abc English") << Value(u"3abc"_s) << 1;
    QTest::newRow("text abc Japanese") << Value(u"abc"_s) << 0;
}

void TstConfigWindow::languageLowestBit()
{
    QFETCH(Value, language);
    QFETCH(int, selected);
    ConfigFixture f{MainWindowKind::Fake};
    // Written before f.window() so the calendar page is filled from this value when it is created.
    f.ctx.settings.set<&Settings::calLanguage>(language);
    ConfigWindow *w = f.window();
    QVERIFY(calendarPageBuilt(w));
    QCOMPARE(control<OptionGroup>(w, "Option2")->selected(), selected);
    // Exactly one option must be checked, so no value may leave both or neither selected.
    QCOMPARE(checkedCount(control<OptionGroup>(w, "Option2")), 1);
}

// The window manager is asked as each on-top setting is written; the settings window's own
// filling selects the options without asking again.
void TstConfigWindow::onTopStatesFollowTheirSettings()
{
    ConfigFixture f;
    // Initial values, written before the two windows are created.
    f.ctx.settings.set<&Settings::mainOnTop>(Value(0));
    f.ctx.settings.set<&Settings::calOnTop>(Value(1));
    TimeMain *main = f.mainWindow();
    CalendarWindow *calendar = f.calendarWindow();
    // Clears the record so only the calls caused by the two writes below are counted.
    f.platform.topmostCalls.clear();
    f.ctx.settings.set<&Settings::mainOnTop>(Value(1));
    f.ctx.settings.set<&Settings::calOnTop>(Value(0));
    // Remembers how many calls the two writes produced; building the settings window must add
    // none.
    const qsizetype asked = f.platform.topmostCalls.size();
    ConfigWindow *w = f.window();
    QCOMPARE(f.platform.topmostCalls.size(), asked);
    QVERIFY(calendarPageBuilt(w));

    bool mainOn = false, calendarOff = false;
    // Searches every recorded call for one that put the main window on top and one that took the
    // calendar off.
    for (const FakePlatform::TopmostCall &call : f.platform.topmostCalls) {
        mainOn |= call.window == main && call.on;
        calendarOff |= call.window == calendar && !call.on;
    }
    QVERIFY2(mainOn, "the main window goes on top again");
    QVERIFY2(calendarOff, "the calendar leaves the top band again");
    // Option12 follows mainOnTop=1 and Option13 follows calOnTop=0, so each option index equals
    // the written value.
    QCOMPARE(control<OptionGroup>(w, "Option12")->selected(), 1);
    QCOMPARE(control<OptionGroup>(w, "Option13")->selected(), 0);
}

// After filling, todaysWordShow[0] keeps 1 and the hand-hidden Text2 is shown again at the height
// of 800 twips. With memoShow[0] set to 0, Text3 index 0 is expected to stay hidden.
void TstConfigWindow::fillingReappliesPanelLayout()
{
    ConfigFixture f;
    f.ctx.settings.set<&Settings::todaysWordShow>({Value(0), Value(1)});
    f.ctx.settings.set<&Settings::memoShow>({Value(0), Value(0)});
    TimeMain *main = f.mainWindow();
    // Hidden by hand so that only the settings window's filling can show it again.
    control<QPlainTextEdit>(main, "Text2")->hide();
    // The returned window is not used; creating it runs the filling.
    f.window();
    QCOMPARE(f.ctx.settings.values().todaysWordShow[0], Value(1));
    QVERIFY(!control<QPlainTextEdit>(main, "Text2")->isHidden());
    QCOMPARE(control<QPlainTextEdit>(main, "Text2")->height(), Twips::toPx(800));
    QVERIFY(control<QPlainTextEdit>(main, "Text3", 0)->isHidden());
}

void TstConfigWindow::calendarFontDefaultsOnCreation()
{
    ConfigFixture f{MainWindowKind::Fake};
    // Blank name and zero sizes in slots 3 and 8 are the entries that must receive defaults.
    f.ctx.settings.set<&Settings::calFontName>(3, QString());
    f.ctx.settings.set<&Settings::calFontSize>(3, 0);
    f.ctx.settings.set<&Settings::calFontSize>(8, 0);
    // Touching the window from elsewhere creates it hidden and filled.
    QWidget *w = f.companions.settingsWindow();
    QVERIFY(w && !w->isVisible());
    // Cleared entries get the default name and size 10. Slot 0, not cleared here, is expected to
    // hold the same name.
    QCOMPARE(f.ctx.settings.values().calFontName[3], u"ＭＳ ゴシック"_s);
    QCOMPARE(f.ctx.settings.values().calFontSize[3], qint16(10));
    QCOMPARE(f.ctx.settings.values().calFontSize[8], qint16(10));
    QCOMPARE(f.ctx.settings.values().calFontName[0], u"ＭＳ ゴシック"_s);
}

// Each row holds raw record values for the row count, row 0's format and row 0's city, plus the
// option each group must select. For example, a row count of 5 selects 2, format 9 selects 6 and
// city 8 selects 5, each the highest option. Negatives, text without a number and an empty Value
// all select 0.
void TstConfigWindow::badRecordValuesClamp_data()
{
    QTest::addColumn<Value>("clockRows");
    QTest::addColumn<Value>("rowFormat");
    QTest::addColumn<Value>("rowCity");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("city");
    QTest::newRow("5 rows, format 9, city 8 clamp to the last")
        << Value(5) << Value(9) << Value(8) << 2 << 6 << 5;
    QTest::newRow("negative values clamp to the first")
        << Value(-1) << Value(-4) << Value(-2) << 0 << 0 << 0;
    QTest::newRow("text without a number gives the first")
        << Value(u"abc"_s) << Value(u"x"_s) << Value(u""_s) << 0 << 0 << 0;
    QTest::newRow("empty values give the first") << Value() << Value() << Value() << 0 << 0 << 0;
}

void TstConfigWindow::badRecordValuesClamp()
{
    QFETCH(Value, clockRows);
    QFETCH(Value, rowFormat);
    QFETCH(Value, rowCity);
    QFETCH(int, rows);
    QFETCH(int, format);
    QFETCH(int, city);
    ConfigFixture f{MainWindowKind::Fake};
    f.ctx.settings.set<&Settings::clockRows>(clockRows);
    f.ctx.settings.set<&Settings::rowFormat>(0, rowFormat);
    f.ctx.settings.set<&Settings::rowCity>(0, rowCity);
    // Two more out-of-range values are set alongside; the checks below expect Option11 at 1 and
    // Option6 at 0.
    f.ctx.settings.set<&Settings::showSeconds>(7);
    f.ctx.settings.set<&Settings::autoDst>(-2);
    // editRow 0 makes the page show row 0, whose format and city were set above.
    f.ctx.state.editRow = 0;
    ConfigWindow *w = f.window();
    QCOMPARE(control<OptionGroup>(w, "Option7")->selected(), rows);
    QCOMPARE(control<OptionGroup>(w, "Option8")->selected(), format);
    QCOMPARE(control<OptionGroup>(w, "Option5")->selected(), city);
    QCOMPARE(control<OptionGroup>(w, "Option11")->selected(), 1);
    QCOMPARE(control<OptionGroup>(w, "Option6")->selected(), 0);
    // Every group listed, including those that got no bad value, must end with exactly one option
    // checked.
    for (const char *name : {"Option1", "Option3", "Option6", "Option7", "Option11", "Option12",
                             "Option10", "Option5", "Option8"})
        QCOMPARE(checkedCount(control<OptionGroup>(w, name)), 1);
    // The record takes the option that was applied.
    QCOMPARE(f.ctx.settings.values().clockRows, Value(rows));
}

void TstConfigWindow::cityCaptionsRedWhereSummerTime()
{
    // 1 November 2001: Europe's summer time is over, so the stale state of an older decision
    // gives way to black captions for the UK and Germany.
    ConfigFixture f;
    // A fixed fake clock makes the summer-time decision the same on every run.
    f.platform.clock = QDateTime(QDate(2001, 11, 1), QTime(13, 5, 9));
    // Index 0 is 0 and cities 1 to 5 are marked active: the stale state the click below must
    // replace.
    f.ctx.settings.set<&WorldClockState::cityDstActive>({0, 1, 1, 1, 1, 1});
    f.ctx.settings.set<&Settings::autoDst>(0);
    ConfigWindow *w = f.window();
    // Automatic summer time switched on: the main window decides again.
    control<OptionGroup>(w, "Option6")->option(1)->click();
    // Copies the decision made when the option was clicked; indexes 4 and 5 must have become 0.
    const std::array<int, 6> decided = f.ctx.settings.world().cityDstActive;
    QCOMPARE(decided[4], 0);
    QCOMPARE(decided[5], 0);
    OptionGroup *cities = control<OptionGroup>(w, "Option5");
    // Option 0's caption is expected to be 0 whatever the array holds.
    QCOMPARE(textColor(cities->option(0)), 0u);
    for (int c = 1; c <= 5; ++c)
        QCOMPARE(textColor(cities->option(c)), decided[size_t(c)] == 1 ? 255u : 0u);

    // A later decision, at a city's switch, turns captions red and back to black.
    f.ctx.settings.set<&WorldClockState::cityDstActive>({0, 0, 0, 0, 1, 0});
    // Emitting dstDetermined after writing the array is what makes the page recolour its captions
    // from it.
    emit f.ctx.dstDetermined();
    QCOMPARE(textColor(cities->option(4)), 255u);
    QCOMPARE(textColor(cities->option(5)), 0u);
    f.ctx.settings.set<&WorldClockState::cityDstActive>({0, 0, 0, 0, 0, 0});
    emit f.ctx.dstDetermined();
    QCOMPARE(textColor(cities->option(4)), 0u);
}

void TstConfigWindow::rowEditedOnMainSelectsRowAndCity()
{
    ConfigFixture f{MainWindowKind::Fake};
    ConfigWindow *w = f.window();
    ClockFormatPage *page = control<ClockFormatPage>(w);
    // A fresh window selects row 0 in Option10.
    QCOMPARE(control<OptionGroup>(page, "Option10")->selected(), 0);

    // The main window cycled the lower row to Germany.
    f.ctx.state.editRow = 2;
    f.ctx.settings.set<&Settings::rowCity>(2, Value(5));
    // With editRow already 2, rowEdited(2) makes the page select row 2, show that row's city 5,
    // and give row 2's caption the colour value checked below.
    emit f.ctx.rowEdited(2);
    QCOMPARE(control<OptionGroup>(page, "Option10")->selected(), 2);
    QCOMPARE(control<OptionGroup>(page, "Option5")->selected(), 5);
    QCOMPARE(textColor(control<OptionGroup>(page, "Option10")->option(2)), 16711680u);

    // Same row again, next city: the city option follows.
    f.ctx.settings.set<&Settings::rowCity>(2, Value(0));
    emit f.ctx.rowEdited(2);
    QCOMPARE(control<OptionGroup>(page, "Option5")->selected(), 0);
    // The page's own selection must not write a different city back to the model.
    QCOMPARE(f.ctx.settings.values().rowCity[2], Value(0));
}

void TstConfigWindow::otherCityPutsTheEditedRowOnIt()
{
    ConfigFixture f{MainWindowKind::Fake};
    // Row 1 is the edited row, so the zone picked below is stored for index 1.
    f.ctx.state.editRow = 1;
    f.ctx.settings.set<&Settings::showSeconds>(1);
    ConfigWindow *w = f.window();
    ClockFormatPage *page = control<ClockFormatPage>(w);
    auto *other = control<QPushButton>(page, "OtherCity");
    QCOMPARE(other->accessibleName(), u"その他の都市…"_s);

    // The click opens a CityPickerDialog as a child of the page.
    other->click();
    auto *picker = page->findChild<CityPickerDialog *>();
    QVERIFY(picker && picker->isVisible());
    auto *search = control<QLineEdit>(picker, "citySearch");
    QTest::keyClicks(search, u"paris"_s);
    // Keeps a guard on the first dialog. Return accepts the search, the dialog goes away, and
    // QTRY_VERIFY runs the event loop until the guard reads null.
    const QPointer<CityPickerDialog> first = picker;
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_VERIFY(first.isNull()); // closed and gone

    const Settings &v = f.ctx.settings.values();
    QCOMPARE(v.rowZone[1], QByteArray("Europe/Paris"));
    QCOMPARE(v.rowCity[1], Value(5)); // an older copy shows Germany: the same clock
    // The picked zone is listed once in chosenZones.
    QCOMPARE(v.chosenZones, QList<QByteArray>{"Europe/Paris"});
    QCOMPARE(control<QLabel>(page, "ZoneName")->text(), u"パリ"_s);
    // None of the six is shown as the row's city, whatever number the file keeps for it.
    OptionGroup *cities = control<OptionGroup>(page, "Option5");
    // selected() gives -1 when no option is checked.
    QCOMPARE(cities->selected(), -1);
    for (int c = 0; c < cities->count(); ++c)
        QVERIFY(!cities->option(c)->isChecked());
    // The samples are Paris' standard time with its suffix.
    QVERIFY2(control<OptionGroup>(page, "Option8")->option(1)->text().endsWith(u"/ﾊﾟﾘ"_s),
             qPrintable(control<OptionGroup>(page, "Option8")->option(1)->text()));

    // Choosing it again for another row does not list it twice; a city of the six clears it.
    f.ctx.state.editRow = 0;
    // Tells the page that row 0 is now edited, so the next pick goes to row 0.
    emit f.ctx.rowEdited(0);
    other->click();
    picker = page->findChild<CityPickerDialog *>();
    // Typing the full zone id also finds the city.
    QTest::keyClicks(control<QLineEdit>(picker, "citySearch"), u"Europe/Paris"_s);
    QTest::keyClick(control<QLineEdit>(picker, "citySearch"), Qt::Key_Return);
    // QTRY waits until the dialog's accept has been handled and row 0 has the zone.
    QTRY_COMPARE(v.rowZone[0], QByteArray("Europe/Paris"));
    // The zone was already listed, so it is not added a second time.
    QCOMPARE(v.chosenZones.size(), 1);
    QCOMPARE(cities->selected(), -1);
    // Clicking one of the six cities clears row 0's zone and the zone label, stores city 3, and
    // leaves row 1's zone untouched.
    control<OptionGroup>(page, "Option5")->option(3)->click();
    QCOMPARE(v.rowZone[0], QByteArray());
    QCOMPARE(v.rowCity[0], Value(3));
    QCOMPARE(control<QLabel>(page, "ZoneName")->text(), QString());
    QCOMPARE(v.rowZone[1], QByteArray("Europe/Paris"));
}

void TstConfigWindow::userChangeIsWrittenOnce_data()
{
    // action picks how the middle row is changed: 0 is a right press on the row in the main
    // window, 1 a city option on the page, 2 a format option. field is the model key expected in
    // the one changed signal, and middleRow is how the row's text must end afterwards.
    QTest::addColumn<int>("action");
    QTest::addColumn<SettingsModel::FieldKey>("field");
    QTest::addColumn<QString>("middleRow");

    const SettingsModel::FieldKey city = SettingsModel::key<&Settings::rowCity>();
    QTest::newRow("right press on the middle row") << 0 << city << u"(英)"_s;
    QTest::newRow("city clicked on the page") << 1 << city << u"(英)"_s;
    QTest::newRow("format clicked on the page")
        << 2 << SettingsModel::key<&Settings::rowFormat>() << u"/NY"_s;
}

// The main window and the settings page both follow the one write: the page's own selection
// does not run its option's action again, so the row is written and drawn once.
void TstConfigWindow::userChangeIsWrittenOnce()
{
    QFETCH(int, action);
    QFETCH(SettingsModel::FieldKey, field);
    QFETCH(QString, middleRow);
    ConfigFixture f;
    TimeMain *main = f.mainWindow();
    ConfigWindow *w = f.window();
    ClockFormatPage *page = control<ClockFormatPage>(w);
    control<OptionGroup>(page, "Option10")->option(1)->click(); // edit the middle row (NY)
    main->show();
    // Waits for the main window to be exposed and drains events so its first paints are done
    // before counting starts.
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QCoreApplication::processEvents();
    // The spy and the paint counter start only now, so only the action's writes and paints are
    // counted.
    QSignalSpy writes(&f.ctx.settings, &SettingsModel::changed);
    PaintCounter draws(control<ClockRow>(main, "Label1", 1));

    switch (action) {
    case 0:
        QTest::mousePress(control<ClockRow>(main, "Label1", 1), Qt::RightButton);
        break;
    case 1:
        control<OptionGroup>(page, "Option5")->option(4)->click();
        break;
    default:
        control<OptionGroup>(page, "Option8")->option(3)->click();
        break;
    }
    // Delivers any queued repaint before the counts are read.
    QCoreApplication::processEvents();
    QCOMPARE(writes.count(), 1);
    QCOMPARE(draws.count, 1);
    // The signal carries the field key first and the row index second; 1 is the middle row.
    QCOMPARE(writes[0][0].value<SettingsModel::FieldKey>(), field);
    QCOMPARE(writes[0][1].toInt(), 1);
    QVERIFY2(control<ClockRow>(main, "Label1", 1)->text().endsWith(middleRow),
             qPrintable(control<ClockRow>(main, "Label1", 1)->text()));
    // After the change, the page's city option equals the model's value for row 1.
    QCOMPARE(control<OptionGroup>(page, "Option5")->selected(),
             f.ctx.settings.values().rowCity[1].toInt());
    QCOMPARE(control<OptionGroup>(page, "Option10")->selected(), 1);
}

// A font or colour picked on a page: the window that shows it follows the model and draws the
// control once; a font is one change of the model, however many of its parts differ.
void TstConfigWindow::pickedStyleIsDrawnOnce_data()
{
    // Columns: the page to show, the button to click, whether it asks for a font (true) or a
    // colour, whether the drawn widget lives in the calendar window instead of the main window,
    // the object name of the widget whose paints are counted, and how many model signals are
    // expected.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("font");
    QTest::addColumn<bool>("onCalendar");
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<int>("changes");
    QTest::newRow("row font") << int(ConfigWindow::ClockFormat) << u"Command2"_s << true << false
                              << u"Label1_0"_s << 1;
    QTest::newRow("row text colour")
        << int(ConfigWindow::ClockFormat) << u"Command6"_s << false << false << u"Label1_0"_s << 1;
    QTest::newRow("calendar column font")
        << int(ConfigWindow::Calendar) << u"Command11_3"_s << true << true << u"Label5_3"_s << 1;
    QTest::newRow("calendar title font")
        << int(ConfigWindow::Calendar) << u"Command11_7"_s << true << true << u"Label1"_s << 1;
    // The all-items entry, the title and the seven columns: one change each.
    QTest::newRow("calendar all fonts")
        << int(ConfigWindow::Calendar) << u"Command11_8"_s << true << true << u"Label5_0"_s << 9;
    QTest::newRow("calendar column colour")
        << int(ConfigWindow::Calendar) << u"Command12_2"_s << false << true << u"Label5_2"_s << 1;
    QTest::newRow("calendar sheet colour")
        << int(ConfigWindow::Calendar) << u"Command13_1"_s << false << true << u"Label6_4"_s << 1;
}

void TstConfigWindow::pickedStyleIsDrawnOnce()
{
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(bool, font);
    QFETCH(bool, onCalendar);
    QFETCH(QString, drawn);
    QFETCH(int, changes);
    ConfigFixture f;
    // The window that shows the picked style; the cast gives both branches the type QWidget*.
    QWidget *shown = onCalendar ? static_cast<QWidget *>(f.calendarWindow()) : f.mainWindow();
    ConfigWindow *w = f.window();
    showPage(w, page);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCoreApplication::processEvents();
    // Queues the answer the fake platform returns when the button asks for a font; its two flags
    // are expected to come out as bold and italic.
    if (font)
        f.platform.fontAnswers.enqueue(FontChoice{u"IPAMincho"_s, 17, true, true});
    else
        f.platform.colourAnswers.enqueue(0x123456);
    // Single changes and grouped changes are spied separately; their sum must equal the row's
    // count, 9 for the all-fonts button.
    QSignalSpy one(&f.ctx.settings, &SettingsModel::changed);
    QSignalSpy together(&f.ctx.settings, &SettingsModel::changedTogether);
    auto *target = shown->findChild<QWidget *>(drawn);
    QVERIFY(target);
    PaintCounter draws(target);

    control<QPushButton>(w, qPrintable(button))->click();
    QCoreApplication::processEvents();
    QCOMPARE(one.count() + together.count(), changes);
    QCOMPARE(draws.count, 1);
    if (font)
        QVERIFY(target->font().bold() && target->font().italic());
    else
        QCOMPARE(target->palette().color(button.startsWith(u"Command13"_s)
                                             ? QPalette::Window
                                             : target->foregroundRole()),
                 QColor(0x56, 0x34, 0x12));
}

void TstConfigWindow::autoDstSwitchedOffSelectsOffAndRow()
{
    ConfigFixture f{MainWindowKind::Fake};
    ConfigWindow *w = f.window();
    // A fresh fixture starts with Option6 on 1.
    QCOMPARE(control<OptionGroup>(w, "Option6")->selected(), 1);
    f.ctx.state.editRow = 1;
    // The signal carries row 1. With editRow 1, the page must select option 0, store autoDst 0,
    // colour option 0's caption and select row 1 in Option10.
    emit f.ctx.autoDstSwitchedOff(1);
    QCOMPARE(control<OptionGroup>(w, "Option6")->selected(), 0);
    QCOMPARE(f.ctx.settings.values().autoDst, qint16(0));
    QCOMPARE(textColor(control<OptionGroup>(w, "Option6")->option(0)), 16711680u);
    QCOMPARE(control<OptionGroup>(w, "Option10")->selected(), 1);
}

void TstConfigWindow::captionsFitTheirControls_data()
{
    // One row per page index 0 to 7; the names only label the rows in the report.
    QTest::addColumn<int>("page");
    const QStringList names{
        u"display items"_s,       u"today's words"_s, u"clock format"_s, u"memo files"_s,
        u"title and biorhythm"_s, u"summer time"_s,   u"calendar"_s,     u"version"_s};
    for (int i = 0; i < names.size(); ++i)
        QTest::newRow(qPrintable(u"page %1 %2"_s.arg(i).arg(names[i]))) << i;
}

void TstConfigWindow::captionsFitTheirControls()
{
    QFETCH(int, page);
    // Run with fontconfig seeing one family only, the fonts drawn must be that family.
    const QString family = qEnvironmentVariable("TAMO_EXPECT_FONT");
    if (!family.isEmpty())
        QVERIFY2(QFontInfo(storedFont(u"ＭＳ Ｐゴシック"_s, 9)).family().startsWith(family),
                 qPrintable(QFontInfo(storedFont(u"ＭＳ Ｐゴシック"_s, 9)).family()));
    ConfigFixture f{MainWindowKind::Fake};
    // The widest samples: seconds on, a city with a suffix.
    f.ctx.settings.set<&Settings::showSeconds>(1);
    f.ctx.settings.set<&Settings::rowCity>(0, Value(2));
    // Long bio texts are set directly on the bio results; emitting bioResultsChanged below makes
    // the page show them before measuring.
    f.ctx.bio.daysAliveText = u"生まれてから 11,464 日目"_s;
    f.ctx.bio.yearsAliveText = u"31 年 4 ヶ月 18 日"_s;
    ConfigWindow *w = f.window();
    showPage(w, page);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    emit f.ctx.bioResultsChanged();

    // When TAMO_SHOTS names a directory, each page is saved there as a PNG for viewing.
    const QString shots = qEnvironmentVariable("TAMO_SHOTS");
    if (!shots.isEmpty())
        w->grab().save(u"%1/config-page%2.png"_s.arg(shots).arg(page));

    QStringList clipped;
    // Adds a message when a text needs more pixels than its control has, with the class name and
    // both sizes. All clipped texts of a page are collected and listed in one failure.
    const auto report = [&](const QWidget *c, const QString &text, int need, int have) {
        if (need > have)
            clipped << u"%1 \"%2\": %3 > %4 px"_s
                           .arg(QString::fromLatin1(c->metaObject()->className()), text)
                           .arg(need)
                           .arg(have);
    };
    for (QWidget *c : control<TabControl>(w, "SSTab1")->page(page)->findChildren<QWidget *>()) {
        // Controls hidden relative to the window are not measured.
        if (!c->isVisibleTo(w))
            continue;
        const QFontMetrics fm(c->font());
        if (auto *o = qobject_cast<QRadioButton *>(c)) {
            // A radio button's text starts after its indicator and spacing, so the width needed is
            // indicator plus text advance; the height must hold one line.
            const int indicator =
                c->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, c) +
                c->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, c);
            report(c, o->text(), indicator + fm.horizontalAdvance(o->text()), c->width());
            report(c, o->text(), fm.height(), c->height());
        } else if (auto *x = qobject_cast<QCheckBox *>(c)) {
            // Same measurement as for radio buttons, with the check-box indicator metrics.
            const int indicator =
                c->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c) +
                c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, c);
            report(c, x->text(), indicator + fm.horizontalAdvance(x->text()), c->width());
            report(c, x->text(), fm.height(), c->height());
        } else if (auto *b = qobject_cast<QPushButton *>(c); b && !b->text().isEmpty()) {
            // The large rectangle lets boundingRect measure text with line breaks; the width check
            // adds 4 px to it.
            const QRect need = fm.boundingRect(QRect(0, 0, 10000, 10000), 0, b->text());
            report(c, b->text(), need.width() + 4, c->width());
            report(c, b->text(), need.height(), c->height());
        } else if (auto *g = qobject_cast<QGroupBox *>(c)) {
            // A group box title gets 12 px beyond its text advance.
            report(c, g->title(), fm.horizontalAdvance(g->title()) + 12, c->width());
        } else if (auto *l = qobject_cast<QLabel *>(c); l && !l->text().isEmpty()) {
            // Word-wrapped labels are checked for height at their current width; other labels for
            // width, plus twice the frame width.
            const int frame = 2 * l->frameWidth();
            if (l->wordWrap())
                report(c, l->text(), l->heightForWidth(l->width()), c->height());
            else
                report(c, l->text(),
                       fm.boundingRect(QRect(0, 0, 10000, 10000), 0, l->text()).width() + frame,
                       c->width());
        }
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u"\n"_s)));
}

void TstConfigWindow::textsReadableUnderDarkScheme_data()
{
    // Two rows per page, for all PageCount pages: dark scheme set before the window is created,
    // and switched on while it exists.
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("schemeFirst");
    for (int i = 0; i < ConfigWindow::PageCount; ++i) {
        QTest::newRow(qPrintable(u"page %1, dark scheme at start"_s.arg(i))) << i << true;
        QTest::newRow(qPrintable(u"page %1, dark scheme while open"_s.arg(i))) << i << false;
    }
}

void TstConfigWindow::textsReadableUnderDarkScheme()
{
    QFETCH(int, page);
    QFETCH(bool, schemeFirst);
    // No summer time in January: every city caption is black (red marks the cities in force).
    ConfigFixture f{MainWindowKind::Fake};
    f.platform.clock = QDateTime(QDate(2001, 1, 15), QTime(13, 5, 9));
    // Emplacing before or after f.window() picks which of the two paths the window goes through;
    // the DarkScheme lives until the function returns.
    std::optional<Contrast::DarkScheme> dark;
    if (schemeFirst)
        dark.emplace();
    ConfigWindow *w = f.window();
    if (!schemeFirst)
        dark.emplace(); // the desktop switches its scheme while the window is open
    showPage(w, page);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Either way, the application palette must have become the dark one.
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             Contrast::darkPalette().color(QPalette::Window));
    const QString shots = qEnvironmentVariable("TAMO_SHOTS");
    if (!shots.isEmpty() && schemeFirst)
        w->grab().save(u"%1/config-dark-page%2.png"_s.arg(shots).arg(page));
    // lowContrast returns one message per fault, and the test passes only on an empty list.
    const QStringList faults = Contrast::lowContrast(w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));
}

namespace {

/** Shows the window active, so the keys reach it. */
bool showActive(QWidget *w)
{
    // Shows the window, activates it, and waits until it is reported active. It returns false on
    // timeout, so callers wrap it in QVERIFY.
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

} // namespace

void TstConfigWindow::keysTurnPagesAndEscapeCloses()
{
    ConfigFixture f{MainWindowKind::Fake};
    // Marked as shown so the test can check that Escape resets it.
    f.ctx.state.settingsShown = 1;
    QPointer<ConfigWindow> w = f.window();
    QVERIFY(showActive(w));
    QLineEdit *title = control<QLineEdit>(w, "Text2");
    title->setFocus();
    title->setText(u"新しい題"_s);

    // Sends each key to whichever widget has focus, so keys follow focus as a user's would.
    const auto key = [](int k, Qt::KeyboardModifiers m) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
    };
    // Pages are ordered DisplayItems 0 to Version 7. From TitleBio (4), Ctrl+PageDown gives
    // DstInfo (5), and two Ctrl+PageUp give MemoFile (3).
    key(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(shownPage(w), int(ConfigWindow::DstInfo));
    key(Qt::Key_PageUp, Qt::ControlModifier);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(shownPage(w), int(ConfigWindow::MemoFile));
    // From inside a multi-line text box as well.
    QPlainTextEdit *memo = control<QPlainTextEdit>(w, "Text1", 0);
    memo->setFocus();
    // Ctrl+Tab from MemoFile (3) gives TitleBio (4) and Ctrl+Shift+Backtab returns to 3; the memo
    // must not have received a tab character.
    key(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(shownPage(w), int(ConfigWindow::TitleBio));
    key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shownPage(w), int(ConfigWindow::MemoFile));
    QVERIFY(!memo->toPlainText().contains(u'\t'));
    // Around the ends.
    showPage(w, ConfigWindow::Version);
    key(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(shownPage(w), int(ConfigWindow::DisplayItems));
    key(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(shownPage(w), int(ConfigWindow::Version));

    // Escape closes it as the close box does: the title is taken over.
    key(Qt::Key_Escape, Qt::NoModifier);
    processDeletes();
    // Escape deleted the window, so the guard reads null.
    QVERIFY(w.isNull());
    QCOMPARE(f.ctx.state.settingsShown, 0);
    QCOMPARE(f.ctx.settings.values().titleBarText, u"新しい題"_s);
}

void TstConfigWindow::tabChainOfDisplayItems()
{
    ConfigFixture f{MainWindowKind::Fake};
    ConfigWindow *w = f.window();
    showPage(w, ConfigWindow::DisplayItems);
    QVERIFY(showActive(w));
    DisplayItemsPage *p = control<DisplayItemsPage>(w);
    QTabBar *bar = control<TabControl>(w, "SSTab1")->tabBar();
    // Focus starts on the tab bar so the first Tab enters the page.
    bar->setFocus();
    // Reading order, one stop for each group at its chosen option, and back to the tabs.
    const QList<QWidget *> expected{
        control<OptionGroup>(p, "Option7")->option(control<OptionGroup>(p, "Option7")->selected()),
        control<OptionGroup>(p, "Option6")->option(control<OptionGroup>(p, "Option6")->selected()),
        control<OptionGroup>(p, "Option11")
            ->option(control<OptionGroup>(p, "Option11")->selected()),
        control<OptionGroup>(p, "Option12")
            ->option(control<OptionGroup>(p, "Option12")->selected()),
        control<QPushButton>(p, "reminderSettings"),
        control<QCheckBox>(p, "autoStart"),
        control<OptionGroup>(p, "Option1")->option(control<OptionGroup>(p, "Option1")->selected()),
        control<QPushButton>(p, "Command1", 0),
        control<OptionGroup>(p, "Option3")->option(control<OptionGroup>(p, "Option3")->selected()),
        control<QPushButton>(p, "Command1", 1),
        bar};
    QList<QWidget *> chain;
    // One Tab per expected stop, recording focus after each press; the last press must bring focus
    // back to the bar.
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        chain << QApplication::focusWidget();
    }
    QCOMPARE(chain, expected);
    // The arrows on the tabs turn the pages.
    QTest::keyClick(bar, Qt::Key_Right);
    // Right from DisplayItems (0) gives TodaysWord (1).
    QCOMPARE(shownPage(w), int(ConfigWindow::TodaysWord));
}

void TstConfigWindow::windowIsAFrameForScreenReaders()
{
    ConfigFixture f{MainWindowKind::Fake};
    ConfigWindow *w = f.window();
    w->show();
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    QVERIFY(a);
    // The window itself is reported with the Window role and its title as its name.
    QCOMPARE(a->role(), QAccessible::Window);
    QCOMPARE(a->text(QAccessible::Name), u"TamoTime設定"_s);
    // Every option group of every page is read as radio buttons.
    int radios = 0;
    for (QRadioButton *o : w->findChildren<QRadioButton *>()) {
        QAccessibleInterface *r = QAccessible::queryAccessibleInterface(o);
        QVERIFY(r);
        QCOMPARE(r->role(), QAccessible::RadioButton);
        ++radios;
    }
    // The option counts of all groups on all pages: 3 + 10 + 3 + 6 + 7 + 2 + 2 + 2 + 2 = 37 radio
    // buttons.
    QCOMPARE(radios, 3 + 2 * 5 + 3 + 6 + 7 + 2 + 2 + 2 + 2);

    // Value labels say their value, and what it is as the description.
    const auto said = [](QWidget *label, QAccessible::Text t) {
        return QAccessible::queryAccessibleInterface(label)->text(t);
    };
    QLabel *font = control<QLabel>(w, "Label20", 1);
    QCOMPARE(said(font, QAccessible::Name), u"ＭＳ ゴシック"_s);
    QCOMPARE(said(font, QAccessible::Description), u"月 フォント名"_s);
    QCOMPARE(said(control<QLabel>(w, "Label21", 8), QAccessible::Name), u"10"_s);
    QCOMPARE(said(control<QLabel>(w, "Label21", 8), QAccessible::Description), u"全部 サイズ"_s);
    // The memo path is read when the window is created, so the window is closed, deleted and built
    // again before its label is checked.
    f.ctx.settings.set<&Settings::memoFilePath>(1, u"/home/user/メモ/memo.dat"_s);
    w->close();
    processDeletes();
    w = f.window();
    QCOMPARE(said(control<QLabel>(w, "Label1", 1), QAccessible::Name),
             u"/home/user/メモ/memo.dat"_s);
    QCOMPARE(said(control<QLabel>(w, "Label1", 1), QAccessible::Description), u"ファイル名"_s);
}

void TstConfigWindow::otherCityByKeyboardAndScreenReader()
{
    ConfigFixture f{MainWindowKind::Fake};
    f.ctx.state.settingsShown = 1;
    f.ctx.state.editRow = 0;
    ConfigWindow *w = f.window();
    showPage(w, ConfigWindow::ClockFormat);
    QVERIFY(showActive(w));
    ClockFormatPage *page = control<ClockFormatPage>(w);
    auto *other = control<QPushButton>(page, "OtherCity");
    QAccessibleInterface *named = QAccessible::queryAccessibleInterface(other);
    QVERIFY(named);
    QCOMPARE(named->text(QAccessible::Name), u"その他の都市…"_s);

    // The city options are one Tab stop; the next one is the button.
    OptionGroup *cities = control<OptionGroup>(page, "Option5");
    // Focuses the checked city option with a Tab reason, as Tab navigation would.
    cities->option(cities->selected())->setFocus(Qt::TabFocusReason);
    // One Tab leaves the whole group, so the next stop is the button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), other);
    // Space presses the focused button, which opens the picker.
    QTest::keyClick(other, Qt::Key_Space);
    auto *picker = page->findChild<CityPickerDialog *>();
    QVERIFY(picker && picker->isVisible());
    auto *search = control<QLineEdit>(picker, "citySearch");
    // The picker opens with focus in its search field.
    QCOMPARE(picker->focusWidget(), search);
    QCOMPARE(QAccessible::queryAccessibleInterface(search)->text(QAccessible::Name),
             u"都市の検索"_s);
    QTest::keyClicks(search, u"sydney"_s);
    QTest::keyClick(search, Qt::Key_Return);
    // Waits until the dialog's accept stores the zone for row 0, the edited row.
    QTRY_COMPARE(f.ctx.settings.values().rowZone[0], QByteArray("Australia/Sydney"));
    // Row 0's numeric city is expected to stay at 0 while the zone is set.
    QCOMPARE(f.ctx.settings.values().rowCity[0], Value(0));
}

void TstConfigWindow::otherCitySamplesStayInTheirOptions_data()
{
    // A short zone id and a long one, each with the suffix its samples must end with; the long one
    // is expected to need shortening.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("short") << QByteArray("Europe/Paris") << u"/ﾊﾟﾘ"_s;
    QTest::newRow("long") << QByteArray("America/Argentina/Buenos_Aires") << u"/ﾌﾞｴﾉｽｱ"_s;
}

void TstConfigWindow::otherCitySamplesStayInTheirOptions()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, suffix);
    ConfigFixture f{MainWindowKind::Fake};
    f.ctx.state.editRow = 0;
    f.ctx.settings.set<&Settings::showSeconds>(1);
    // The zone is set before creation so the samples are built for it.
    f.ctx.settings.set<&Settings::rowZone>(0, zone);
    ConfigWindow *w = f.window();
    ClockFormatPage *page = control<ClockFormatPage>(w);
    OptionGroup *samples = control<OptionGroup>(page, "Option8");
    // Both in the page's coordinates: the samples and the 背景色 button sit in one frame.
    const auto inPage = [page](const QWidget *c) {
        return QRect(c->mapTo(page, QPoint(0, 0)), c->size());
    };
    const QRect button = inPage(control<QPushButton>(page, "Command7"));
    for (int i = 0; i < samples->count(); ++i) {
        QRadioButton *o = samples->option(i);
        // The text ends inside its option, and the option keeps clear of the button.
        QStyleOptionButton style;
        style.initFrom(o);
        // The contents rectangle gives where the text starts after the indicator; start plus text
        // advance must stay inside the option's width.
        const QRect room = o->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, o);
        QVERIFY2(room.left() + o->fontMetrics().horizontalAdvance(o->text()) <= o->width(),
                 qPrintable(o->text()));
        // No sample option may overlap the Command7 button.
        QVERIFY2(!inPage(o).intersects(button), qPrintable(o->text()));
        // Whole, or shortened with the whole in its tooltip, where a screen reader reads it too.
        if (o->text().endsWith(u'…')) {
            QVERIFY2(o->toolTip().endsWith(suffix), qPrintable(o->toolTip()));
            QCOMPARE(o->accessibleName(), o->toolTip());
        } else {
            QVERIFY2(o->text().endsWith(suffix), qPrintable(o->text()));
        }
    }
}

// QTEST_MAIN creates the QApplication that these widget tests need and runs the slots of
// TstConfigWindow.
QTEST_MAIN(TstConfigWindow)
#include "tst_configwindow.moc"
