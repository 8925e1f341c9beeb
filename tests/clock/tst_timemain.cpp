/*
 * Tests TimeMain, the main clock window, started by MainFixture on a fake platform and a temporary
 * directory. The tests cover what start-up shows, the layout in twips and in device-independent
 * pixels, how presses on rows and clicks on indicators change the settings and the drawn text, and
 * what a close writes back. StartWatch is an application-wide event filter that records the window
 * as it was at its first Show and its first Paint. Geometry is compared in twips through
 * shownGeometry and the Twips conversions, at 15 twips to a pixel as the numbers below show.
 * reloadedSettings reads back the settings file that close wrote.
 */
#include "clockrow.h"
#include "controls.h"
#include "mainfixture.h"

#include "fileio.h"
#include "greeting.h"
#include "picturebutton.h"
#include "shownplace.h"
#include "storedfont.h"
#include "twips.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The place and size the fixture's settings file starts with.
void verifyPlaceKept(const Settings &stored)
{
    // Seen from the cases below, 3000 and 1500 twips are the (200, 100) px start place, and 5000
    // includes the 345-twip frame height.
    QCOMPARE(stored.mainLeft.toNumber(), 3000.0);
    QCOMPARE(stored.mainTop.toNumber(), 1500.0);
    QCOMPARE(stored.mainWidth.toNumber(), 6000.0);
    QCOMPARE(stored.mainHeight, qint16(5000));
}

// What the main window held when it was first shown and when it was first drawn.
class StartWatch final : public QObject
{
public:
    // A filter on the application object sees events for every object, so the window's first Show
    // is caught before start() returns its pointer. The destructor removes the filter so later
    // tests are not watched.
    StartWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~StartWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    StartWatch(const StartWatch &) = delete;
    StartWatch &operator=(const StartWatch &) = delete;

    // -1 means "not shown yet"; the check below uses it to record only the first Show.
    double heightAtShow = -1;
    // Starts true so that a window that never gets a Show event fails the check that no text box
    // existed.
    bool textBoxAtShow = true;
    bool drawn = false;
    QString rowAtFirstDrawing;
    QString frontPageAtFirstDrawing;

protected:
    // Always returns false, so events pass on unchanged and the filter only observes.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *main = qobject_cast<TimeMain *>(watched);
        if (!main)
            return false;
        if (event->type() == QEvent::Show && heightAtShow < 0) {
            // Twips::outerHeight includes the frame, so this value compares directly with the
            // stored 5000.
            heightAtShow = Twips::outerHeight(main);
            textBoxAtShow = main->findChild<QPlainTextEdit *>() != nullptr;
        } else if (event->type() == QEvent::Paint && !drawn) {
            drawn = true;
            if (const auto *row = main->findChild<ClockRow *>(u"Label1_0"_s))
                rowAtFirstDrawing = row->text();
            if (const auto *page = main->findChild<QPlainTextEdit *>(u"Text3_0"_s))
                frontPageAtFirstDrawing = page->toPlainText();
        }
        return false;
    }
};

} // namespace

class TestTimeMain final : public QObject, protected MainFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { MainFixture::initTestCase(); }
    void init() { MainFixture::init(); }
    void cleanup() { MainFixture::cleanup(); }

    void startUpFillsTheWindow();
    void startUpShowsTheWindowBeforeItsFonts_data();
    void startUpShowsTheWindowBeforeItsFonts();
    void startUpAnnouncesSummerTime();
    void controlsHaveAccessibleNames();
    void sixRightPressesReturnRowToItsCity();
    void leftPressOnJapanGivesGermany();
    void indicatorClickTurnsAutoDstOffForAllRows();
    void handEditedValuesNeverCrash();
    void foldThenCloseKeepsStoredPlace();
    void closeStoresPlaceAndSize_data();
    void closeStoresPlaceAndSize();
    void closeUnmovedKeepsExactTwips();
    void unreachablePlaceComesBack_data();
    void unreachablePlaceComesBack();
    void closeOffScreenStoresAReachablePlace();
    void captionShowsMarkupAsTyped();
    void minimisedOrMaximisedCloseKeepsPlace_data();
    void minimisedOrMaximisedCloseKeepsPlace();
    void closeWritesMemoPagesAndEndsCompanions();
    void alwaysOnTopAtStartUpAndOff();
    void geometryIsInDeviceIndependentPixels();
    void rowTextFitsItsRow_data();
    void rowTextFitsItsRow();
};

void TestTimeMain::startUpFillsTheWindow()
{
    TimeMain *w = start(baseSettings());
    // The title is a fixed prefix, two spaces, then the settings' title text.
    QCOMPARE(w->windowTitle(), u"【TamoＴｉｍｅ v1.7e】  テスト"_s);
    QVERIFY(w->isVisible());
    // All three rows show the fake clock's one instant: Japan at 13:05 is 04:05 UTC, which is
    // 00:05 in New York on summer time and 06:05 in Germany on summer time. The third row uses
    // another format.
    QCOMPARE(control<ClockRow>(w, "Label1", 0)->text(), u" 10月8日(月) 13時05分09秒"_s);
    QCOMPARE(control<ClockRow>(w, "Label1", 1)->text(), u" 10月8日(月) 00時05分09秒/NY"_s);
    QCOMPARE(control<ClockRow>(w, "Label1", 2)->text(), u" 10月8日(月) 06：05：09(独)"_s);
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(),
             shown(panelText(m_platform->clock, u"言葉281"_s)));
    QVERIFY(control<QPlainTextEdit>(w, "Text2")
                ->toPlainText()
                .startsWith(u"こんにちは【今日の言葉】281日41週\n言葉281"_s));
    QCOMPARE(w->memoBoxText(0), scheduleText);
    QCOMPARE(w->memoBoxText(1), memoText);
    QCOMPARE(control<QPlainTextEdit>(w, "Text3", 0)->toPlainText(), shown(scheduleText));
    QVERIFY(control<QPlainTextEdit>(w, "Text3", 0)->isVisible());
    QVERIFY(!control<QPlainTextEdit>(w, "Text3", 1)->isVisible());
    QVERIFY(control<QPlainTextEdit>(w, "Text2")->isVisible());
    for (int k = 0; k < 3; ++k)
        QVERIFY(control<ClockRow>(w, "Label1", k)->isVisible() &&
                control<PictureButton>(w, "Image1", k)->isVisible());
    QVERIFY(control<PictureButton>(w, "Image4")->isVisible() &&
            control<PictureButton>(w, "Image5")->isVisible());

    // Place and size from the settings; the memo fills what the rows and the panel leave.
    const MainGeometry g = shownGeometry(w);
    QCOMPARE_SHOWN(g.windowHeight, 5000.0);
    QCOMPARE_SHOWN(g.windowWidth, 6000.0);
    QCOMPARE(w->pos(), QPoint(200, 100));
    // The widget's height excludes the 345-twip frame, so 5000 - 345 twips is what is converted to
    // pixels.
    QCOMPARE(w->height(), Twips::toPx(5000 - 345));
    // A row is 1.03 times its font size, or the installed font's line height when that is more.
    const double lineH = (QFontMetricsF(control<ClockRow>(w, "Label1", 1)->font()).height() +
                          2 * control<ClockRow>(w, "Label1", 1)->frameWidth()) *
                         Twips::perPixel;
    // 20.25 points taken to twips and times 1.03, unless the font's line height plus both frame
    // edges, in twips, is taller.
    const double rowH = std::max(20.25 * tpp * 1.03, lineH);
    QCOMPARE_SHOWN(g.rows[1].height, rowH);
    // The memo starts below three rows, a 25-twip gap and the word panel, and takes the rest of
    // the height minus the frame.
    QCOMPARE_SHOWN(g.memo[0].top, 3 * rowH + 25 + g.wordPanel.height);
    QCOMPARE_SHOWN(g.memo[0].height, 5000 - (3 * rowH + 25) - g.wordPanel.height - 345);
    QCOMPARE_SHOWN(ctx().state.memoHeight, g.memo[0].height);
    QCOMPARE(ctx().state.panelsExpanded, 1);
    QCOMPARE(ctx().state.currentMemoPage, 0);

    // Today's line of the schedule becomes its first visible line.
    QCOMPARE(ctx().memoTodayLine, qint16(2));
    // memoTodayLine 2 turns into a scroll of the front page by 2 lines through the platform.
    QVERIFY(!m_platform->scrollCalls.isEmpty());
    QCOMPARE(m_platform->scrollCalls.last().box, control<QPlainTextEdit>(w, "Text3", 0));
    QCOMPARE(m_platform->scrollCalls.last().lines, 2);
    QVERIFY(m_platform->topmostCalls.isEmpty());
    QVERIFY2(m_platform->messages.isEmpty(), qPrintable(m_platform->messageTexts().join(u'|')));

    // When the variable is set, a picture of the started window is saved to the path it names.
    if (qEnvironmentVariableIsSet("TAMO_CLOCK_SCREENSHOT"))
        w->grab().save(qEnvironmentVariable("TAMO_CLOCK_SCREENSHOT"));
}

void TestTimeMain::startUpShowsTheWindowBeforeItsFonts_data()
{
    QTest::addColumn<bool>("panels");
    QTest::addColumn<bool>("refitted");
    // The memo fills what the rows leave: the stored height is the fitted one.
    QTest::newRow("rows, word and memo") << true << false;
    // The rows alone fit a lower window than the one stored: fitted once the fonts are known.
    QTest::newRow("rows only") << false << true;
}

void TestTimeMain::startUpShowsTheWindowBeforeItsFonts()
{
    QFETCH(bool, panels);
    QFETCH(bool, refitted);
    Settings s = baseSettings();
    s.todaysWordShow = {panels ? 1 : 0, panels ? 1 : 0};
    s.memoShow = {panels ? 1 : 0, panels ? 1 : 0};
    // Made before start() so that it sees the very first Show and Paint.
    const StartWatch watch;
    TimeMain *w = start(s);
    // Shown at the size it closed with, before any text box is made: making one lays out its
    // empty page and so starts the font system, which the window need not wait for.
    QCOMPARE_SHOWN(watch.heightAtShow, 5000.0);
    QVERIFY(!watch.textBoxAtShow);
    const MainGeometry g = shownGeometry(w);
    if (refitted) {
        QVERIFY2(g.windowHeight < 4000, qPrintable(QString::number(g.windowHeight)));
        // Refitted, the client height ends exactly at the bottom of the third row.
        QCOMPARE_SHOWN(g.windowHeight - Twips::frameHeight, g.rows[2].top + g.rows[2].height);
    } else {
        QCOMPARE_SHOWN(g.windowHeight, 5000.0);
    }
    // Nothing was drawn in between: the first drawing already shows the time and the schedule.
    QVERIFY(QTest::qWaitFor([&] { return watch.drawn; }));
    QCOMPARE(watch.rowAtFirstDrawing, u" 10月8日(月) 13時05分09秒"_s);
    if (panels)
        QCOMPARE(watch.frontPageAtFirstDrawing, shown(scheduleText));
}

void TestTimeMain::startUpAnnouncesSummerTime()
{
    // The spy is attached before start() because the signal is emitted during start-up.
    QSignalSpy determined(m_ctx.get(), &AppContext::dstDetermined);
    TimeMain *w = start(baseSettings());
    QVERIFY(determined.count() >= 1);
    QCOMPARE(ctx().settings.world().naDstStart, QDate(2001, 4, 1));
    // Six cities; only city 0, Japan, has no active summer time, matching the indicators below.
    QCOMPARE(ctx().settings.world().cityDstActive, (std::array<int, 6>{0, 1, 1, 1, 1, 1}));
    QCOMPARE(control<PictureButton>(w, "Image1", 0)->pictureKind(), Art::NormalTime);
    QCOMPARE(control<PictureButton>(w, "Image1", 1)->pictureKind(), Art::SummerTime);
    QCOMPARE(control<PictureButton>(w, "Image1", 2)->pictureKind(), Art::SummerTime);
}

void TestTimeMain::controlsHaveAccessibleNames()
{
    TimeMain *w = start(baseSettings());
    QCOMPARE(control<QPushButton>(w, "Command1")->accessibleName(), u"設定"_s);
    QCOMPARE(control<PictureButton>(w, "Image4")->accessibleName(), u"バイオリズム"_s);
    QCOMPARE(control<PictureButton>(w, "Image5")->accessibleName(), u"カレンダー"_s);
    // Each indicator says its row and its state.
    QCOMPARE(control<PictureButton>(w, "Image1", 0)->accessibleName(), u"上段 通常時間"_s);
    QCOMPARE(control<PictureButton>(w, "Image1", 1)->accessibleName(), u"中段 サマータイム"_s);
    QCOMPARE(control<PictureButton>(w, "Image1", 2)->accessibleName(), u"下段 サマータイム"_s);
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->accessibleName(), u"今日の言葉"_s);
    QCOMPARE(control<QPlainTextEdit>(w, "Text3", 0)->accessibleName(), u"スケジュール"_s);
    QCOMPARE(control<QPlainTextEdit>(w, "Text3", 1)->accessibleName(), u"メモ"_s);

    // The rows and the panel are read out through the accessibility interface.
    QAccessibleInterface *row =
        QAccessible::queryAccessibleInterface(control<ClockRow>(w, "Label1", 1));
    QVERIFY(row);
    QCOMPARE(row->text(QAccessible::Name), control<ClockRow>(w, "Label1", 1)->text());
    QAccessibleInterface *panel =
        QAccessible::queryAccessibleInterface(control<QPlainTextEdit>(w, "Text2"));
    QVERIFY(panel && panel->textInterface());
    QAccessibleTextInterface *text = panel->textInterface();
    QVERIFY(text->text(0, text->characterCount()).contains(u"【今日の言葉】"_s));
    QAccessibleInterface *button =
        QAccessible::queryAccessibleInterface(control<QPushButton>(w, "Command1"));
    QCOMPARE(button->text(QAccessible::Name), u"設定"_s);
    QAccessibleInterface *picture =
        QAccessible::queryAccessibleInterface(control<PictureButton>(w, "Image1", 2));
    QCOMPARE(picture->role(), QAccessible::Button);
    QCOMPARE(picture->text(QAccessible::Name), u"下段 サマータイム"_s);
}

void TestTimeMain::sixRightPressesReturnRowToItsCity()
{
    TimeMain *w = start(baseSettings());
    QSignalSpy edited(m_ctx.get(), &AppContext::rowEdited);
    // Row 1 starts at city 3, New York; each right press adds one, wrapping from 5 to 0, so six
    // presses come back to 3. City 0 has no suffix, so its text ends with the seconds.
    const QList<int> cycle{4, 5, 0, 1, 2, 3};
    const QStringList suffixes{u"(英)"_s, u"(独)"_s, u"秒"_s, u"/LA"_s, u"/ｼｶｺﾞ"_s, u"/NY"_s};
    for (qsizetype i = 0; i < cycle.size(); ++i) {
        QTest::mousePress(control<ClockRow>(w, "Label1", 1), Qt::RightButton);
        QCOMPARE(ctx().settings.values().rowCity[1].toInt(), cycle.at(i));
        QVERIFY2(control<ClockRow>(w, "Label1", 1)->text().endsWith(suffixes.at(i)),
                 qPrintable(control<ClockRow>(w, "Label1", 1)->text()));
    }
    // One rowEdited per press, each carrying row index 1.
    QCOMPARE(edited.count(), 6);
    QCOMPARE(edited.last().at(0).toInt(), 1);
    QCOMPARE(ctx().state.editRow, 1);
    QCOMPARE(control<ClockRow>(w, "Label1", 1)->text(), u" 10月8日(月) 00時05分09秒/NY"_s);
}

void TestTimeMain::leftPressOnJapanGivesGermany()
{
    TimeMain *w = start(baseSettings());
    // A left press steps back one city: from city 0 it wraps to 5, Germany, which the row then
    // shows on summer time.
    QTest::mousePress(control<ClockRow>(w, "Label1", 0), Qt::LeftButton);
    QCOMPARE(ctx().settings.values().rowCity[0].toInt(), 5);
    QCOMPARE(ctx().state.editRow, 0);
    QCOMPARE(control<ClockRow>(w, "Label1", 0)->text(), u" 10月8日(月) 06時05分09秒(独)"_s);
    QCOMPARE(control<PictureButton>(w, "Image1", 0)->pictureKind(), Art::SummerTime);
    // A middle press also steps back, from 5 to 4.
    QTest::mousePress(control<ClockRow>(w, "Label1", 0), Qt::MiddleButton);
    QCOMPARE(ctx().settings.values().rowCity[0].toInt(), 4);
}

void TestTimeMain::indicatorClickTurnsAutoDstOffForAllRows()
{
    TimeMain *w = start(baseSettings());
    QSignalSpy switchedOff(m_ctx.get(), &AppContext::autoDstSwitchedOff);
    // With automatic summer time on, a click turns it off for every row, sets row 0's manual flag
    // to 1 and makes row 0 the edit row.
    QTest::mouseClick(control<PictureButton>(w, "Image1", 0), Qt::LeftButton);
    QCOMPARE(ctx().settings.values().autoDst, qint16(0));
    QCOMPARE(ctx().settings.values().rowManualDst[0], qint16(1));
    QCOMPARE(ctx().state.editRow, 0);
    QCOMPARE(switchedOff.count(), 1);
    QCOMPARE(switchedOff.first().at(0).toInt(), 0);
    // Japan gains the hour by hand; New York and Germany lose the automatic one.
    QCOMPARE(control<ClockRow>(w, "Label1", 0)->text(), u" 10月8日(月) 14時05分09秒"_s);
    QCOMPARE(control<ClockRow>(w, "Label1", 1)->text(), u" 10月7日(日) 23時05分09秒/NY"_s);
    QCOMPARE(control<ClockRow>(w, "Label1", 2)->text(), u" 10月8日(月) 05：05：09(独)"_s);
    QCOMPARE(control<PictureButton>(w, "Image1", 0)->pictureKind(), Art::SummerTime);
    QCOMPARE(control<PictureButton>(w, "Image1", 0)->accessibleName(), u"上段 サマータイム"_s);
    QCOMPARE(control<PictureButton>(w, "Image1", 1)->pictureKind(), Art::NormalTime);
    QCOMPARE(control<PictureButton>(w, "Image1", 1)->accessibleName(), u"中段 通常時間"_s);
    // A second click toggles the manual flag back to 0.
    QTest::mouseClick(control<PictureButton>(w, "Image1", 0), Qt::LeftButton);
    QCOMPARE(ctx().settings.values().rowManualDst[0], qint16(0));
    QCOMPARE(control<PictureButton>(w, "Image1", 0)->pictureKind(), Art::NormalTime);
}

void TestTimeMain::handEditedValuesNeverCrash()
{
    Settings s = baseSettings();
    // Every value here is out of range; the window must still start, draw and take presses.
    s.rowCity = {Value(7), Value(-2), Value(1e9)};
    s.rowManualDst = {3, 2, 0};
    s.autoDst = 0;
    s.clockRows = 7;
    s.itemFontSize[0] = -5;
    s.itemFontSize[1] = 1e9;
    s.iconScale = 1e9;
    s.rowFormat = {0, 0, 9};
    TimeMain *w = start(s);
    // The third row, with format 9, shows "time3" rather than a time.
    QCOMPARE(control<ClockRow>(w, "Label1", 2)->text(), u"time3"_s);
    // City 7 counts as Japan; the manual 3 counts by its low bit.
    QCOMPARE(control<ClockRow>(w, "Label1", 0)->text(), u" 10月8日(月) 14時05分09秒"_s);
    QCOMPARE(control<PictureButton>(w, "Image1", 0)->pictureKind(), Art::SummerTime);
    // Row 1's manual 2 has a low bit of 0 and automatic summer time is off, so it shows normal
    // time.
    QCOMPARE(control<PictureButton>(w, "Image1", 1)->pictureKind(), Art::NormalTime);
    // 2000 px bounds a sane control; a row with the 1e9 font size may instead be up to 16000 px
    // wide.
    const auto sane = [](const QWidget *c) {
        return c->width() >= 0 && c->width() <= 2000 && c->height() >= 0 && c->height() <= 2000;
    };
    for (int k = 0; k < 3; ++k) {
        QVERIFY(sane(control<ClockRow>(w, "Label1", k)) ||
                control<ClockRow>(w, "Label1", k)->width() <= 16000);
        QVERIFY(sane(control<PictureButton>(w, "Image1", k)));
    }
    QVERIFY(sane(control<QPushButton>(w, "Command1")) &&
            sane(control<PictureButton>(w, "Image4")) && sane(control<PictureButton>(w, "Image5")));
    QVERIFY(std::isfinite(Twips::outerHeight(w)) && w->height() < 20000);
    QVERIFY(!w->grab().isNull());
    // Two more seconds redraw the rows with the same bad values.
    nextSecond(w);
    nextSecond(w);
    QTest::mousePress(control<ClockRow>(w, "Label1", 0), Qt::RightButton);
    // City 7 counts as 0, so one right press gives 1.
    QCOMPARE(ctx().settings.values().rowCity[0].toInt(), 1);
    QTest::mouseClick(control<PictureButton>(w, "Image1", 1), Qt::LeftButton);
    // Row 1's manual 2 reads as 0, so the click toggles it to 1.
    QCOMPARE(ctx().settings.values().rowManualDst[1], qint16(1));
}

void TestTimeMain::foldThenCloseKeepsStoredPlace()
{
    TimeMain *w = start(baseSettings());
    w->move(50, 40);
    w->resize(500, 420);
    // A right press on the settings button folds the panels, which clears both show flags of the
    // first set.
    QTest::mousePress(control<QPushButton>(w, "Command1"), Qt::RightButton);
    QCOMPARE(ctx().state.panelsExpanded, 0);
    QCOMPARE(ctx().settings.values().todaysWordShow[0].toNumber(), 0.0);
    QCOMPARE(ctx().settings.values().memoShow[0].toNumber(), 0.0);
    QVERIFY(Twips::outerHeight(w) < 2000);
    w->close();
    // Moved, resized and folded before close: the file keeps its starting place and size.
    verifyPlaceKept(reloadedSettings());
}

void TestTimeMain::closeStoresPlaceAndSize_data()
{
    QTest::addColumn<bool>("placesWindows");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    // 150 and 90 px times 15 give 2250 and 1350 twips.
    QTest::newRow("X11") << true << 2250.0 << 1350.0;
    // Native Wayland tells no place: the one read at start-up stays.
    QTest::newRow("native Wayland") << false << 3000.0 << 1500.0;
}

void TestTimeMain::closeStoresPlaceAndSize()
{
    QFETCH(bool, placesWindows);
    QFETCH(double, left);
    QFETCH(double, top);
    m_platform->placesWindows = placesWindows;
    TimeMain *w = start(baseSettings());
    w->move(150, 90);
    w->resize(500, 400);
    // 400 px times 15, plus the 345-twip frame.
    QCOMPARE(Twips::outerHeight(w), 400 * 15 + 345.0);
    w->close();
    QVERIFY(!w->isVisible());
    const Settings stored = reloadedSettings();
    QCOMPARE(stored.mainLeft.toNumber(), left);
    QCOMPARE(stored.mainTop.toNumber(), top);
    // The width adds a 120-twip frame.
    QCOMPARE(stored.mainWidth.toNumber(), 500 * 15 + 120.0);
    QCOMPARE(stored.mainHeight, qint16(400 * 15 + 345));
}

void TestTimeMain::closeUnmovedKeepsExactTwips()
{
    Settings s = baseSettings();
    // None of these is a multiple of 15, so a trip through pixels would change them; an unmoved
    // window must keep them exactly.
    s.mainLeft = 3010;
    s.mainTop = 1507;
    s.mainWidth = 6001;
    s.mainHeight = 5003;
    start(s)->close();
    const Settings stored = reloadedSettings();
    QCOMPARE(stored.mainLeft.toNumber(), 3010.0);
    QCOMPARE(stored.mainTop.toNumber(), 1507.0);
    QCOMPARE(stored.mainWidth.toNumber(), 6001.0);
    QCOMPARE(stored.mainHeight, qint16(5003));
}

void TestTimeMain::unreachablePlaceComesBack_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    // The screen is 1024 x 768 px at 15 twips a pixel.
    QTest::addColumn<QPointF>("place"); // twips on the 15360 x 11520 screen
    QTest::addColumn<double>("expectedWidth");
    QTest::newRow("as stored") << 3010.0 << 1507.0 << 6001.0 << QPointF(3010, 1507) << 6001.0;
    // The settings file of the report: the window stood at -10000 px, one pixel wide.
    QTest::newRow("far negative, one pixel")
        << -150000.0 << -150000.0 << 15.0 << QPointF(0, 0) << 6300.0;
    QTest::newRow("all zero") << 0.0 << 0.0 << 0.0 << QPointF(0, 0) << 6300.0;
    QTest::newRow("negative width") << 3000.0 << 1500.0 << -6000.0 << QPointF(3000, 1500) << 6300.0;
    // The whole 6000-twip window would lie left of the screen, so left becomes 0 while top stays.
    QTest::newRow("beyond the left edge")
        << -7000.0 << 1500.0 << 6000.0 << QPointF(0, 1500) << 6000.0;
    QTest::newRow("caption bar above the screen")
        << 3000.0 << -600.0 << 6000.0 << QPointF(3000, 0) << 6000.0;
    // The numbers of the load-time clamp still hold where it acts.
    QTest::newRow("low and too wide") << 3000.0 << 9300.0 << 16000.0 << QPointF(3000, 0) << 3840.0;
    QTest::newRow("just high enough")
        << 3000.0 << 9216.0 << 6000.0 << QPointF(3000, 9216) << 6000.0;
}

void TestTimeMain::unreachablePlaceComesBack()
{
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(QPointF, place);
    QFETCH(double, expectedWidth);
    Settings s = baseSettings();
    s.mainLeft = left;
    s.mainTop = top;
    s.mainWidth = width;
    TimeMain *w = start(s);
    QCOMPARE(w->pos(), QPoint(Twips::toPx(place.x()), Twips::toPx(place.y())));
    // The widget's width excludes Twips::frameWidth.
    QCOMPARE(w->width(), Twips::toPx(expectedWidth - Twips::frameWidth));
    w->close();
    const Settings stored = reloadedSettings();
    // Close writes the corrected place back, so the next start finds it without correcting again.
    QCOMPARE(stored.mainLeft.toNumber(), place.x());
    QCOMPARE(stored.mainTop.toNumber(), place.y());
    QCOMPARE(stored.mainWidth.toNumber(), expectedWidth);
}

void TestTimeMain::closeOffScreenStoresAReachablePlace()
{
    TimeMain *w = start(baseSettings());
    // Far left, partly below the screen and 3 px wide when closed.
    w->move(-3000, 5000);
    w->resize(3, 400);
    w->close();
    const Settings stored = reloadedSettings();
    QCOMPARE(stored.mainLeft.toNumber(), 0.0);
    // The window is put against the bottom of the 11520-twip screen with its stored height.
    QCOMPARE(stored.mainTop.toNumber(), 11520.0 - stored.mainHeight);
    QCOMPARE(stored.mainWidth.toNumber(), 6300.0);
}

void TestTimeMain::captionShowsMarkupAsTyped()
{
    Settings s = baseSettings();
    s.titleBarText = u"<h1>予定</h1> [*] <img src=/dev/zero>"_s;
    TimeMain *w = start(s);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The native title gets the text as typed, markup included.
    QCOMPARE(w->windowHandle()->title(),
             u"【TamoＴｉｍｅ v1.7e】  <h1>予定</h1> [*] <img src=/dev/zero>"_s);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(control<ClockRow>(w, "Label1", k)->textFormat(), Qt::PlainText);
}

void TestTimeMain::minimisedOrMaximisedCloseKeepsPlace_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("minimised") << false;
    QTest::newRow("maximised") << true;
}

void TestTimeMain::minimisedOrMaximisedCloseKeepsPlace()
{
    QFETCH(bool, maximised);
    TimeMain *w = start(baseSettings());
    w->move(10, 10);
    // Whatever place a maximised or minimised window holds, the stored place and size stay those
    // it started with.
    if (maximised)
        w->showMaximized();
    else
        w->showMinimized();
    w->close();
    verifyPlaceKept(reloadedSettings());
}

void TestTimeMain::closeWritesMemoPagesAndEndsCompanions()
{
    TimeMain *w = start(baseSettings());
    // The click opens the calendar companion, which close must end.
    QTest::mouseClick(control<PictureButton>(w, "Image5"), Qt::LeftButton);
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 0), u"new "_s);
    w->close();
    // Close ends the companions once and drops the calendar pointer.
    QCOMPARE(m_companions->closeAllCalls, 1);
    QVERIFY(!m_companions->calendar);
    QCOMPARE(pageInFile(m_dir->filePath(u"schedule.dat"_s)), u"new "_s + scheduleText);
    // The untouched back page keeps the memo text.
    QCOMPARE(pageInFile(m_dir->filePath(u"memo.dat"_s)), memoText);
    w->close(); // a second close request does nothing more
    QCOMPARE(m_companions->closeAllCalls, 1);
}

void TestTimeMain::alwaysOnTopAtStartUpAndOff()
{
    Settings s = baseSettings();
    s.mainOnTop = 1;
    TimeMain *w = start(s);
    // The start-up asks the platform once to keep the window on top.
    QCOMPARE(m_platform->topmostCalls.size(), 1);
    QCOMPARE(m_platform->topmostCalls.first().window, w);
    QVERIFY(m_platform->topmostCalls.first().on);
    const QRect place = w->geometry();
    // Changing the setting alone, with no restart, sends the second call, and the window keeps its
    // place.
    ctx().settings.set<&Settings::mainOnTop>(Value(0));
    QCOMPARE(m_platform->topmostCalls.size(), 2);
    QVERIFY(!m_platform->topmostCalls.last().on);
    QCOMPARE(w->geometry(), place);
}

void TestTimeMain::geometryIsInDeviceIndependentPixels()
{
    TimeMain *w = start(baseSettings());
    const MainGeometry g = shownGeometry(w);
    // Each control's pixels come from the layout's twips through Twips::toPx.
    QCOMPARE(control<ClockRow>(w, "Label1", 1)->height(), Twips::toPx(g.rows[1].height));
    QCOMPARE(control<ClockRow>(w, "Label1", 1)->y(), Twips::toPx(g.rows[1].top));
    QCOMPARE(control<PictureButton>(w, "Image1", 2)->geometry(),
             QRect(Twips::toPx(g.indicators[2].left), Twips::toPx(g.indicators[2].top),
                   Twips::toPx(g.indicators[2].width), Twips::toPx(g.indicators[2].height)));
    // The rows' twips, as the layout computes them, reach the screen through the one conversion.
    const ClockRow *row = control<ClockRow>(w, "Label1", 1);
    const double rowH =
        std::max(20.25 * tpp * 1.03,
                 (QFontMetricsF(row->font()).height() + 2 * row->frameWidth()) * Twips::perPixel);
    QCOMPARE(row->height(), Twips::toPx(rowH));
    // Row 0 starts at the top, so row 1's top equals one row height.
    QCOMPARE(row->y(), Twips::toPx(rowH));
    const QPixmap picture = w->grab();
    // grab() reports the widget size in device-independent pixels whatever the scale factor.
    QCOMPARE(picture.deviceIndependentSize().toSize(), w->size());
    // Under QT_SCALE_FACTOR=2 the same layout is drawn with twice the pixels.
    const qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_s).toDouble();
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.width(), qRound(w->width() * ratio));
}

void TestTimeMain::rowTextFitsItsRow_data()
{
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("gothic 9") << u"ＭＳ ゴシック"_s << 9.0 << false;
    QTest::newRow("p-gothic 20.25 bold") << u"ＭＳ Ｐゴシック"_s << 20.25 << true;
    QTest::newRow("mincho 36") << u"ＭＳ 明朝"_s << 36.0 << false;
}

void TestTimeMain::rowTextFitsItsRow()
{
    QFETCH(QString, fontName);
    QFETCH(double, points);
    QFETCH(bool, bold);
    // Run with fontconfig seeing one family only, the rows must be drawn in that family.
    // (the fixed-pitch and Mincho names map to the family's Mono and Serif faces).
    const QString family = qEnvironmentVariable("TAMO_EXPECT_FONT").section(u' ', 0, 0);
    if (!family.isEmpty())
        QVERIFY2(QFontInfo(storedFont(fontName, points)).family().startsWith(family),
                 qPrintable(QFontInfo(storedFont(fontName, points)).family()));
    Settings s = baseSettings();
    for (size_t k = 0; k < 3; ++k) {
        s.itemFontName[k] = Value(fontName);
        s.itemFontSize[k] = Value(points);
        s.itemFontBold[k] = Value(bold ? 1 : 0);
    }
    TimeMain *w = start(s);
    for (int k = 0; k < 3; ++k) {
        const ClockRow *row = control<ClockRow>(w, "Label1", k);
        const QFontMetricsF metrics(row->font());
        // floor allows a fractional line height to fit in whole pixels.
        QVERIFY2(row->contentsRect().height() >= std::floor(metrics.height()),
                 qPrintable(u"row %1: %2 px for a %3 px line"_s.arg(k)
                                .arg(row->contentsRect().height())
                                .arg(metrics.height())));
        // Rows stack without overlapping (a pixel of rounding may stand between them), and the
        // memo pad starts below the last one.
        if (k > 0) {
            // QRect::bottom() is top + height - 1, so y == above + 1 means the rows touch and y >
            // above means they do not overlap.
            const int above = control<ClockRow>(w, "Label1", k - 1)->geometry().bottom();
            QVERIFY(row->y() > above && row->y() <= above + 2);
        }
    }
    // The front memo page starts below the third row.
    QVERIFY(control<QPlainTextEdit>(w, "Text3", 0)->y() >
            control<ClockRow>(w, "Label1", 2)->geometry().bottom());
}

QTEST_MAIN(TestTimeMain)
#include "tst_timemain.moc"
