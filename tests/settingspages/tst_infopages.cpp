/*
 * Checks the summer-time info page and the version page, each built by a PagesFixture with a fake
 * main window. For the period label it checks the twelve parts for a given clock date, that the
 * text is set once when the page is filled, and what it shows before any summer-time decision. It
 * also checks that the version text is centred and how the box of rows whose zones follow neither
 * rule appears and changes. Where the date matters, the clock is set before f.page<>() builds the
 * page.
 */
#include "controls.h"
#include "dstinfopage.h"
#include "lineends.h"
#include "pagesfixture.h"
#include "pagetexts.h"
#include "versionpage.h"
#include "worldclock.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace Qt::StringLiterals;

class TestInfoPages final : public QObject
{
    Q_OBJECT
private slots:
    void periodTextOfTheYear_data();
    void periodTextOfTheYear();
    void periodTextBuiltOnceAtFilling();
    void periodTextBeforeSummerTimeWasDecided();
    void versionTextCentred();
    void switchesOfTheRowsCities();
};

// The clock's year, not its month, picks the periods: 8 October 2001 still shows North America
// from 1 April to 28 October, while any day of 2007 gives 11 March to 4 November.
void TestInfoPages::periodTextOfTheYear_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("euLine");
    QTest::addColumn<QString>("naLine");
    // 2001 was before North America's rule of 2007: the zones know it.
    QTest::newRow("2001") << QDate(2001, 10, 8) << u"　今年　3月25日(日)　～　10月28日(日)"_s
                          << u"　今年　4月1日(日)　～　10月28日(日)"_s;
    QTest::newRow("2007") << QDate(2007, 1, 1) << u"　今年　3月25日(日)　～　10月28日(日)"_s
                          << u"　今年　3月11日(日)　～　11月4日(日)"_s;
    QTest::newRow("2026") << QDate(2026, 12, 11) << u"　今年　3月29日(日)　～　10月25日(日)"_s
                          << u"　今年　3月8日(日)　～　11月1日(日)"_s;
    QTest::newRow("2027") << QDate(2027, 6, 30) << u"　今年　3月28日(日)　～　10月31日(日)"_s
                          << u"　今年　3月14日(日)　～　11月7日(日)"_s;
}

void TestInfoPages::periodTextOfTheYear()
{
    QFETCH(QDate, today);
    QFETCH(QString, euLine);
    QFETCH(QString, naLine);
    // Clock, city table and decideDst come before f.page builds DstInfoPage, so the label is
    // filled from that year's decision.
    PagesFixture f{MainWindowKind::Fake};
    f.platform.clock = QDateTime(today, QTime(12, 0));
    initCityTable(f.ctx.settings);
    decideDst(f.ctx.settings, f.platform.clock);
    auto *page = f.page<DstInfoPage>();
    // The label holds widget line ends, so it splits on '\n'; eleven ended lines give twelve
    // parts, with the odd ones blank separators.
    const QStringList lines = control<QLabel>(page, "Label3")->text().split(u'\n');
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines.at(0), u"【ＥＵ形】"_s);
    QCOMPARE(lines.at(2), u"　指定　3月最終日曜日～10月最終日曜日"_s);
    QCOMPARE(lines.at(4), euLine);
    QCOMPARE(lines.at(6), u"【北米形】"_s);
    QCOMPARE(lines.at(8), u"　指定　3月第２日曜日～11月第１日曜日"_s);
    QCOMPARE(lines.at(10), naLine);
}

void TestInfoPages::periodTextBuiltOnceAtFilling()
{
    PagesFixture f{MainWindowKind::Fake};
    initCityTable(f.ctx.settings);
    decideDst(f.ctx.settings, f.platform.clock);
    auto *page = f.page<DstInfoPage>();
    const QString shown = control<QLabel>(page, "Label3")->text();
    // A decision for another year after the page is built must leave the label as it was filled.
    decideDst(f.ctx.settings, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    QCOMPARE(control<QLabel>(page, "Label3")->text(), shown);
}

void TestInfoPages::periodTextBeforeSummerTimeWasDecided()
{
    // Without initCityTable or decideDst, the page still shows the 2026 periods for a clock in
    // June 2026.
    PagesFixture f{MainWindowKind::Fake};
    f.platform.clock = QDateTime(QDate(2026, 6, 1), QTime(8, 0));
    auto *page = f.page<DstInfoPage>();
    const QStringList lines = control<QLabel>(page, "Label3")->text().split(u'\n');
    QCOMPARE(lines.at(4), u"　今年　3月29日(日)　～　10月25日(日)"_s);
    QCOMPARE(lines.at(10), u"　今年　3月8日(日)　～　11月1日(日)"_s);
}

void TestInfoPages::versionTextCentred()
{
    PagesFixture f{MainWindowKind::Fake};
    auto *page = f.page<VersionPage>();
    const QString text = control<QTextEdit>(page, "Text5")->toPlainText();
    // The page shows versionText with its CR LF turned into '\n', and every block of the document
    // is centred.
    QCOMPARE(text, LineEnds::toWidget(PageTexts::versionText()));
    QCOMPARE(text.split(u'\n').size(), 11);
    for (QTextBlock b = control<QTextEdit>(page, "Text5")->document()->begin(); b.isValid();
         b = b.next())
        QVERIFY(b.blockFormat().alignment() & Qt::AlignHCenter);
}

void TestInfoPages::switchesOfTheRowsCities()
{
    PagesFixture f{MainWindowKind::Fake};
    f.platform.clock = QDateTime(QDate(2026, 6, 1), QTime(8, 0));
    auto *page = f.page<DstInfoPage>();
    auto *box = control<QPlainTextEdit>(page, "RowZones");
    // Setting rows 0 and 2 to zones outside both rules shows the box, one line per such row in row
    // order. A southern zone goes to standard time in April and summer time in October, and a zone
    // without summer time says so. Clearing row 0 with an empty QByteArray drops its line.
    QVERIFY(box->isHidden()); // every row on the six: the rules above say it all

    f.ctx.settings.set<&Settings::rowZone>(0, QByteArray("Australia/Sydney"));
    f.ctx.settings.set<&Settings::rowZone>(2, QByteArray("Asia/Kolkata"));
    QVERIFY(!box->isHidden());
    QCOMPARE(box->toPlainText(),
             u"シドニー　4月5日 3:00 標準時間へ　10月4日 2:00 夏時間へ\nコルカタ　夏時間なし"_s);
    f.ctx.settings.set<&Settings::rowZone>(0, QByteArray());
    QCOMPARE(box->toPlainText(), u"コルカタ　夏時間なし"_s);
}

QTEST_MAIN(TestInfoPages)
#include "tst_infopages.moc"
