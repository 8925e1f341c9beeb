#include "focusmark.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

/** Paints the ring after the control has painted itself. */
class FocusMarkPainter final : public QObject
{
public:
    explicit FocusMarkPainter(QWidget *control) : QObject(control) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *control = qobject_cast<QWidget *>(watched);
        if (!control)
            return false;
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            control->update();
            return false;
        }
        if (event->type() != QEvent::Paint || !control->hasFocus() || m_painting)
            return false;
        m_painting = true;
        static_cast<QObject *>(control)->event(event); // the control's own painting first
        m_painting = false;
        QPainter painter(control);
        FocusMark::draw(painter, control->rect(), FocusMark::surroundings(control));
        return true;
    }

private:
    bool m_painting = false;
};

double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

} // namespace

namespace FocusMark {

namespace {

/** The ring's inner two rows over a picture: each pixel black or white, whichever stands out
 *  more against what shows there (the picture, over the surroundings where it is clear). */
QImage innerRowsAgainst(const QImage &picture, const QColor &surroundings)
{
    QImage rows(picture.size(), QImage::Format_ARGB32_Premultiplied);
    rows.setDevicePixelRatio(picture.devicePixelRatio());
    rows.fill(Qt::transparent);
    const int from = qRound(2 * picture.devicePixelRatio());
    const int to = qRound(4 * picture.devicePixelRatio());
    const int w = picture.width(), h = picture.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int depth = std::min({x, y, w - 1 - x, h - 1 - y});
            if (depth < from || depth >= to)
                continue;
            const QColor c = picture.pixelColor(x, y);
            const double a = c.alphaF();
            const auto seen = [a](double own, double around) {
                return int(std::lround(own * a + around * (1 - a)));
            };
            rows.setPixelColor(x, y,
                               colourAgainst(QColor(seen(c.red(), surroundings.red()),
                                                    seen(c.green(), surroundings.green()),
                                                    seen(c.blue(), surroundings.blue()))));
        }
    }
    return rows;
}

} // namespace

QColor colourAgainst(const QColor &surroundings)
{
    // Against black the contrast is (L + 0.05) / 0.05, against white 1.05 / (L + 0.05): the
    // larger of the two is never below 4.58.
    const double l = luminance(surroundings);
    return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor surroundings(const QWidget *control)
{
    const QWidget *around = control->parentWidget() ? control->parentWidget() : control;
    return around->palette().color(around->backgroundRole());
}

void draw(QPainter &painter, const QRect &rect, const QColor &surroundings, const QImage *under)
{
    const QColor outer = colourAgainst(surroundings);
    const QColor inner = outer == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Two rows of each: whatever lies under the ring, one of them stands out by more than 3:1.
    QPen pen(outer, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    if (under) {
        painter.drawImage(rect, innerRowsAgainst(*under, surroundings));
    } else {
        pen.setColor(inner);
        painter.setPen(pen);
        painter.drawRect(QRectF(rect).adjusted(3, 3, -3, -3));
    }
    painter.restore();
}

void install(QWidget *control)
{
    control->installEventFilter(new FocusMarkPainter(control));
}

} // namespace FocusMark
