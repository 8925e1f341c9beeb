/*
 * Drives CalendarWindow through an AppContext built on a FakePlatform, whose clock, window
 * placement, busy pointer and topmost calls the tests set or read. init gives every test a fresh
 * fake clocked at Monday 2001-10-08 and a fresh context; the tests then write settings, build a
 * window, and inspect its named controls (Command1 buttons, Label1 title, Label2 headings,
 * Label3..Label8 day rows) through control<>. Geometry is compared in twips through the Twips
 * helpers, colours through the labels' palettes, and spoken text through QAccessible. Settings
 * changed while a window is open are expected to reach it at once, without rebuilding it.
 */
#include "accessibility.h"
#include "appcontext.h"
#include "calendarwindow.h"
#include "contrast.h"
#include "controls.h"
#include "fakeplatform.h"
#include "shownmonth.h"
#include "storedfont.h"
#include "twips.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWindow>
#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

using DayNames = QMap<int, QString>;

namespace {

/** The day label of week row 0..5 (the arrays Label3..Label8) and column 0..6. */
QLabel *dayLabel(const QObject &calendar, int row, int column)
{
    return control<QLabel>(calendar, qPrintable(u"Label%1"_s.arg(row + 3)), column);
}

QColor textColour(const QWidget *w)
{
    return w->palette().color(w->foregroundRole());
}

QColor borderColour(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

QColor backColour(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

bool isFramed(const QLabel *label)
{
    // Labels that are not CellLabel, or any null label, count as unframed.
    const auto *cell = qobject_cast<const CellLabel *>(label);
    return cell && cell->isFramed();
}

/**
 * How many pixel rows of the label's picture show its text's ink, inside a one-pixel border:
 * fewer than the font's own ink height means the text is cut off at the top or bottom.
 */
int visibleInkRows(QLabel *label)
{
    const QImage picture = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor back = backColour(label);
    // Any pixel that is not the background is ink, the glyphs' soft edges included.
    const auto differs = [&back](QRgb p) {
        // A pixel counts as ink when its red, green and blue differences from the background add
        // up to more than 48.
        return std::abs(qRed(p) - back.red()) + std::abs(qGreen(p) - back.green()) +
                   std::abs(qBlue(p) - back.blue()) >
               48;
    };
    int first = -1;
    int last = -1;
    // Starting at 1 and stopping one short of each edge skips the border that a framed cell draws.
    for (int y = 1; y < picture.height() - 1; ++y) {
        for (int x = 1; x < picture.width() - 1; ++x) {
            const QRgb p = picture.pixel(x, y);
            if (differs(p)) {
                first = first < 0 ? y : first;
                last = y;
                // One ink pixel marks the whole row, so the scan moves on to the next row.
                break;
            }
        }
    }
    // Rows 5 to 14 holding ink give 10; gaps between them still count, and a picture with no ink
    // gives 0.
    return first < 0 ? 0 : last - first + 1;
}

int framedDays(const CalendarWindow &w)
{
    // Counts over all 6 x 7 = 42 day cells; the title label is not among them.
    int n = 0;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            n += isFramed(dayLabel(w, r, c)) ? 1 : 0;
    return n;
}

// Twips of a control's geometry, as the window placed it.
double twipsOf(int px)
{
    return Twips::fromPx(px);
}

} // namespace

class TestCalendarWindow final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstRunOpensAtDesignSize();
    void storedBoundsPlaceTheWindow();
    void captionFollowsTitleBarText();
    void styleDefaultsAndStyles();
    void backColours_data();
    void backColours();
    void alwaysOnTop_data();
    void alwaysOnTop();
    void sheetIsFilledUnderTheBusyPointer();
    void navigation_data();
    void navigation();
    void todayFramedAgainAfterNavigatingBack();
    void sixRowMonthThenFourRowMonthLeavesNothing();
    void holidaysAndLanguageReachTheLabels();
    void turningCarriesIntoTheYear();
    void nationalAndOwnHolidaysOfAMonth_data();
    void nationalAndOwnHolidaysOfAMonth();
    void holidayCellTellsItsName();

    void resizeLaysOutAndReportsFontSizes();
    void resizeSnapsBackOntoTheScreen();
    void tooLowWindowKeepsItsControls();
    void textsFitTheirLabels();

    void closeStoresBoundsAndClearsShownFlag_data();
    void closeStoresBoundsAndClearsShownFlag();
    void closeAtProgramEndStoresNothing();
    void unreachablePlaceComesBack_data();
    void unreachablePlaceComesBack();
    void closeOffScreenStoresAReachablePlace();
    void markupShowsAsTyped();

    void settingsWindowOperations();
    void fontChangeKeepsHolidayColour();
    void textsReadableUnderDarkScheme();
    void keysStepTheMonths();
    void screenReaderHearsTodayAndHolidays();

private:
    // Stores the bounds 1500, 1500 and the given outer size, builds and shows the window, and
    // returns null if it never gets exposed, so each caller checks the result before using it.
    std::unique_ptr<CalendarWindow> shownWindow(double width, double height);

    // Created anew in init for every test and reset in cleanup, the context first since it was
    // built from this fake.
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<AppContext> ctx;
};

void TestCalendarWindow::initTestCase()
{
    // Run once for the whole test program, before any window is built.
    installJapaneseFontSubstitutes();
    installWindowAccessibility();
}

void TestCalendarWindow::init()
{
    fake = std::make_unique<FakePlatform>();
    // October 2001 begins on a Monday, so this "today" sits in week row 1, column 1.
    fake->clock = QDateTime(QDate(2001, 10, 8), QTime(13, 5, 9));
    ctx = std::make_unique<AppContext>(*fake);
    // Stored colour numbers keep red in the low byte, as the assertions below show: 255 is red,
    // 65280 green, 16711680 blue.
    ctx->settings.set<&Settings::holidayColor>(u"255"_s);
}

void TestCalendarWindow::cleanup()
{
    ctx.reset();
    fake.reset();
}

std::unique_ptr<CalendarWindow> TestCalendarWindow::shownWindow(double width, double height)
{
    ctx->settings.set<&Settings::calLeft>(Value(1500));
    ctx->settings.set<&Settings::calTop>(Value(1500));
    ctx->settings.set<&Settings::calWidth>(Value(width));
    ctx->settings.set<&Settings::calHeight>(Value(height));
    auto w = std::make_unique<CalendarWindow>(*ctx);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

void TestCalendarWindow::firstRunOpensAtDesignSize()
{
    CalendarWindow w(*ctx);
    // With no bounds stored, the window opens at the 3630 x 2715 design size, while the stored
    // size reads 3000 x 3000 and keeps doing so until close writes the window's real outer size.
    QCOMPARE(Twips::outerWidth(&w), 3630.0);
    QCOMPARE(Twips::outerHeight(&w), 2715.0);
    QCOMPARE(ctx->settings.values().calWidth, Value(3000));
    QCOMPARE(ctx->settings.values().calHeight, Value(3000));
    QVERIFY(w.windowFlags().testFlag(Qt::Tool));

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(Twips::outerHeight(&w), 2715.0);
    QCOMPARE(ctx->settings.values().calWidth, Value(3000));
    QCOMPARE(ctx->settings.values().calHeight, Value(3000));

    w.close();
    QCOMPARE(ctx->settings.values().calWidth.toNumber(), 3630.0);
    QCOMPARE(ctx->settings.values().calHeight.toNumber(), 2715.0);
}

void TestCalendarWindow::storedBoundsPlaceTheWindow()
{
    ctx->settings.set<&Settings::calLeft>(Value(1500));
    ctx->settings.set<&Settings::calTop>(Value(u"750"_s));
    ctx->settings.set<&Settings::calWidth>(Value(4620));
    ctx->settings.set<&Settings::calHeight>(Value(3045));
    CalendarWindow w(*ctx);
    // 1500 twips are 100 pixels, so 15 twips a pixel, and the top stored as the string "750" is
    // read like a number; the 4620 x 3045 outer size leaves a 300 x 180 inner size, the frame
    // taking 120 by 345 twips.
    QCOMPARE(w.pos(), QPoint(100, 50));
    QCOMPARE(w.size(), QSize(300, 180));
    QCOMPARE(ctx->settings.values().calWidth, Value(4620));
}

void TestCalendarWindow::captionFollowsTitleBarText()
{
    ctx->settings.set<&Settings::titleBarText>(u"たもさんの時計"_s);
    CalendarWindow w(*ctx);
    QCOMPARE(w.windowTitle(), u" Calendar  たもさんの時計"_s);
    // The caption is " Calendar  " plus the text, and follows a later change to the setting on the
    // open window.
    ctx->settings.set<&Settings::titleBarText>(u"x"_s);
    QCOMPARE(w.windowTitle(), u" Calendar  x"_s);
}

void TestCalendarWindow::styleDefaultsAndStyles()
{
    const Settings &s = ctx->settings.values();
    ctx->settings.set<&Settings::calFontName>(3, u"ＭＳ 明朝"_s);
    ctx->settings.set<&Settings::calFontSize>(3, 13);
    ctx->settings.set<&Settings::calFontBold>(3, -1);
    ctx->settings.set<&Settings::calForeColor>(3, Value(u"16711680"_s));
    ctx->settings.set<&Settings::calFontSize>(7, 16);
    ctx->settings.set<&Settings::calFontItalic>(7, -1);
    ctx->settings.set<&Settings::calForeColor>(7, Value(255));
    CalendarWindow w(*ctx);

    // Entries 0..6 are the weekday columns from Sunday, 7 is the title; never-set entries get the
    // ＭＳ ゴシック 10-point black default.
    for (size_t j : {0u, 1u, 2u, 4u, 5u, 6u}) {
        QCOMPARE(s.calFontName[j], u"ＭＳ ゴシック"_s);
        QCOMPARE(s.calFontSize[j], qint16(10));
        QCOMPARE(s.calForeColor[j], Value(0));
    }
    QCOMPARE(s.calFontName[7], u"ＭＳ ゴシック"_s);
    QCOMPARE(s.calFontName[3], u"ＭＳ 明朝"_s);
    QCOMPARE(s.calFontSize[3], qint16(13));
    QCOMPARE(s.calFontSize[7], qint16(16));
    // Entry 8 belongs to the settings window.
    QCOMPARE(s.calFontName[8], QString());
    QCOMPARE(s.calFontSize[8], qint16(0));

    // Until the first resize the labels carry the stored styles.
    QCOMPARE(control<QLabel>(w, "Label1")->font().pointSize(), 16);
    QVERIFY(control<QLabel>(w, "Label1")->font().italic());
    QCOMPARE(textColour(control<QLabel>(w, "Label1")), QColor(255, 0, 0));
    QCOMPARE(borderColour(control<QLabel>(w, "Label1")), QColor(0, 0, 0));
    // Families are compared through storedFont so the same font substitution applies on both
    // sides.
    QCOMPARE(control<QLabel>(w, "Label2", 3)->font().family(),
             storedFont(u"ＭＳ 明朝"_s, 9).family());
    QCOMPARE(control<QLabel>(w, "Label2", 3)->font().pointSize(), 13);
    // calFontBold -1 means bold; entry 3 styles the Wednesday heading and every day cell of column
    // 3.
    QVERIFY(dayLabel(w, 2, 3)->font().bold());
    QCOMPARE(textColour(control<QLabel>(w, "Label2", 3)), QColor(0, 0, 255));
    QCOMPARE(textColour(dayLabel(w, 5, 3)), QColor(0, 0, 255));
    QCOMPARE(dayLabel(w, 2, 2)->font().pointSize(), 10);
    QVERIFY(!dayLabel(w, 2, 2)->font().bold());
    QCOMPARE(textColour(dayLabel(w, 2, 2)), QColor(0, 0, 0));
}

void TestCalendarWindow::backColours_data()
{
    QTest::addColumn<Value>("title");
    QTest::addColumn<Value>("sheet");
    QTest::addColumn<bool>("applied");
    // calBackColor holds the title's then the sheet's colour: 65535 is yellow for the title,
    // 16776960 cyan for the sheet, headings and days.
    QTest::newRow("both set: applied") << Value(65535) << Value(u"16776960"_s) << true;
    // At start-up the colours apply only when both are stored and nonzero; otherwise the window
    // and title stay grey and the cells white.
    QTest::newRow("title 0: design colours stay") << Value(0) << Value(16776960) << false;
    QTest::newRow("sheet 0: design colours stay") << Value(65535) << Value(0) << false;
    QTest::newRow("both never stored: design colours") << Value() << Value() << false;
}

void TestCalendarWindow::backColours()
{
    QFETCH(Value, title);
    QFETCH(Value, sheet);
    QFETCH(bool, applied);
    ctx->settings.set<&Settings::calBackColor>({title, sheet});
    CalendarWindow w(*ctx);
    const QColor grey(192, 192, 192);
    const QColor white(255, 255, 255);
    if (applied) {
        QCOMPARE(backColour(control<QLabel>(w, "Label1")), QColor(255, 255, 0));
        QCOMPARE(backColour(&w), QColor(0, 255, 255));
        QCOMPARE(backColour(control<QLabel>(w, "Label2", 0)), QColor(0, 255, 255));
        QCOMPARE(backColour(dayLabel(w, 5, 6)), QColor(0, 255, 255));
    } else {
        QCOMPARE(backColour(&w), grey);
        QCOMPARE(backColour(control<QLabel>(w, "Label1")), grey);
        QCOMPARE(backColour(control<QLabel>(w, "Label2", 0)), white);
        QCOMPARE(backColour(dayLabel(w, 5, 6)), white);
    }
    // Day labels fill their own background, so a sheet colour set on them shows.
    QVERIFY(dayLabel(w, 0, 0)->autoFillBackground());
}

void TestCalendarWindow::alwaysOnTop_data()
{
    QTest::addColumn<Value>("onTop");
    QTest::addColumn<int>("calls");
    // Only a stored 1 asks the platform for a topmost window during construction; 0 or nothing
    // makes no call at all.
    QTest::newRow("1: topmost from start-up") << Value(1) << 1;
    QTest::newRow("0: ordinary window") << Value(0) << 0;
    QTest::newRow("never stored: ordinary window") << Value() << 0;
}

void TestCalendarWindow::alwaysOnTop()
{
    QFETCH(Value, onTop);
    QFETCH(int, calls);
    ctx->settings.set<&Settings::calOnTop>(onTop);
    CalendarWindow w(*ctx);
    QCOMPARE(fake->topmostCalls.size(), calls);
    if (calls) {
        QCOMPARE(fake->topmostCalls[0].window, &w);
        QVERIFY(fake->topmostCalls[0].on);
    }
}

void TestCalendarWindow::sheetIsFilledUnderTheBusyPointer()
{
    CalendarWindow w(*ctx);
    // Filling the sheet at start-up shows the busy pointer and clears it, and each month turn does
    // so again.
    QCOMPARE(fake->busyCalls, (QList<bool>{true, false}));
    QCOMPARE(shownMonth(&w), (QPair<int, int>(2001, 10)));
    QCOMPARE(control<QLabel>(w, "Label1")->text(), u" 2001年 10月"_s);
    QCOMPARE(control<QLabel>(w, "Label2", 0)->text(), u"日"_s);
    QCOMPARE(control<QLabel>(w, "Label2", 6)->text(), u"土"_s);
    QCOMPARE(dayLabel(w, 0, 1)->text(), u" 1"_s); // October 2001 begins on a Monday
    // Day d sits at index d plus the first day's column, 31 + 0 = 31 here, which is row 31 / 7 =
    // 4, column 3; the label before the 1st stays empty.
    QCOMPARE(dayLabel(w, 4, 3)->text(), u"31"_s);
    QCOMPARE(dayLabel(w, 0, 0)->text(), QString());
    QVERIFY(isFramed(dayLabel(w, 1, 1))); // today, the 8th
    QCOMPARE(framedDays(w), 1);
    // The title label is framed as well as today's cell.
    QVERIFY(isFramed(control<QLabel>(w, "Label1")));

    QTest::mouseClick(control<QPushButton>(w, "Command1", 1), Qt::LeftButton);
    QCOMPARE(fake->busyCalls, (QList<bool>{true, false, true, false}));
}

void TestCalendarWindow::navigation_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("newYear");
    QTest::addColumn<int>("newMonth");
    QTest::addColumn<QString>("title");
    QTest::newRow("＜ from January 2001") << 2001 << 1 << false << 2000 << 12 << u" 2000年 12月"_s;
    QTest::newRow("＞ from December 2001") << 2001 << 12 << true << 2002 << 1 << u" 2002年 1月"_s;
    QTest::newRow("＜ inside the year") << 2001 << 5 << false << 2001 << 4 << u" 2001年 4月"_s;
    QTest::newRow("＞ inside the year") << 2001 << 5 << true << 2001 << 6 << u" 2001年 6月"_s;
}

void TestCalendarWindow::navigation()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(bool, forward);
    QFETCH(int, newYear);
    QFETCH(int, newMonth);
    QFETCH(QString, title);
    CalendarWindow w(*ctx);
    QCOMPARE(control<QPushButton>(w, "Command1", 0)->text(), u"＜"_s);
    QCOMPARE(control<QPushButton>(w, "Command1", 1)->text(), u"＞"_s);
    // turnTo jumps straight to a month, so one click then shows how ＜ (Command1 0) and ＞ (Command1
    // 1) carry across the year.
    QVERIFY(turnTo(&w, year, month));
    QTest::mouseClick(forward ? control<QPushButton>(w, "Command1", 1)
                              : control<QPushButton>(w, "Command1", 0),
                      Qt::LeftButton);
    QCOMPARE(shownMonth(&w), (QPair<int, int>(newYear, newMonth)));
    QCOMPARE(control<QLabel>(w, "Label1")->text(), title);
}

void TestCalendarWindow::todayFramedAgainAfterNavigatingBack()
{
    CalendarWindow w(*ctx);
    QVERIFY(isFramed(dayLabel(w, 1, 1)));
    // Today's frame is drawn only while the shown month is today's month: November and September
    // show none, October shows it again in the same cell.
    QTest::mouseClick(control<QPushButton>(w, "Command1", 1), Qt::LeftButton);
    QCOMPARE(framedDays(w), 0);
    QTest::mouseClick(control<QPushButton>(w, "Command1", 0), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(w, "Command1", 0), Qt::LeftButton);
    QCOMPARE(framedDays(w), 0);
    QTest::mouseClick(control<QPushButton>(w, "Command1", 1), Qt::LeftButton);
    QCOMPARE(framedDays(w), 1);
    QVERIFY(isFramed(dayLabel(w, 1, 1)));
}

void TestCalendarWindow::sixRowMonthThenFourRowMonthLeavesNothing()
{
    // 2001-12-01 is a Saturday, so the 31st lands at index 36, row 5 column 1, filling the sixth
    // week row, and the 30th (a Sunday, stored as a holiday) turns red.
    fake->clock = QDateTime(QDate(2001, 12, 31), QTime(9, 0));
    ctx->holidays[0] = u"2001/12/30"_s;
    ctx->holidayLast = Value(0);
    CalendarWindow w(*ctx);
    QCOMPARE(dayLabel(w, 5, 1)->text(), u"31"_s);
    QVERIFY(isFramed(dayLabel(w, 5, 1)));
    QCOMPARE(textColour(dayLabel(w, 5, 0)), QColor(255, 0, 0));

    // February 2009 starts on a Sunday and has 28 days, so rows 4 and 5 must lose December's text,
    // frame and red colour.
    QVERIFY(turnTo(&w, 2009, 2));
    for (int r = 4; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(dayLabel(w, r, c)->text(), QString());
            QVERIFY(!isFramed(dayLabel(w, r, c)));
            QCOMPARE(textColour(dayLabel(w, r, c)), QColor(0, 0, 0));
        }
    }
    QCOMPARE(dayLabel(w, 3, 6)->text(), u"28"_s);
}

void TestCalendarWindow::holidaysAndLanguageReachTheLabels()
{
    // A line without a date and an impossible 30 February are in the list as well; holidayLast is
    // the index of the last entry read, 3 here.
    ctx->holidays[0] = u"2001/10/10"_s;
    ctx->holidays[1] = u"体育の日"_s;
    ctx->holidays[2] = u"2001/2/30"_s;
    ctx->holidays[3] = u"2001/10/8"_s; // today
    ctx->holidayLast = Value(3);
    CalendarWindow w(*ctx);
    QCOMPARE(dayLabel(w, 1, 3)->text(), u"10"_s);
    QCOMPARE(textColour(dayLabel(w, 1, 3)), QColor(255, 0, 0));
    QCOMPARE(textColour(dayLabel(w, 1, 4)), QColor(0, 0, 0));

    // A holiday that is today: red text inside a black border.
    QLabel *today = dayLabel(w, 1, 1);
    QVERIFY(isFramed(today));
    QCOMPARE(textColour(today), QColor(255, 0, 0));
    QCOMPARE(borderColour(today), QColor(0, 0, 0));
    const QImage picture = today->grab().toImage();
    // The framed cell's corner and right edge are black and the pixel just inside is white: a
    // one-pixel border around a white cell.
    QCOMPARE(QColor(picture.pixel(0, 0)), QColor(0, 0, 0));
    QCOMPARE(QColor(picture.pixel(picture.width() - 1, picture.height() / 2)), QColor(0, 0, 0));
    QCOMPARE(QColor(picture.pixel(1, 1)), QColor(255, 255, 255));
    const QImage plain = dayLabel(w, 1, 2)->grab().toImage();
    // An unframed cell's corner stays white, so no border is drawn there.
    QCOMPARE(QColor(plain.pixel(0, 0)), QColor(255, 255, 255));

    // Language 1 is English; the labels change only once calendar_calc fills the sheet again.
    ctx->settings.set<&Settings::calLanguage>(Value(1));
    w.calendar_calc();
    QCOMPARE(control<QLabel>(w, "Label1")->text(), u" 2001/October"_s);
    QCOMPARE(control<QLabel>(w, "Label2", 0)->text(), u"Sun"_s);
    QCOMPARE(control<QLabel>(w, "Label2", 3)->text(), u"Wed"_s);
}

void TestCalendarWindow::turningCarriesIntoTheYear()
{
    CalendarWindow w(*ctx);
    // The month after December is January of the next year, the one before January December.
    QVERIFY(turnTo(&w, 2001, 12));
    control<QPushButton>(w, "Command1", 1)->click();
    QCOMPARE(shownMonth(&w), (QPair<int, int>(2002, 1)));
    QVERIFY(turnTo(&w, 2001, 1));
    control<QPushButton>(w, "Command1", 0)->click();
    QCOMPARE(shownMonth(&w), (QPair<int, int>(2000, 12)));
    QCOMPARE(control<QLabel>(w, "Label1")->text(), u" 2000年 12月"_s);
}

void TestCalendarWindow::nationalAndOwnHolidaysOfAMonth_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<DayNames>("names"); // day -> tooltip; all other days plain
    // The national holidays of the shown year are computed: 5/3 falls on a Sunday, so 5/6 becomes
    // a substitute holiday, the user's name joins the national one on 5/5 on a new line, and the
    // June entry outside the month marks nothing.
    QTest::newRow("May 2026: 5/3 a Sunday, so 5/6; the user's days on top")
        << 5 << QStringList{u"2026/5/5 結婚記念日"_s, u"2026/5/7 創立記念日"_s, u"2026/6/1"_s}
        << DayNames{{3, u"憲法記念日"_s},
                    {4, u"みどりの日"_s},
                    {5, u"こどもの日\n結婚記念日"_s},
                    {6, u"振替休日"_s},
                    {7, u"創立記念日"_s}};
    // 9/22 lies between 敬老の日 and 秋分の日 and becomes a holiday; the user's bare 9/24 is named 休日, and
    // the bare 9/23 adds nothing to the national name.
    QTest::newRow("September 2026: the day between two holidays; a bare date on top")
        << 9 << QStringList{u"2026/9/24"_s, u"2026/9/23"_s}
        << DayNames{
               {21, u"敬老の日"_s}, {22, u"国民の休日"_s}, {23, u"秋分の日"_s}, {24, u"休日"_s}};
}

void TestCalendarWindow::nationalAndOwnHolidaysOfAMonth()
{
    QFETCH(int, month);
    QFETCH(QStringList, entries);
    QFETCH(DayNames, names);
    for (qsizetype i = 0; i < entries.size(); ++i)
        ctx->holidays[size_t(i)] = entries[i];
    ctx->holidayLast = Value(int(entries.size()) - 1);
    CalendarWindow w(*ctx);
    QVERIFY(turnTo(&w, 2026, month));
    int marked = 0;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            const QLabel *label = dayLabel(w, r, c);
            // Empty labels give toInt 0, which no row names, so they must be plain black with no
            // tooltip.
            const QString name = names.value(label->text().trimmed().toInt());
            const QString where = u"%1 at row %2 column %3"_s.arg(label->text()).arg(r).arg(c);
            QCOMPARE(label->toolTip(), name);
            QCOMPARE(label->accessibleDescription(), name);
            QVERIFY2(textColour(label) == (name.isEmpty() ? QColor(0, 0, 0) : QColor(255, 0, 0)),
                     qPrintable(where));
            marked += name.isEmpty() ? 0 : 1;
        }
    }
    // Every named day must be found exactly once among the 42 cells.
    QCOMPARE(marked, names.size());
}

void TestCalendarWindow::holidayCellTellsItsName()
{
    auto w = shownWindow(3630, 3000);
    QVERIFY(w);
    QVERIFY(turnTo(w.get(), 2026, 9));
    // 2026-09-01 is a Tuesday, so the 22nd falls at index 23, row 3 column 2.
    QLabel *day = dayLabel(*w, 3, 2); // Tuesday 9/22
    QCOMPARE(day->text(), u"22"_s);

    // Hovering shows the name...
    const QPoint middle = day->rect().center();
    // A tooltip event at the cell's centre is the same event hovering sends; QTRY waits for the
    // tooltip to appear.
    QHelpEvent help(QEvent::ToolTip, middle, day->mapToGlobal(middle));
    QCoreApplication::sendEvent(day, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), u"国民の休日"_s);
    QToolTip::hideText();

    // ...and a screen reader reads it as the cell's description, after the day itself.
    QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(day);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), u"22"_s);
    QCOMPARE(cell->text(QAccessible::Description), u"国民の休日"_s);

    // The next month's label in that place is an ordinary day and says nothing more.
    QTest::mouseClick(control<QPushButton>(w, "Command1", 1), Qt::LeftButton);
    // October 2026 starts on a Thursday, so the same label now holds the 20th and must have
    // dropped September's tooltip and description.
    QCOMPARE(day->text(), u"20"_s);
    QCOMPARE(day->toolTip(), QString());
    QCOMPARE(cell->text(QAccessible::Description), QString());
}

void TestCalendarWindow::resizeLaysOutAndReportsFontSizes()
{
    QSignalSpy sizes(ctx.get(), &AppContext::calendarFontSizesChanged);
    auto w = shownWindow(3630, 3000);
    QVERIFY(w);
    QCOMPARE(Twips::outerHeight(w.get()), 3000.0);
    QVERIFY(!sizes.isEmpty());
    // The 3000-twip outer height gives the fonts of the layout row for 3000: title 20, headings
    // 12, days 14, and the new sizes are signalled.
    QCOMPARE(ctx->state.calTitleFontSize, 20);

    QCOMPARE(control<QPushButton>(w, "Command1", 1)->size(), QSize(18, 18)); // 270 twips
    QCOMPARE(control<QPushButton>(w, "Command1", 0)->size(), QSize(18, 18));
    QCOMPARE(control<QPushButton>(w, "Command1", 1)->font().pointSize(), 7);
    // Next sits at 3630 - 270 - 120 = 3240 and previous 270 further left at 2970.
    QCOMPARE(twipsOf(control<QPushButton>(w, "Command1", 1)->x()), 3240.0);
    QCOMPARE(twipsOf(control<QPushButton>(w, "Command1", 0)->x()), 2970.0);
    // 3000 - 350 - 270 = 2380 twips round to 159 pixels, which read back as 2385.
    QCOMPARE(twipsOf(control<QPushButton>(w, "Command1", 1)->y()),
             2385.0); // 2380 to the nearest pixel
    QCOMPARE(control<QLabel>(w, "Label1")->height(), Twips::toPx(500));
    QCOMPARE(control<QLabel>(w, "Label1")->width(), Twips::toPx(3630 - 125));
    QCOMPARE(control<QLabel>(w, "Label1")->font().pointSize(), 20);
    QCOMPARE(control<QLabel>(w, "Label2", 0)->font().pointSize(), 12);
    QCOMPARE(dayLabel(*w, 3, 4)->font().pointSize(), 14);
    QCOMPARE(control<QLabel>(w, "Label2", 0)->y(), Twips::toPx(500));
    const double h = (3000 - 350 - 500) / 7.0;
    QCOMPARE(dayLabel(*w, 5, 0)->y(), Twips::toPx(500 + 6 * h));
    QCOMPARE(dayLabel(*w, 0, 6)->x(), Twips::toPx((3630 - 200) / 7.0 * 6 + 50));

    // Resizing stores the day font size into the column entries and the all-items entry 8, but not
    // into the title's entry 7, whose size goes to state.calTitleFontSize.
    for (size_t j : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 8u})
        QCOMPARE(ctx->settings.values().calFontSize[j], qint16(14));
    QCOMPARE(ctx->settings.values().calFontSize[7], qint16(10));

    // A lower window: smaller buttons and fonts, reported again.
    Twips::setOuterGeometry(w.get(), 1500, 1500, 3630, 2010);
    QTRY_COMPARE(control<QPushButton>(w, "Command1", 1)->width(), Twips::toPx(201));
    QCOMPARE(control<QPushButton>(w, "Command1", 1)->font().pointSize(), 5);
    QCOMPARE(ctx->state.calTitleFontSize, 13);
    QCOMPARE(ctx->settings.values().calFontSize[0], qint16(8));
}

void TestCalendarWindow::resizeSnapsBackOntoTheScreen()
{
    auto w = shownWindow(3630, 2715);
    QVERIFY(w);
    // More than half beyond the right and the bottom edges of the 15360 x 11520 screen.
    w->move(Twips::toPx(14000), Twips::toPx(10500));
    Twips::setOuterGeometry(w.get(), 14000, 10500, 3630, 3000);
    // After the resize the window snaps to 15360 - 3630 = 11730 and 11520 - 3000 = 8520.
    QTRY_COMPARE(w->pos(), QPoint(Twips::toPx(15360 - 3630), Twips::toPx(11520 - 3000)));
}

void TestCalendarWindow::tooLowWindowKeepsItsControls()
{
    auto w = shownWindow(3630, 3000);
    QVERIFY(w);
    const QRect button = control<QPushButton>(w, "Command1", 1)->geometry();
    const QRect title = control<QLabel>(w, "Label1")->geometry();
    ctx->settings.set<&Settings::calFontSize>(0, 99);
    // 645 is below the 660 needed for a layout, so the inner height becomes 645 - 345 = 300 twips
    // while the controls keep their places and the stored 99-point font is not overwritten.
    Twips::setOuterGeometry(w.get(), 1500, 1500, 4500, 645);
    QTRY_COMPARE(w->height(), Twips::toPx(645 - 345));
    QCoreApplication::processEvents();
    QCOMPARE(control<QPushButton>(w, "Command1", 1)->geometry(), button);
    QCOMPARE(control<QLabel>(w, "Label1")->geometry(), title);
    QCOMPARE(ctx->settings.values().calFontSize[0], qint16(99));
}

void TestCalendarWindow::textsFitTheirLabels()
{
    ctx->holidays[0] = u"2001/10/8"_s;
    ctx->holidays[1] = u"2001/10/10"_s;
    ctx->holidayLast = Value(1);
    // The design fonts, then the shipped settings' fonts (10-point ＭＳ ゴシック everywhere).
    for (const qint16 points : {0, 10}) {
        std::array<QString, 9> names;
        std::array<qint16, 9> sizes{};
        if (points > 0) {
            names.fill(u"ＭＳ ゴシック"_s);
            sizes.fill(points);
        }
        ctx->settings.set<&Settings::calFontName>(names);
        ctx->settings.set<&Settings::calFontSize>(sizes);
        for (int language : {0, 1}) {
            // The design size and a larger window of about the same proportions.
            for (const auto &[width, height] :
                 {std::pair{3630.0, 2715.0}, std::pair{5445.0, 4000.0}}) {
                ctx->settings.set<&Settings::calLanguage>(Value(language));
                auto w = shownWindow(width, height);
                QVERIFY(w);
                // Without the keyboard's focus ring, which covers part of a focused day.
                if (QWidget *focused = w->focusWidget())
                    focused->clearFocus();
                // When TAMO_CALENDAR_GRAB names a folder, each case is saved there as a picture to
                // look at.
                const QString dir = qEnvironmentVariable("TAMO_CALENDAR_GRAB");
                if (!dir.isEmpty())
                    w->grab().save(
                        dir +
                        u"/calendar-%1-%2-%3.png"_s.arg(language).arg(int(height)).arg(points));
                // The ink of every heading and of the widest day text lies inside its label.
                for (int line = 0; line < 7; ++line) {
                    for (int c = 0; c < 7; ++c) {
                        QLabel *label =
                            line == 0 ? control<QLabel>(w, "Label2", c) : dayLabel(*w, line - 1, c);
                        // "28" stands in for every day cell, empty ones included, as the widest
                        // day text.
                        const QString text = line == 0 ? label->text() : u"28"_s;
                        const QFontMetrics fm(label->font());
                        const QRect ink = fm.tightBoundingRect(text);
                        const QRect room = label->contentsRect();
                        QVERIFY2(
                            ink.width() <= room.width() && ink.height() <= room.height(),
                            qPrintable(
                                u"'%1' in line %2 at height %3"_s.arg(text).arg(line).arg(height)));
                        // And it is drawn where it fits: no day's digits are cut off (today's
                        // framed cell among them).
                        if (line > 0 && !label->text().isEmpty()) {
                            const int shown = visibleInkRows(label);
                            const int whole = fm.tightBoundingRect(label->text()).height();
                            // One pixel row of slack allows for the antialiased edge the threshold
                            // may miss.
                            QVERIFY2(shown >= whole - 1,
                                     qPrintable(u"'%1' shows %2 of %3 rows at height %4"_s
                                                    .arg(label->text())
                                                    .arg(shown)
                                                    .arg(whole)
                                                    .arg(height)));
                        }
                    }
                }
                // September makes the longest English title, so it must fit the title's width and
                // height.
                QVERIFY(turnTo(w.get(), 2001, 9)); // the longest English month name
                const QLabel *title = control<QLabel>(w, "Label1");
                const QFontMetrics tm(title->font());
                QVERIFY2(tm.horizontalAdvance(title->text()) <= title->contentsRect().width(),
                         qPrintable(title->text()));
                QVERIFY(tm.tightBoundingRect(title->text()).height() <=
                        title->contentsRect().height());
            }
        }
    }
}

void TestCalendarWindow::closeStoresBoundsAndClearsShownFlag_data()
{
    QTest::addColumn<bool>("placesWindows");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::newRow("X11") << true << 3000.0 << 2250.0;
    // Native Wayland tells no place: the stored one stays.
    QTest::newRow("native Wayland") << false << 1500.0 << 1500.0;
}

void TestCalendarWindow::closeStoresBoundsAndClearsShownFlag()
{
    QFETCH(bool, placesWindows);
    QFETCH(double, left);
    QFETCH(double, top);
    fake->placesWindows = placesWindows;
    ctx->settings.set<&Settings::calLeft>(Value(1500));
    ctx->settings.set<&Settings::calTop>(Value(1500));
    // WA_DeleteOnClose deletes the window on close, and the QPointer turns null once that happens.
    QPointer<CalendarWindow> w = new CalendarWindow(*ctx);
    w->setAttribute(Qt::WA_DeleteOnClose);
    ctx->state.calendarShown = 1;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.data()));
    Twips::setOuterGeometry(w.data(), 3000, 2250, 4620, 3045);
    QTRY_COMPARE(w->size(), QSize(300, 180));
    QTRY_COMPARE(w->pos(), QPoint(200, 150));

    QVERIFY(w->close());
    QCOMPARE(ctx->settings.values().calLeft.toNumber(), left);
    QCOMPARE(ctx->settings.values().calTop.toNumber(), top);
    QCOMPARE(ctx->settings.values().calWidth.toNumber(), 4620.0);
    QCOMPARE(ctx->settings.values().calHeight.toNumber(), 3045.0);
    // Closing stores the outer bounds and clears the shown flag.
    QCOMPARE(ctx->state.calendarShown, 0);
    QTRY_VERIFY(w.isNull());

    // The next opening runs the start-up again from the stored bounds.
    CalendarWindow again(*ctx);
    QCOMPARE(again.size(), QSize(300, 180));
    QCOMPARE(again.pos(), QPoint(Twips::toPx(left), Twips::toPx(top)));
}

void TestCalendarWindow::closeAtProgramEndStoresNothing()
{
    CalendarWindow w(*ctx);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ctx->state.calendarShown = 1;
    // When the program is ending, close stores nothing and leaves the shown flag at 1.
    ctx->state.ending = true;
    w.close();
    QCOMPARE(ctx->settings.values().calWidth, Value(3000));
    QCOMPARE(ctx->settings.values().calLeft, Value());
    QCOMPARE(ctx->state.calendarShown, 1);
}

void TestCalendarWindow::unreachablePlaceComesBack_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QRect>("expected"); // outer twips on the 15360 x 11520 screen
    QTest::newRow("as stored") << 3000.0 << 2250.0 << 4620.0 << 3045.0
                               << QRect(3000, 2250, 4620, 3045);
    // A place far off screen comes back to 0, 0, and a size too small or negative becomes the
    // design 3630 x 2715.
    QTest::newRow("negative place, one pixel")
        << -150000.0 << -150000.0 << 15.0 << 15.0 << QRect(0, 0, 3630, 2715);
    QTest::newRow("negative size")
        << 3000.0 << 2250.0 << -1.0 << -1.0 << QRect(3000, 2250, 3630, 2715);
    // A huge size becomes the design size, and the huge place is moved so the window ends at the
    // screen's right and bottom edges.
    QTest::newRow("huge") << 1e9 << 1e9 << 1e9 << 1e9
                          << QRect(15360 - 3630, 11520 - 2715, 3630, 2715);
    // Here a window left of the screen is brought to 0, unlike keepOnScreen during a resize, which
    // leaves the left edge alone.
    QTest::newRow("left of the screen")
        << -4000.0 << 2250.0 << 4620.0 << 3045.0 << QRect(0, 2250, 4620, 3045);
    QTest::newRow("below the screen")
        << 3000.0 << 11000.0 << 4620.0 << 3045.0 << QRect(3000, 11520 - 3045, 4620, 3045);
}

void TestCalendarWindow::unreachablePlaceComesBack()
{
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QRect, expected);
    ctx->settings.set<&Settings::calLeft>(Value(left));
    ctx->settings.set<&Settings::calTop>(Value(top));
    ctx->settings.set<&Settings::calWidth>(Value(width));
    ctx->settings.set<&Settings::calHeight>(Value(height));
    CalendarWindow w(*ctx);
    QCOMPARE(w.pos(), QPoint(Twips::toPx(expected.x()), Twips::toPx(expected.y())));
    QCOMPARE(w.size(), QSize(Twips::toPx(expected.width() - Twips::frameWidth),
                             Twips::toPx(expected.height() - Twips::frameHeight)));
    // The corrected bounds are written back to the settings at construction.
    QCOMPARE(ctx->settings.values().calLeft.toNumber(), double(expected.x()));
    QCOMPARE(ctx->settings.values().calTop.toNumber(), double(expected.y()));
    QCOMPARE(ctx->settings.values().calWidth.toNumber(), double(expected.width()));
    QCOMPARE(ctx->settings.values().calHeight.toNumber(), double(expected.height()));
}

void TestCalendarWindow::closeOffScreenStoresAReachablePlace()
{
    auto w = shownWindow(3630, 3000);
    QVERIFY(w);
    ctx->state.calendarShown = 1;
    // A one-pixel window placed left of and below the screen is stored at the design size, moved
    // to 0 and to 11520 - 2715 = 8805.
    w->resize(1, 1);
    w->move(-3000, 20000);
    QVERIFY(w->close());
    QCOMPARE(ctx->settings.values().calLeft.toNumber(), 0.0);
    QCOMPARE(ctx->settings.values().calTop.toNumber(), 11520.0 - 2715);
    QCOMPARE(ctx->settings.values().calWidth.toNumber(), 3630.0);
    QCOMPARE(ctx->settings.values().calHeight.toNumber(), 2715.0);
}

void TestCalendarWindow::markupShowsAsTyped()
{
    ctx->settings.set<&Settings::titleBarText>(u"<h1>予定</h1>[*]"_s);
    // Your own day's name from holiday.txt becomes the cell's tooltip.
    ctx->holidays[0] = u"2001/10/10 <img src=/dev/zero>"_s;
    auto w = shownWindow(3630, 3000);
    QVERIFY(w);
    // The title bar text is shown as typed, markup and [*] included.
    QCOMPARE(w->windowHandle()->title(), u" Calendar  <h1>予定</h1>[*]"_s);
    QCOMPARE(control<QLabel>(w, "Label1")->textFormat(), Qt::PlainText);
    for (int c = 0; c < 7; ++c) {
        QCOMPARE(control<QLabel>(w, "Label2", c)->textFormat(), Qt::PlainText);
        for (int line = 0; line < 6; ++line)
            QCOMPARE(dayLabel(*w, line, c)->textFormat(), Qt::PlainText);
    }
    QLabel *day = dayLabel(*w, 1, 3); // Wednesday 10/10
    QCOMPARE(day->text(), u"10"_s);
    QTextDocument tip;
    // The tooltip is read as HTML here, and its plain text must be the name as typed, so the
    // name's markup is escaped and never rendered.
    tip.setHtml(day->toolTip());
    QCOMPARE(tip.toPlainText(), u"<img src=/dev/zero>"_s);
}

void TestCalendarWindow::settingsWindowOperations()
{
    CalendarWindow w(*ctx);

    // Entry 0 restyles the Sunday heading and Sunday days at once; the other columns and the title
    // keep ＭＳ ゴシック.
    ctx->settings.set<&Settings::calFontName>(0, u"ＭＳ Ｐ明朝"_s);
    ctx->settings.set<&Settings::calFontSize>(0, 15);
    ctx->settings.set<&Settings::calForeColor>(0, Value(u"16711680"_s));
    QCOMPARE(dayLabel(w, 4, 0)->font().family(), storedFont(u"ＭＳ Ｐ明朝"_s, 9).family());
    QCOMPARE(control<QLabel>(w, "Label2", 0)->font().pointSize(), 15);
    QCOMPARE(textColour(dayLabel(w, 4, 0)), QColor(0, 0, 255));
    QCOMPARE(textColour(control<QLabel>(w, "Label2", 0)), QColor(0, 0, 255));
    QCOMPARE(dayLabel(w, 4, 1)->font().family(), storedFont(u"ＭＳ ゴシック"_s, 9).family());
    QCOMPARE(control<QLabel>(w, "Label1")->font().family(),
             storedFont(u"ＭＳ ゴシック"_s, 9).family());
    // The all-items entry is not a column: it is shown through the entries it was copied to.
    ctx->settings.set<&Settings::calForeColor>(8, Value(32768));
    ctx->settings.set<&Settings::calFontSize>(8, 30);
    QCOMPARE(textColour(dayLabel(w, 4, 0)), QColor(0, 0, 255));
    QCOMPARE(control<QLabel>(w, "Label2", 0)->font().pointSize(), 15);

    ctx->settings.set<&Settings::calFontName>(7, u"ＭＳ Ｐゴシック"_s);
    ctx->settings.set<&Settings::calFontBold>(7, -1);
    ctx->settings.set<&Settings::calForeColor>(7, Value(32768));
    QCOMPARE(control<QLabel>(w, "Label1")->font().family(),
             storedFont(u"ＭＳ Ｐゴシック"_s, 9).family());
    QVERIFY(control<QLabel>(w, "Label1")->font().bold());
    QCOMPARE(textColour(control<QLabel>(w, "Label1")), QColor(0, 128, 0));
    QCOMPARE(dayLabel(w, 0, 1)->font().family(), storedFont(u"ＭＳ ゴシック"_s, 9).family());

    // Once the window is open, each back colour applies as soon as it is set on its own: the title
    // turns red while the headings stay white.
    ctx->settings.set<&Settings::calBackColor>(0, Value(255));
    QCOMPARE(backColour(control<QLabel>(w, "Label1")), QColor(255, 0, 0));
    QCOMPARE(backColour(control<QLabel>(w, "Label2", 0)), QColor(255, 255, 255));
    ctx->settings.set<&Settings::calBackColor>(1, Value(u"65280"_s));
    QCOMPARE(backColour(&w), QColor(0, 255, 0));
    QCOMPARE(backColour(control<QLabel>(w, "Label2", 6)), QColor(0, 255, 0));
    QCOMPARE(backColour(dayLabel(w, 5, 6)), QColor(0, 255, 0));
    QCOMPARE(backColour(control<QLabel>(w, "Label1")), QColor(255, 0, 0));

    // Each live change of calOnTop reaches the platform, turning topmost on and then off for this
    // window.
    ctx->settings.set<&Settings::calOnTop>(Value(1));
    ctx->settings.set<&Settings::calOnTop>(Value(0));
    QCOMPARE(fake->topmostCalls.size(), 2);
    QVERIFY(fake->topmostCalls[0].on);
    QVERIFY(!fake->topmostCalls[1].on);
    QCOMPARE(fake->topmostCalls[1].window, &w);
}

void TestCalendarWindow::fontChangeKeepsHolidayColour()
{
    // The Sunday holiday 2001-10-07 stays red when the Sunday font changes.
    ctx->holidays[0] = u"2001/10/7"_s; // a Sunday
    ctx->holidayLast = Value(0);
    CalendarWindow w(*ctx);
    QCOMPARE(textColour(dayLabel(w, 1, 0)), QColor(255, 0, 0));
    ctx->settings.set<&Settings::calFontSize>(0, 20);
    QCOMPARE(dayLabel(w, 1, 0)->font().pointSize(), 20);
    QCOMPARE(textColour(dayLabel(w, 1, 0)), QColor(255, 0, 0));
    // A new text colour paints the whole column until the sheet is computed again.
    ctx->settings.set<&Settings::calForeColor>(0, Value(16711680));
    QCOMPARE(textColour(dayLabel(w, 1, 0)), QColor(0, 0, 255));
    w.calendar_calc();
    // calc paints the holiday red again and leaves the other Sundays blue.
    QCOMPARE(textColour(dayLabel(w, 1, 0)), QColor(255, 0, 0));
    QCOMPARE(textColour(dayLabel(w, 2, 0)), QColor(0, 0, 255));
}

void TestCalendarWindow::textsReadableUnderDarkScheme()
{
    Contrast::DarkScheme dark;
    // A holiday's colour is the user's (red by default, 4:1 on white): a dark red here.
    ctx->settings.set<&Settings::holidayColor>(u"128"_s);
    auto w = shownWindow(3630, 3000);
    QVERIFY(w);
    QVERIFY(dayLabel(*w, 1, 1)->text().contains(u"8"_s)); // 体育の日 in the holiday colour
    QCOMPARE(dayLabel(*w, 1, 1)->palette().color(QPalette::Text), QColor(128, 0, 0));
    // Any text Contrast finds too faint is a fault, and a framed cell whose border has less than
    // 4.5:1 contrast against its background adds one more.
    QStringList faults = Contrast::lowContrast(w.get());
    // Today's frame is drawn in the cell's window-text colour.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            if (isFramed(dayLabel(*w, r, c)) &&
                Contrast::ratio(borderColour(dayLabel(*w, r, c)), backColour(dayLabel(*w, r, c))) <
                    4.5)
                faults << u"today's frame"_s;
    QCOMPARE(framedDays(*w), 1);
    // When TAMO_SHOTS names a folder, the dark window is saved there as a picture.
    const QString shots = qEnvironmentVariable("TAMO_SHOTS");
    if (!shots.isEmpty())
        w->grab().save(shots + u"/calendar-dark.png"_s);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));
}

void TestCalendarWindow::keysStepTheMonths()
{
    auto w = shownWindow(3630, 3000);
    QVERIFY(w);
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Also while one of the buttons has the focus (a button's arrows would move the focus).
    control<QPushButton>(w, "Command1", 1)->setFocus();
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), key);
        return shownMonth(w.get());
    };
    using YM = QPair<int, int>;
    // Right, Page Down and Down step a month forward, Left, Up and Page Up step back, across the
    // year too.
    QCOMPARE(press(Qt::Key_Right), YM(2001, 11));
    QCOMPARE(press(Qt::Key_PageDown), YM(2001, 12));
    QCOMPARE(press(Qt::Key_Down), YM(2002, 1));
    QCOMPARE(press(Qt::Key_Left), YM(2001, 12));
    QCOMPARE(press(Qt::Key_Up), YM(2001, 11));
    QCOMPARE(press(Qt::Key_PageUp), YM(2001, 10));
    QCOMPARE(press(Qt::Key_PageUp), YM(2001, 9));
    QCOMPARE(control<QLabel>(w, "Label1")->text().contains(u"9"_s), true);
    // Home returns to today's month, where today's cell is framed again.
    QCOMPARE(press(Qt::Key_Home), YM(2001, 10));
    QCOMPARE(framedDays(*w), 1);
}

void TestCalendarWindow::screenReaderHearsTodayAndHolidays()
{
    // Today (the clock's 2001-10-08) is 体育の日 that year.
    CalendarWindow w(*ctx);
    QCOMPARE(QAccessible::queryAccessibleInterface(&w)->role(), QAccessible::Window);
    QMap<QString, QString> said;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(dayLabel(w, r, c));
            QVERIFY(cell);
            // Only cells with a description are collected, keyed by their trimmed day number.
            const QString text = cell->text(QAccessible::Description);
            if (!text.isEmpty())
                said.insert(cell->text(QAccessible::Name).trimmed(), text);
        }
    // Today's description is 今日、 followed by its holiday's name.
    QCOMPARE(said, (QMap<QString, QString>{{u"8"_s, u"今日、体育の日"_s}}));
    // The tooltip keeps the holiday's name alone.
    ctx->settings.set<&Settings::holidayColor>(u"255"_s);
    QVERIFY(turnTo(&w, 2001, 11));
    QMap<QString, QString> november;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            if (!dayLabel(w, r, c)->accessibleDescription().isEmpty())
                november.insert(dayLabel(w, r, c)->text().trimmed(),
                                dayLabel(w, r, c)->accessibleDescription());
    // November 2001 has two holidays, and each description is just its name.
    QCOMPARE(november,
             (QMap<QString, QString>{{u"3"_s, u"文化の日"_s}, {u"23"_s, u"勤労感謝の日"_s}}));
    QVERIFY(turnTo(&w, 2001, 10));
    // The tooltip on today's cell holds the holiday's name without the 今日、 in front.
    QCOMPARE(dayLabel(w, 1, 1)->toolTip(), u"体育の日"_s);
}

QTEST_MAIN(TestCalendarWindow)
#include "tst_calendarwindow.moc"
