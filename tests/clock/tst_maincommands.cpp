/*
 * Tests for the main window's commands and timed behaviour, each driving it only through the
 * fixture: set `m_platform->clock`, `start()` the window with settings, then advance it with
 * `nextSecond`, `wakeUp` or a `SecondTick`'s `fire()`. Results are read back from the named
 * controls, from `ctx()` (settings, state, memo, today's word) and from what the fake platform and
 * companions record: scroll calls, holds, queued random values, shown windows and creation counts.
 * The clock must be set before `start()` or before the tick that should see it. Random values must
 * be queued before the tick that consumes them.
 */
#include "clockrow.h"
#include "controls.h"
#include "mainfixture.h"

#include "fileio.h"
#include "greeting.h"
#include "picturebutton.h"
#include "processzone.h"
#include "secondtick.h"
#include "shownplace.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

class TestMainCommands final : public QObject, protected MainFixture
{
    Q_OBJECT
private slots:
    // QtTest invokes only the slots of this object, so these three forward to the fixture's setup
    // and teardown; each test case therefore starts with a fresh platform, context and window.
    void initTestCase() { MainFixture::initTestCase(); }
    void init() { MainFixture::init(); }
    void cleanup() { MainFixture::cleanup(); }

    void dailyRefreshAcrossMidnightKeepsTypingAndSettings();
    void dailyRefreshWhenClockIsSetBackOneDay();
    void panelNotReplacedWhileUnchanged();
    void animationAndMascotTicks();
    void oneWakeUpASecondDrivesEverything();
    void summerTimeSwitchesAtTheCitysInstant();
    void localThingsFollowTheComputersZone();
    void settingsButtonSlidesAndToggles();
    void calendarPictureToggles();
    void bioPictureTogglesAndRecomputes();
    void autoOpenedWindowsCloseWithOneClick();
    void doubleClickOnAPictureOpensOnce();
    void doubleClickOnAnIndicatorInJulyTogglesOnce();
    void startsInTheMemoAndTabsThroughTheWindow();
    void startsOnTheUpperRowWithoutMemo();
    void keysForTheMouseCommands();
    void rowPressGoesOnToTheChosenCities();
};

void TestMainCommands::dailyRefreshAcrossMidnightKeepsTypingAndSettings()
{
    // Two seconds before midnight, so one `nextSecond` stays on the same day and the following
    // wake-up crosses into the next.
    m_platform->clock = QDateTime(QDate(2001, 10, 8), QTime(23, 59, 58));
    TimeMain *w = start(baseSettings());
    QCOMPARE(ctx().todaysWord.toText(), u"言葉281"_s);
    // Changed in the settings window and typed on both pages since start-up.
    ctx().settings.set<&Settings::rowFormat>(0, 3);
    ctx().settings.set<&Settings::showSeconds>(0);
    ctx().settings.set<&Settings::titleBarText>(u"変更"_s);
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 0), u"front "_s);
    // A Shift + left click on the front memo turns to the back page, so the next typing lands in
    // page 1 and `currentMemoPage` is 1 when the refresh comes.
    QTest::mousePress(control<QPlainTextEdit>(w, "Text3", 0)->viewport(), Qt::LeftButton,
                      Qt::ShiftModifier, QPoint(5, 5));
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 1), u"back "_s);
    // Snapshot after every change, so the refresh is checked against the edited values and not the
    // start-up ones.
    const Settings before = ctx().settings.values();

    nextSecond(w);
    QCOMPARE(m_platform->scrollCalls.size(), 1); // no refresh on the same day
    m_platform->clock = QDateTime(QDate(2001, 10, 9), QTime(0, 0, 1));
    // The wake-up on the new day runs the daily refresh: the word and its day number move from 281
    // to 282, and the panel is rebuilt. Settings, both memo texts and the visible page must
    // survive it.
    wakeUp(w);
    QCOMPARE(ctx().todaysWord.toText(), u"言葉282"_s);
    QCOMPARE(ctx().todaysWordDay.toInt(), 282);
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(),
             u"おはようございます【今日の言葉】282日41週\n言葉282"_s);
    QCOMPARE(ctx().settings.values(), before);
    QCOMPARE(w->memoBoxText(0), u"front "_s + scheduleText);
    QCOMPARE(ctx().memo.text(0), u"front "_s + scheduleText);
    QCOMPARE(w->memoBoxText(1), u"back "_s + memoText);
    QCOMPARE(ctx().state.currentMemoPage, 1);
    QVERIFY(control<QPlainTextEdit>(w, "Text3", 1)->isVisible());
    // The front page is scrolled to the new day's line.
    QCOMPARE(ctx().memoTodayLine, qint16(3));
    // Start-up made one scroll call. The refresh adds two: `-100` lines to reach the top, then
    // `+3` down to the new day's line, on the front box even though the back page is the one
    // shown.
    QCOMPARE(m_platform->scrollCalls.size(), 3);
    QCOMPARE(m_platform->scrollCalls.at(1).lines, -100);
    QCOMPARE(m_platform->scrollCalls.at(2).lines, 3);
    QCOMPARE(m_platform->scrollCalls.at(2).box, control<QPlainTextEdit>(w, "Text3", 0));
    nextSecond(w);
    // The row now uses the format and the seconds setting changed before the refresh (format 3, no
    // seconds field), so the refresh re-reads those settings.
    QCOMPARE(control<ClockRow>(w, "Label1", 0)->text(), u" Oct/9/(Tue) 00：00"_s);
    nextSecond(w);
    QCOMPARE(m_platform->scrollCalls.size(), 3); // once a day
}

void TestMainCommands::dailyRefreshWhenClockIsSetBackOneDay()
{
    TimeMain *w = start(baseSettings());
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 0), u"typed "_s);
    ctx().settings.set<&Settings::rowCity>(2, 1);
    // A clock set back to the previous day counts as a new day too: the word and day number follow
    // it down to 280, while the typed memo text and the changed city stay.
    m_platform->clock = QDateTime(QDate(2001, 10, 7), QTime(13, 5, 9));
    wakeUp(w);
    QCOMPARE(ctx().todaysWordDay.toInt(), 280);
    QCOMPARE(ctx().todaysWord.toText(), u"言葉280"_s);
    QCOMPARE(ctx().settings.values().rowCity[2].toInt(), 1);
    QCOMPARE(w->memoBoxText(0), u"typed "_s + scheduleText);
    // No line carries the 7th: the front page keeps its line.
    QCOMPARE(ctx().memoTodayLine, qint16(2));
    QCOMPARE(m_platform->scrollCalls.last().lines, 2);
    QVERIFY(control<QPlainTextEdit>(w, "Text2")->toPlainText().contains(u"280日41週"_s));
}

void TestMainCommands::panelNotReplacedWhileUnchanged()
{
    TimeMain *w = start(baseSettings());
    // `contentsChanged` counts every rewrite of the panel's document, so zero after the wake-ups
    // below means the text was left alone rather than replaced with equal text.
    QSignalSpy changes(control<QPlainTextEdit>(w, "Text2")->document(),
                       &QTextDocument::contentsChanged);
    QTextCursor cursor = control<QPlainTextEdit>(w, "Text2")->textCursor();
    cursor.setPosition(2);
    // A selection from 2 to 6 only outlives the wake-ups if the document is never reset, which is
    // a second sign that nothing was written.
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    control<QPlainTextEdit>(w, "Text2")->setTextCursor(cursor);
    m_platform->clock = QDateTime(QDate(2001, 10, 8), QTime(13, 45, 30));
    wakeUp(w);
    nextSecond(w); // a new second within the same minute
    QCOMPARE(changes.count(), 0);
    QVERIFY(control<QPlainTextEdit>(w, "Text2")->textCursor().hasSelection());
    // Later in the afternoon the greeting differs, so this wake-up must rewrite the panel with
    // exactly the text `panelText` builds for the new clock and the current word.
    m_platform->clock = QDateTime(QDate(2001, 10, 8), QTime(15, 2, 0));
    wakeUp(w);
    QVERIFY(changes.count() > 0);
    const QString expected = shown(panelText(m_platform->clock, ctx().todaysWord.toText()));
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(), expected);
    QVERIFY(expected.startsWith(u"お茶にしませんか"_s));
    // The panel is the program's: typing into it changes nothing.
    QVERIFY(control<QPlainTextEdit>(w, "Text2")->isReadOnly());
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text2"), u"zz"_s);
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(), expected);
}

void TestMainCommands::animationAndMascotTicks()
{
    Settings s = baseSettings();
    // With one clock row the animation picture is hidden, yet its frame index is still expected to
    // advance.
    s.clockRows = 1;
    TimeMain *w = start(s);
    QVERIFY(!control<PictureButton>(w, "Image5")->isVisible());
    // The animation turns every second second, the mascot every minute.
    for (int i = 1; i <= 10; ++i) {
        nextSecond(w);
        QCOMPARE(control<PictureButton>(w, "Image5")->pictureIndex(), i - 1);
        nextSecond(w);
        QCOMPARE(control<PictureButton>(w, "Image5")->pictureIndex(), i % 10);
    }
    QCOMPARE(control<PictureButton>(w, "Image5")->pictureKind(), Art::Frame);
    for (const double r : {0.34, 0.16, 0.95, 0.74, 0.04})
        m_platform->randoms.enqueue(r);
    // Seconds 20 to 58 add 39 ticks, so the first `nextSecond` in the loop below is tick 60
    // counted from start-up.
    for (int second = 20; second < 59; ++second)
        nextSecond(w);
    // The mascot indices expected for the five queued values, taken in queue order, one per mascot
    // turn.
    const QList<int> expected{3, 2, 0, 2, 0};
    for (const int index : expected) {
        nextSecond(w);
        QCOMPARE(control<PictureButton>(w, "Image4")->pictureIndex(), index);
        QCOMPARE(control<PictureButton>(w, "Image4")->pictureKind(), Art::Mascot);
        // 59 more ticks, then the next loop pass's tick makes 60, so each mascot check falls on
        // the following sixtieth tick.
        for (int second = 1; second < 60; ++second)
            nextSecond(w);
    }
}

void TestMainCommands::oneWakeUpASecondDrivesEverything()
{
    m_platform->clock = QDateTime(QDate(2001, 10, 8), QTime(13, 5, 8, 250));
    TimeMain *w = start(baseSettings());
    SecondTick *tick = secondTick(w);
    QVERIFY(tick->isActive());
    // The clock is 250 ms into its second, so the first wake-up is 1000 − 250 = 750 ms away; after
    // each `fire()` the delay is a whole second.
    QCOMPARE(tick->scheduledDelay(), 750); // the first tick lands on the next second
    for (const double r : {0.34, 0.16})
        m_platform->randoms.enqueue(r);
    // The clock starts at 13:05:08 and runs through 13:07:08; the row text, frame and mascot must
    // all follow each single tick.
    for (int second = 1; second <= 120; ++second) {
        m_platform->clock = QDateTime(QDate(2001, 10, 8), QTime(13, 5, 8)).addSecs(second);
        tick->fire();
        QCOMPARE(tick->scheduledDelay(), 1000);
        QCOMPARE(control<ClockRow>(w, "Label1", 0)->text(),
                 u" 10月8日(月) "_s + m_platform->clock.toString(u"hh時mm分ss秒"_s));
        // The two-second animation frame and the mascot's minute.
        QCOMPARE(control<PictureButton>(w, "Image5")->pictureIndex(), second / 2 % 10);
        // By tick 59 the clock has already passed 13:06:00, yet both values are still queued. The
        // mascot turns on the sixtieth tick from start-up, not at the clock's minute turn.
        if (second == 59)
            QCOMPARE(m_platform->randoms.size(), 2); // no mascot turn yet
    }
    QCOMPARE(control<PictureButton>(w, "Image4")->pictureIndex(), 2); // 0.34, then 0.16
    QVERIFY(m_platform->randoms.isEmpty());
    // The date changes: the refresh comes with the same tick.
    m_platform->clock = QDateTime(QDate(2001, 10, 9), QTime(0, 0, 0));
    tick->fire();
    QCOMPARE(ctx().todaysWordDay.toInt(), 282);
    QVERIFY(control<QPlainTextEdit>(w, "Text2")->toPlainText().contains(u"282日41週"_s));
}

void TestMainCommands::summerTimeSwitchesAtTheCitysInstant()
{
    // Sunday 8 March 2026, New York springs forward at 07:00 UTC (16:00 in Tokyo).
    const QDateTime switchAt(QDate(2026, 3, 8), QTime(7, 0), Qt::UTC);
    // One second before the switch, given as local time so the fixture's clock runs in the
    // computer's zone.
    m_platform->clock = switchAt.addSecs(-1).toLocalTime();
    TimeMain *w = start(baseSettings()); // rows: Japan, New York, Germany
    QCOMPARE(control<ClockRow>(w, "Label1", 1)->text(), u" 3月8日(日) 01時59分59秒/NY"_s);
    QCOMPARE(control<PictureButton>(w, "Image1", 1)->pictureKind(), Art::NormalTime);
    // Index 3 of `cityDstActive` is the New York entry, the city the middle row shows.
    QCOMPARE(ctx().settings.world().cityDstActive[3], 0);
    QSignalSpy determined(m_ctx.get(), &AppContext::dstDetermined);
    wakeUp(w);
    // A wake-up that leaves every city in the same summer-time state must not emit
    // `dstDetermined`.
    QCOMPARE(determined.count(), 0); // nothing to decide within the same state
    m_platform->clock = switchAt.toLocalTime();
    wakeUp(w);
    // At the switch instant the New York row jumps from 01:59:59 to 03:00:00, and its indicator
    // shows summer time.
    QCOMPARE(control<ClockRow>(w, "Label1", 1)->text(), u" 3月8日(日) 03時00分00秒/NY"_s);
    QCOMPARE(control<PictureButton>(w, "Image1", 1)->pictureKind(), Art::SummerTime);
    QCOMPARE(ctx().settings.world().cityDstActive[3], 1);
    // Index 5, the Germany entry shown on the lower row, is not switched by New York's change.
    QCOMPARE(ctx().settings.world().cityDstActive[5], 0);
    QCOMPARE(determined.count(), 1); // the settings window recolours its captions
    // The clock set back before the switch: decided again.
    m_platform->clock = switchAt.addSecs(-3600).toLocalTime();
    wakeUp(w);
    QCOMPARE(ctx().settings.world().cityDstActive[3], 0);
    QCOMPARE(control<PictureButton>(w, "Image1", 1)->pictureKind(), Art::NormalTime);
    QCOMPARE(control<ClockRow>(w, "Label1", 1)->text(), u" 3月8日(日) 01時00分00秒/NY"_s);
}

void TestMainCommands::localThingsFollowTheComputersZone()
{
    // A Japanese user in New York: 23:30 on 8 October there is 12:30 on the 9th in Tokyo.
    const ProcessZone newYork("America/New_York");
    const QDateTime instant(QDate(2001, 10, 9), QTime(3, 30), Qt::UTC);
    m_platform->clock = instant.toLocalTime();
    QCOMPARE(m_platform->clock.date(), QDate(2001, 10, 8));
    TimeMain *w = start(baseSettings());
    // Row 0's city is shown at its own time (12:30 on the next day) while row 1 shows New York's
    // local 23:30, so each row converts from the instant, not from local wall time.
    QCOMPARE(control<ClockRow>(w, "Label1", 0)->text(), u" 10月9日(火) 12時30分00秒"_s);
    QCOMPARE(control<ClockRow>(w, "Label1", 1)->text(), u" 10月8日(月) 23時30分00秒/NY"_s);
    // The greeting, the day and week numbers, the word and the schedule line: New York's day.
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(),
             u"お疲れさん【今日の言葉】281日41週\n言葉281"_s);
    // The word's day number and the memo's today line both follow the computer's local day, 281,
    // and not the upper row's day.
    QCOMPARE(ctx().todaysWordDay.toInt(), 281);
    QCOMPARE(ctx().memoTodayLine, qint16(2));
}

void TestMainCommands::settingsButtonSlidesAndToggles()
{
    TimeMain *w = start(baseSettings());
    const QRect before = control<PictureButton>(w, "Image1", 0)->geometry();
    // The height the layout shows for the first memo page, taken before the click.
    const double memoHeight = shownGeometry(w).memo[0].height;
    // Zeroed so the comparison below proves the click writes `memoHeight` back from the shown
    // layout.
    ctx().state.memoHeight = 0;
    QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
    QCOMPARE(ctx().state.settingsShown, 1);
    QVERIFY(m_companions->shown(m_companions->settings));
    QCOMPARE_SHOWN(ctx().state.memoHeight, memoHeight);
    // After the slide the indicator returns to exactly the geometry it had before.
    QCOMPARE(control<PictureButton>(w, "Image1", 0)->geometry(), before);
    // The indicator slid to the edge and back, each step held so it is seen.
    QCOMPARE(qsizetype(m_platform->holds),
             MainLayout::slidePositions(shownGeometry(w).indicators[0].left).size());
    QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
    QCOMPARE(ctx().state.settingsShown, 0);
    QVERIFY(!m_companions->shown(m_companions->settings));
    // Hiding and showing again reuses the one settings window; it is created only once.
    QCOMPARE(m_companions->settingsCreations, 1);
    // Closed by its own close box (its handler clears the flag): one click opens it again.
    QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
    // Simulates the settings window's close box: it hides itself and clears `settingsShown`, so
    // the next click has to open it rather than hide it.
    m_companions->settings->hide();
    ctx().state.settingsShown = 0;
    QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
    QVERIFY(m_companions->shown(m_companions->settings));
}

void TestMainCommands::calendarPictureToggles()
{
    TimeMain *w = start(baseSettings());
    QTest::mouseClick(control<PictureButton>(w, "Image5"), Qt::LeftButton);
    QCOMPARE(ctx().state.calendarShown, 1);
    QVERIFY(m_companions->shown(m_companions->calendar));
    QTest::mouseClick(control<PictureButton>(w, "Image5"), Qt::LeftButton);
    QCOMPARE(ctx().state.calendarShown, 0);
    QVERIFY(!m_companions->shown(m_companions->calendar));
    // The same close-box sequence as for settings: after hiding and clearing the flag, one click
    // shows the calendar again, still from a single creation.
    QTest::mouseClick(control<PictureButton>(w, "Image5"), Qt::LeftButton);
    m_companions->calendar->hide();
    ctx().state.calendarShown = 0;
    QTest::mouseClick(control<PictureButton>(w, "Image5"), Qt::LeftButton);
    QVERIFY(m_companions->shown(m_companions->calendar));
    QCOMPARE(m_companions->calendarCreations, 1);
}

void TestMainCommands::bioPictureTogglesAndRecomputes()
{
    TimeMain *w = start(baseSettings());
    QTest::mouseClick(control<PictureButton>(w, "Image4"), Qt::LeftButton);
    QCOMPARE(ctx().state.bioShown, 1);
    QVERIFY(m_companions->shown(m_companions->bio));
    // `bioCalcs` counts recomputations. It rises only when the window is shown: show, hide, show
    // gives 2.
    QCOMPARE(m_companions->bioCalcs, 1);
    QTest::mouseClick(control<PictureButton>(w, "Image4"), Qt::LeftButton);
    QCOMPARE(ctx().state.bioShown, 0);
    QVERIFY(!m_companions->shown(m_companions->bio));
    QTest::mouseClick(control<PictureButton>(w, "Image4"), Qt::LeftButton);
    QCOMPARE(m_companions->bioCalcs, 2);
}

void TestMainCommands::autoOpenedWindowsCloseWithOneClick()
{
    Settings s = baseSettings();
    // With both auto-open flags set, start-up shows both companions and sets their flags, so a
    // single click on each picture hides it.
    s.calAutoOpen = 1;
    s.bioAutoOpen = 1;
    TimeMain *w = start(s);
    QVERIFY(m_companions->shown(m_companions->calendar));
    QVERIFY(m_companions->shown(m_companions->bio));
    QCOMPARE(ctx().state.calendarShown, 1);
    QCOMPARE(ctx().state.bioShown, 1);
    QTest::mouseClick(control<PictureButton>(w, "Image4"), Qt::LeftButton);
    QVERIFY(!m_companions->shown(m_companions->bio));
    QTest::mouseClick(control<PictureButton>(w, "Image5"), Qt::LeftButton);
    QVERIFY(!m_companions->shown(m_companions->calendar));
}

namespace {

// A double click as the window system delivers it: press, release, double-click, release.
void doubleClick(QWidget *w)
{
    // Press and release first, then a `MouseButtonDblClick` sent directly, then the second
    // release. The picture and indicator handlers must not treat this as two toggles.
    const QPoint at = w->rect().center();
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), QPointF(w->mapToGlobal(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

} // namespace

void TestMainCommands::doubleClickOnAPictureOpensOnce()
{
    TimeMain *w = start(baseSettings());
    doubleClick(control<PictureButton>(w, "Image5"));
    QCOMPARE(ctx().state.calendarShown, 1);
    QVERIFY(m_companions->shown(m_companions->calendar));
    doubleClick(control<PictureButton>(w, "Image4"));
    QCOMPARE(ctx().state.bioShown, 1);
    QVERIFY(m_companions->shown(m_companions->bio));
    QCOMPARE(m_companions->bioCalcs, 1);
    // The next double click is again one click: it hides.
    doubleClick(control<PictureButton>(w, "Image5"));
    QCOMPARE(ctx().state.calendarShown, 0);
    QVERIFY(!m_companions->shown(m_companions->calendar));
}

void TestMainCommands::doubleClickOnAnIndicatorInJulyTogglesOnce()
{
    m_platform->clock = QDateTime(QDate(2001, 7, 10), QTime(12, 0, 0));
    Settings s = baseSettings();
    // Both cities in these rows are in summer time at this clock, so the indicator starts on the
    // summer picture.
    s.rowCity = {0, 3, 4}; // New York and the United Kingdom, both in summer time
    TimeMain *w = start(s);
    QCOMPARE(ctx().settings.world().cityDstActive[3], 1);
    const QString before = control<ClockRow>(w, "Label1", 1)->text();
    // One double click on the middle indicator switches summer time to manual for that row,
    // keeping its current summer state. `autoDst` goes to 0, the row's manual flag is 1, and
    // neither the picture nor the time changes.
    doubleClick(control<PictureButton>(w, "Image1", 1));
    QCOMPARE(ctx().settings.values().autoDst, qint16(0));
    QCOMPARE(ctx().settings.values().rowManualDst[1], qint16(1));
    QCOMPARE(control<PictureButton>(w, "Image1", 1)->pictureKind(), Art::SummerTime);
    // New York keeps its summer hour.
    QCOMPARE(control<ClockRow>(w, "Label1", 1)->text(), before);
}

namespace {

bool activate(QWidget *w)
{
    // Activation is asynchronous, so the caller gets whether the window actually became active
    // within the wait.
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The key goes to whichever widget holds the focus now, so each call follows the focus that
    // the previous key may have moved.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

} // namespace

void TestMainCommands::startsInTheMemoAndTabsThroughTheWindow()
{
    TimeMain *w = start(baseSettings());
    QVERIFY(activate(w));
    QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>(w, "Text3", 0));
    // The greeting panel has no caret and no Tab stop.
    QVERIFY(control<QPlainTextEdit>(w, "Text2")->isReadOnly());
    QVERIFY(!(control<QPlainTextEdit>(w, "Text2")->focusPolicy() & Qt::TabFocus));

    // Ten Tab presses from the memo visit each control once in this order and end back on the
    // front memo, so the chain is a closed cycle.
    const QList<QWidget *> expected{
        control<QPushButton>(w, "Command1"),    control<PictureButton>(w, "Image1", 0),
        control<PictureButton>(w, "Image1", 1), control<PictureButton>(w, "Image1", 2),
        control<PictureButton>(w, "Image4"),    control<PictureButton>(w, "Image5"),
        control<ClockRow>(w, "Label1", 0),      control<ClockRow>(w, "Label1", 1),
        control<ClockRow>(w, "Label1", 2),      control<QPlainTextEdit>(w, "Text3", 0)};
    QList<QWidget *> chain;
    for (int i = 0; i < expected.size(); ++i) {
        press(Qt::Key_Tab);
        chain << QApplication::focusWidget();
    }
    QCOMPARE(chain, expected);
    // Tab moved the focus on and was never inserted into the memo as text.
    QVERIFY(!control<QPlainTextEdit>(w, "Text3", 0)->toPlainText().contains(u'\t'));
}

void TestMainCommands::startsOnTheUpperRowWithoutMemo()
{
    Settings s = baseSettings();
    // With both memo pages hidden, the initial focus falls to the upper clock row.
    s.memoShow = {Value(0), Value(0)};
    TimeMain *w = start(s);
    QVERIFY(activate(w));
    QCOMPARE(QApplication::focusWidget(), control<ClockRow>(w, "Label1", 0));
}

void TestMainCommands::keysForTheMouseCommands()
{
    TimeMain *w = start(baseSettings());
    QVERIFY(activate(w));
    const QString front = control<QPlainTextEdit>(w, "Text3", 0)->toPlainText();

    // Ctrl+PgDn / Ctrl+PgUp turn the memo page as Shift + left click does; nothing is typed.
    press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(ctx().state.currentMemoPage, 1);
    // Turning the page both shows page 1 and hides page 0, and the focus follows to the newly
    // shown box.
    QVERIFY(control<QPlainTextEdit>(w, "Text3", 1)->isVisible() &&
            !control<QPlainTextEdit>(w, "Text3", 0)->isVisible());
    QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>(w, "Text3", 1));
    press(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(ctx().state.currentMemoPage, 0);
    // The key combination typed nothing into the front memo.
    QCOMPARE(control<QPlainTextEdit>(w, "Text3", 0)->toPlainText(), front);

    // F8 folds and unfolds as a right click on the settings button.
    const double unfolded = Twips::outerHeight(w);
    press(Qt::Key_F8);
    QCOMPARE(ctx().state.panelsExpanded, 0);
    QVERIFY(Twips::outerHeight(w) < unfolded);
    press(Qt::Key_F8);
    QCOMPARE(ctx().state.panelsExpanded, 1);
    // Unfolding restores exactly the original outer height, not just a larger one.
    QCOMPARE(Twips::outerHeight(w), unfolded);

    // A row with the focus steps its city with the arrows, marked while it has the focus.
    ClockRow *row = control<ClockRow>(w, "Label1", 1);
    row->setFocus(Qt::TabFocusReason);
    // A focused row is drawn as a `Box`. When it loses focus it goes back to `Panel`.
    QCOMPARE(row->frameShape(), QFrame::Box);
    const int city = ctx().settings.values().rowCity[1].toInt();
    press(Qt::Key_Right);
    // Cities step modulo 6 and mark the row being edited. Right then Left twice is one step back:
    // from 3, Right gives 4 and two Lefts give 2, which is (3 + 5) % 6.
    QCOMPARE(ctx().settings.values().rowCity[1].toInt(), (city + 1) % 6);
    QCOMPARE(ctx().state.editRow, 1);
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    QCOMPARE(ctx().settings.values().rowCity[1].toInt(), (city + 5) % 6);
    // Only the focused row's city moved; row 0 keeps its start-up value.
    QCOMPARE(ctx().settings.values().rowCity[0], baseSettings().rowCity[0]);
    // In the memo the arrows stay text keys.
    control<QPlainTextEdit>(w, "Text3", 0)->setFocus(Qt::TabFocusReason);
    QCOMPARE(row->frameShape(), QFrame::Panel);
    const int before = ctx().settings.values().rowCity[1].toInt();
    press(Qt::Key_Right);
    QCOMPARE(ctx().settings.values().rowCity[1].toInt(), before);
    // In the memo, Right moves the caret from 0 to 1 instead of changing the city.
    QCOMPARE(control<QPlainTextEdit>(w, "Text3", 0)->textCursor().position(), 1);
}

void TestMainCommands::rowPressGoesOnToTheChosenCities()
{
    Settings s = baseSettings();
    // Zones chosen beyond the six built-in cities, visited after the last of them when stepping
    // right.
    s.chosenZones = {"Europe/Paris", "Asia/Kolkata"};
    s.rowCity[1] = 5; // Germany, the last of the six
    // Row format 1 is used for the middle row so its text ends in the time, seconds and city
    // suffix checked below.
    s.rowFormat[1] = 1;
    TimeMain *w = start(s);
    QVERIFY(activate(w));
    ClockRow *row = control<ClockRow>(w, "Label1", 1);
    auto *indicator = control<PictureButton>(w, "Image1", 1);
    row->setFocus(Qt::TabFocusReason);
    const Settings &v = ctx().settings.values();

    // After the six: Paris, stored as Germany (the same clock) for an older copy.
    press(Qt::Key_Right);
    QCOMPARE(v.rowZone[1], QByteArray("Europe/Paris"));
    // Stepping into a chosen zone stores the zone name in `rowZone` and keeps city 5 in `rowCity`.
    QCOMPARE(v.rowCity[1].toInt(), 5);
    QVERIFY2(row->text().endsWith(u"：05：09/ﾊﾟﾘ"_s), qPrintable(row->text()));
    QCOMPARE(indicator->accessibleName(), u"中段 サマータイム"_s); // 8 October: summer in Paris
    press(Qt::Key_Right);
    QCOMPARE(v.rowZone[1], QByteArray("Asia/Kolkata"));
    QCOMPARE(v.rowCity[1].toInt(), 0);
    // Kolkata's minutes read 35 where Paris read 05, since its offset includes a half hour; the
    // seconds are the same.
    QVERIFY2(row->text().endsWith(u"：35：09/ｺﾙｶﾀ"_s), qPrintable(row->text()));
    QCOMPARE(indicator->accessibleName(), u"中段 通常時間"_s);

    // Round again to the first of the six, and back.
    press(Qt::Key_Right);
    // Past the last chosen zone the row wraps to the first built-in city: no zone name, city 0 and
    // no suffix after a slash.
    QCOMPARE(v.rowZone[1], QByteArray());
    QCOMPARE(v.rowCity[1].toInt(), 0);
    QVERIFY2(!row->text().contains(u'/'), qPrintable(row->text()));
    press(Qt::Key_Left);
    QCOMPARE(v.rowZone[1], QByteArray("Asia/Kolkata"));
    // Stepping left goes back through Kolkata and Paris to Germany, which clears the zone name and
    // restores city 5.
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    QCOMPARE(v.rowZone[1], QByteArray());
    QCOMPARE(v.rowCity[1].toInt(), 5);
    QVERIFY2(row->text().endsWith(u"(独)"_s), qPrintable(row->text()));
}

QTEST_MAIN(TestMainCommands)
#include "tst_maincommands.moc"
