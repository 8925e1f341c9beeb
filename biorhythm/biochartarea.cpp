/*
 * Paints the chart area. setSegments stores the segments and the span that bioDrawing produced,
 * then schedules a repaint. paintEvent maps each segment from chart units (x from -span to span
 * days, y from 100 at the top to -100 at the bottom) onto the inside of a one-pixel frame, clipped
 * to that inside.
 */
#include "biochartarea.h"

#include "colours.h"

#include <QPainter>
#include <QPen>
#include <cmath>

BioChartArea::BioChartArea(QWidget *parent) : QWidget(parent)
{
    colourControl(this, Bgr::white, keepColour);
}

void BioChartArea::setSegments(const QList<BioSegment> &segments, double span)
{
    m_segments = segments;
    // A span that is no positive number keeps the chart's scale finite.
    m_span = span > 0 && std::isfinite(span) ? span : 1.0;
    update();
}

void BioChartArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.drawRect(frame);

    const QRectF inner = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (inner.width() <= 0 || inner.height() <= 0)
        return;
    const double span = m_span;
    // Example: with span 21 and a widget 424 pixels wide, inner runs from 1 and is 422 wide, so x
    // = 0 maps to 1 + 21 * 422 / 42 = 212, the middle, and x = -21 maps to the left edge 1.
    auto map = [&](const QPointF &pt) {
        return QPointF(inner.left() + (pt.x() + span) * inner.width() / (2 * span),
                       inner.top() + (100.0 - pt.y()) * inner.height() / 200.0);
    };
    const QColor text = palette().color(QPalette::WindowText);
    p.setClipRect(inner);
    for (const BioSegment &s : m_segments) {
        const QColor colour = s.colour ? colorFromBgr(double(*s.colour)) : text;
        QPen pen(colour, s.width);
        pen.setCapStyle(s.width > 1 ? Qt::RoundCap : Qt::FlatCap);
        p.setPen(pen);
        // The wide curves read better smoothed; the thin axes and ticks stay crisp.
        p.setRenderHint(QPainter::Antialiasing, s.width > 1);
        p.drawLine(map(s.from), map(s.to));
    }
}
