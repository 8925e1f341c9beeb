// What the window draws while it only shows the time: each second the rows' texts, every other
// second the animation, and nothing else (no panel, no memo, no other picture, no layout).
#include "clockrow.h"
#include "controls.h"
#include "mainfixture.h"

#include "picturebutton.h"
#include "secondtick.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/** Every paint event of the application, with the widget and the region it repaints. */
class PaintLog final : public QObject
{
public:
    struct Entry
    {
        QWidget *widget;
        QRegion region;
    };
    QList<Entry> entries;

    QList<QWidget *> widgets() const
    {
        QList<QWidget *> out;
        for (const Entry &e : entries)
            out << e.widget;
        return out;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            entries.append(
                {static_cast<QWidget *>(watched), static_cast<QPaintEvent *>(event)->region()});
        return false;
    }
};

} // namespace

class TestIdlePaint final : public QObject, protected MainFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { MainFixture::initTestCase(); }
    void init() { MainFixture::init(); }
    void cleanup() { MainFixture::cleanup(); }

    void aSecondRepaintsOnlyTheRowsTexts();
    void aRowDrawnInPiecesLooksDrawnWhole_data();
    void aRowDrawnInPiecesLooksDrawnWhole();
};

void TestIdlePaint::aSecondRepaintsOnlyTheRowsTexts()
{
    const QDateTime begin(QDate(2001, 10, 8), QTime(13, 5, 8));
    m_platform->clock = begin;
    Settings s = baseSettings();
    // Rows whose times end well before the pictures at their right.
    for (size_t k = 0; k < 3; ++k)
        s.itemFontSize[k] = 12;
    TimeMain *w = start(s);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The user works in another window: no caret blinks in the memo page.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(!w->isActiveWindow());
    QTest::qWait(50);
    SecondTick *tick = secondTick(w);
    std::array<ClockRow *, 3> rows{};
    for (int k = 0; k < 3; ++k)
        rows[size_t(k)] = control<ClockRow>(w, "Label1", k);
    for (ClockRow *row : rows) {
        const int textEnd = row->x() + row->contentsRect().left() +
                            row->fontMetrics().horizontalAdvance(row->text()) +
                            row->fontMetrics().height();
        QVERIFY2(textEnd < control<PictureButton>(w, "Image1", 0)->x(), "the test shows nothing");
    }
    auto *animation = control<PictureButton>(w, "Image5");
    const QString panel = control<QPlainTextEdit>(w, "Text2")->toPlainText();

    PaintLog log;
    qApp->installEventFilter(&log);
    const auto removeLog = qScopeGuard([&log] { qApp->removeEventFilter(&log); });
    // Across a minute's turn: 13:05:09 … 13:06:04.
    for (int second = 1; second <= 56; ++second) {
        log.entries.clear();
        m_platform->clock = begin.addSecs(second);
        tick->fire();
        QTRY_VERIFY(log.widgets().contains(rows[0]));
        QTest::qWait(20); // anything else the second asked for comes in the same pass
        const bool animated = second % 2 == 0;
        QCOMPARE(animation->pictureIndex(), second / 2 % 10);
        for (size_t k = 0; k < 3; ++k)
            // Under the new frame the row is drawn in a pass of its own.
            QVERIFY2(log.widgets().count(rows[k]) == 1 ||
                         (animated && log.widgets().count(rows[k]) == 2 &&
                          rows[k]->geometry().intersects(animation->geometry())),
                     qPrintable(u"second %1: row %2 painted %3 times"_s.arg(second).arg(k).arg(
                         log.widgets().count(rows[k]))));
        for (const PaintLog::Entry &e : std::as_const(log.entries)) {
            const QString what = e.widget->objectName() + u' ' +
                                 QString::fromLatin1(e.widget->metaObject()->className());
            const auto row = std::find(rows.begin(), rows.end(), e.widget);
            for (const QRect &rect : e.region) {
                const QRect area = rect.translated(e.widget->mapTo(w, QPoint()));
                if (animated && animation->geometry().contains(area))
                    continue; // the new frame, and what lies under its transparent corners
                QVERIFY2(row != rows.end(),
                         qPrintable(u"second %1 repainted %2"_s.arg(second).arg(what)));
                // Only the stretch the time covers: the pictures on the row stay as they are.
                const auto *indicator =
                    control<PictureButton>(w, "Image1", int(row - rows.begin()));
                QVERIFY2(
                    !area.intersects(indicator->geometry()),
                    qPrintable(
                        u"second %1: %2 repainted under its indicator"_s.arg(second).arg(what)));
            }
            // When a digit of the seconds changes and the text keeps its width, the end of the
            // text ("秒", "/NY") stays as it is. (The first second and the second after the tens
            // digit turned lay out a new head.)
            const int seconds = begin.addSecs(second).time().second();
            if (row != rows.end() && !animated && second > 1 && seconds % 10 >= 2) {
                const QString text = (*row)->text();
                qsizetype digits = text.size();
                while (!text.at(digits - 1).isDigit())
                    --digits;
                const QFontMetrics metrics((*row)->font());
                const int endBegins = (*row)->contentsRect().left() +
                                      metrics.horizontalAdvance(u'x') / 2 +
                                      metrics.horizontalAdvance(text.left(digits));
                QVERIFY2(e.region.boundingRect().right() <= endBegins + 2,
                         qPrintable(
                             u"second %1: %2 repainted up to %3, its end begins at %4"_s.arg(second)
                                 .arg(what)
                                 .arg(e.region.boundingRect().right())
                                 .arg(endBegins)));
            }
        }
    }
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(), panel);
}

void TestIdlePaint::aRowDrawnInPiecesLooksDrawnWhole_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("20.25 points") << 20.25 << false << false;
    QTest::newRow("the shipped 14 points") << 14.0 << false << false;
    QTest::newRow("9.75 points") << 9.75 << false << false;
    QTest::newRow("11 points, bold") << 11.0 << true << false;
    QTest::newRow("15 points, italic (glyphs lean over their advance)") << 15.0 << false << true;
    QTest::newRow("17 points, bold italic") << 17.0 << true << true;
}

void TestIdlePaint::aRowDrawnInPiecesLooksDrawnWhole()
{
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    const QDateTime begin(QDate(2001, 10, 8), QTime(13, 5, 50));
    m_platform->clock = begin;
    Settings s = baseSettings();
    for (size_t k = 0; k < 3; ++k) {
        s.itemFontSize[k] = points;
        s.itemFontBold[k] = bold ? 1 : 0;
        s.itemFontItalic[k] = italic ? 1 : 0;
    }
    TimeMain *w = start(s);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    SecondTick *tick = secondTick(w);
    // Across a minute's and an hour's turn, where the changing part reaches further left.
    for (int second = 1; second <= 20; ++second) {
        m_platform->clock = begin.addSecs(second).addSecs(second >= 12 ? 3540 : 0);
        tick->fire();
        QCoreApplication::processEvents();
        for (int k = 0; k < 3; ++k) {
            ClockRow *row = control<ClockRow>(w, "Label1", k);
            ClockRow whole(row->text());
            whole.setFrameStyle(row->frameStyle());
            whole.setFont(row->font());
            whole.setPalette(row->palette());
            whole.setAutoFillBackground(true);
            whole.resize(row->size());
            // What the window shows, as the seconds left it, against the row drawn at once.
            // Only the text's part: the pictures of the right-hand column lie over the rows.
            // Nor the line the next row covers where the rows' heights round to overlapping pixels.
            const int pictures = control<PictureButton>(w, "Image1", 0)->x();
            const int height =
                k < 2
                    ? std::min(row->height(), control<ClockRow>(w, "Label1", k + 1)->y() - row->y())
                    : row->height();
            const QRect place(row->mapTo(w, QPoint()),
                              QSize(std::min(row->width(), pictures - row->x()), height));
            const QImage shown =
                w->screen()
                    ->grabWindow(w->winId(), place.x(), place.y(), place.width(), place.height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
            const QImage drawn = whole.grab(QRect(QPoint(), place.size()))
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            QVERIFY2(shown == drawn, qPrintable(u"row %1 at %2"_s.arg(k).arg(row->text())));
        }
    }
}

QTEST_MAIN(TestIdlePaint)
#include "tst_idlepaint.moc"
