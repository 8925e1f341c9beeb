/*
 * Drives the settings window's display-items and clock-format pages through a ConfigFixture the
 * way a user would, by clicking option buttons and push buttons. After each change it checks three
 * places: the stored settings or state in f.ctx, the texts and colours on the page itself, and the
 * main window's rows, pads and geometry. The fixture's platform object stands between the pages
 * and the desktop. Tests queue font and colour answers on it before pressing a dialog button, and
 * read back what it recorded: topmost requests, autostart switches, messages and dialog presets.
 * Setup done before f.window() decides how the pages first appear, so most tests set values first
 * and open the window second.
 */
#include "calendarpage.h"
#include "clockformatpage.h"
#include "clockrow.h"
#include "colours.h"
#include "configfixture.h"
#include "configpages.h"
#include "controls.h"
#include "displayitemspage.h"
#include "mainlayout.h"
#include "optiongroup.h"
#include "picturebutton.h"
#include "reminderpanel.h"
#include "shownplace.h"
#include "storedfont.h"
#include "twips.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

using namespace Qt::StringLiterals;

namespace {

// Clicks the option as a mouse would, so the group's action runs even when that option is already
// selected, unlike select() in code (see tst_optiongroup).
void click(OptionGroup *group, int index)
{
    QTest::mouseClick(group->option(index), Qt::LeftButton);
}

void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Reads the widget's Window palette colour as the integer bgrFromColor gives, the same form the
// settings store as decimal strings, so it can be compared with stored numbers directly.
quint32 backColor(const QWidget *w)
{
    return bgrFromColor(w->palette().color(QPalette::Window));
}

// The mark colour of a group's selected option, as a bgrFromColor integer; the unselected options
// of a marked group read 0.
constexpr quint32 blue = 16711680;

} // namespace

class TstDisplayPages final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installJapaneseFontSubstitutes(); }

    // Page 0
    void upperRowOnlyMarksAndHidesRows();
    void memoOffAndOnRestoresHeight();
    void memoOnFromZeroHeightGives3000();
    void wordPanelOffAndOn();
    void onTopGoesToTheMainWindow();
    void onTopExplainedWhereWaylandForbidsIt_data();
    void onTopExplainedWhereWaylandForbidsIt();
    void startAtLoginSwitchesTheDesktopEntry_data();
    void startAtLoginSwitchesTheDesktopEntry();
    void reminderChoicesWriteTheSettings_data();
    void reminderChoicesWriteTheSettings();
    void autoDstOnDecidesAndColoursCities();
    void memoFontBoldOnBothPagesOnly();
    void cancelledDialogsLeaveEverything();

    // Page 2
    void secondsOnRerendersSamples();
    void newYorkSamplesInStandardTime();
    void middleRowShowsItsSettings();
    void cityWithManualDstShowsRowFlag();
    void formatGoesToTheMainRow();
    void colourChoicesShowEverywhere();
    void fontChoiceRoundsAndRelaysOut();
};

// The row-count group opens on its third option with row 2 shown; choosing the first option stores
// 0, moves the blue mark to it and leaves only row 0 of the main window visible.
void TstDisplayPages::upperRowOnlyMarksAndHidesRows()
{
    ConfigFixture f;
    ConfigWindow *w = f.window();
    OptionGroup *rows = control<OptionGroup>(w, "Option7");
    QCOMPARE(rows->selected(), 2);
    QVERIFY(!control<ClockRow>(f.mainWindow(), "Label1", 2)->isHidden());

    click(rows, 0);
    QCOMPARE(f.ctx.settings.values().clockRows, Value(0));
    QCOMPARE(textColor(rows->option(0)), blue);
    QCOMPARE(textColor(rows->option(1)), 0u);
    QCOMPARE(textColor(rows->option(2)), 0u);
    QVERIFY(!control<ClockRow>(f.mainWindow(), "Label1", 0)->isHidden());
    QVERIFY(control<ClockRow>(f.mainWindow(), "Label1", 1)->isHidden());
    QVERIFY(control<ClockRow>(f.mainWindow(), "Label1", 2)->isHidden());
}

void TstDisplayPages::memoOffAndOnRestoresHeight()
{
    ConfigFixture f;
    // The pad is hidden before mainWindow() builds the window, so it starts off and the kept
    // height set next is what it grows back to.
    f.ctx.settings.setEach<&Settings::memoShow>(Value(0));
    TimeMain *main = f.mainWindow();
    // The pad switched on comes at the height kept for it.
    f.ctx.state.memoHeight = 2400;
    f.ctx.settings.setEach<&Settings::memoShow>(Value(1));
    ConfigWindow *w = f.window();
    QCOMPARE_SHOWN(shownGeometry(main).memo[0].height, 2400.0);

    OptionGroup *memo = control<OptionGroup>(w, "Option3");
    // Option 0 hides both pads and writes 0 to both memoShow entries, not just the first.
    click(memo, 0);
    QCOMPARE(f.ctx.settings.values().memoShow[0], Value(0));
    QCOMPARE(f.ctx.settings.values().memoShow[1], Value(0));
    QVERIFY(control<QPlainTextEdit>(main, "Text3", 0)->isHidden());
    QVERIFY(control<QPlainTextEdit>(main, "Text3", 1)->isHidden());
    QCOMPARE(textColor(memo->option(0)), blue);

    click(memo, 1);
    QCOMPARE(textColor(memo->option(1)), blue);
    QCOMPARE(textColor(memo->option(0)), 0u);
    QVERIFY(!control<QPlainTextEdit>(main, "Text3", 0)->isHidden());
    const MainGeometry g = shownGeometry(main);
    QCOMPARE_SHOWN(g.memo[0].height, 2400.0);
    QCOMPARE_SHOWN(g.memo[1].height, 2400.0);
    // The window height is traced as the three rows plus 25, plus 800 and 345, plus the 2400 pad,
    // so any change to a row or to the pad height shows up in this sum.
    const double rows = g.rows[0].height + g.rows[1].height + g.rows[2].height + 25;
    QCOMPARE_SHOWN(g.windowHeight, rows + 800 + 345 + 2400);
}

void TstDisplayPages::memoOnFromZeroHeightGives3000()
{
    ConfigFixture f;
    f.ctx.settings.setEach<&Settings::memoShow>(Value(0));
    TimeMain *main = f.mainWindow();
    f.ctx.state.memoHeight = 2400;
    f.ctx.settings.setEach<&Settings::memoShow>(Value(1));
    ConfigWindow *w = f.window();
    // Switching the pad off does not clear the kept height: it stays 2400 until the settings
    // window is opened again.
    click(control<OptionGroup>(w, "Option3"), 0);
    QCOMPARE(f.ctx.state.memoHeight, 2400.0);
    // Opening the settings window again takes the hidden pad's height, 0.
    QTest::mouseClick(control<QPushButton>(main, "Command1"), Qt::LeftButton);
    QVERIFY(w->isVisible());
    QCOMPARE(f.ctx.state.memoHeight, 0.0);
    // With a kept height of 0 the pad comes back at 3000 instead of at zero height; with 2400
    // kept, as in memoOffAndOnRestoresHeight, it returns at 2400.
    click(control<OptionGroup>(w, "Option3"), 1);
    QCOMPARE(f.ctx.state.memoHeight, 3000.0);
    QCOMPARE_SHOWN(shownGeometry(main).memo[0].height, 3000.0);
    QVERIFY(!control<QPlainTextEdit>(main, "Text3", 0)->isHidden());
}

void TstDisplayPages::wordPanelOffAndOn()
{
    ConfigFixture f;
    ConfigWindow *w = f.window();
    TimeMain *main = f.mainWindow();
    OptionGroup *word = control<OptionGroup>(w, "Option1");
    // Option 0 clears both todaysWordShow entries and takes the panel out of the layout, so its
    // shown height is 0 rather than the panel just being hidden.
    click(word, 0);
    QCOMPARE(f.ctx.settings.values().todaysWordShow[0], Value(0));
    QCOMPARE(f.ctx.settings.values().todaysWordShow[1], Value(0));
    QVERIFY(control<QPlainTextEdit>(main, "Text2")->isHidden());
    QCOMPARE(shownGeometry(main).wordPanel.height, 0.0);
    click(word, 1);
    QVERIFY(!control<QPlainTextEdit>(main, "Text2")->isHidden());
    // Switched back on, the panel returns at 800 and the blue mark moves to option 1.
    QCOMPARE_SHOWN(shownGeometry(main).wordPanel.height, 800.0);
    QCOMPARE(textColor(word->option(1)), blue);
}

void TstDisplayPages::onTopGoesToTheMainWindow()
{
    ConfigFixture f;
    ConfigWindow *w = f.window();
    // Calls made while the window was built are cleared, so the counts below cover only the
    // clicks.
    f.platform.topmostCalls.clear();
    click(control<OptionGroup>(w, "Option12"), 1);
    QCOMPARE(f.ctx.settings.values().mainOnTop, Value(1));
    // One click gives exactly one request, aimed at the main window rather than the settings
    // window.
    QCOMPARE(f.platform.topmostCalls.size(), 1);
    QCOMPARE(f.platform.topmostCalls[0].window, f.mainWindow());
    QVERIFY(f.platform.topmostCalls[0].on);
    // "する" clicked again while selected asks again: the window manager may have dropped it.
    click(control<OptionGroup>(w, "Option12"), 1);
    QCOMPARE(f.platform.topmostCalls.size(), 2);
    QVERIFY(f.platform.topmostCalls[1].on);
    // Option 0 ends with an off request and moves the blue mark back to option 0.
    click(control<OptionGroup>(w, "Option12"), 0);
    QVERIFY(!f.platform.topmostCalls.last().on);
    QCOMPARE(textColor(control<OptionGroup>(w, "Option12")->option(0)), blue);
}

void TstDisplayPages::onTopExplainedWhereWaylandForbidsIt_data()
{
    QTest::addColumn<bool>("placesWindows");
    QTest::newRow("X11") << true;
    QTest::newRow("native Wayland") << false;
}

void TstDisplayPages::onTopExplainedWhereWaylandForbidsIt()
{
    QFETCH(bool, placesWindows);
    ConfigFixture f;
    // placesWindows false is the native Wayland row: there the options give way to a note.
    f.platform.placesWindows = placesWindows;
    ConfigWindow *w = f.window();
    // Shown so that layout runs and the note's geometry and contents rect are real for the fit
    // checks below.
    w->show();
    // The main window's option on the first page, the calendar's on its own page.
    for (const OptionGroup *group :
         {control<OptionGroup>(w, "Option12"), control<OptionGroup>(w, "Option13")}) {
        // The note is looked for only among the direct children of the frame holding the options,
        // so a note placed anywhere else does not count.
        QWidget *frame = group->option(0)->parentWidget();
        QLabel *note = nullptr;
        for (QLabel *l : frame->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            if (l->text() == u"Wayland では使えません"_s)
                note = l;
        }
        // Exactly one case holds for each group: either the note exists and every option is
        // hidden, or there is no note and every option shows.
        QCOMPARE(note != nullptr, !placesWindows);
        for (int i = 0; i < group->count(); ++i)
            QCOMPARE(group->option(i)->isHidden(), !placesWindows);
        if (!note)
            continue;
        QVERIFY(!note->isHidden());
        QVERIFY(note->toolTip().contains(u"XWayland"_s));
        // The text must fit inside the label and the label must end inside the frame, so a long
        // note cannot be cut off.
        QVERIFY2(QFontMetrics(note->font()).horizontalAdvance(note->text()) <=
                     note->contentsRect().width(),
                 "the note fits its frame");
        QVERIFY(note->geometry().right() < frame->width());
    }
}

void TstDisplayPages::startAtLoginSwitchesTheDesktopEntry_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("fails");
    // The four rows cross the starting state of the desktop entry with whether the platform
    // refuses the switch.
    QTest::newRow("off, switched on") << false << false;
    QTest::newRow("on, switched off") << true << false;
    QTest::newRow("off, cannot be switched on") << false << true;
    QTest::newRow("on, cannot be switched off") << true << true;
}

void TstDisplayPages::reminderChoicesWriteTheSettings_data()
{
    QTest::addColumn<bool>("hasTray");
    QTest::newRow("a panel for icons") << true;
    QTest::newRow("no panel for icons") << false;
}

void TstDisplayPages::reminderChoicesWriteTheSettings()
{
    QFETCH(bool, hasTray);
    ConfigFixture f;
    // hasTray false is the desktop with no panel for tray icons; it decides whether the
    // close-to-tray choice can ever be enabled.
    f.platform.hasTray = hasTray;
    ConfigWindow *w = f.window();
    showPage(w, ConfigWindow::DisplayItems);
    w->show();
    // The panel opens from a button on the shown page; QTRY_VERIFY polls because the panel may
    // become visible only after events are processed.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    click(control<QPushButton>(w, "reminderSettings"));
    auto *panel = w->findChild<ReminderPanel *>();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    // A reference, not a copy, so each comparison below reads the settings as they are after the
    // latest change.
    const Settings &s = f.ctx.settings.values();

    click(control<OptionGroup>(panel, "remindersOn"), 1);
    QCOMPARE(s.remindersOn, 1);
    // Setting the spin box and the time edit in code is enough to write the setting; the morning
    // time is stored as minutes since midnight, 7 × 60 + 45 = 465.
    control<QSpinBox>(panel, "reminderMinutesBefore")->setValue(30);
    QCOMPARE(s.reminderMinutesBefore, 30);
    control<QTimeEdit>(panel, "reminderMorningTime")->setTime(QTime(7, 45));
    QCOMPARE(s.reminderMorningTime, 7 * 60 + 45);

    // The close box's choice waits for the icon, and for a panel to hide to.
    auto *closeBox = control<OptionGroup>(panel, "closeToTray");
    // Before the tray icon is on, the close-to-tray choice is disabled whatever the platform.
    QVERIFY(!closeBox->option(1)->isEnabled());
    click(control<OptionGroup>(panel, "trayIconOn"), 1);
    QCOMPARE(s.trayIconOn, 1);
    // With the icon on, the choice becomes enabled only if the platform has a tray, so the click
    // below is tried only then.
    QCOMPARE(closeBox->option(1)->isEnabled(), hasTray);
    if (hasTray) {
        click(closeBox, 1);
        QCOMPARE(s.closeToTray, 1);
    }
    QCOMPARE(s.remindersOn, 1); // each choice writes its own setting only
}

void TstDisplayPages::startAtLoginSwitchesTheDesktopEntry()
{
    QFETCH(bool, before);
    QFETCH(bool, fails);
    ConfigFixture f;
    // The autostart entry is held by the platform object; fails makes the switch attempt fail.
    f.platform.autostart = before;
    f.platform.autostartFails = fails;
    ConfigWindow *w = f.window();
    QCheckBox *box = control<QCheckBox>(w, "autoStart");
    // The box shows what the desktop does, and opening the window changes nothing.
    QCOMPARE(box->isChecked(), before);
    QVERIFY(f.platform.autostartCalls.isEmpty());
    // A full copy of the settings, compared at the end to show that the click wrote nothing to
    // them.
    const Settings kept = f.ctx.settings.values();

    showPage(w, ConfigWindow::DisplayItems);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The click asks the platform once for the opposite state. Traced for the last row: before is
    // true and fails is true, so there is one call with false, autostart stays true, the box is
    // put back to checked and one message is shown.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(f.platform.autostartCalls, QList<bool>{!before});
    const bool now = fails ? before : !before;
    QCOMPARE(f.platform.autostart, now);
    QCOMPARE(box->isChecked(), now);
    QCOMPARE(f.platform.messages.size(), fails ? 1 : 0);
    if (fails)
        QVERIFY(f.platform.messages[0].text.contains(u"ログイン時の自動起動"_s));
    // Not a setting of the settings file: the desktop's entry is the one place it lives.
    QVERIFY(f.ctx.settings.values() == kept);

    // The specified controls keep their places; the box lies in free room beside them.
    DisplayItemsPage *p = control<DisplayItemsPage>(w);
    // Checked on the shown page so the geometry comes from a real layout: the box must not overlap
    // the frames of the on-top and seconds groups or of either Command1 button, and it must lie
    // inside the page.
    const QRect at = box->geometry();
    for (QWidget *other :
         {static_cast<QWidget *>(control<OptionGroup>(p, "Option12")->option(0)->parentWidget()),
          control<OptionGroup>(p, "Option11")->option(0)->parentWidget(),
          control<QPushButton>(p, "Command1", 0)->parentWidget(),
          control<QPushButton>(p, "Command1", 1)->parentWidget()})
        QVERIFY2(!at.intersects(other->geometry()), qPrintable(other->objectName()));
    QVERIFY(p->rect().contains(at));
}

void TstDisplayPages::autoDstOnDecidesAndColoursCities()
{
    // Filled in December (no summer time), switched on in October (summer time everywhere).
    ConfigFixture f;
    // autoDst is off while the window fills, with a clock at which no city is flagged, so cities 1
    // to 5 start with text colour 0.
    f.ctx.settings.set<&Settings::autoDst>(0);
    f.platform.clock = QDateTime(QDate(2001, 12, 10), QTime(13, 5, 9));
    ConfigWindow *w = f.window();
    OptionGroup *cities = control<OptionGroup>(w, "Option5");
    for (int c = 1; c <= 5; ++c)
        QCOMPARE(textColor(cities->option(c)), 0u);
    // The clock is moved before the click, so the result shows that the decision is made when the
    // option is switched on, using the clock of that moment.
    f.platform.clock = QDateTime(QDate(2001, 10, 8), QTime(13, 5, 9));
    click(control<OptionGroup>(w, "Option6"), 1);
    QCOMPARE(f.ctx.settings.values().autoDst, qint16(1));
    QCOMPARE(textColor(control<OptionGroup>(w, "Option6")->option(1)), blue);
    for (int c = 1; c <= 5; ++c) {
        // Each city from 1 to 5 is flagged active in the world state and drawn in colour 255; city
        // 0 keeps colour 0.
        QCOMPARE(f.ctx.settings.world().cityDstActive[size_t(c)], 1);
        QCOMPARE(textColor(cities->option(c)), 255u);
    }
    QCOMPARE(textColor(cities->option(0)), 0u);
}

void TstDisplayPages::memoFontBoldOnBothPagesOnly()
{
    ConfigFixture f;
    ConfigWindow *w = f.window();
    DisplayItemsPage *page = control<DisplayItemsPage>(w);
    // The memo font's labels start with the fixture's font name and size 16.
    QCOMPARE(control<QLabel>(page, "Label6", 0)->text(), u"ＭＳ Ｐゴシック"_s);
    QCOMPARE(control<QLabel>(page, "Label6", 1)->text(), u"16"_s);
    // One queued answer is taken by the next font dialog, which is expected to open preset with
    // the current font, size 16, not bold.
    f.platform.fontAnswers.enqueue(FontChoice{u"ＭＳ 明朝"_s, 13.5, true, false});
    click(control<QPushButton>(page, "Command1", 1));
    QCOMPARE(f.platform.fontPresets.last(), (FontChoice{u"ＭＳ Ｐゴシック"_s, 16, false, false}));
    QCOMPARE(f.ctx.settings.values().itemFontName[4], Value(u"ＭＳ 明朝"_s));
    // 13.5 is stored as 14 here, while fontChoiceRoundsAndRelaysOut expects 20.5 to become 20, so
    // a half goes to the even size; a true bold flag is stored as -1.
    QCOMPARE(f.ctx.settings.values().itemFontSize[4], Value(14));
    QCOMPARE(f.ctx.settings.values().itemFontBold[4], Value(-1));
    QCOMPARE(control<QLabel>(page, "Label6", 0)->text(), u"ＭＳ 明朝"_s);
    QCOMPARE(control<QLabel>(page, "Label6", 1)->text(), u"14"_s);
    // Both memo pads turn bold and the word panel does not; the other item's size label keeps 15.
    QVERIFY(control<QPlainTextEdit>(f.mainWindow(), "Text3", 0)->font().bold());
    QVERIFY(control<QPlainTextEdit>(f.mainWindow(), "Text3", 1)->font().bold());
    QVERIFY(!control<QPlainTextEdit>(f.mainWindow(), "Text2")->font().bold());
    QCOMPARE(control<QLabel>(page, "Label4", 1)->text(), u"15"_s);
}

void TstDisplayPages::cancelledDialogsLeaveEverything()
{
    ConfigFixture f;
    // A bold flag of 1 is not a value the dialog writes, since it writes -1, so it must survive
    // untouched when nothing is chosen.
    f.ctx.settings.set<&Settings::itemFontBold>(0, Value(1)); // a hand-edited flag stays as it was
    // Stored as a decimal string; it becomes the preset of the first colour dialog below.
    f.ctx.settings.set<&Settings::rowBackColor>(0, Value(u"255"_s));
    ConfigWindow *w = f.window();
    // A full copy of the settings, compared after all five buttons have been pressed.
    const Settings before = f.ctx.settings.values();
    DisplayItemsPage *items = control<DisplayItemsPage>(w);
    ClockFormatPage *format = control<ClockFormatPage>(w);
    const QString label8 = control<QLabel>(format, "Label8")->text();
    const QString label16 = control<QLabel>(format, "Label16")->text();
    const quint32 back = backColor(control<QLabel>(format, "Label15"));

    // No font or colour answer is queued before these clicks, and the test expects each dialog to
    // change nothing, on the page or in the settings.
    click(control<QPushButton>(items, "Command1", 0));
    click(control<QPushButton>(items, "Command1", 1));
    click(control<QPushButton>(format, "Command7"));
    click(control<QPushButton>(format, "Command6"));
    click(control<QPushButton>(format, "Command2"));

    // Three font presets for the three font buttons; colour presets come in click order: the row
    // back colour 255 set above for Command7, then 0 for Command6.
    QCOMPARE(f.platform.fontPresets.size(), 3);
    QCOMPARE(f.platform.colourInitials, (QList<quint32>{255, 0}));
    QVERIFY(f.ctx.settings.values() == before);
    QCOMPARE(control<QLabel>(format, "Label8")->text(), label8);
    QCOMPARE(control<QLabel>(format, "Label16")->text(), label16);
    QCOMPARE(backColor(control<QLabel>(format, "Label15")), back);
    QCOMPARE(control<QLabel>(items, "Label4", 0)->text(), u"ＭＳ Ｐゴシック"_s);
    QCOMPARE(control<QLabel>(items, "Label4", 1)->text(), u"15"_s);
}

void TstDisplayPages::secondsOnRerendersSamples()
{
    ConfigFixture f;
    ConfigWindow *w = f.window();
    OptionGroup *samples = control<OptionGroup>(w, "Option8");
    // The samples are drawn from the fixture's clock, which reads 13:05:09; with seconds off they
    // end at the minute.
    QCOMPARE(samples->option(0)->text(), u" 10月8日(月) 13時05分"_s);
    QCOMPARE(samples->option(1)->text(), u" 10月8日(月) 13：05"_s);
    click(control<OptionGroup>(w, "Option11"), 1);
    QCOMPARE(f.ctx.settings.values().showSeconds, qint16(1));
    QCOMPARE(samples->option(0)->text(), u" 10月8日(月) 13時05分09秒"_s);
    QCOMPARE(samples->option(1)->text(), u" 10月8日(月) 13：05：09"_s);
    // All seven samples gain the seconds, in either of the two endings, whatever the format.
    for (int i = 0; i < 7; ++i)
        QVERIFY2(samples->option(i)->text().endsWith(u"09"_s) ||
                     samples->option(i)->text().endsWith(u"09秒"_s),
                 qPrintable(samples->option(i)->text()));
}

void TstDisplayPages::newYorkSamplesInStandardTime()
{
    ConfigFixture f;
    // Row 0 is given city 3, whose samples carry the /NY suffix.
    f.ctx.settings.set<&Settings::rowCity>(0, Value(3));
    f.ctx.settings.set<&Settings::autoDst>(0);
    ConfigWindow *w = f.window();
    // Automatic summer time switched on: the main window decides for 8 October.
    click(control<OptionGroup>(w, "Option6"), 1);
    ClockFormatPage *page = control<ClockFormatPage>(w);
    QCOMPARE(control<OptionGroup>(page, "Option5")->selected(), 3);
    QCOMPARE(f.ctx.settings.world().cityDstActive[3], 1); // 8 October: summer time in New York
    for (int i = 0; i < 7; ++i)
        QVERIFY2(control<OptionGroup>(page, "Option8")->option(i)->text().endsWith(u"/NY"_s),
                 qPrintable(control<OptionGroup>(page, "Option8")->option(i)->text()));
    // 14 hours behind Japan: the daylight-saving hour is not in the samples.
    QCOMPARE(control<OptionGroup>(page, "Option8")->option(1)->text(), u" 10月7日(日) 23：05/NY"_s);
}

void TstDisplayPages::middleRowShowsItsSettings()
{
    ConfigFixture f;
    ConfigWindow *w = f.window();
    ClockFormatPage *page = control<ClockFormatPage>(w);
    // Option10 picks which row the page edits; choosing 1 stores editRow 1 and reloads the page
    // with that row's city 3, format 1, colours and font.
    click(control<OptionGroup>(page, "Option10"), 1);
    QCOMPARE(f.ctx.state.editRow, 1);
    QCOMPARE(control<OptionGroup>(page, "Option5")->selected(), 3);
    QCOMPARE(control<OptionGroup>(page, "Option8")->selected(), 1);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(textColor(control<OptionGroup>(page, "Option8")->option(i)), 255u);
        QCOMPARE(backColor(control<OptionGroup>(page, "Option8")->option(i)), 14737632u);
    }
    QCOMPARE(backColor(control<QLabel>(page, "Label15")), 14737632u);
    QCOMPARE(control<QLabel>(page, "Label8")->text(), u"ＭＳ ゴシック"_s);
    QCOMPARE(control<QLabel>(page, "Label16")->text(), u"13"_s);
    // The blue mark on Option10 follows the edited row.
    QCOMPARE(textColor(control<OptionGroup>(page, "Option10")->option(0)), 0u);
    QCOMPARE(textColor(control<OptionGroup>(page, "Option10")->option(1)), blue);
    QCOMPARE(textColor(control<OptionGroup>(page, "Option10")->option(2)), 0u);
    QVERIFY(control<OptionGroup>(page, "Option8")->option(1)->text().endsWith(u"/NY"_s));
}

void TstDisplayPages::cityWithManualDstShowsRowFlag()
{
    ConfigFixture f;
    f.ctx.settings.set<&Settings::autoDst>(0);
    // Only row 0 has its manual summer-time flag on.
    f.ctx.settings.set<&Settings::rowManualDst>({1, 0, 0});
    ConfigWindow *w = f.window();
    // The world state is cleared after the window opens, so the summer-time picture below can only
    // come from the row's manual flag.
    f.ctx.settings.set<&WorldClockState::cityDstActive>({0, 0, 0, 0, 0, 0});
    click(control<OptionGroup>(w, "Option5"), 3);
    QCOMPARE(f.ctx.settings.values().rowCity[0], Value(3));
    // With autoDst off, picking city 3 for row 0 shows the summer picture even though every city's
    // state is 0.
    QCOMPARE(control<PictureButton>(f.mainWindow(), "Image1", 0)->pictureKind(), Art::SummerTime);

    // Automatic again: the row's new city shows the world clock's state (decided as standard
    // time here), not the row's manual flag.
    f.ctx.settings.set<&Settings::autoDst>(1);
    f.ctx.settings.set<&WorldClockState::cityDstActive>({0, 0, 0, 0, 0, 0});
    click(control<OptionGroup>(w, "Option5"), 4);
    QCOMPARE(control<PictureButton>(f.mainWindow(), "Image1", 0)->pictureKind(), Art::NormalTime);
}

void TstDisplayPages::formatGoesToTheMainRow()
{
    ConfigFixture f;
    ConfigWindow *w = f.window();
    OptionGroup *formats = control<OptionGroup>(w, "Option8");
    // Choosing format 4 writes rowFormat[0], and the main row shows exactly that option's sample
    // text, so both are drawn from the same clock and format.
    click(formats, 4);
    QCOMPARE(f.ctx.settings.values().rowFormat[0], Value(4));
    QCOMPARE(control<ClockRow>(f.mainWindow(), "Label1", 0)->text(), formats->option(4)->text());
}

void TstDisplayPages::colourChoicesShowEverywhere()
{
    ConfigFixture f;
    ConfigWindow *w = f.window();
    ClockFormatPage *page = control<ClockFormatPage>(w);
    // The queued colour answers the next colour dialog, which opens preset with the current row
    // back colour, 16777215.
    f.platform.colourAnswers.enqueue(blue);
    click(control<QPushButton>(page, "Command7"));
    QCOMPARE(f.platform.colourInitials.last(), 16777215u);
    // Colours are stored as decimal strings of the bgrFromColor integer, so blue is written as
    // "16711680".
    QCOMPARE(f.ctx.settings.values().rowBackColor[0], Value(u"16711680"_s));
    // The new back colour reaches all seven samples, the preview label and main row 0.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(backColor(control<OptionGroup>(page, "Option8")->option(i)), blue);
    QCOMPARE(backColor(control<QLabel>(page, "Label15")), blue);
    QCOMPARE(backColor(control<ClockRow>(f.mainWindow(), "Label1", 0)), blue);

    // Command6 sets the text colour: itemForeColor[0], the samples' text, and the main row's
    // WindowText palette role.
    f.platform.colourAnswers.enqueue(65280);
    click(control<QPushButton>(page, "Command6"));
    QCOMPARE(f.ctx.settings.values().itemForeColor[0], Value(u"65280"_s));
    for (int i = 0; i < 7; ++i)
        QCOMPARE(textColor(control<OptionGroup>(page, "Option8")->option(i)), 65280u);
    QCOMPARE(
        bgrFromColor(
            control<ClockRow>(f.mainWindow(), "Label1", 0)->palette().color(QPalette::WindowText)),
        65280u);
}

void TstDisplayPages::fontChoiceRoundsAndRelaysOut()
{
    ConfigFixture f;
    ConfigWindow *w = f.window();
    ClockFormatPage *page = control<ClockFormatPage>(w);
    // Size 20.5, bold and italic: the size is stored as 20 and italic as -1.
    f.platform.fontAnswers.enqueue(FontChoice{u"ＭＳ 明朝"_s, 20.5, true, true});
    click(control<QPushButton>(page, "Command2"));
    QCOMPARE(f.ctx.settings.values().itemFontSize[0], Value(20));
    QCOMPARE(f.ctx.settings.values().itemFontItalic[0], Value(-1));
    QCOMPARE(control<QLabel>(page, "Label8")->text(), u"ＭＳ 明朝"_s);
    QCOMPARE(control<QLabel>(page, "Label16")->text(), u"20"_s);
    QCOMPARE(control<ClockRow>(f.mainWindow(), "Label1", 0)->font().pointSizeF(), 20.0);
    QVERIFY(control<ClockRow>(f.mainWindow(), "Label1", 0)->font().bold());
    // The row is 1.03 times the new size, or the new font's line height when that is more.
    const ClockRow *row = control<ClockRow>(f.mainWindow(), "Label1", 0);
    // The line height is the font's metric height plus one frame on each side, turned from pixels
    // into twips; the row takes the larger of this and 1.03 times 20 points in twips.
    const double lineHeight =
        (QFontMetricsF(row->font()).height() + 2 * row->frameWidth()) * Twips::perPixel;
    QCOMPARE_SHOWN(shownGeometry(f.mainWindow()).rows[0].height,
                   std::max(20 * Twips::perPoint * 1.03, lineHeight));
}

QTEST_MAIN(TstDisplayPages)
#include "tst_displaypages.moc"
