#include "calendarpage.h"
#include "configpages.h"
#include "controls.h"
#include "dstinfopage.h"
#include "holidayfile.h"
#include "memofilepage.h"
#include "optiongroup.h"
#include "pagesfixture.h"
#include "settingsfile.h"
#include "storedfont.h"
#include "tabcontrol.h"
#include "titlebiopage.h"
#include "todayswordfile.h"
#include "todayswordpage.h"
#include "versionpage.h"
#include "worldclock.h"

#include <QAbstractButton>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

/** The shipped data files in the fixture's folder, read as at start-up. */
bool loadShippedData(PagesFixture &f)
{
    const QDir source(qEnvironmentVariable("TAMO_SOURCE_DIR") + u"/data"_s);
    for (const QString &name : {u"TAMOtime.INI"_s, u"kakugen.txt"_s, u"holiday.txt"_s,
                                u"schedule.dat"_s, u"memo.dat"_s}) {
        if (!QFile::copy(source.filePath(name), f.path(name)))
            return false;
        QFile::setPermissions(f.path(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    f.platform.clock = QDateTime(QDate(2026, 12, 11), QTime(12, 38));
    loadSettings(f.ctx);
    f.ctx.settings.set<&Settings::appFolder>(f.dir.path());
    loadTodaysWord(f.ctx);
    loadHolidays(f.ctx);
    initCityTable(f.ctx.settings);
    decideDst(f.ctx.settings, f.platform.clock);
    for (int k = 0; k < 2; ++k)
        f.main->setMemoBoxText(k, f.ctx.memo.fileText(k));
    return f.platform.messages.isEmpty();
}

/** Why a control's text does not fit into it, or an empty text when it fits. */
QString clipping(const QWidget *w)
{
    const QFontMetrics fm(w->font());
    const QString name = QString::fromLatin1(w->metaObject()->className()) + u" "_s;
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        // Labels that shorten their text on screen show all they can.
        if (l->text().isEmpty() || !l->pixmap().isNull() || l->property("elidesText").toBool())
            return QString();
        const QRect room = l->contentsRect();
        if (l->wordWrap()) {
            const int needed = l->heightForWidth(l->width());
            return needed > l->height()
                       ? name + l->text() + u" needs height %1 of %2"_s.arg(needed).arg(l->height())
                       : QString();
        }
        const QSize needed = fm.size(0, l->text());
        if (needed.width() > room.width() || needed.height() > room.height() + 2)
            return name + l->text() +
                   u" needs %1x%2 in %3x%4"_s.arg(needed.width())
                       .arg(needed.height())
                       .arg(room.width())
                       .arg(room.height());
        return QString();
    }
    if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        if (b->text().isEmpty())
            return QString();
        const QSize text = fm.size(0, b->text());
        // Radio buttons need their indicator beside the text; push buttons a small margin.
        const int extra = qobject_cast<const QRadioButton *>(b) ? 20 : 4;
        if (text.width() + extra > b->width() || text.height() > b->height())
            return name + b->text() +
                   u" needs %1x%2 in %3x%4"_s.arg(text.width() + extra)
                       .arg(text.height())
                       .arg(b->width())
                       .arg(b->height());
        return QString();
    }
    if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
        const int needed = fm.height() + 2;
        return needed > e->height() ? name + u"height %1 of %2"_s.arg(needed).arg(e->height())
                                    : QString();
    }
    return QString();
}

/** A child that reaches beyond its parent's area. */
QString outside(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    if (!p || w->isWindow())
        return QString();
    if (!p->rect().contains(w->geometry()))
        return QString::fromLatin1(w->metaObject()->className()) + u" "_s + w->accessibleName() +
               u" "_s + w->property("text").toString() + u" leaves its parent"_s;
    return QString();
}

/** The page's own controls: the insides of text boxes and scroll areas are Qt's. */
QList<QWidget *> pageControls(QWidget *page)
{
    QList<QWidget *> out;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        const QWidget *p = w->parentWidget();
        if (!w->isVisibleTo(page) || !p || qobject_cast<const QAbstractScrollArea *>(p) ||
            qobject_cast<const QAbstractScrollArea *>(p->parentWidget()))
            continue;
        out << w;
    }
    return out;
}

QStyleOptionGroupBox groupBoxOption(const QGroupBox *g)
{
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.textAlignment = g->alignment();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isFlat())
        o.features |= QStyleOptionFrame::Flat;
    return o;
}

/**
 * Where a control lays out its caption's lines, in its own coordinates (an empty rectangle
 * for a control without one): the style's own text rectangles, line height included, so a
 * font with tall lines needs the room it draws in.
 */
QRect captionRect(const QWidget *w)
{
    const QStyle *style = w->style();
    const QFontMetrics fm(w->font());
    if (const auto *g = qobject_cast<const QGroupBox *>(w)) {
        if (g->title().isEmpty())
            return {};
        const QStyleOptionGroupBox o = groupBoxOption(g);
        return style->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, w);
    }
    if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        if (b->text().isEmpty())
            return {};
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        if (qobject_cast<const QPushButton *>(b)) {
            const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &o, w);
            return style->itemTextRect(fm, room, Qt::AlignCenter, true, b->text());
        }
        const bool radio = qobject_cast<const QRadioButton *>(b) != nullptr;
        const QRect room = style->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, w);
        return style->itemTextRect(fm, room, Qt::AlignLeft | Qt::AlignVCenter, true, b->text());
    }
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return {};
        const QRect room =
            l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        // A label that shortens its text shows one line across its room.
        if (l->property("elidesText").toBool())
            return style->itemTextRect(fm, room, Qt::AlignLeft | Qt::AlignVCenter, true, u"…"_s)
                .adjusted(0, 0, room.width() - fm.horizontalAdvance(u"…"_s), 0);
        if (l->wordWrap())
            return fm.boundingRect(room, int(l->alignment()) | Qt::TextWordWrap, l->text());
        return style->itemTextRect(fm, room, l->alignment(), true, l->text());
    }
    return {};
}

/**
 * What a control paints, in its own coordinates: an option its circle or box and caption, a
 * bare label its text, everything else its whole rectangle.
 */
QRect drawnRect(const QWidget *w)
{
    if (const auto *b = qobject_cast<const QAbstractButton *>(w);
        b && !qobject_cast<const QPushButton *>(b)) {
        QStyleOptionButton o;
        o.initFrom(b);
        const bool radio = qobject_cast<const QRadioButton *>(b) != nullptr;
        return w->style()
            ->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                             &o, w)
            .united(captionRect(w));
    }
    if (const auto *l = qobject_cast<const QLabel *>(w);
        l && l->pixmap().isNull() && l->frameShape() == QFrame::NoFrame && !l->autoFillBackground())
        return captionRect(w);
    return w->rect();
}

/** A control's rectangle in the page's coordinates. */
QRect onPage(const QWidget *w, const QWidget *page, const QRect &r)
{
    return QRect(w->mapTo(page, r.topLeft()), r.size());
}

QString rectText(const QRect &r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString describe(const QWidget *w)
{
    QString text = w->property("text").toString();
    if (const auto *g = qobject_cast<const QGroupBox *>(w))
        text = g->title();
    return QString::fromLatin1(w->metaObject()->className()) + u" "_s + w->objectName() + u" \""_s +
           text + u"\""_s;
}

/**
 * The lowest row of a frame's top line as the style draws it: the frame drawn alone, with a
 * blank title and without its children.
 */
int topLine(QGroupBox *g)
{
    const QString title = g->title();
    g->setTitle(u" "_s); // a title, so the style leaves it its room, but nothing drawn
    QImage image(g->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    g->render(&image, {}, {}, QWidget::DrawWindowBackground);
    g->setTitle(title);
    // The line is the first rows that differ from the page above it and from the frame's
    // inside below it.
    const int x = g->width() / 2;
    int top = 0;
    while (top < g->height() - 6 && image.pixel(x, top) == image.pixel(x, 0))
        ++top;
    if (top >= g->height() - 6)
        return -1;
    const QRgb inside = image.pixel(x, top + 5);
    int line = top;
    while (line + 1 < top + 5 && image.pixel(x, line + 1) != inside)
        ++line;
    return line;
}

/**
 * Captions hidden under or crossed by another control: a caption that leaves its control, a
 * caption under what another control paints (a frame's own border aside: its children lie
 * inside it, and an empty box that lies behind a control and holds it whole is its backdrop), a
 * frame title crossed by its top line, and a control inside a frame that its top line runs
 * through.
 */
QStringList overlaps(QWidget *page)
{
    QStringList faults;
    const QList<QWidget *> controls = pageControls(page);
    for (const QWidget *w : controls) {
        const QRect caption = captionRect(w);
        if (caption.isEmpty())
            continue;
        if (!w->rect().contains(caption))
            faults << describe(w) + u" draws its caption beyond its rectangle"_s;
        const QRect drawn = onPage(w, page, caption);
        for (const QWidget *v : controls) {
            // A frame holds its controls: only its title may not lie under one of them.
            if (v == w || v->isAncestorOf(w))
                continue;
            const QRect other = onPage(v, page, drawnRect(v));
            const bool backdrop = qobject_cast<const QLabel *>(v) && captionRect(v).isEmpty() &&
                                  other.contains(onPage(w, page, w->rect()));
            if (!backdrop && drawn.intersects(other))
                faults << describe(w) + u" is covered by "_s + describe(v) +
                              u" (%1 on %2)"_s.arg(rectText(drawn), rectText(other));
        }
    }
    for (QWidget *w : controls) {
        auto *g = qobject_cast<QGroupBox *>(w);
        if (!g)
            continue;
        const int line = topLine(g);
        const QRect title = captionRect(g);
        if (line < 0)
            faults << describe(g) + u": no top line drawn"_s;
        else if (!title.isEmpty() && title.top() <= line && line <= title.bottom())
            faults << describe(g) + u": the frame's top line crosses its title"_s;
        for (const QWidget *c : controls) {
            if (c->parentWidget() == g && c->y() + drawnRect(c).top() <= line)
                faults
                    << describe(c) + u" lies on the top line of "_s + describe(g) +
                           u" (at %1, the line at %2)"_s.arg(c->y() + drawnRect(c).top()).arg(line);
        }
    }
    return faults;
}

} // namespace

class TestConfigPages final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowFillsEveryPage();
    void wordListSurvivesReopeningTheWindow();
    void biorhythmResultsReachTheHiddenWindow();
    void controlsShowTheirWholeText_data();
    void controlsShowTheirWholeText();
};

void TestConfigPages::initTestCase()
{
    installJapaneseFontSubstitutes();
}

void TestConfigPages::windowFillsEveryPage()
{
    PagesFixture f;
    QVERIFY(loadShippedData(f));
    ConfigWindow win(f.ctx, f.links);
    QCOMPARE(control<QPlainTextEdit>(&win, "Text4")->toPlainText(), TodaysWordPage::hint());
    QCOMPARE(control<QLabel>(&win, "Label1", 0)->text(), f.ctx.settings.values().memoFilePath[0]);
    QCOMPARE(control<QPlainTextEdit>(&win, "Text1", 0)->toPlainText(),
             QString(f.ctx.memo.text(0)).replace(u"\r\n"_s, u"\n"_s));
    QVERIFY(control<QLabel>(&win, "Label3")->text().contains(u"3月29日(日)　～　10月25日(日)"_s));
    QVERIFY(control<QLabel>(&win, "Label3")->text().contains(u"3月8日(日)　～　11月1日(日)"_s));
    QVERIFY(control<QTextEdit>(&win, "Text5")->toPlainText().contains(u"Since 2000/Apr/13"_s));
    QCOMPARE(control<QLineEdit>(&win, "Text2")->text(), f.ctx.settings.values().titleBarText);
    QCOMPARE(control<QLineEdit>(&win, "Text7", 0)->text(), u"2026"_s);
    for (int j = 0; j < 9; ++j)
        QCOMPARE(control<QLabel>(&win, "Label20", j)->text(),
                 f.ctx.settings.values().calFontName[size_t(j)]);
    QVERIFY(control<OptionGroup>(&win, "Option2")->selected() >= 0);
}

void TestConfigPages::wordListSurvivesReopeningTheWindow()
{
    PagesFixture f;
    QVERIFY(loadShippedData(f));
    auto win = std::make_unique<ConfigWindow>(f.ctx, f.links);
    control<QPushButton>(win.get(), "Image9")->click();
    const QString list = control<QPlainTextEdit>(win.get(), "Text4")->toPlainText();
    QVERIFY(list.startsWith(u" 1 "_s));
    QVERIFY(list.contains(u"\n 366 "_s));
    win.reset();
    QVERIFY(f.write(u"kakugen.txt"_s, "changed\r\n"));
    win = std::make_unique<ConfigWindow>(f.ctx, f.links);
    QCOMPARE(control<QPlainTextEdit>(win.get(), "Text4")->toPlainText(), list);
    control<QPushButton>(win.get(), "Image9")->click();
    QCOMPARE(control<QPlainTextEdit>(win.get(), "Text4")->toPlainText(), list);
}

void TestConfigPages::biorhythmResultsReachTheHiddenWindow()
{
    PagesFixture f;
    QVERIFY(loadShippedData(f));
    ConfigWindow win(f.ctx, f.links);
    QVERIFY(!win.isVisible());
    f.bioWindow()->bio_calc();
    QVERIFY(!f.ctx.bio.daysAliveText.isEmpty());
    QCOMPARE(control<QLabel>(&win, "Label24", 0)->text(), f.ctx.bio.daysAliveText);
    QCOMPARE(control<QLabel>(&win, "Label24", 1)->text(), f.ctx.bio.yearsAliveText);
}

void TestConfigPages::controlsShowTheirWholeText_data()
{
    QTest::addColumn<int>("page");
    // Rows on cities beyond the six: the clock format page names one, and the summer-time
    // page lists their switches under the rules.
    QTest::addColumn<QByteArrayList>("zones");
    QTest::addColumn<bool>("reminderPanel"); // the window the page's button opens, not the page
    const QByteArrayList six{{}, {}, {}};
    const QByteArrayList others{"Australia/Lord_Howe", "America/Argentina/Buenos_Aires",
                                "Europe/Paris"};
    QTest::newRow("0 表示項目") << int(ConfigWindow::DisplayItems) << six << false;
    QTest::newRow("0 表示項目: 予定の通知・パネルのアイコン")
        << int(ConfigWindow::DisplayItems) << six << true;
    QTest::newRow("1 今日の言葉") << int(ConfigWindow::TodaysWord) << six << false;
    QTest::newRow("2 時計書式") << int(ConfigWindow::ClockFormat) << six << false;
    QTest::newRow("2 時計書式, other cities") << int(ConfigWindow::ClockFormat) << others << false;
    QTest::newRow("3 ﾒﾓﾌｧｨﾙ") << int(ConfigWindow::MemoFile) << six << false;
    QTest::newRow("4 ﾀｲﾄﾙ･Bio") << int(ConfigWindow::TitleBio) << six << false;
    QTest::newRow("5 夏時情報") << int(ConfigWindow::DstInfo) << six << false;
    QTest::newRow("5 夏時情報, other cities") << int(ConfigWindow::DstInfo) << others << false;
    QTest::newRow("6 ｶﾚﾝﾀﾞｰ") << int(ConfigWindow::Calendar) << six << false;
    QTest::newRow("7 ﾊﾞｰｼﾞｮﾝ") << int(ConfigWindow::Version) << six << false;
}

void TestConfigPages::controlsShowTheirWholeText()
{
    QFETCH(int, page);
    QFETCH(QByteArrayList, zones);
    QFETCH(bool, reminderPanel);
    // Run with fontconfig seeing one family only, the fonts drawn must be that family.
    const QString family = qEnvironmentVariable("TAMO_EXPECT_FONT");
    if (!family.isEmpty())
        QVERIFY2(QFontInfo(storedFont(u"ＭＳ Ｐゴシック"_s, 9)).family().startsWith(family),
                 qPrintable(QFontInfo(storedFont(u"ＭＳ Ｐゴシック"_s, 9)).family()));
    PagesFixture f;
    QVERIFY(loadShippedData(f));
    f.bioWindow()->bio_calc();
    // Long paths as a user's chosen files have them.
    f.ctx.settings.set<&Settings::memoFilePath>({f.path(u"schedule.dat"_s), f.path(u"memo.dat"_s)});
    for (int r = 0; r < 3; ++r)
        f.ctx.settings.set<&Settings::rowZone>(r, zones.at(r));
    ConfigWindow win(f.ctx, f.links);
    showPage(&win, page);
    if (page == ConfigWindow::TodaysWord)
        control<QPushButton>(&win, "Image9")->click();
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    QWidget *shown = control<TabControl>(&win, "SSTab1")->page(page);
    if (reminderPanel) {
        control<QPushButton>(shown, "reminderSettings")->click();
        shown = win.findChild<QWidget *>(u"reminderPanel"_s);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
    }
    QStringList faults;
    for (QWidget *w : shown->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(shown) || w->parentWidget() == nullptr)
            continue;
        // Only the page's own controls; scroll areas' insides are Qt's.
        if (qobject_cast<QAbstractScrollArea *>(w->parentWidget()) ||
            qobject_cast<QAbstractScrollArea *>(w->parentWidget()->parentWidget()))
            continue;
        for (const QString &fault : {clipping(w), outside(w)})
            if (!fault.isEmpty())
                faults << fault;
    }
    faults << overlaps(shown);
    // A text the user only reads shows whole, without scrolling.
    for (const QTextEdit *t : shown->findChildren<QTextEdit *>()) {
        if (t->isReadOnly() && t->verticalScrollBar()->maximum() > 0)
            faults << describe(t) + u" needs scrolling"_s;
    }
    const QString dir = qEnvironmentVariable("TAMO_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        (reminderPanel ? shown : &win)
            ->grab()
            .save(dir + u"/settings-page%1%2.png"_s.arg(page).arg(reminderPanel ? u"-panel"_s
                                                                                : QString()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(TestConfigPages)
#include "tst_configpages.moc"
