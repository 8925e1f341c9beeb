/*
 * Checks bioDrawing, which turns a BioChartInput into a chart rectangle, a span of days and flat
 * lists of segments and texts. Each expected position is computed here from the same inputs and
 * compared with those lists. Most cases start from threeWeeks and change one field, so the
 * expected margins are multiples of c, r and lh. The segment list is read by position: two axes,
 * then the width-2 curves, then ticks and week marks, with withWidth splitting it by stroke width.
 * The text list is read as the date, the week labels and then five scale texts.
 */
#include "biocalc.h"
#include "biochart.h"

#include <QTest>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Shared with threeWeeks so that the expected margins below can be written as multiples of these
// same numbers.
constexpr double c = 105;
constexpr double r = 180;
constexpr double lh = 240;

// Builds the baseline input: a 10000 x 5000 window, three weeks on each side of 2001/2/5, and
// daysAlive 0 unless one is given. Each case alters only the fields it examines.
BioChartInput threeWeeks(int daysAlive = 0)
{
    BioChartInput in;
    in.windowWidth = 10000;
    in.windowHeight = 5000;
    in.c = c;
    in.r = r;
    in.legendWidth = 900;
    in.legendHeight = lh;
    in.weeks = 3;
    in.daysAlive = daysAlive;
    in.targetDate = u"2001/2/5"_s;
    return in;
}

// Keeps the segments of one stroke width in their original order, so callers can index them by
// position. Width 2 picks out the curves, and width 1 picks out the axes, ticks and week marks.
QList<BioSegment> withWidth(const QList<BioSegment> &segments, int width)
{
    QList<BioSegment> out;
    std::copy_if(segments.begin(), segments.end(), std::back_inserter(out),
                 [width](const BioSegment &s) { return s.width == width; });
    return out;
}

// Returns the first text with exactly this string, or nullptr when none matches. The pointer
// points into d.texts, so d must outlive it.
const BioText *findText(const BioDrawing &d, const QString &text)
{
    for (const BioText &t : d.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

} // namespace

class TstBioChart final : public QObject
{
    Q_OBJECT
private slots:
    void chartPlacement();
    void axesComeFirst();
    void curvesAreDailyPolylines();
    void dayTicksAndWeekMarks();
    void targetDateAndWeekLabels();
    void scaleTexts_data();
    void scaleTexts();
    void legendAtTheQuarters();
    void weeksSetTheSpan_data();
    void weeksSetTheSpan();
    void noCurvesForAnInvalidDate();
    void tooSmallWindow_data();
    void tooSmallWindow();
};

void TstBioChart::chartPlacement()
{
    const BioDrawing d = bioDrawing(threeWeeks());
    QVERIFY(d.chartShown);
    // With the baseline numbers the chart starts at 735, 360 and is 8845 x 3920. That is 7c on the
    // left and 4c on the right, with 1.5lh above and 3lh below.
    QCOMPARE(d.chart, QRectF(7 * c, 1.5 * lh, 10000 - 11 * c, 5000 - 4.5 * lh));
    // Three weeks times seven gives 21 days on each side of the target day.
    QCOMPARE(d.span, 21.0);
}

void TstBioChart::axesComeFirst()
{
    const BioDrawing d = bioDrawing(threeWeeks());
    QVERIFY(d.segments.size() >= 2);
    // Segment coordinates are in chart units, days along x and -100 to 100 along y, so the
    // horizontal axis runs from minus to plus the span.
    QCOMPARE(d.segments[0].from, QPointF(-21, 0));
    QCOMPARE(d.segments[0].to, QPointF(21, 0));
    QCOMPARE(d.segments[1].from, QPointF(0, -100));
    QCOMPARE(d.segments[1].to, QPointF(0, 100));
    QCOMPARE(d.segments[0].width, 1);
    // Unlike the curves, the axes carry no colour of their own.
    QCOMPARE(d.segments[0].colour, std::nullopt);
}

void TstBioChart::curvesAreDailyPolylines()
{
    const BioDrawing d = bioDrawing(threeWeeks(6));
    const QList<BioSegment> curves = withWidth(d.segments, 2);
    QCOMPARE(curves.size(), 126); // three cycles, 42 days
    // The curves follow the axes in the list, x outer, cycles inner in table order.
    QCOMPARE(d.segments[2].width, 2);
    // The expected colour value for each cycle index, in table order.
    const std::array<quint32, 3> colours{255, 65280, 16711680};
    for (qsizetype i = 0; i < curves.size(); ++i) {
        const BioSegment &s = curves[i];
        // Index i maps to cycle i % 3 and start day -21 + i / 3, so i = 63 is cycle 0 starting on
        // day 0.
        const int cycle = int(i % 3);
        const int x = -21 + int(i / 3);
        QCOMPARE(s.colour, std::optional<quint32>(colours[size_t(cycle)]));
        QCOMPARE(s.from.x(), double(x));
        QCOMPARE(s.to.x(), double(x + 1));
        // Each segment joins the cycle's values at two consecutive whole days, so the curve
        // matches cycleValue only at integer x.
        QCOMPARE(s.from.y(), cycleValue(cycle, 6, x));
        QCOMPARE(s.to.y(), cycleValue(cycle, 6, x + 1));
    }
    // Day 6: the physical curve peaks at the target day.
    const BioSegment &physicalAtTarget = curves[21 * 3];
    QCOMPARE(physicalAtTarget.from.x(), 0.0);
    QVERIFY(physicalAtTarget.from.y() > 99.7);
}

void TstBioChart::dayTicksAndWeekMarks()
{
    const BioDrawing d = bioDrawing(threeWeeks());
    const QList<BioSegment> thin = withWidth(d.segments, 1);
    // two axes, 43 day ticks, 7 week marks top and bottom
    QCOMPARE(thin.size(), 2 + 43 + 14);
    // The 43 ticks cover every whole day from -21 to 21. Those on a multiple of 7, 0 included,
    // reach 10 on either side of the axis and the rest reach 3.
    for (int i = 0; i < 43; ++i) {
        const BioSegment &tick = thin[2 + i];
        const int x = -21 + i;
        const double h = x % 7 == 0 ? 10 : 3;
        QCOMPARE(tick.from, QPointF(x, -h));
        QCOMPARE(tick.to, QPointF(x, h));
    }
    QList<double> marks;
    for (int i = 0; i < 7; ++i) {
        // Each week mark is a pair, bottom then top, running 10 units in from the chart edge at
        // -100 or 100.
        const BioSegment &bottom = thin[45 + 2 * i];
        const BioSegment &top = thin[45 + 2 * i + 1];
        QCOMPARE(bottom.from.y(), -100.0);
        QCOMPARE(bottom.to.y(), -90.0);
        QCOMPARE(top.from.y(), 100.0);
        QCOMPARE(top.to.y(), 90.0);
        QCOMPARE(top.from.x(), bottom.from.x());
        marks.append(bottom.from.x());
    }
    QCOMPARE(marks, (QList<double>{-21, -14, -7, 0, 7, 14, 21}));
    // The ticks and marks come after the curves.
    QCOMPARE(d.segments.last().from, QPointF(21, 100));
}

void TstBioChart::targetDateAndWeekLabels()
{
    const BioDrawing d = bioDrawing(threeWeeks());
    const QRectF ch = d.chart;
    // Texts under the chart have their top half of r below its bottom edge.
    const double below = ch.bottom() + 0.5 * r;
    QVERIFY(d.texts.size() >= 7);
    // The date text is the target date with a two-digit year, so 2001/2/5 becomes 01/2/5.
    QCOMPARE(d.texts[0].text, u"01/2/5"_s);
    // The date starts 4c left of the chart's horizontal middle, which is where day 0 falls.
    QCOMPARE(d.texts[0].topLeft, QPointF(ch.left() + ch.width() / 2 - 4 * c, below));
    const QStringList labels{u"-3週"_s, u"-2週"_s, u"-1週"_s, u"+1週"_s, u"+2週"_s, u"+3週"_s};
    const QList<int> ks{-3, -2, -1, 1, 2, 3};
    // With three weeks on each side, each week takes a sixth of the chart width. Label k starts 2c
    // left of the point k * w from the middle.
    const double w = ch.width() / 6;
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(d.texts[1 + i].text, labels[i]);
        QCOMPARE(d.texts[1 + i].topLeft,
                 QPointF(ch.left() + ch.width() / 2 + w * ks[i] - 2 * c, below));
    }
    QVERIFY2(!findText(d, u"0週"_s) && !findText(d, u"+0週"_s), "no week label at the target day");
}

void TstBioChart::scaleTexts_data()
{
    QTest::addColumn<QString>("text");
    // n counts multiples of c to the left of the chart. f is the fraction of the chart height
    // whose line lies half r below the text's top.
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("f");
    QTest::newRow("+100 at the top") << u"+100"_s << 6.0 << 0.0;
    QTest::newRow("0 at half height, 4 widths left") << u"0"_s << 4.0 << 0.5;
    QTest::newRow("-100 at the bottom") << u"-100"_s << 6.0 << 1.0;
    QTest::newRow("high period at a quarter") << u"高調期"_s << 7.0 << 0.25;
    QTest::newRow("low period at three quarters") << u"低調期"_s << 7.0 << 0.75;
}

void TstBioChart::scaleTexts()
{
    QFETCH(QString, text);
    QFETCH(double, n);
    QFETCH(double, f);
    const BioDrawing d = bioDrawing(threeWeeks());
    const BioText *t = findText(d, text);
    QVERIFY2(t, qPrintable(text));
    QCOMPARE(t->topLeft,
             QPointF(d.chart.left() - n * c, d.chart.top() + f * d.chart.height() - 0.5 * r));
    // The date, six week labels and these five scale texts make up every text in the drawing.
    QCOMPARE(d.texts.size(), 1 + 6 + 5);
}

void TstBioChart::legendAtTheQuarters()
{
    BioChartInput in = threeWeeks();
    in.legendWidth = 990; // a wider entry stays centred
    const BioDrawing d = bioDrawing(in);
    for (int i = 0; i < 3; ++i) {
        const QPointF topLeft = d.legend[size_t(i)];
        QCOMPARE(topLeft.y(), 0.25 * lh);
        // Entry i is centred on the chart's (i + 1) / 4 line, so its left edge is that point minus
        // half the legend width.
        QCOMPARE(topLeft.x() + 990 / 2.0, d.chart.left() + d.chart.width() * (i + 1) / 4);
    }
}

void TstBioChart::weeksSetTheSpan_data()
{
    QTest::addColumn<double>("weeks");
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("firstDay"); // first whole day a curve starts on
    QTest::addColumn<int>("lastDay");  // last whole day a curve starts on
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QStringList>("weekLabels");
    QTest::addColumn<QList<double>>("weekMarks");
    // Curves start on whole days from -span to one day before span, so one week gives 14 segments
    // per cycle and 15 ticks from -7 to 7.
    QTest::newRow("one week") << 1.0 << 7.0 << -7 << 6 << 15 << QStringList{u"-1週"_s, u"+1週"_s}
                              << QList<double>{-7, 0, 7};
    QTest::newRow("five weeks") << 5.0 << 35.0 << -35 << 34 << 71
                                << QStringList{u"-5週"_s, u"-4週"_s, u"-3週"_s, u"-2週"_s,
                                               u"-1週"_s, u"+1週"_s, u"+2週"_s, u"+3週"_s,
                                               u"+4週"_s, u"+5週"_s}
                                << QList<double>{-35, -28, -21, -14, -7, 0, 7, 14, 21, 28, 35};
    // 0.3 weeks is 2.1 days on each side: curves over days -2..2, no whole week to label.
    QTest::newRow("0.3 weeks") << 0.3 << 2.1 << -2 << 1 << 5 << QStringList{}
                               << QList<double>{-2.1};
    // Week marks step by 7 from -span rather than from 0, so with 17.5 days they fall at -17.5,
    // -10.5 and so on to 17.5 and miss the target day. Labels still cover only whole weeks.
    QTest::newRow("2.5 weeks") << 2.5 << 17.5 << -17 << 16 << 35
                               << QStringList{u"-2週"_s, u"-1週"_s, u"+1週"_s, u"+2週"_s}
                               << QList<double>{-17.5, -10.5, -3.5, 3.5, 10.5, 17.5};
}

void TstBioChart::weeksSetTheSpan()
{
    QFETCH(double, weeks);
    QFETCH(double, span);
    QFETCH(int, firstDay);
    QFETCH(int, lastDay);
    QFETCH(int, ticks);
    QFETCH(QStringList, weekLabels);
    QFETCH(QList<double>, weekMarks);
    BioChartInput in = threeWeeks();
    in.weeks = weeks;
    const BioDrawing d = bioDrawing(in);
    // The span is weeks times 7 in floating point, for example 0.3 * 7, so an exact comparison
    // could fail.
    QVERIFY(qFuzzyCompare(d.span, span));
    QVERIFY(qFuzzyCompare(d.segments[0].from.x(), -span)); // the axis spans the whole chart

    const QList<BioSegment> curves = withWidth(d.segments, 2);
    // There is one segment per cycle for each whole start day, so the 2.5-week row expects 3 * 34
    // = 102.
    QCOMPARE(curves.size(), 3 * (lastDay - firstDay + 1));
    QCOMPARE(curves.first().from.x(), double(firstDay));
    QCOMPARE(curves.last().to.x(), double(lastDay + 1));

    QList<double> tickDays, marks;
    for (const BioSegment &s : withWidth(d.segments, 1)) {
        // A tick is a vertical segment symmetric about the axis and at most 10 high on each side.
        // This rule excludes the vertical axis, whose ends are at 100, and the week marks, which
        // are not symmetric.
        if (s.from.x() == s.to.x() && s.from.y() == -s.to.y() && std::abs(s.from.y()) <= 10)
            tickDays << s.from.x();
        // Only the bottom half of each week-mark pair matches, so marks holds one x per mark.
        if (s.from.y() == -100 && s.to.y() == -90)
            marks << s.from.x();
    }
    QCOMPARE(tickDays.size(), ticks);
    QCOMPARE(marks.size(), weekMarks.size());
    for (qsizetype i = 0; i < marks.size(); ++i)
        QVERIFY2(qFuzzyCompare(1 + marks[i], 1 + weekMarks[i]),
                 qPrintable(QString::number(marks[i])));

    QStringList labels;
    // Skips the date at index 0 and the five scale texts at the end, which leaves only the week
    // labels.
    for (qsizetype i = 1; i < d.texts.size() - 5; ++i)
        labels << d.texts[i].text;
    QCOMPARE(labels, weekLabels);
    QCOMPARE(d.texts.size(), 1 + weekLabels.size() + 5);
}

void TstBioChart::noCurvesForAnInvalidDate()
{
    BioChartInput in = threeWeeks();
    // Both a missing daysAlive and a target date made of separators alone.
    in.daysAlive = std::nullopt;
    in.targetDate = u"//"_s;
    const BioDrawing d = bioDrawing(in);
    QVERIFY(d.chartShown);
    QVERIFY(withWidth(d.segments, 2).isEmpty());
    // The date slot stays at index 0 but is empty, so the later texts keep their positions.
    QCOMPARE(d.texts[0].text, QString()); // no date under the chart
    // Axes, ticks and week marks are drawn just as for a valid date.
    QCOMPARE(withWidth(d.segments, 1).size(), 2 + 43 + 14);
}

void TstBioChart::tooSmallWindow_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("shown");
    // The window must be wider than 11c and taller than 4.5lh, since exact equality leaves a
    // zero-size chart. A surplus of 10 is still refused, while 15 in each direction is accepted.
    QTest::newRow("exactly 4.5 legend heights") << 10000.0 << 4.5 * lh << false;
    QTest::newRow("shorter still") << 10000.0 << 600.0 << false;
    QTest::newRow("exactly 11 character widths") << 11 * c << 5000.0 << false;
    QTest::newRow("narrower than the margins") << 500.0 << 5000.0 << false;
    QTest::newRow("less than a pixel of chart") << 11 * c + 10 << 5000.0 << false;
    QTest::newRow("one pixel of chart each way") << 11 * c + 15 << 4.5 * lh + 15 << true;
    QTest::newRow("zero window") << 0.0 << 0.0 << false;
}

void TstBioChart::tooSmallWindow()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, shown);
    BioChartInput in = threeWeeks();
    in.windowWidth = width;
    in.windowHeight = height;
    const BioDrawing d = bioDrawing(in);
    QCOMPARE(d.chartShown, shown);
    // A refused chart leaves the drawing with no segments and no texts at all, not just no curves.
    if (!shown) {
        QVERIFY(d.segments.isEmpty());
        QVERIFY(d.texts.isEmpty());
    } else {
        QVERIFY(d.chart.width() > 0 && d.chart.height() > 0);
    }
}

QTEST_GUILESS_MAIN(TstBioChart)
#include "tst_biochart.moc"
