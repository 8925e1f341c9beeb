/*
 * Drives BioWindow against a FakePlatform through the settings and state of an AppContext. It
 * checks where the window places and sizes itself, what bio_calc stores and draws, and how the
 * legend, the advice box, hiding and closing behave. Each case builds a Fixture, whose settings
 * put the birth date six days before the fake clock and the stored place at 1500, 1200 twips. Most
 * cases then show the window with shownWindow so that layout and painting run. Geometry is
 * compared in twips through Twips, child widgets are found by name with control, and pointer moves
 * go straight to them through moveOver.
 */
#include "accessibility.h"
#include "appcontext.h"
#include "bioadvice.h"
#include "biochartarea.h"
#include "biowindow.h"
#include "contrast.h"
#include "controls.h"
#include "fakeplatform.h"
#include "twips.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QWindow>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

/** A context whose clock reads 2001-10-08 13:05:09, with a birth date of the given day. */
struct Fixture
{
    // The default day 02 puts birth six days before the clock's date, which bioCalcStoresResults
    // reads back as daysAlive 6.
    explicit Fixture(const QString &birthDay = u"02"_s)
    {
        ctx.settings.set<&Settings::birthYear>(Value(u"2001"_s));
        ctx.settings.set<&Settings::birthMonth>(Value(u"10"_s));
        ctx.settings.set<&Settings::birthDay>(Value(birthDay));
        ctx.settings.set<&Settings::bioWeeks>(Value(3));
        ctx.settings.set<&Settings::bioLeft>(Value(1500));
        ctx.settings.set<&Settings::bioTop>(Value(1200));
        ctx.settings.set<&Settings::titleBarText>(u"テスト"_s);
    }
    // Declared before ctx because ctx is built from it, and member order sets construction order.
    FakePlatform platform;
    AppContext ctx{platform};
};

std::unique_ptr<BioWindow> shownWindow(Fixture &f)
{
    // Returns nullptr if the window is never exposed, and every caller turns that into a failure
    // with QVERIFY.
    auto w = std::make_unique<BioWindow>(f.ctx);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

int curveCount(const BioChartArea *area)
{
    int n = 0;
    // Width 2 marks a curve segment, as in the drawing tests, and the bool adds 0 or 1.
    for (const BioSegment &s : area->segments())
        n += s.width == 2;
    return n;
}

/** A pointer move without buttons, as mouse tracking delivers it. */
void moveOver(QWidget *widget, const QPoint &pos)
{
    // Sent with sendEvent, so the handler has already run when the call returns and visibility can
    // be checked at once.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

bool hasColour(const QImage &image, const QColor &colour)
{
    // Compares exact colours pixel by pixel and stops at the first match, so one pixel is enough.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

class TstBioWindow final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installWindowAccessibility(); }
    void startUp();
    void storedSizeAndPlace();
    void bioCalcStoresResults();
    void resizeRedraws();
    void legendAndControls();
    void paintsFromTheDrawing();
    void adviceFollowsThePointer();
    void adviceTexts_data();
    void adviceTexts();
    void invalidDateChartsNothing();
    void clickOnTheChartHides();
    void closeStoresBounds_data();
    void closeStoresBounds();
    void closeAtProgramEndStoresNothing();
    void tinyWindowDrawsNoChart();
    void clearChartEmptiesTheSurface();
    void unreachablePlaceComesBack_data();
    void unreachablePlaceComesBack();
    void closeOffScreenStoresAReachablePlace();
    void markupShowsAsTyped();
    void textsReadableUnderDarkScheme();
};

void TstBioWindow::unreachablePlaceComesBack_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QRect>("expected"); // outer twips
    // The fake screen is 15360 x 11520 twips.
    QTest::newRow("as stored") << 1500.0 << 1200.0 << 6120.0 << 3345.0
                               << QRect(1500, 1200, 6120, 3345);
    // A 15 x 15 size is refused like a missing one and replaced by 10000 x 5000. The far negative
    // place is pulled in to the screen's corner.
    QTest::newRow("negative place, one pixel")
        << -150000.0 << -150000.0 << 15.0 << 15.0 << QRect(0, 0, 10000, 5000);
    // A negative size gets the default size, but the stored place is kept.
    QTest::newRow("negative size")
        << 1500.0 << 1200.0 << -6120.0 << -3345.0 << QRect(1500, 1200, 10000, 5000);
    // Sizes beyond the screen fall back to 10000 x 5000, and the place is then clamped so that
    // size fits: 15360 - 10000 = 5360 and 11520 - 5000 = 6520.
    QTest::newRow("huge") << 1e9 << 1e9 << 1e9 << 1e9 << QRect(5360, 6520, 10000, 5000);
    // Only the left moves, to 15360 - 6120 = 9240, so that the right edge meets the screen's.
    QTest::newRow("mostly beyond the right edge")
        << 15000.0 << 1200.0 << 6120.0 << 3345.0 << QRect(15360 - 6120, 1200, 6120, 3345);
    // A negative top is raised to 0 even though most of the window would still be visible.
    QTest::newRow("caption bar above the screen")
        << 1500.0 << -450.0 << 6120.0 << 3345.0 << QRect(1500, 0, 6120, 3345);
}

void TstBioWindow::unreachablePlaceComesBack()
{
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QRect, expected);
    Fixture f;
    f.ctx.settings.set<&Settings::bioLeft>(Value(left));
    f.ctx.settings.set<&Settings::bioTop>(Value(top));
    f.ctx.settings.set<&Settings::bioWidth>(Value(width));
    f.ctx.settings.set<&Settings::bioHeight>(Value(height));
    BioWindow w(f.ctx);
    // The position is the outer corner converted to pixels. The size is the inner area, which is
    // the outer twips less the frame.
    QCOMPARE(w.pos(), QPoint(Twips::toPx(expected.x()), Twips::toPx(expected.y())));
    QCOMPARE(w.size(), QSize(Twips::toPx(expected.width() - Twips::frameWidth),
                             Twips::toPx(expected.height() - Twips::frameHeight)));
    // The settings hold the place the window took, so a close of the program stores no lost one.
    QCOMPARE(f.ctx.settings.values().bioLeft.toNumber(), double(expected.x()));
    QCOMPARE(f.ctx.settings.values().bioTop.toNumber(), double(expected.y()));
    QCOMPARE(f.ctx.settings.values().bioWidth.toNumber(), double(expected.width()));
    QCOMPARE(f.ctx.settings.values().bioHeight.toNumber(), double(expected.height()));
}

void TstBioWindow::closeOffScreenStoresAReachablePlace()
{
    Fixture f;
    auto w = shownWindow(f);
    QVERIFY(w);
    // Shrinks the window and moves it off the screen, so close sees bounds that are both too small
    // and unreachable.
    w->resize(1, 1);
    w->move(-5000, -5000);
    QVERIFY(w->close());
    // Close stores the corrected defaults, 0, 0 and 10000 x 5000, not the raw bounds.
    QCOMPARE(f.ctx.settings.values().bioLeft.toNumber(), 0.0);
    QCOMPARE(f.ctx.settings.values().bioTop.toNumber(), 0.0);
    QCOMPARE(f.ctx.settings.values().bioWidth.toNumber(), 10000.0);
    QCOMPARE(f.ctx.settings.values().bioHeight.toNumber(), 5000.0);
}

void TstBioWindow::markupShowsAsTyped()
{
    Fixture f;
    // Markup in the settings must reach the labels as typed. The text formats are checked, not the
    // rendered result.
    f.ctx.settings.set<&Settings::birthYear>(Value(u"<img src=/dev/zero>"_s));
    f.ctx.settings.set<&Settings::titleBarText>(u"<h1>予定</h1> [*]"_s);
    auto w = shownWindow(f);
    QVERIFY(w);
    w->bio_calc();
    QCOMPARE(control<QLabel>(w, "Label2")->textFormat(), Qt::PlainText);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(control<QLabel>(w, "Label1", i)->textFormat(), Qt::PlainText);
    // The native title is the fixed prefix plus titleBarText unchanged, with [*] still in it.
    QCOMPARE(w->windowHandle()->title(), u" Biorythm Chart  <h1>予定</h1> [*]"_s);
}

void TstBioWindow::startUp()
{
    Fixture f;
    BioWindow w(f.ctx);
    // Constructing the window alone sets the title, the Tool flag and the size from the settings,
    // without showing anything.
    QCOMPARE(w.windowTitle(), u" Biorythm Chart  テスト"_s);
    QVERIFY(w.windowFlags() & Qt::Tool);
    QVERIFY(!w.isVisible());
    QVERIFY(!control<QTextEdit>(w, "Text1")->isVisible());
    // First run: no stored size gives 10000 x 5000 twips.
    QCOMPARE(f.ctx.settings.values().bioWidth.toNumber(), 10000.0);
    QCOMPARE(f.ctx.settings.values().bioHeight.toNumber(), 5000.0);
    // A tolerance of one pixel's worth of twips, since the window size is a whole number of
    // pixels.
    QVERIFY(std::abs(Twips::outerWidth(&w) - 10000) <= Twips::perPixel);
    QVERIFY(std::abs(Twips::outerHeight(&w) - 5000) <= Twips::perPixel);

    // A later settings change retitles the live window without a new bio_calc.
    f.ctx.settings.set<&Settings::titleBarText>(u"新しい題"_s);
    QCOMPARE(w.windowTitle(), u" Biorythm Chart  新しい題"_s);
}

void TstBioWindow::storedSizeAndPlace()
{
    Fixture f;
    f.ctx.settings.set<&Settings::bioWidth>(Value(6120));
    f.ctx.settings.set<&Settings::bioHeight>(Value(3345));
    BioWindow w(f.ctx);
    // 6120 x 3345 outer twips give a 400 x 200 pixel inner area, and 1500, 1200 twips give 100, 80
    // pixels.
    QCOMPARE(w.size(), QSize(400, 200));
    QCOMPARE(w.pos(), QPoint(100, 80));
    // A valid stored size is not rewritten at construction.
    QCOMPARE(f.ctx.settings.values().bioWidth.toNumber(), 6120.0);
}

void TstBioWindow::bioCalcStoresResults()
{
    Fixture f;
    auto w = shownWindow(f);
    QVERIFY(w);
    // The spy starts after shownWindow, so its single count comes from this bio_calc alone.
    QSignalSpy spy(&f.ctx, &AppContext::bioResultsChanged);
    w->bio_calc();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(f.ctx.bio.bioTargetDate, u"2001/10/08 13:05:09"_s);
    // October 8 minus a birth on October 2 gives 6 days.
    QCOMPARE(f.ctx.bio.daysAlive, 6);
    QCOMPARE(f.ctx.bio.daysAliveText, u"生存日数　6 日"_s);
    QCOMPARE(f.ctx.bio.yearsAliveText, u"生存年数　    00 年"_s);
    QCOMPARE(f.ctx.bio.birthText, u"2001/10/02生"_s);
    QCOMPARE(control<QLabel>(w, "Label2")->text(), u"2001/10/02生"_s);
    // Three cycles over the 42 whole days of a three-week span give 126, as in the drawing tests.
    QCOMPARE(curveCount(control<BioChartArea>(w, "Picture1")), 126);
    QVERIFY(control<BioChartArea>(w, "Picture1")->isVisible());
    const QRectF chart = w->drawing().chart;
    // Picture1 covers the chart rectangle converted to pixels. The chart's left margin is seven
    // equal steps and its right margin four, so the width plus eleven steps gives the outer width.
    QCOMPARE(control<BioChartArea>(w, "Picture1")->geometry(),
             QRect(Twips::toPx(chart.left()), Twips::toPx(chart.top()), Twips::toPx(chart.width()),
                   Twips::toPx(chart.height())));
    // The chart is laid out on the outer size of the window, as stored.
    QCOMPARE(chart.width() + chart.left() + 4 * (chart.left() / 7), Twips::outerWidth(w.get()));
}

void TstBioWindow::resizeRedraws()
{
    Fixture f;
    auto w = shownWindow(f);
    QVERIFY(w);
    QSignalSpy spy(&f.ctx, &AppContext::bioResultsChanged);
    const double before = w->drawing().chart.width();
    w->resize(w->width() + 100, w->height());
    // The resize reaches the layout through the event loop, hence the wait. The chart widens by
    // exactly 100 pixels in twips because the margins and the frame stay fixed.
    QTRY_VERIFY(spy.count() >= 1);
    QCOMPARE(w->drawing().chart.width(), before + Twips::fromPx(100));
}

void TstBioWindow::legendAndControls()
{
    Fixture f;
    auto w = shownWindow(f);
    QVERIFY(w);
    // The legend captions and their colours, in table order.
    const QStringList captions{u"身体（Ｐ）"_s, u"感情（Ｅ）"_s, u"知性（Ｉ）"_s};
    const QList<QColor> colours{QColor(255, 0, 0), QColor(0, 192, 0), QColor(0, 0, 255)};
    const BioDrawing &d = w->drawing();
    for (int i = 0; i < 3; ++i) {
        QLabel *label = control<QLabel>(w, "Label1", i);
        QCOMPARE(label->text(), captions[i]);
        QCOMPARE(label->palette().color(QPalette::WindowText), colours[i]);
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pointSizeF(), 9.75);
        QVERIFY(label->isVisible());
        QCOMPARE(label->pos(), QPoint(Twips::toPx(d.legend[size_t(i)].x()),
                                      Twips::toPx(d.legend[size_t(i)].y())));
        QVERIFY2(label->width() >= label->sizeHint().width(), "the caption must not be clipped");
        QVERIFY2(label->height() >= label->sizeHint().height(),
                 "the caption must not be cut at the bottom");
    }
    // Label2, which carries the birth text, sits at the window's top-left corner.
    QCOMPARE(control<QLabel>(w, "Label2")->pos(), QPoint(0, 0));
    QVERIFY(control<QLabel>(w, "Label2")->width() >=
            control<QLabel>(w, "Label2")->sizeHint().width());
    // Text1 is the advice box: it has its own base colour and cannot be edited.
    QCOMPARE(control<QTextEdit>(w, "Text1")->palette().color(QPalette::Base),
             QColor(192, 255, 255));
    QVERIFY(control<QTextEdit>(w, "Text1")->isReadOnly());
}

void TstBioWindow::paintsFromTheDrawing()
{
    Fixture f;
    auto w = shownWindow(f);
    QVERIFY(w);
    const QImage image = w->grab().toImage();
    // Each curve colour must appear as an exact pixel somewhere in the grabbed image.
    QVERIFY2(hasColour(image, QColor(255, 0, 0)), "the physical curve is painted");
    QVERIFY2(hasColour(image, QColor(0, 255, 0)), "the emotional curve is painted");
    QVERIFY2(hasColour(image, QColor(0, 0, 255)), "the intellectual curve is painted");
    // A second paint (as after the window was covered) draws the same again.
    QCOMPARE(w->grab().toImage(), image);
}

void TstBioWindow::adviceFollowsThePointer()
{
    Fixture f;
    auto w = shownWindow(f);
    QVERIFY(w);
    QLabel *entry = control<QLabel>(w, "Label1", 0);
    QTextEdit *box = control<QTextEdit>(w, "Text1");
    // Moves without a button reach these only with tracking on.
    QVERIFY(entry->hasMouseTracking() && control<BioChartArea>(w, "Picture1")->hasMouseTracking() &&
            w->hasMouseTracking());

    moveOver(entry, QPoint(10, 5));
    QVERIFY(box->isVisible());
    // At the fixture's date entry 0 is in its high phase. CR LF in adviceText is compared as one
    // newline, the form toPlainText returns.
    QCOMPARE(box->toPlainText(), adviceText(0, BioPhase::High).replace(u"\r\n"_s, u"\n"_s));
    // The box is centred on the pointer's x in window twips and is 2175 twips wide. Its top is the
    // pointer's y within the entry plus one and a half entry heights.
    const double left = Twips::fromPx(10) + Twips::fromPx(entry->x()) - 2175 / 2.0;
    const double top = Twips::fromPx(5) + 1.5 * Twips::fromPx(entry->height());
    QCOMPARE(box->pos(), QPoint(Twips::toPx(left), Twips::toPx(top)));
    QCOMPARE(box->width(), Twips::toPx(2175));
    QVERIFY(box->height() >= Twips::toPx(1185));
    QVERIFY2(box->document()->size().height() <= box->viewport()->height(),
             "the advice must not be clipped");

    moveOver(entry, QPoint(30, 8));
    // Moving 20 pixels to the right moves the box by the same 20 pixels, so the box follows the
    // pointer, not the entry.
    QCOMPARE(box->x(), Twips::toPx(left + Twips::fromPx(20)));

    // Hovering the chart or the bare window hides the box, and going back to the entry shows it
    // again.
    moveOver(control<BioChartArea>(w, "Picture1"), QPoint(50, 50));
    QVERIFY(!box->isVisible());
    moveOver(entry, QPoint(10, 5));
    QVERIFY(box->isVisible());
    moveOver(w.get(), QPoint(2, w->height() - 2)); // the bare window
    QVERIFY(!box->isVisible());
}

void TstBioWindow::adviceTexts_data()
{
    QTest::addColumn<QString>("birthDay");
    QTest::addColumn<int>("entry");
    QTest::addColumn<BioPhase>("phase");
    // Target 2001/10/08: day 0 is a zero crossing for all, day 7 high for all, day 20 low for all.
    const QString names[] = {u"physical"_s, u"emotional"_s, u"intellectual"_s};
    for (int i = 0; i < 3; ++i) {
        // A birth day of 08 gives daysAlive 0 and 01 gives 7. The value 9/18 gives 12 days left in
        // September plus 8 in October, which is 20.
        QTest::addRow("%s caution on day 0", qPrintable(names[i]))
            << u"08"_s << i << BioPhase::Caution;
        QTest::addRow("%s high on day 7", qPrintable(names[i])) << u"01"_s << i << BioPhase::High;
        QTest::addRow("%s low on day 20", qPrintable(names[i])) << u"9/18"_s << i << BioPhase::Low;
    }
}

void TstBioWindow::adviceTexts()
{
    QFETCH(QString, birthDay);
    QFETCH(int, entry);
    QFETCH(BioPhase, phase);
    Fixture f;
    // A month/day value sets both fields, while a plain day keeps the fixture's month of October.
    if (birthDay.contains(u'/')) {
        const QStringList md = birthDay.split(u'/');
        f.ctx.settings.set<&Settings::birthMonth>(Value(md[0]));
        f.ctx.settings.set<&Settings::birthDay>(Value(md[1]));
    } else {
        f.ctx.settings.set<&Settings::birthDay>(Value(birthDay));
    }
    auto w = shownWindow(f);
    QVERIFY(w);
    // The row's phase is confirmed against cyclePhase first, so a mismatch points at the data
    // rather than at the box.
    QCOMPARE(cyclePhase(entry, f.ctx.bio.daysAlive), phase);
    moveOver(control<QLabel>(w, "Label1", entry), QPoint(20, 6));
    QVERIFY(control<QTextEdit>(w, "Text1")->isVisible());
    // The box shows the phase heading, a newline, and then the body for this entry and phase.
    QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(),
             adviceHeading(phase) + u'\n' + adviceBody(entry, phase));
}

void TstBioWindow::invalidDateChartsNothing()
{
    Fixture f;
    // February 30 is no date, so no curves are drawn and hovering a legend entry brings no advice.
    f.ctx.settings.set<&Settings::birthMonth>(Value(u"2"_s));
    f.ctx.settings.set<&Settings::birthDay>(Value(u"30"_s));
    auto w = shownWindow(f);
    QVERIFY(w);
    QVERIFY2(control<QLabel>(w, "Label2")->width() >=
                 control<QLabel>(w, "Label2")->sizeHint().width(),
             "the message must not be clipped");
    QCOMPARE(curveCount(control<BioChartArea>(w, "Picture1")), 0);
    moveOver(control<QLabel>(w, "Label1", 0), QPoint(10, 5));
    QVERIFY2(!control<QTextEdit>(w, "Text1")->isVisible(), "no advice for a date that is no date");

    // The target date is set by hand before bio_calc, and the chart follows it rather than the
    // clock. A target of separators alone replaces the birth text with a message.
    f.ctx.bio.bioTargetDate = u"//"_s;
    f.ctx.settings.set<&Settings::birthDay>(Value(u"3"_s));
    w->bio_calc();
    QCOMPARE(control<QLabel>(w, "Label2")->text(), u"表示日が正しくありません"_s);
    QCOMPARE(curveCount(control<BioChartArea>(w, "Picture1")), 0);

    f.ctx.bio.bioTargetDate = u"2001/02/05"_s;
    w->bio_calc();
    // The date under the chart drops the century and the leading zero, so 2001/02/05 becomes
    // 01/2/5.
    QCOMPARE(control<QLabel>(w, "Label2")->text(), u"2001/2/3生"_s);
    QCOMPARE(curveCount(control<BioChartArea>(w, "Picture1")), 126);
    QCOMPARE(w->drawing().texts.first().text, u"01/2/5"_s);
}

void TstBioWindow::clickOnTheChartHides()
{
    Fixture f;
    auto w = shownWindow(f);
    QVERIFY(w);
    // bioShown is set by hand so the click can be seen to reset it.
    f.ctx.state.bioShown = 1;
    QTest::mouseClick(control<BioChartArea>(w, "Picture1"), Qt::LeftButton, {}, QPoint(40, 30));
    QVERIFY(!w->isVisible());
    QCOMPARE(f.ctx.state.bioShown, 0);
    // Hidden, not closed: the bounds stay as they were stored.
    QCOMPARE(f.ctx.settings.values().bioLeft.toNumber(), 1500.0);
}

void TstBioWindow::closeStoresBounds_data()
{
    QTest::addColumn<bool>("placesWindows");
    QTest::newRow("X11") << true;
    QTest::newRow("native Wayland") << false; // tells no place: the stored one stays
}

void TstBioWindow::closeStoresBounds()
{
    QFETCH(bool, placesWindows);
    Fixture f;
    f.platform.placesWindows = placesWindows;
    auto w = shownWindow(f);
    QVERIFY(w);
    f.ctx.state.bioShown = 1;
    w->resize(500, 250);
    w->move(120, 90);
    QVERIFY(w->close());
    double left = 0, top = 0, width = 0, height = 0;
    // Reads the outer bounds back in twips, the form the settings hold.
    Twips::outerGeometry(w.get(), &left, &top, &width, &height);
    QCOMPARE(f.ctx.settings.values().bioWidth.toNumber(), width);
    QCOMPARE(f.ctx.settings.values().bioHeight.toNumber(), height);
    // The place is stored only when the platform reports one, while the size is stored in either
    // case.
    QCOMPARE(f.ctx.settings.values().bioLeft.toNumber(), placesWindows ? left : 1500.0);
    QCOMPARE(f.ctx.settings.values().bioTop.toNumber(), placesWindows ? top : 1200.0);
    // The stored width is the outer one: 500 pixels in twips plus the frame.
    QCOMPARE(width, Twips::fromPx(500) + Twips::frameWidth);
    QCOMPARE(f.ctx.state.bioShown, 0);
}

void TstBioWindow::closeAtProgramEndStoresNothing()
{
    Fixture f;
    auto w = shownWindow(f);
    QVERIFY(w);
    f.ctx.state.bioShown = 1;
    // With ending set, close stores no bounds and leaves bioShown as it was.
    f.ctx.state.ending = true;
    w->resize(500, 250);
    QVERIFY(w->close());
    QCOMPARE(f.ctx.settings.values().bioWidth.toNumber(), 10000.0);
    QCOMPARE(f.ctx.state.bioShown, 1);
}

void TstBioWindow::tinyWindowDrawsNoChart()
{
    Fixture f;
    auto w = shownWindow(f);
    QVERIFY(w);
    // Qt warns about impossible geometry; none may come from here on.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    w->resize(60, 40);
    // The resize reaches the layout through the event loop, hence QTRY. Below the minimum the
    // chart and the legend hide, but Label2 stays.
    QTRY_VERIFY(!w->drawing().chartShown);
    QVERIFY(!control<BioChartArea>(w, "Picture1")->isVisible());
    for (int i = 0; i < 3; ++i)
        QVERIFY(!control<QLabel>(w, "Label1", i)->isVisible());
    QVERIFY(control<QLabel>(w, "Label2")->isVisible());
    QVERIFY(!w->grab().isNull());
    // Even a 1 x 1 window must lay out without a warning, and a larger size then brings the chart
    // back.
    w->resize(1, 1);
    QTRY_COMPARE(w->size(), QSize(1, 1));
    QVERIFY(!w->drawing().chartShown);
    w->resize(700, 300);
    QTRY_VERIFY(w->drawing().chartShown);
    QVERIFY(control<BioChartArea>(w, "Picture1")->isVisible());
}

void TstBioWindow::clearChartEmptiesTheSurface()
{
    Fixture f;
    auto w = shownWindow(f);
    QVERIFY(w);
    // clearChart empties both the drawing's texts and the surface's curves, and bio_calc rebuilds
    // them.
    w->clearChart();
    QVERIFY(w->drawing().texts.isEmpty());
    QCOMPARE(curveCount(control<BioChartArea>(w, "Picture1")), 0);
    w->bio_calc();
    QCOMPARE(curveCount(control<BioChartArea>(w, "Picture1")), 126);
}

void TstBioWindow::textsReadableUnderDarkScheme()
{
    // Made before the window and kept until the end of the function.
    Contrast::DarkScheme dark;
    Fixture f;
    auto w = shownWindow(f);
    QVERIFY(w);
    QCOMPARE(QAccessible::queryAccessibleInterface(w.get())->role(), QAccessible::Window);
    // Hovering shows the advice box so that its colours are included in the contrast check.
    moveOver(control<QLabel>(w, "Label1", 0), control<QLabel>(w, "Label1", 0)->rect().center());
    QVERIFY(control<QTextEdit>(w, "Text1")->isVisible());
    QStringList faults;
    for (const QString &fault : Contrast::lowContrast(w.get()))
        // The legend keeps the cycles' own colours (red and green are signals, not the scheme's).
        if (!fault.startsWith(u"QLabel Label1_"_s))
            faults << fault;
    for (int i = 0; i < 3; ++i)
        QCOMPARE(control<QLabel>(w, "Label1", i)->palette().color(QPalette::Window),
                 QColor(Qt::white));
    // The axes, ticks and scale texts are drawn in the chart's and the window's text colour.
    const BioChartArea *chart = control<BioChartArea>(w, "Picture1");
    // This pair must reach at least 4.5 to 1.
    const double axes = Contrast::ratio(chart->palette().color(QPalette::WindowText),
                                        chart->palette().color(QPalette::Window));
    if (axes < 4.5)
        faults << u"chart axes %1:1"_s.arg(axes);
    // When TAMO_SHOTS names a directory, a screenshot is saved there; otherwise nothing is
    // written.
    const QString shots = qEnvironmentVariable("TAMO_SHOTS");
    if (!shots.isEmpty())
        w->grab().save(shots + u"/bio-dark.png"_s);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));
}

QTEST_MAIN(TstBioWindow)
#include "tst_biowindow.moc"
