#include "biochart.h"

#include "biocalc.h"
#include "formatdatetime.h"
#include "twips.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

void addLine(BioDrawing &d, double x1, double y1, double x2, double y2, int width,
             std::optional<quint32> colour = std::nullopt)
{
    d.segments.append(BioSegment{QPointF(x1, y1), QPointF(x2, y2), width, colour});
}

// The whole numbers from lo to hi: a span of 2.1 days draws days -2..2. A product such as
// 0.7 * 7 lands a hair below 4.9, never near a whole number, so a tiny allowance is enough.
int firstWhole(double lo)
{
    return int(std::ceil(lo - 1e-9));
}

int lastWhole(double hi)
{
    return int(std::floor(hi + 1e-9));
}

} // namespace

BioDrawing bioDrawing(const BioChartInput &in)
{
    BioDrawing d;
    const double weeks =
        in.weeks > 0 ? std::min(in.weeks, double(Bio::maxWeeks)) : double(Bio::defaultWeeks);
    d.span = weeks * 7;

    const double c = in.c;
    const double r = in.r;
    d.chart = QRectF(7 * c, 1.5 * in.legendHeight, in.windowWidth - 11 * c,
                     in.windowHeight - 4.5 * in.legendHeight);
    // Below a pixel either way there is no chart to draw, and Qt must not get such sizes.
    if (!(d.chart.width() >= Twips::perPixel && d.chart.height() >= Twips::perPixel))
        return d;
    d.chartShown = true;
    const double span = d.span;

    addLine(d, -span, 0, span, 0, 1);
    addLine(d, 0, -100, 0, 100, 1);

    if (in.daysAlive) {
        for (int x = firstWhole(-span), last = lastWhole(span - 1); x <= last; ++x) {
            for (int cycle = 0; cycle < Bio::cycleCount; ++cycle)
                addLine(d, x, cycleValue(cycle, *in.daysAlive, x), x + 1,
                        cycleValue(cycle, *in.daysAlive, x + 1), 2, bioCycle(cycle).curveColour);
        }
    }

    for (int x = firstWhole(-span), last = lastWhole(span); x <= last; ++x) {
        const double h = x % 7 == 0 ? 10 : 3;
        addLine(d, x, -h, x, h, 1);
    }
    // Week marks count from the left edge, so a fractional span has them off the day grid.
    const int marks = lastWhole(2 * span / 7);
    for (int i = 0; i <= marks; ++i) {
        const double x = -span + 7.0 * i;
        addLine(d, x, -100, x, -90, 1);
        addLine(d, x, 100, x, 90, 1);
    }

    const QRectF &ch = d.chart;
    const double below = ch.top() + ch.height() + 0.5 * r;
    d.texts.append(BioText{formatDateTime(Value(in.targetDate), u"yy/m/d"),
                           QPointF(ch.left() + ch.width() / 2 - 4 * c, below)});
    const double w = ch.width() / (weeks * 2);
    for (int k = firstWhole(-weeks), last = lastWhole(weeks); k <= last; ++k) {
        if (k == 0)
            continue; // the target date stands there
        const QString label = formatDateTime(double(k), k > 0 ? u"+#週" : u"#週");
        d.texts.append(BioText{label, QPointF(ch.left() + ch.width() / 2 + w * k - 2 * c, below)});
    }

    struct Scale
    {
        QString text;
        double n;
        double f;
    };
    const std::array<Scale, 5> scales{{{u"+100"_s, 6, 0},
                                       {u"0"_s, 4, 0.5},
                                       {u"-100"_s, 6, 1},
                                       {u"高調期"_s, 7, 0.25},
                                       {u"低調期"_s, 7, 0.75}}};
    for (const Scale &s : scales)
        d.texts.append(
            BioText{s.text, QPointF(ch.left() - s.n * c, ch.top() + s.f * ch.height() - 0.5 * r)});

    for (int i = 0; i < 3; ++i)
        d.legend[size_t(i)] = QPointF(ch.left() + ch.width() * (i + 1) / 4 - in.legendWidth / 2,
                                      0.25 * in.legendHeight);
    return d;
}
