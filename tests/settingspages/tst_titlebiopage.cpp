/*
 * Tests the settings page for the title bar text, the icon scale and the biorhythm chart, working
 * it through its named controls as a user would. Each test builds a fresh PagesFixture, seeds its
 * settings, opens the page and then types into boxes or clicks buttons. It then checks the stored
 * settings, the context's biorhythm results and the chart window that the fixture creates.
 * Command4 applies the icon scale, Command8 stores the birth date and span and shows the chart,
 * Command9 fills the target date from the fixture's clock, and takeOverOnClose stands in for
 * closing the page.
 */
#include "controls.h"
#include "optiongroup.h"
#include "pagesfixture.h"
#include "paintcounter.h"
#include "shownplace.h"
#include "titlebiopage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTitleBioPage final : public QObject
{
    Q_OBJECT
private slots:
    void fillShowsTheRecordAndToday();
    void iconScaleGo_data();
    void iconScaleGo();
    void birthDateCorrectedWhenChartShown_data();
    void birthDateCorrectedWhenChartShown();
    void targetDateTakenAsTyped_data();
    void targetDateTakenAsTyped();
    void typedWeeksDrawThatManyDays_data();
    void typedWeeksDrawThatManyDays();
    void chartCaptionUsesTitleInForce();
    void chartDrawnOncePerShowing_data();
    void chartDrawnOncePerShowing();
    void chartShownWithoutTouchingBioShown();
    void resultLabelsFollowTheCalculation();
    void todayButton();
    void autoOpenOption();
    void closingTakesOverTitleAndBirthDate();
};

// Each setting is seeded in its own form (a number, padded and unpadded text) and must come back
// verbatim in its box. The target-date boxes, which have no setting, show the fake platform's
// default clock day as zero-padded year, month and day.
void TestTitleBioPage::fillShowsTheRecordAndToday()
{
    PagesFixture f;
    f.ctx.settings.set<&Settings::titleBarText>(u"わが家の時計"_s);
    f.ctx.settings.set<&Settings::iconScale>(Value(1.5));
    f.ctx.settings.set<&Settings::birthYear>(Value(1970));
    f.ctx.settings.set<&Settings::birthMonth>(Value(u"03"_s));
    f.ctx.settings.set<&Settings::birthDay>(Value(u"9"_s));
    f.ctx.settings.set<&Settings::bioWeeks>(Value(4));
    auto *page = f.page<TitleBioPage>();
    QCOMPARE(control<QLineEdit>(page, "Text2")->text(), u"わが家の時計"_s);
    QCOMPARE(control<QLineEdit>(page, "Text3")->text(), u"1.5"_s);
    QCOMPARE(control<QLineEdit>(page, "Text6", 0)->text(), u"1970"_s);
    QCOMPARE(control<QLineEdit>(page, "Text6", 1)->text(), u"03"_s);
    QCOMPARE(control<QLineEdit>(page, "Text6", 2)->text(), u"9"_s);
    QCOMPARE(control<QLineEdit>(page, "Text7", 0)->text(), u"2001"_s);
    QCOMPARE(control<QLineEdit>(page, "Text7", 1)->text(), u"10"_s);
    QCOMPARE(control<QLineEdit>(page, "Text7", 2)->text(), u"08"_s);
    QCOMPARE(control<QLineEdit>(page, "Text8")->text(), u"4"_s);
}

// Bad, negative or overflowing input is stored as a fallback number and the box is rewritten with
// it. A valid scale is stored and leaves the box as typed.
void TestTitleBioPage::iconScaleGo_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("abc stores 1 and shows 1") << u"abc"_s << 1.0 << u"1"_s;
    QTest::newRow("-2 stores 1 and shows 1") << u"-2"_s << 1.0 << u"1"_s;
    QTest::newRow("1.5 stored, text left") << u"1.5"_s << 1.5 << u"1.5"_s;
    // 1e400 does not fit in a double, so it must come out as the finite 10.
    QTest::newRow("1e400 ends as a sane number") << u"1e400"_s << 10.0 << u"10"_s;
}

void TestTitleBioPage::iconScaleGo()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    PagesFixture f;
    f.ctx.settings.set<&Settings::iconScale>(Value(1));
    f.ctx.settings.set<&Settings::itemFontSize>(0, Value(20));
    auto *page = f.page<TitleBioPage>();
    // The width is read before the click, while the scale is still the seeded 1, so it serves as
    // the baseline for both outcomes.
    const double before = shownGeometry(f.main.get()).indicators[0].width;
    control<QLineEdit>(page, "Text3")->setText(typed);
    control<QPushButton>(page, "Command4")->click();
    QCOMPARE(f.ctx.settings.values().iconScale.toNumber(), stored);
    QCOMPARE(control<QLineEdit>(page, "Text3")->text(), shown);
    // The main window's icons follow at once.
    const double after = shownGeometry(f.main.get()).indicators[0].width;
    // A stored 1 equals the seeded scale, so the icons must not move; any other stored value is
    // larger here and must widen them.
    if (stored == 1.0)
        QCOMPARE(after, before);
    else
        QVERIFY2(after > before, qPrintable(u"%1 -> %2"_s.arg(before).arg(after)));
}

// The rows set the correction rules: a year below 1900 becomes 2000, a month past 12 becomes 01
// and a day past 31 becomes 01. Each field is corrected on its own, and in-range fields keep their
// text, padding included.
void TestTitleBioPage::birthDateCorrectedWhenChartShown_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("1899 becomes 2000")
        << QStringList{u"1899"_s, u"12"_s, u"31"_s} << QStringList{u"2000"_s, u"12"_s, u"31"_s};
    QTest::newRow("1900 stays, month 13 becomes 01")
        << QStringList{u"1900"_s, u"13"_s, u"5"_s} << QStringList{u"1900"_s, u"01"_s, u"5"_s};
    QTest::newRow("day 32 becomes 01")
        << QStringList{u"1980"_s, u"6"_s, u"32"_s} << QStringList{u"1980"_s, u"6"_s, u"01"_s};
}

void TestTitleBioPage::birthDateCorrectedWhenChartShown()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, stored);
    PagesFixture f;
    auto *page = f.page<TitleBioPage>();
    // Text6 is a control array: indices 0, 1 and 2 are year, month and day.
    for (int i = 0; i < 3; ++i)
        control<QLineEdit>(page, "Text6", i)->setText(typed[i]);
    control<QPushButton>(page, "Command8")->click();
    const Settings &s = f.ctx.settings.values();
    QCOMPARE(QStringList({s.birthYear.toText(), s.birthMonth.toText(), s.birthDay.toText()}),
             stored);
    // Stored as typed text; the boxes are not corrected on screen.
    QVERIFY(s.birthYear.isText());
    QCOMPARE(control<QLineEdit>(page, "Text6", 0)->text(), typed[0]);
}

// The target date is joined with slashes from the three boxes without any check, so empty boxes
// still give a two-slash string.
void TestTitleBioPage::targetDateTakenAsTyped_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("target");
    QTest::newRow("2001, 02, 05") << QStringList{u"2001"_s, u"02"_s, u"05"_s} << u"2001/02/05"_s;
    QTest::newRow("three empty boxes give two slashes")
        << QStringList{QString(), QString(), QString()} << u"//"_s;
}

void TestTitleBioPage::targetDateTakenAsTyped()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, target);
    PagesFixture f;
    auto *page = f.page<TitleBioPage>();
    for (int i = 0; i < 3; ++i)
        control<QLineEdit>(page, "Text7", i)->setText(typed[i]);
    control<QPushButton>(page, "Command8")->click();
    QCOMPARE(f.ctx.bio.bioTargetDate, target);
}

// The span is days on each side of the target, that is, weeks times 7: 0 falls back to 3 weeks,
// giving 21; 0.3 gives 2.1; 2.5 gives 17.5.
void TestTitleBioPage::typedWeeksDrawThatManyDays_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("span");
    QTest::newRow("0 is replaced by 3 weeks") << u"0"_s << 3.0 << 21.0;
    QTest::newRow("0.3 weeks, 2.1 days each side") << u"0.3"_s << 0.3 << 2.1;
    QTest::newRow("2.5 weeks, 17.5 days each side") << u"2.5"_s << 2.5 << 17.5;
}

void TestTitleBioPage::typedWeeksDrawThatManyDays()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(double, span);
    PagesFixture f;
    // The seeded 5 weeks differs from every row, so the stored value shows what the click wrote.
    f.ctx.settings.set<&Settings::bioWeeks>(Value(5));
    auto *page = f.page<TitleBioPage>();
    control<QLineEdit>(page, "Text8")->setText(typed);
    // The chart would also redraw at its first resize; the click's own run is the one wanted.
    f.bioWindow();
    control<QPushButton>(page, "Command8")->click();
    QCOMPARE(f.ctx.settings.values().bioWeeks.toNumber(), stored);
    // qFuzzyCompare absorbs rounding in products such as 0.3 × 7.
    QVERIFY2(qFuzzyCompare(f.bio->drawing().span, span),
             qPrintable(QString::number(f.bio->drawing().span)));
}

// Command8 does not store Text2, so the chart caption and the setting both keep the title already
// in force.
void TestTitleBioPage::chartCaptionUsesTitleInForce()
{
    PagesFixture f;
    auto *page = f.page<TitleBioPage>();
    control<QLineEdit>(page, "Text2")->setText(u"new title"_s);
    control<QPushButton>(page, "Command8")->click();
    QCOMPARE(f.bio->windowTitle(), u" Biorythm Chart  old title"_s);
    QCOMPARE(f.ctx.settings.values().titleBarText, u"old title"_s);
}

void TestTitleBioPage::chartDrawnOncePerShowing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("onView");
    // An index of -1 selects a single box rather than an array member. The "nothing new" row types
    // 3, which equals the seeded span, so the click changes no setting.
    QTest::newRow("new birth year, chart on view") << u"Text6"_s << 0 << u"1980"_s << true;
    QTest::newRow("new span, chart on view") << u"Text8"_s << -1 << u"7"_s << true;
    QTest::newRow("nothing new, chart on view") << u"Text8"_s << -1 << u"3"_s << true;
    QTest::newRow("new birth day, chart hidden") << u"Text6"_s << 2 << u"11"_s << false;
}

// 表示 writes the birth date and the span as one change: a chart on view follows it and is
// computed and drawn once; otherwise the showing computes it, also when nothing changed.
void TestTitleBioPage::chartDrawnOncePerShowing()
{
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(bool, onView);
    PagesFixture f;
    f.ctx.settings.set<&Settings::bioWeeks>(Value(3));
    auto *page = f.page<TitleBioPage>();
    BioWindow *bio = f.bioWindow();
    // Shown once already: its first showing also draws it, at its first resize.
    bio->show();
    QVERIFY(QTest::qWaitForWindowExposed(bio));
    // The chart is computed and the pending events are flushed before the spies exist, so only the
    // click's own work is counted.
    bio->bio_calc();
    QCoreApplication::processEvents();
    if (!onView)
        bio->hide();
    // The text is typed before the spies are made so that editing alone, if it emits anything, is
    // not counted.
    control<QLineEdit>(page, qPrintable(box), index)->setText(typed);
    QSignalSpy computed(&f.ctx, &AppContext::bioResultsChanged);
    QSignalSpy one(&f.ctx.settings, &SettingsModel::changed);
    QSignalSpy together(&f.ctx.settings, &SettingsModel::changedTogether);
    PaintCounter draws(control<QWidget>(bio, "Picture1"));
    control<QPushButton>(page, "Command8")->click();
    QVERIFY(QTest::qWaitForWindowExposed(bio));
    QCoreApplication::processEvents();
    QCOMPARE(computed.count(), 1);
    // Birth date and span may arrive as one plain change or one grouped change, but never as two.
    QVERIFY(one.count() + together.count() <= 1);
    // Paints are counted only for a chart on view; a hidden chart is drawn on its showing, and the
    // click must still bring it back into view.
    if (onView)
        QCOMPARE(draws.count, 1);
    QVERIFY(bio->isVisible());
}

// The first click creates the chart window; the second reuses it. Neither touches the saved
// bioShown state.
void TestTitleBioPage::chartShownWithoutTouchingBioShown()
{
    PagesFixture f;
    auto *page = f.page<TitleBioPage>();
    QCOMPARE(f.bioCreations, 0);
    control<QPushButton>(page, "Command8")->click();
    QCOMPARE(f.bioCreations, 1);
    QVERIFY(f.bio->isVisible());
    QCOMPARE(f.ctx.state.bioShown, 0);
    control<QPushButton>(page, "Command8")->click();
    QCOMPARE(f.bioCreations, 1);
}

void TestTitleBioPage::resultLabelsFollowTheCalculation()
{
    PagesFixture f;
    auto *page = f.page<TitleBioPage>();
    // A birth date 7 days before the default target makes the days-alive label contain 7.
    control<QLineEdit>(page, "Text6", 0)->setText(u"2001"_s);
    control<QLineEdit>(page, "Text6", 1)->setText(u"10"_s);
    control<QLineEdit>(page, "Text6", 2)->setText(u"01"_s);
    control<QPushButton>(page, "Command8")->click(); // target 2001/10/08: 7 days alive
    QCOMPARE(control<QLabel>(page, "Label24", 0)->text(), f.ctx.bio.daysAliveText);
    QVERIFY2(control<QLabel>(page, "Label24", 0)->text().contains(u'7'),
             qPrintable(control<QLabel>(page, "Label24", 0)->text()));
    QCOMPARE(control<QLabel>(page, "Label24", 1)->text(), f.ctx.bio.yearsAliveText);

    // Whatever runs the calculation, the labels follow.
    f.ctx.bio.daysAliveText = u"生存日数　1 日"_s;
    f.ctx.bio.yearsAliveText = u"生存年数　    99 年"_s;
    emit f.ctx.bioResultsChanged();
    QCOMPARE(control<QLabel>(page, "Label24", 0)->text(), u"生存日数　1 日"_s);
    QCOMPARE(control<QLabel>(page, "Label24", 1)->text(), u"生存年数　    99 年"_s);
}

void TestTitleBioPage::todayButton()
{
    PagesFixture f;
    auto *page = f.page<TitleBioPage>();
    // The year box is set to something else first, so that Command9 is seen to overwrite all three
    // boxes with the clock's zero-padded day.
    control<QLineEdit>(page, "Text7", 0)->setText(u"1999"_s);
    f.platform.clock = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
    control<QPushButton>(page, "Command9")->click();
    QCOMPARE(control<QLineEdit>(page, "Text7", 0)->text(), u"2026"_s);
    QCOMPARE(control<QLineEdit>(page, "Text7", 1)->text(), u"03"_s);
    QCOMPARE(control<QLineEdit>(page, "Text7", 2)->text(), u"05"_s);
}

void TestTitleBioPage::autoOpenOption()
{
    PagesFixture f;
    auto *page = f.page<TitleBioPage>();
    // Selecting 0 first makes the click on option 1 a real change. The chosen option's text takes
    // the highlight colour compared here, and the other option's colour is 0.
    control<OptionGroup>(page, "Option9")->select(0);
    control<OptionGroup>(page, "Option9")->option(1)->click();
    QCOMPARE(f.ctx.settings.values().bioAutoOpen, 1);
    QCOMPARE(control<OptionGroup>(page, "Option9")->selected(), 1);
    QCOMPARE(textColor(control<OptionGroup>(page, "Option9")->option(1)), 16711680u);
    QCOMPARE(textColor(control<OptionGroup>(page, "Option9")->option(0)), 0u);
    control<OptionGroup>(page, "Option9")->option(0)->click();
    QCOMPARE(f.ctx.settings.values().bioAutoOpen, 0);
    QCOMPARE(textColor(control<OptionGroup>(page, "Option9")->option(0)), 16711680u);
}

// Closing stores the typed title as it stands and applies the same birth-date correction as
// Command8: 1850 becomes 2000, month 0 becomes 01, and day 31 is kept.
void TestTitleBioPage::closingTakesOverTitleAndBirthDate()
{
    PagesFixture f;
    auto *page = f.page<TitleBioPage>();
    control<QLineEdit>(page, "Text2")->setText(u"new title"_s);
    control<QLineEdit>(page, "Text6", 0)->setText(u"1850"_s);
    control<QLineEdit>(page, "Text6", 1)->setText(u"0"_s);
    control<QLineEdit>(page, "Text6", 2)->setText(u"31"_s);
    page->takeOverOnClose();
    QCOMPARE(f.ctx.settings.values().titleBarText, u"new title"_s);
    QCOMPARE(f.ctx.settings.values().birthYear.toText(), u"2000"_s);
    QCOMPARE(f.ctx.settings.values().birthMonth.toText(), u"01"_s);
    QCOMPARE(f.ctx.settings.values().birthDay.toText(), u"31"_s);
}

QTEST_MAIN(TestTitleBioPage)
#include "tst_titlebiopage.moc"
