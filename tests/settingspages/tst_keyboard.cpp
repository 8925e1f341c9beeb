// Keyboard reach inside the windows: the focus marks, Tab out of the memo file boxes, the
// chart's advice and the calendar's holidays for the focused control.
#include "biowindow.h"
#include "calendarwindow.h"
#include "celllabel.h"
#include "configpages.h"
#include "configwindow.h"
#include "contrast.h"
#include "controls.h"
#include "focusmark.h"
#include "pagesfixture.h"
#include "shownmonth.h"
#include "tabcontrol.h"
#include "timemain.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

/** What the user sees of a control, with or without the keyboard focus on it. */
QImage look(QWidget *control, bool focused)
{
    if (focused)
        control->setFocus(Qt::TabFocusReason);
    else
        control->clearFocus();
    QTest::qWait(20);
    return control->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

/**
 * The share of places around a control's edge where the focus changes at least two pixels of
 * the ring there (4 px deep) by 3:1 or more: a mark 2 px wide that shows against what it
 * covers.
 */
double markedEdge(const QImage &before, const QImage &after)
{
    const auto changed = [&](int x, int y) {
        return Contrast::ratio(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3.0 ? 1 : 0;
    };
    const int w = before.width(), h = before.height();
    int places = 0;
    int marked = 0;
    const auto place = [&](int x, int y, int dx, int dy) {
        int n = 0;
        for (int d = 0; d < 4; ++d)
            n += changed(x + d * dx, y + d * dy);
        ++places;
        marked += n >= 2;
    };
    for (int x = 0; x < w; ++x) {
        place(x, 0, 0, 1);
        place(x, h - 1, 0, -1);
    }
    for (int y = 0; y < h; ++y) {
        place(0, y, 1, 0);
        place(w - 1, y, -1, 0);
    }
    return double(marked) / places;
}

} // namespace

class TestKeyboard final : public QObject
{
    Q_OBJECT
private slots:
    void focusMarkStandsOutAgainstAnySurroundings_data();
    void focusMarkStandsOutAgainstAnySurroundings();
    void focusedControlsShowAClearMark_data();
    void focusedControlsShowAClearMark();
    void tabLeavesTheMemoFileBoxes();
    void focusedLegendShowsItsAdvice();
    void focusedDayShowsItsHoliday();
};

void TestKeyboard::focusMarkStandsOutAgainstAnySurroundings_data()
{
    QTest::addColumn<QColor>("surroundings");
    QTest::newRow("black settings button") << QColor(Qt::black);
    QTest::newRow("settings window grey") << QColor(192, 192, 192);
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("mid grey, where black and white are closest") << QColor(118, 118, 118);
    QTest::newRow("faint light blue") << QColor(200, 220, 255);
    QTest::newRow("physical legend blue") << QColor(0, 0, 255);
    QTest::newRow("emotional legend red") << QColor(255, 0, 0);
}

void TestKeyboard::focusMarkStandsOutAgainstAnySurroundings()
{
    QFETCH(QColor, surroundings);
    const QColor mark = FocusMark::colourAgainst(surroundings);
    QVERIFY2(Contrast::ratio(mark, surroundings) >= 3.0,
             qPrintable(u"%1 on %2"_s.arg(mark.name(), surroundings.name())));
}

void TestKeyboard::focusedControlsShowAClearMark_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::newRow("main: the black settings button") << u"main"_s << u"Command1"_s;
    QTest::newRow("main: the upper summer-time picture") << u"main"_s << u"Image1_0"_s;
    QTest::newRow("main: the mascot") << u"main"_s << u"Image4"_s;
    QTest::newRow("main: the animated picture") << u"main"_s << u"Image5"_s;
    QTest::newRow("settings: the memo open icon") << u"settings"_s << u"Image4_0"_s;
    QTest::newRow("settings: the memo save icon") << u"settings"_s << u"Image3_1"_s;
    QTest::newRow("settings: the word list open icon") << u"settings"_s << u"Image9"_s;
    QTest::newRow("chart: a legend") << u"bio"_s << u"Label1_1"_s;
    QTest::newRow("calendar: a day") << u"calendar"_s << u"Label5_3"_s;
}

void TestKeyboard::focusedControlsShowAClearMark()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    PagesFixture f;
    f.platform.clock = QDateTime(QDate(2026, 5, 4), QTime(12, 0));
    std::unique_ptr<ConfigWindow> settings;
    QWidget *top = nullptr;
    if (window == u"main"_s) {
        top = f.main.get();
    } else if (window == u"settings"_s) {
        settings = std::make_unique<ConfigWindow>(f.ctx, f.links);
        showPage(settings.get(),
                 control == u"Image9"_s ? ConfigWindow::TodaysWord : ConfigWindow::MemoFile);
        top = settings.get();
    } else if (window == u"bio"_s) {
        top = f.bioWindow();
    } else {
        top = f.calendarWindow();
    }
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    if (window == u"bio"_s)
        f.bioWindow()->bio_calc();
    QApplication::setActiveWindow(top);
    QWidget *c = top->findChild<QWidget *>(control);
    QVERIFY2(c, qPrintable(control));
    QVERIFY(c->isVisible());
    const QImage before = look(c, false);
    const QImage after = look(c, true);
    QVERIFY(c->hasFocus());
    const double share = markedEdge(before, after);
    QVERIFY2(share >= 0.95, qPrintable(u"%1 of the edge marked"_s.arg(share)));
    // The ring's outer row against what lies around the control.
    const QColor around = FocusMark::surroundings(c);
    QVERIFY(Contrast::ratio(after.pixelColor(after.width() / 2, 0), around) >= 3.0);
}

void TestKeyboard::tabLeavesTheMemoFileBoxes()
{
    PagesFixture f;
    ConfigWindow w(f.ctx, f.links);
    showPage(&w, ConfigWindow::MemoFile);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    auto *left = control<QPlainTextEdit>(&w, "Text1", 0);
    auto *right = control<QPlainTextEdit>(&w, "Text1", 1);
    left->setPlainText(u"memo"_s);
    left->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(left->hasFocus());
    // Tab goes on through the right-hand frame's controls to its text box.
    int presses = 0;
    while (!right->hasFocus() && presses < 12) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ++presses;
    }
    QVERIFY2(right->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
    QCOMPARE(left->toPlainText(), u"memo"_s);
    QTest::keyClick(right, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(!right->hasFocus());
    QCOMPARE(right->toPlainText().contains(u'\t'), false);
    // Ctrl+Tab turns the page, as from any control, and types nothing.
    left->setFocus(Qt::TabFocusReason);
    QTest::keyClick(left, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(shownPage(&w), int(ConfigWindow::TitleBio));
    QCOMPARE(left->toPlainText(), u"memo"_s);
}

void TestKeyboard::focusedLegendShowsItsAdvice()
{
    PagesFixture f;
    f.platform.clock = QDateTime(QDate(2026, 5, 4), QTime(12, 0));
    BioWindow *bio = f.bioWindow();
    bio->show();
    QVERIFY(QTest::qWaitForWindowExposed(bio));
    bio->bio_calc();
    QApplication::setActiveWindow(bio);
    auto *advice = control<QTextEdit>(bio, "Text1");
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    QTRY_VERIFY(!advice->isVisible());
    // Tab reaches the legends one by one; each shows its own advice.
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        auto *legend = control<QLabel>(bio, "Label1", i);
        QVERIFY(legend->focusPolicy() & Qt::TabFocus);
        legend->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(advice->isVisible());
        QVERIFY(!advice->toPlainText().isEmpty());
        seen << advice->toPlainText();
    }
    QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), 3);
    control<QLabel>(bio, "Label1", 2)->clearFocus();
    QTRY_VERIFY(!advice->isVisible());
}

void TestKeyboard::focusedDayShowsItsHoliday()
{
    // Tooltips shown at once, not faded in.
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    PagesFixture f;
    // 4 May 2026 is みどりの日, and the days around it are holidays too.
    f.platform.clock = QDateTime(QDate(2026, 5, 4), QTime(12, 0));
    CalendarWindow *cal = f.calendarWindow();
    cal->show();
    QVERIFY(QTest::qWaitForWindowExposed(cal));
    QApplication::setActiveWindow(cal);
    // Tab reaches one day of the sheet: today.
    CellLabel *today = nullptr;
    for (auto *day : cal->findChildren<CellLabel *>()) {
        if (day->focusPolicy() & Qt::TabFocus) {
            QVERIFY(!today);
            today = day;
        }
    }
    QVERIFY(today);
    QCOMPARE(today->text().trimmed(), u"4"_s);
    // The offscreen platform activates every window shown, the tooltip too, and so takes the
    // focus away and hides it at once (an X server does not; the end-to-end test sees the
    // tooltip stay): here the calendar is made active again before each day takes the focus,
    // and the tooltip's text tells what it was asked to show.
    const auto focus = [cal](QWidget *day) {
        QApplication::setActiveWindow(cal);
        day->clearFocus();
        day->setFocus(Qt::TabFocusReason);
    };
    focus(today);
    QVERIFY2(QToolTip::text().contains(u"みどりの日"_s), qPrintable(QToolTip::text()));
    // The arrows move between days (the 5th is こどもの日), not between months.
    focus(today);
    QTest::keyClick(today, Qt::Key_Right);
    QCOMPARE(shownMonth(cal).second, 5);
    auto *fifth = qobject_cast<CellLabel *>(cal->focusWidget());
    QVERIFY(fifth);
    QCOMPARE(fifth->text().trimmed(), u"5"_s);
    focus(fifth);
    QVERIFY2(QToolTip::text().contains(u"こどもの日"_s), qPrintable(QToolTip::text()));
    // A week down from the 5th is an ordinary day: no holiday shown.
    QTest::keyClick(fifth, Qt::Key_Down);
    auto *twelfth = qobject_cast<CellLabel *>(cal->focusWidget());
    QCOMPARE(twelfth->text().trimmed(), u"12"_s);
    focus(twelfth);
    QTRY_VERIFY(QToolTip::text().isEmpty());
    // Up from the first week goes into the month before.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(twelfth->window()->focusWidget(), Qt::Key_Up);
    QCOMPARE(shownMonth(cal).second, 4);
    QCOMPARE(qobject_cast<CellLabel *>(cal->focusWidget())->text().trimmed(), u"21"_s);
    // The month keys still step the months.
    QTest::keyClick(cal->focusWidget(), Qt::Key_PageDown);
    QCOMPARE(shownMonth(cal).second, 5);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
