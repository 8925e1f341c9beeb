/*
 * Drives a real TimeMain through MainFixture: start opens it with given settings and memo text,
 * then clicks, key presses, resizes and settings changes go in. State, geometry, widgets and files
 * are checked after each. Clicks with Shift turn memo pages, a right press on Command1 folds or
 * unfolds the panels, and double clicks hide a panel. Fixture settings changes toggle panels the
 * way the settings window would. Two cases replace the context with one on a RealScrollPlatform so
 * scroll positions can be checked, and they must reset the window and that context before the
 * local platform goes.
 */
#include "clockrow.h"
#include "controls.h"
#include "mainfixture.h"

#include "fileio.h"
#include "greeting.h"
#include "picturebutton.h"
#include "shownplace.h"
#include "twips.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <cmath>

using namespace Qt::StringLiterals;

// Each slot forwards to MainFixture, so every case starts from the fixture's fresh window, context
// and files.
class TestMainPanels final : public QObject, protected MainFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { MainFixture::initTestCase(); }
    void init() { MainFixture::init(); }
    void cleanup() { MainFixture::cleanup(); }

    void oneRowFoldedWindow();
    void shiftLeftPressTurnsPages();
    void ctrlShiftLeftPressDoesNothing();
    void unfoldWhileBackPageIsCurrent();
    void rightPressWithNoPanelWantedDoesNothing();
    void doubleClickMemoKeepsWordPanel();
    void doubleClickWordPanelKeepsMemo();
    void userResizeGivesTheMemoTheRest();
    void memoBoxesKeepCrLf();
    void memoPagesSavedShortlyAfterTyping();
    void memoPanelHelpers();
    void wordPanelHelper();
    void frontPageOpensAtTodaysLine();
    void longPageIsAtTodaysLineAfterMidnight_data();
    void longPageIsAtTodaysLineAfterMidnight();
};

// With one clock row, a right press folds the panels. The geometry's windowHeight counts 345 twips
// that the widget's own height does not, so only row 0, the button and its indicator stay visible.
void TestMainPanels::oneRowFoldedWindow()
{
    Settings s = baseSettings();
    s.clockRows = 0;
    TimeMain *w = start(s);
    QTest::mousePress(control<QPushButton>(w, "Command1"), Qt::RightButton);
    QCOMPARE(ctx().state.panelsExpanded, 0);
    const double row0 = shownGeometry(w).rows[0].height;
    QCOMPARE_SHOWN(shownGeometry(w).windowHeight, row0 + 25 + 345);
    QCOMPARE_SHOWN(Twips::fromPx(w->height()), row0 + 25);
    QVERIFY(control<ClockRow>(w, "Label1", 0)->isVisible() &&
            control<QPushButton>(w, "Command1")->isVisible() &&
            control<PictureButton>(w, "Image1", 0)->isVisible());
    for (int k = 1; k < 3; ++k)
        QVERIFY(!control<ClockRow>(w, "Label1", k)->isVisible() &&
                !control<PictureButton>(w, "Image1", k)->isVisible());
    QVERIFY(!control<PictureButton>(w, "Image4")->isVisible() &&
            !control<PictureButton>(w, "Image5")->isVisible());
    QVERIFY(!control<QPlainTextEdit>(w, "Text3", 0)->isVisible());
    QCOMPARE(shownGeometry(w).wordPanel.height, 0.0);
}

// A Shift plus left press on a memo page turns to the other page. The page left behind is stored
// into ctx().memo only then, which is why the typed text shows up there and not before. The back
// page is drawn on a grey base and the front on white.
void TestMainPanels::shiftLeftPressTurnsPages()
{
    TimeMain *w = start(baseSettings());
    QPlainTextEdit *front = control<QPlainTextEdit>(w, "Text3", 0);
    QPlainTextEdit *back = control<QPlainTextEdit>(w, "Text3", 1);
    QTest::keyClicks(front, u"abc"_s);
    QTest::mousePress(front->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    QCOMPARE(ctx().state.currentMemoPage, 1);
    QVERIFY(back->isVisible());
    QVERIFY(!front->isVisible());
    QCOMPARE(back->palette().color(QPalette::Base), QColor(224, 224, 224));
    QCOMPARE(ctx().memo.text(0), u"abc"_s + scheduleText);
    QCOMPARE(w->memoBoxText(1), memoText);

    QTest::keyClicks(back, u"xyz"_s);
    QTest::mousePress(back->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    QCOMPARE(ctx().state.currentMemoPage, 0);
    QVERIFY(front->isVisible() && !back->isVisible());
    QCOMPARE(front->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(w->memoBoxText(0), u"abc"_s + scheduleText);
    QCOMPARE(ctx().memo.text(1), u"xyz"_s + memoText);

    // Turning from front to back once more keeps the back page's typed text in its box.
    QTest::mousePress(front->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    QCOMPARE(w->memoBoxText(1), u"xyz"_s + memoText);
}

// Only an unmodified Shift with the left button turns a page: Ctrl plus Shift, a right press with
// Shift and Alt plus Shift all leave page 0 current.
void TestMainPanels::ctrlShiftLeftPressDoesNothing()
{
    TimeMain *w = start(baseSettings());
    QTest::mousePress(control<QPlainTextEdit>(w, "Text3", 0)->viewport(), Qt::LeftButton,
                      Qt::ShiftModifier | Qt::ControlModifier, QPoint(5, 5));
    QTest::mouseRelease(control<QPlainTextEdit>(w, "Text3", 0)->viewport(), Qt::LeftButton,
                        Qt::ShiftModifier | Qt::ControlModifier, QPoint(5, 5));
    QTest::mousePress(control<QPlainTextEdit>(w, "Text3", 0)->viewport(), Qt::RightButton,
                      Qt::ShiftModifier, QPoint(5, 5));
    QTest::mousePress(control<QPlainTextEdit>(w, "Text3", 0)->viewport(), Qt::LeftButton,
                      Qt::ShiftModifier | Qt::AltModifier, QPoint(5, 5));
    QCOMPARE(ctx().state.currentMemoPage, 0);
    QVERIFY(control<QPlainTextEdit>(w, "Text3", 0)->isVisible() &&
            !control<QPlainTextEdit>(w, "Text3", 1)->isVisible());
}

// Folding while the back page is current hides it. Unfolding shows both pages with the same
// geometry, restores the memo height from before the fold and puts the 800-twip word panel back
// between rows and memo.
void TestMainPanels::unfoldWhileBackPageIsCurrent()
{
    TimeMain *w = start(baseSettings());
    const double memoHeight = shownGeometry(w).memo[0].height;
    QTest::mousePress(control<QPlainTextEdit>(w, "Text3", 0)->viewport(), Qt::LeftButton,
                      Qt::ShiftModifier, QPoint(5, 5));
    QTest::mousePress(control<QPushButton>(w, "Command1"), Qt::RightButton);
    QVERIFY(!control<QPlainTextEdit>(w, "Text3", 1)->isVisible());
    QTest::mousePress(control<QPushButton>(w, "Command1"), Qt::RightButton);
    QCOMPARE(ctx().state.panelsExpanded, 1);
    QVERIFY(control<QPlainTextEdit>(w, "Text3", 0)->isVisible());
    QVERIFY(control<QPlainTextEdit>(w, "Text3", 1)->isVisible());
    QCOMPARE(control<QPlainTextEdit>(w, "Text3", 0)->geometry(),
             control<QPlainTextEdit>(w, "Text3", 1)->geometry());
    const MainGeometry g = shownGeometry(w);
    QCOMPARE(g.memo[0], g.memo[1]);
    QCOMPARE(g.memo[0].height, memoHeight);
    QCOMPARE_SHOWN(g.wordPanel.height, 800.0);
    const double rows = MainLayout::rowsHeight(g);
    QCOMPARE_SHOWN(g.windowHeight, rows + 800 + 345 + memoHeight);
}

// With both panels switched off, a right press neither folds nor changes the height, and it opens
// no settings window.
void TestMainPanels::rightPressWithNoPanelWantedDoesNothing()
{
    Settings s = baseSettings();
    s.todaysWordShow = {0, 0};
    s.memoShow = {0, 0};
    TimeMain *w = start(s);
    const double height = Twips::outerHeight(w);
    QTest::mousePress(control<QPushButton>(w, "Command1"), Qt::RightButton);
    QCOMPARE(ctx().state.panelsExpanded, 1);
    QCOMPARE(Twips::outerHeight(w), height);
    QCOMPARE_SHOWN(height, MainLayout::rowsHeight(shownGeometry(w)) + 345);
    QVERIFY(!m_companions->settings);
}

// Double-clicking the memo switches memoShow[0] to 0 but keeps its height in state for later. The
// window then shrinks to the Word-mode height, rows plus 1.05 times the word panel plus 345.
void TestMainPanels::doubleClickMemoKeepsWordPanel()
{
    TimeMain *w = start(baseSettings());
    const double memoHeight = shownGeometry(w).memo[0].height;
    QTest::mouseDClick(control<QPlainTextEdit>(w, "Text3", 0)->viewport(), Qt::LeftButton, {},
                       QPoint(5, 5));
    QCOMPARE(ctx().settings.values().memoShow[0].toNumber(), 0.0);
    QCOMPARE_SHOWN(ctx().state.memoHeight, memoHeight);
    QVERIFY(control<QPlainTextEdit>(w, "Text2")->isVisible());
    QVERIFY(!control<QPlainTextEdit>(w, "Text3", 0)->isVisible());
    const MainGeometry g = shownGeometry(w);
    QCOMPARE_SHOWN(g.windowHeight, MainLayout::rowsHeight(g) + 1.05 * g.wordPanel.height + 345);
}

// Double-clicking the word panel switches it off; the memo moves up to the rows and takes the
// rest. 5000 minus rows minus 345 means the fixture's window is 5000 twips high.
void TestMainPanels::doubleClickWordPanelKeepsMemo()
{
    TimeMain *w = start(baseSettings());
    QTest::mouseDClick(control<QPlainTextEdit>(w, "Text2")->viewport(), Qt::LeftButton, {},
                       QPoint(5, 5));
    QCOMPARE(ctx().settings.values().todaysWordShow[0].toNumber(), 0.0);
    const MainGeometry g = shownGeometry(w);
    QCOMPARE(g.wordPanel.height, 0.0);
    QVERIFY(control<QPlainTextEdit>(w, "Text3", 0)->isVisible());
    QCOMPARE_SHOWN(g.memo[0].top, MainLayout::rowsHeight(g));
    QCOMPARE_SHOWN(g.memo[0].height, 5000 - MainLayout::rowsHeight(g) - 345);
}

// At 15 twips to the pixel, as the test computes, 500 pixels leave the memo the outer height less
// rows, word panel and 345.
void TestMainPanels::userResizeGivesTheMemoTheRest()
{
    TimeMain *w = start(baseSettings());
    w->resize(w->width(), 500);
    MainGeometry g = shownGeometry(w);
    QCOMPARE_SHOWN(g.memo[0].height,
                   500 * 15 + 345 - MainLayout::rowsHeight(g) - g.wordPanel.height - 345);
    QCOMPARE(control<QPlainTextEdit>(w, "Text3", 0)->height(), Twips::toPx(g.memo[0].height));
    // Dragged shorter than the rows and the panel: it grows so the memo keeps 2000 twips.
    w->resize(w->width(), 40);
    g = shownGeometry(w);
    QCOMPARE_SHOWN(g.memo[0].height, 2000.0);
    QCOMPARE_SHOWN(g.windowHeight, MainLayout::rowsHeight(g) + g.wordPanel.height + 2000 + 345);
    w->resize(300, w->height());
    g = shownGeometry(w);
    // The row spans the window; on the screen it ends at the client's right edge.
    QCOMPARE_SHOWN(g.rows[0].width + Twips::frameWidth, 300 * 15 + 120.0);
    QCOMPARE_SHOWN(g.button.left, 300 * 15 + 120.0 - g.button.width - 140);
    QVERIFY(control<ClockRow>(w, "Label1", 0)->geometry().right() < w->width());
    QVERIFY(control<QPlainTextEdit>(w, "Text2")->geometry().right() < w->width());
}

// The box shows LF where the page has CR LF, yet memoBoxText gives back the page as set while
// unedited, even with a lone LF, a lone CR or a no-break space.
void TestMainPanels::memoBoxesKeepCrLf()
{
    TimeMain *w = start(baseSettings());
    const QString page = u"a\r\nb\r\n\r\nc\r\n"_s;
    w->setMemoBoxText(0, page);
    QCOMPARE(control<QPlainTextEdit>(w, "Text3", 0)->toPlainText(), u"a\nb\n\nc\n"_s);
    QCOMPARE(w->memoBoxText(0), page);
    // Unedited, a page goes back byte for byte whatever its line ends.
    const QString odd = u"x\ny\rz\u00a0w"_s;
    w->setMemoBoxText(1, odd);
    QCOMPARE(w->memoBoxText(1), odd);
    // Edited, every line end is CR LF and no-break spaces stay.
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 0), u"q"_s);
    QCOMPARE(w->memoBoxText(0), u"q"_s + page);
    w->setMemoBoxText(0, u"p\u00a0q"_s);
    QTest::keyClick(control<QPlainTextEdit>(w, "Text3", 0), Qt::Key_Return);
    QCOMPARE(w->memoBoxText(0), u"\r\np\u00a0q"_s);
}

// Typing does not write schedule.dat at once, but within 6 seconds it is saved. memo.dat,
// rewritten meanwhile by hand, is not saved over because its page was not edited.
void TestMainPanels::memoPagesSavedShortlyAfterTyping()
{
    TimeMain *w = start(baseSettings());
    // Another program changed the back page's file: an untouched page is not written over it.
    writeFile(u"memo.dat"_s, u"\"外から\"\r\n"_s);
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 0), u"typed "_s);
    QCOMPARE(pageInFile(m_dir->filePath(u"schedule.dat"_s)), scheduleText);
    QTRY_COMPARE_WITH_TIMEOUT(pageInFile(m_dir->filePath(u"schedule.dat"_s)),
                              u"typed "_s + scheduleText, 6000);
    QCOMPARE(pageInFile(m_dir->filePath(u"memo.dat"_s)), u"外から"_s);
    // A later save without changes leaves the file alone.
    QVERIFY(!writeFileText(m_dir->filePath(u"schedule.dat"_s), u"\"other\"\r\n"_s).has_value());
    saveChangedMemoPages(w);
    QCOMPARE(pageInFile(m_dir->filePath(u"schedule.dat"_s)), u"other"_s);
}

// Switching the memo off through settings keeps its height in state and hides both pages;
// switching it on restores that height below an 800-twip word panel.
void TestMainPanels::memoPanelHelpers()
{
    TimeMain *w = start(baseSettings());
    const double height = shownGeometry(w).memo[0].height;
    // As the settings window switches the pad off and on again.
    ctx().settings.set<&Settings::memoShow>({0, 0});
    QCOMPARE_SHOWN(ctx().state.memoHeight, height);
    QVERIFY(!control<QPlainTextEdit>(w, "Text3", 0)->isVisible() &&
            !control<QPlainTextEdit>(w, "Text3", 1)->isVisible());
    QCOMPARE(shownGeometry(w).memo[0].height, 0.0);
    ctx().settings.set<&Settings::memoShow>({1, 1});
    const MainGeometry g = shownGeometry(w);
    const double rows = MainLayout::rowsHeight(g);
    QCOMPARE_SHOWN(g.windowHeight, rows + 800 + 345 + height);
    QCOMPARE(g.memo[0].height, height);
    QCOMPARE_SHOWN(g.wordPanel.height, 800.0);
    QVERIFY(control<QPlainTextEdit>(w, "Text3", 0)->isVisible());
    // Off while the back page is current, on again: the front page is current and on view.
    QTest::mousePress(control<QPlainTextEdit>(w, "Text3", 0)->viewport(), Qt::LeftButton,
                      Qt::ShiftModifier, QPoint(5, 5));
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 1), u"kept "_s);
    ctx().settings.set<&Settings::memoShow>({0, 0});
    ctx().state.memoHeight = 0;
    ctx().settings.set<&Settings::memoShow>({1, 1});
    QCOMPARE(ctx().state.memoHeight, 3000.0);
    QCOMPARE_SHOWN(shownGeometry(w).memo[0].height, 3000.0);
    QCOMPARE(ctx().state.currentMemoPage, 0);
    QVERIFY(control<QPlainTextEdit>(w, "Text3", 0)->isVisible() &&
            !control<QPlainTextEdit>(w, "Text3", 1)->isVisible());
    QCOMPARE(ctx().memo.text(1), u"kept "_s + memoText);
}

// Toggling todaysWordShow shows and hides Text2 and moves the memo to the rows. Item 3's font,
// with -1 counting as bold, styles Text2 and not the memo.
void TestMainPanels::wordPanelHelper()
{
    TimeMain *w = start(baseSettings());
    ctx().settings.set<&Settings::todaysWordShow>({0, 0});
    QVERIFY(!control<QPlainTextEdit>(w, "Text2")->isVisible());
    QCOMPARE(shownGeometry(w).wordPanel.height, 0.0);
    QCOMPARE_SHOWN(shownGeometry(w).memo[0].top, MainLayout::rowsHeight(shownGeometry(w)));
    ctx().settings.set<&Settings::todaysWordShow>({1, 1});
    QVERIFY(control<QPlainTextEdit>(w, "Text2")->isVisible());
    QCOMPARE_SHOWN(shownGeometry(w).wordPanel.height, 800.0);
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->height(), Twips::toPx(800));

    ctx().settings.set<&Settings::itemFontBold>(3, -1);
    ctx().settings.set<&Settings::itemFontSize>(3, 12);
    QVERIFY(control<QPlainTextEdit>(w, "Text2")->font().bold());
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->font().pointSizeF(), 12.0);
    QVERIFY(!control<QPlainTextEdit>(w, "Text3", 0)->font().bold());
}

void TestMainPanels::frontPageOpensAtTodaysLine()
{
    QString front;
    for (int i = 0; i < 40; ++i)
        front += u"メモ\r\n"_s;
    front += u"8 会議\r\n"_s;
    for (int i = 0; i < 4; ++i)
        front += u"メモ\r\n"_s;
    front += u"9 歯医者\r\n"_s;
    for (int i = 0; i < 60; ++i)
        front += u"メモ\r\n"_s;
    RealScrollPlatform platform(*m_platform);
    m_ctx = std::make_unique<AppContext>(platform);
    TimeMain *w = start(baseSettings(), front);
    QCoreApplication::processEvents();
    QCOMPARE(ctx().memoTodayLine, qint16(40));
    QScrollBar *bar = control<QPlainTextEdit>(w, "Text3", 0)->verticalScrollBar();
    QCOMPARE(bar->value(), 40);
    QCOMPARE(control<QPlainTextEdit>(w, "Text3", 0)->cursorForPosition(QPoint(2, 2)).blockNumber(),
             40);
    // The caret stays where it was: at the start of the page.
    QCOMPARE(control<QPlainTextEdit>(w, "Text3", 0)->textCursor().position(), 0);
    m_platform->clock = QDateTime(QDate(2001, 10, 9), QTime(0, 0, 1));
    wakeUp(w);
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), 45);
    // The window goes before the context it was started with.
    m_main.reset();
    m_ctx.reset(); // it refers to the local platform
}

// Rows pair the line of the 9th with a scroll position the reader left, including one above, one
// below and the very end.
void TestMainPanels::longPageIsAtTodaysLineAfterMidnight_data()
{
    QTest::addColumn<int>("tomorrowsLine");
    QTest::addColumn<int>("readerAt"); // the first line shown when midnight comes: -1 the last
    QTest::newRow("the 9th on the first line, reader at the end") << 0 << -1;
    QTest::newRow("the 9th on the first line, reader far down") << 0 << 170;
    QTest::newRow("the 9th at line 150, reader at the end") << 150 << -1;
    QTest::newRow("the 9th at line 150, reader near the top") << 150 << 3;
    QTest::newRow("the 9th at line 60, reader below it") << 60 << 185;
}

// Today's line is 120 and the 9th's line varies. Wherever the reader had scrolled, midnight must
// bring the 9th's line to the top.
void TestMainPanels::longPageIsAtTodaysLineAfterMidnight()
{
    QFETCH(int, tomorrowsLine);
    QFETCH(int, readerAt);
    // 200 lines: today's (the 8th) at line 120, tomorrow's where the row says.
    QString front;
    for (int line = 0; line < 200; ++line) {
        if (line == 120)
            front += u"8 会議\r\n"_s;
        else if (line == tomorrowsLine)
            front += u"9 歯医者\r\n"_s;
        else
            front += u"メモ\r\n"_s;
    }
    RealScrollPlatform platform(*m_platform);
    m_ctx = std::make_unique<AppContext>(platform);
    m_platform->clock = QDateTime(QDate(2001, 10, 8), QTime(23, 59, 58));
    TimeMain *w = start(baseSettings(), front);
    QCoreApplication::processEvents();
    auto *box = control<QPlainTextEdit>(w, "Text3", 0);
    QScrollBar *bar = box->verticalScrollBar();
    QCOMPARE(bar->value(), 120);
    // A maximum of at least 190 makes sure the reader positions up to 185 can actually be reached.
    QVERIFY2(bar->maximum() >= 190, qPrintable(QString::number(bar->maximum())));
    bar->setValue(readerAt < 0 ? bar->maximum() : readerAt);

    m_platform->clock = QDateTime(QDate(2001, 10, 9), QTime(0, 0, 1));
    wakeUp(w);
    QCoreApplication::processEvents();
    QCOMPARE(ctx().memoTodayLine, qint16(tomorrowsLine));
    QCOMPARE(bar->value(), tomorrowsLine);
    QCOMPARE(box->cursorForPosition(QPoint(2, 2)).block().text(), u"9 歯医者"_s);
    m_main.reset();
    m_ctx.reset(); // it refers to the local platform
}

// Uses the full main macro because the window and its widgets need a running application.
QTEST_MAIN(TestMainPanels)
#include "tst_mainpanels.moc"
