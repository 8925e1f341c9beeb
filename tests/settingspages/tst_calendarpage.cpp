/*
 * Tests the calendar settings page, built by PagesFixture with a fake main window. Each option,
 * font button and colour button writes the settings record, turns the selected option's caption
 * blue and updates any calendar window the fixture has already made; a calendar made later reads
 * the record when it is built. Font and colour dialogs are answered from the FakePlatform queues,
 * and an empty queue means cancel. In the font and text colour button arrays, index 8 covers all
 * nine rows, 7 the title and 0 Sunday's column. The page's size labels show the sizes the calendar
 * actually draws at, and fall back to the stored sizes when no calendar draws.
 */
#include "calendarpage.h"
#include "celllabel.h"
#include "controls.h"
#include "optiongroup.h"
#include "pagesfixture.h"
#include "storedfont.h"
#include "twips.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The decimal colour that is shown as QColor(0, 0, 255); the low byte is red, as 255 showing as
// QColor(255, 0, 0) confirms.
constexpr quint32 blue = 16711680;

/** The day label of week row 0..5 (the arrays Label3..Label8) and column 0..6. */
QLabel *dayLabel(const QObject *calendar, int row, int column)
{
    // Week rows 0..5 map to Label3..Label8, and the column is the index within that control array.
    return control<QLabel>(calendar, qPrintable(u"Label%1"_s.arg(row + 3)), column);
}

QColor shownColour(const QLabel *label)
{
    // A CellLabel paints its own text colour, so the colour is read from the cell and not from its
    // palette.
    if (const auto *cell = qobject_cast<const CellLabel *>(label))
        return cell->textColour();
    return label->palette().color(label->foregroundRole());
}

/** The heading and the six day labels of a column. */
QList<QLabel *> columnLabels(const CalendarWindow &cal, int c)
{
    // Label2 is the weekday heading array, so each column gives seven labels and the seven columns
    // give 49.
    QList<QLabel *> out{control<QLabel>(cal, "Label2", c)};
    for (int r = 0; r < 6; ++r)
        out << dayLabel(&cal, r, c);
    return out;
}

} // namespace

class TestCalendarPage final : public QObject
{
    Q_OBJECT
private slots:
    void fillWritesFontDefaults();
    void englishBeforeTheCalendarWasOpened();
    void japaneseAgain();
    void autoOpenAndOnTop();
    void showButtonOpensTheCalendar();
    void allColourTurnsEverythingBlue();
    void sundayFontChangesOnlyColumnZero();
    void titleFontChangesOnlyTheTitle();
    void allFontWritesAllNineRows();
    void cancelledAllFontChangesNothing();
    void backgroundColours();
    void holidayColourWaitsForTheNextComputation();
    void calendarResizeShowsItsSizes();
    void pageMadeAfterTheCalendarShowsTheAppliedSizes();
};

void TestCalendarPage::fillWritesFontDefaults()
{
    PagesFixture f{MainWindowKind::Fake};
    const Settings &s = f.ctx.settings.values();
    // Both arrays are emptied before fill runs. Fill then gives every empty row the default name
    // and size 10, and keeps row 3, which was set to 14.
    f.ctx.settings.set<&Settings::calFontName>({});
    f.ctx.settings.set<&Settings::calFontSize>({});
    f.ctx.settings.set<&Settings::calFontName>(3, u"ＭＳ 明朝"_s);
    f.ctx.settings.set<&Settings::calFontSize>(3, 14);
    auto *page = f.page<CalendarPage>();
    for (int j = 0; j < 9; ++j) {
        const QString name = j == 3 ? u"ＭＳ 明朝"_s : u"ＭＳ ゴシック"_s;
        const int size = j == 3 ? 14 : 10;
        // The record and the page's name and size labels, Label20 and Label21, must agree row by
        // row.
        QCOMPARE(s.calFontName[size_t(j)], name);
        QCOMPARE(s.calFontSize[size_t(j)], qint16(size));
        QCOMPARE(control<QLabel>(page, "Label20", j)->text(), name);
        QCOMPARE(control<QLabel>(page, "Label21", j)->text(), QString::number(size));
    }
}

void TestCalendarPage::englishBeforeTheCalendarWasOpened()
{
    PagesFixture f{MainWindowKind::Fake};
    auto *page = f.page<CalendarPage>();
    // The group is set to option 0 first so that the click on option 1 is a change.
    control<OptionGroup>(page, "Option2")->select(0);
    f.calendar.reset(); // as if the calendar had never been opened
    f.calendarCreations = 0;

    control<OptionGroup>(page, "Option2")->option(1)->click();
    QCOMPARE(f.calendarCreations, 0); // the page builds no calendar: it writes the setting
    f.calendarWindow();               // opened later, it reads the setting

    QCOMPARE(f.ctx.settings.values().calLanguage.toNumber(), 1.0);
    QCOMPARE(f.calendarCreations, 1);
    QVERIFY(!f.calendar->isVisible());
    QCOMPARE(control<QLabel>(f.calendar.get(), "Label2", 0)->text(), u"Sun"_s);
    QCOMPARE(control<QLabel>(f.calendar.get(), "Label2", 6)->text(), u"Sat"_s);
    QVERIFY2(control<QLabel>(f.calendar.get(), "Label1")->text().contains(u"October"_s),
             qPrintable(control<QLabel>(f.calendar.get(), "Label1")->text()));
    // The selected option's caption is drawn in blue and the other one in 0.
    QCOMPARE(textColor(control<OptionGroup>(page, "Option2")->option(1)), blue);
    QCOMPARE(textColor(control<OptionGroup>(page, "Option2")->option(0)), 0u);
    // showCalendar reuses the calendar already built, so its headings stay English.
    f.links.showCalendar();
    QCOMPARE(control<QLabel>(f.calendar.get(), "Label2", 0)->text(), u"Sun"_s);
}

void TestCalendarPage::japaneseAgain()
{
    PagesFixture f{MainWindowKind::Fake};
    f.ctx.settings.set<&Settings::calLanguage>(Value(1));
    auto *page = f.page<CalendarPage>();
    f.calendarWindow(); // an open calendar follows the page
    control<OptionGroup>(page, "Option2")->select(1);
    control<OptionGroup>(page, "Option2")->option(0)->click();
    QCOMPARE(f.ctx.settings.values().calLanguage.toNumber(), 0.0);
    // The open calendar's Sunday heading switches back to Japanese at once.
    QCOMPARE(control<QLabel>(f.calendar.get(), "Label2", 0)->text(), u"日"_s);
}

void TestCalendarPage::autoOpenAndOnTop()
{
    PagesFixture f{MainWindowKind::Fake};
    auto *page = f.page<CalendarPage>();
    control<OptionGroup>(page, "Option4")->select(0);
    control<OptionGroup>(page, "Option13")->select(0);
    control<OptionGroup>(page, "Option4")->option(1)->click();
    QCOMPARE(f.ctx.settings.values().calAutoOpen.toNumber(), 1.0);
    QCOMPARE(textColor(control<OptionGroup>(page, "Option4")->option(1)), blue);

    f.calendarWindow(); // an open calendar follows the page
    // Cleared so that only calls made by the clicks below are counted.
    f.platform.topmostCalls.clear();
    control<OptionGroup>(page, "Option13")->option(1)->click();
    QCOMPARE(f.ctx.settings.values().calOnTop.toNumber(), 1.0);
    QCOMPARE(textColor(control<OptionGroup>(page, "Option13")->option(1)), blue);
    // Each click makes one topmost call aimed at the calendar window, even when that option is
    // already selected. None of these calls shows the calendar.
    QCOMPARE(f.platform.topmostCalls.size(), 1);
    QCOMPARE(f.platform.topmostCalls.last().window, f.calendar.get());
    QVERIFY(f.platform.topmostCalls.last().on);
    control<OptionGroup>(page, "Option13")
        ->option(1)
        ->click(); // selected already: asked again all the same
    QCOMPARE(f.platform.topmostCalls.size(), 2);
    QVERIFY(f.platform.topmostCalls.last().on);
    control<OptionGroup>(page, "Option13")->option(0)->click();
    QCOMPARE(f.ctx.settings.values().calOnTop.toNumber(), 0.0);
    QVERIFY(!f.platform.topmostCalls.last().on);
    QVERIFY(!f.calendar->isVisible());
}

void TestCalendarPage::showButtonOpensTheCalendar()
{
    PagesFixture f{MainWindowKind::Fake};
    auto *page = f.page<CalendarPage>();
    // Command15 runs links.showCalendar, which builds the calendar if needed, shows it and sets
    // calendarShown to 1.
    control<QPushButton>(page, "Command15")->click();
    QVERIFY(f.calendar && f.calendar->isVisible());
    QCOMPARE(f.ctx.state.calendarShown, 1);
}

void TestCalendarPage::allColourTurnsEverythingBlue()
{
    PagesFixture f{MainWindowKind::Fake};
    // One holiday is set on 2001/10/8 with colour 255, so that day, at row 1 and column 1, is red
    // when the calendar is built.
    f.ctx.holidays[0] = u"2001/10/8"_s;
    f.ctx.holidayLast = Value(0);
    f.ctx.settings.set<&Settings::holidayColor>(u"255"_s);
    auto *page = f.page<CalendarPage>();
    CalendarWindow *cal = f.calendarWindow();
    QCOMPARE(dayLabel(cal, 1, 1)->text().trimmed(), u"8"_s);
    QCOMPARE(shownColour(dayLabel(cal, 1, 1)), QColor(255, 0, 0));

    f.platform.colourAnswers.enqueue(blue);
    // Command12 button 8 writes the text colour for all nine rows, readable both as text and as a
    // number.
    control<QPushButton>(page, "Command12", 8)->click();

    for (int j = 0; j < 9; ++j) {
        QCOMPARE(f.ctx.settings.values().calForeColor[size_t(j)].toText(), u"16711680"_s);
        QCOMPARE(f.ctx.settings.values().calForeColor[size_t(j)].toNumber(), 16711680.0);
    }
    QCOMPARE(shownColour(control<QLabel>(cal, "Label1")), QColor(0, 0, 255));
    int labels = 0;
    for (int c = 0; c < 7; ++c)
        for (QLabel *l : columnLabels(*cal, c)) {
            QCOMPARE(shownColour(l), QColor(0, 0, 255));
            ++labels;
        }
    // Every heading and day cell in all seven columns turned blue, the holiday included.
    QCOMPARE(labels, 49);

    // The holiday has its own colour again from the next computation.
    control<QPushButton>(cal, "Command1", 1)->click();
    // Clicking Command1 button 1 and then button 0 recomputes the shown days. The holiday is red
    // again, while the day beside it stays blue.
    control<QPushButton>(cal, "Command1", 0)->click();
    QCOMPARE(shownColour(dayLabel(cal, 1, 1)), QColor(255, 0, 0));
    QCOMPARE(shownColour(dayLabel(cal, 1, 2)), QColor(0, 0, 255));
}

void TestCalendarPage::sundayFontChangesOnlyColumnZero()
{
    PagesFixture f{MainWindowKind::Fake};
    auto *page = f.page<CalendarPage>();
    CalendarWindow *cal = f.calendarWindow();
    const QFont titleBefore = control<QLabel>(cal, "Label1")->font();
    const QFont mondayBefore = dayLabel(cal, 2, 1)->font();
    // Row 1's name is kept in order to show that only row 0 of the page changes.
    const QString row1Name = control<QLabel>(page, "Label20", 1)->text();

    f.platform.fontAnswers.enqueue(FontChoice{u"ＭＳ 明朝"_s, 16, true, false});
    control<QPushButton>(page, "Command11", 0)->click();

    const Settings &s = f.ctx.settings.values();
    QCOMPARE(s.calFontName[0], u"ＭＳ 明朝"_s);
    QCOMPARE(s.calFontSize[0], qint16(16));
    // Bold is stored as -1 for on, and italic as 0 for off.
    QCOMPARE(s.calFontBold[0], qint16(-1));
    QCOMPARE(s.calFontItalic[0], qint16(0));
    QCOMPARE(control<QLabel>(page, "Label20", 0)->text(), u"ＭＳ 明朝"_s);
    QCOMPARE(control<QLabel>(page, "Label21", 0)->text(), u"16"_s);
    QCOMPARE(control<QLabel>(page, "Label20", 1)->text(), row1Name);
    QVERIFY(s.calFontName[8] != u"ＭＳ 明朝"_s);
    // storedFont resolves the family the same way the calendar does, so the two families are
    // compared after any substitution.
    const QFont expected = storedFont(u"ＭＳ 明朝"_s, 16, true);
    for (QLabel *l : columnLabels(*cal, 0)) {
        QCOMPARE(l->font().family(), expected.family());
        QCOMPARE(l->font().pointSizeF(), 16.0);
        QVERIFY(l->font().bold());
    }
    QCOMPARE(dayLabel(cal, 2, 1)->font(), mondayBefore);
    // Monday's cells and the title keep their fonts, because button 0 affects only column 0.
    QCOMPARE(control<QLabel>(cal, "Label1")->font(), titleBefore);
}

void TestCalendarPage::titleFontChangesOnlyTheTitle()
{
    PagesFixture f{MainWindowKind::Fake};
    auto *page = f.page<CalendarPage>();
    CalendarWindow *cal = f.calendarWindow();
    const QFont sundayBefore = dayLabel(cal, 0, 0)->font();
    f.platform.fontAnswers.enqueue(FontChoice{u"ＭＳ ゴシック"_s, 22, false, true});
    // Button 7 changes only the title: its size, its page label and its italic flag, while
    // Sunday's cells keep their font.
    control<QPushButton>(page, "Command11", 7)->click();
    QCOMPARE(f.ctx.settings.values().calFontSize[7], qint16(22));
    QCOMPARE(control<QLabel>(page, "Label21", 7)->text(), u"22"_s);
    QCOMPARE(control<QLabel>(cal, "Label1")->font().pointSizeF(), 22.0);
    QVERIFY(control<QLabel>(cal, "Label1")->font().italic());
    QCOMPARE(dayLabel(cal, 0, 0)->font(), sundayBefore);
}

void TestCalendarPage::allFontWritesAllNineRows()
{
    PagesFixture f{MainWindowKind::Fake};
    auto *page = f.page<CalendarPage>();
    CalendarWindow *cal = f.calendarWindow();
    f.platform.fontAnswers.enqueue(FontChoice{u"ＭＳ 明朝"_s, 12, false, false});
    control<QPushButton>(page, "Command11", 8)->click();
    for (int j = 0; j < 9; ++j) {
        QCOMPARE(f.ctx.settings.values().calFontName[size_t(j)], u"ＭＳ 明朝"_s);
        QCOMPARE(f.ctx.settings.values().calFontSize[size_t(j)], qint16(12));
        QCOMPARE(control<QLabel>(page, "Label20", j)->text(), u"ＭＳ 明朝"_s);
        QCOMPARE(control<QLabel>(page, "Label21", j)->text(), u"12"_s);
    }
    QCOMPARE(control<QLabel>(cal, "Label1")->font().pointSizeF(), 12.0);
    // Row 3 is checked across all seven columns as a sample of the day rows.
    for (int c = 0; c < 7; ++c)
        QCOMPARE(dayLabel(cal, 3, c)->font().pointSizeF(), 12.0);
}

void TestCalendarPage::cancelledAllFontChangesNothing()
{
    PagesFixture f{MainWindowKind::Fake};
    const Settings &s = f.ctx.settings.values();
    f.ctx.settings.set<&Settings::calFontName>(0, u"ＭＳ 明朝"_s);
    f.ctx.settings.set<&Settings::calFontSize>(0, 18);
    auto *page = f.page<CalendarPage>();
    // A copy of the whole record, compared once both dialogs have been cancelled.
    const Settings before = s;
    control<QPushButton>(page, "Command11", 8)->click(); // no answer queued: cancelled
    control<QPushButton>(page, "Command12", 8)->click();
    // One preset and one initial show that each dialog was opened once, even though both were
    // cancelled.
    QCOMPARE(f.platform.fontPresets.size(), 1);
    QCOMPARE(f.platform.colourInitials.size(), 1);
    QVERIFY(s == before);
    QCOMPARE(control<QLabel>(page, "Label20", 0)->text(), u"ＭＳ 明朝"_s);
    QCOMPARE(control<QLabel>(page, "Label21", 0)->text(), u"18"_s);
}

void TestCalendarPage::backgroundColours()
{
    PagesFixture f{MainWindowKind::Fake};
    auto *page = f.page<CalendarPage>();
    CalendarWindow *cal = f.calendarWindow();
    f.platform.colourAnswers.enqueue(0x00FFFF); // yellow
    // Command13 button 0 colours the title's background. Button 1 colours the window and the day
    // cells, and leaves the title yellow.
    control<QPushButton>(page, "Command13", 0)->click();
    QCOMPARE(f.ctx.settings.values().calBackColor[0].toNumber(), double(0x00FFFF));
    QCOMPARE(control<QLabel>(cal, "Label1")->palette().color(QPalette::Window),
             QColor(255, 255, 0));

    f.platform.colourAnswers.enqueue(0xC0FFC0);
    control<QPushButton>(page, "Command13", 1)->click();
    QCOMPARE(f.ctx.settings.values().calBackColor[1].toNumber(), double(0xC0FFC0));
    QCOMPARE(cal->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
    QCOMPARE(dayLabel(cal, 5, 6)->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
    QCOMPARE(control<QLabel>(cal, "Label1")->palette().color(QPalette::Window),
             QColor(255, 255, 0));
}

void TestCalendarPage::holidayColourWaitsForTheNextComputation()
{
    PagesFixture f{MainWindowKind::Fake};
    f.ctx.holidays[0] = u"2001/10/8"_s;
    f.ctx.holidayLast = Value(0);
    f.ctx.settings.set<&Settings::holidayColor>(u"255"_s);
    auto *page = f.page<CalendarPage>();
    CalendarWindow *cal = f.calendarWindow();
    f.platform.colourAnswers.enqueue(0x00FF00);
    // Command16 opens on the stored 255 and writes "65280" at once, but the day stays red until
    // calendar_calc recomputes the days.
    control<QPushButton>(page, "Command16")->click();
    QCOMPARE(f.ctx.settings.values().holidayColor, u"65280"_s);
    QCOMPARE(f.platform.colourInitials.last(), 255u);
    QCOMPARE(shownColour(dayLabel(cal, 1, 1)), QColor(255, 0, 0));
    cal->calendar_calc();
    QCOMPARE(shownColour(dayLabel(cal, 1, 1)), QColor(0, 255, 0));
}

void TestCalendarPage::calendarResizeShowsItsSizes()
{
    PagesFixture f{MainWindowKind::Fake};
    auto *page = f.page<CalendarPage>();
    CalendarWindow *cal = f.calendarWindow();
    f.links.showCalendar();
    cal->resize(cal->width() * 2, cal->height() * 2);
    // processEvents lets the doubled size be handled. After that, calFontSize[0] is no longer 10,
    // and the page's size labels match the record.
    QCoreApplication::processEvents();
    QVERIFY(f.ctx.settings.values().calFontSize[0] != 10);
    const Settings &s = f.ctx.settings.values();
    for (int j : {0, 3, 6, 8})
        QCOMPARE(control<QLabel>(page, "Label21", j)->text(),
                 QString::number(s.calFontSize[size_t(j)]));
    f.ctx.state.calTitleFontSize = 31;
    // The title's size label follows ctx.state.calTitleFontSize when calendarFontSizesChanged is
    // emitted, not the stored title size.
    emit f.ctx.calendarFontSizesChanged();
    QCOMPARE(control<QLabel>(page, "Label21", 7)->text(), u"31"_s);
}

void TestCalendarPage::pageMadeAfterTheCalendarShowsTheAppliedSizes()
{
    PagesFixture f{MainWindowKind::Fake};
    CalendarWindow *cal = f.calendarWindow();
    f.links.showCalendar();
    // 3000 twips high: the title is drawn at 20 pt, the days at 14 pt.
    Twips::setOuterGeometry(cal, 1140, 1515, 3630, 3000);
    QCoreApplication::processEvents();
    QCOMPARE(control<QLabel>(cal, "Label1")->font().pointSize(), 20);
    QCOMPARE(f.ctx.settings.values().calFontSize[7], 10); // the stored title size stays

    auto *page = f.page<CalendarPage>();
    // Showing the window refreshes the page: row 7 shows the drawn title size, 20, and rows 0, 6
    // and 8 show the drawn day size.
    f.window->show();
    QCOMPARE(control<QLabel>(page, "Label21", 7)->text(), u"20"_s);
    for (int j : {0, 6, 8})
        QCOMPARE(control<QLabel>(page, "Label21", j)->text(),
                 QString::number(dayLabel(cal, 0, 0)->font().pointSize()));

    // The calendar closed by the user draws nothing: the page falls back to the stored size.
    cal->close();
    f.calendar.reset();
    // Hiding and showing the window again makes the page read the sizes anew; with no calendar,
    // row 7 shows the stored 10.
    f.window->hide();
    f.window->show();
    QCOMPARE(control<QLabel>(page, "Label21", 7)->text(), u"10"_s);
}

// QTEST_MAIN supplies main(), which runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCalendarPage)
#include "tst_calendarpage.moc"
