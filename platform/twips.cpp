/*
 * Converts between twips and device-independent pixels at 15 twips per pixel, and applies stored
 * twip rectangles to widgets. For top-level windows the stored outer size is the client size plus
 * the frameWidth and frameHeight allowances; setting a size subtracts them again.
 */
#include "twips.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Twips {

int toPx(double twips)
{
    if (!std::isfinite(twips))
        return 0;
    // Example: 1000 twips / 15 = 66.67, which rounds to 67. NaN and infinity give 0, and the clamp
    // keeps the int conversion in range.
    const double px = std::round(twips / perPixel);
    return int(std::clamp(px, -1.0e6, 1.0e6));
}

double fromPx(int px)
{
    return px * perPixel;
}

void setOuterGeometry(QWidget *window, double left, double top, double width, double height)
{
    // At least 1 pixel, even when a stored size is smaller than the frame allowance.
    const int w = std::max(1, toPx(width - frameWidth));
    const int h = std::max(1, toPx(height - frameHeight));
    window->move(toPx(left), toPx(top));
    window->resize(w, h);
}

void outerGeometry(const QWidget *window, double *left, double *top, double *width, double *height)
{
    // For a top-level window, pos() is the frame's position, the same point that move() sets, so
    // left and top round-trip.
    const QPoint pos = window->pos(); // frame position of a top-level window
    *left = fromPx(pos.x());
    *top = fromPx(pos.y());
    *width = outerWidth(window);
    *height = outerHeight(window);
}

double outerHeight(const QWidget *window)
{
    return fromPx(window->height()) + frameHeight;
}

double outerWidth(const QWidget *window)
{
    return fromPx(window->width()) + frameWidth;
}

void setOuterHeight(QWidget *window, double height)
{
    const int h = std::max(1, toPx(height - frameHeight));
    // An unchanged height causes no resize.
    if (window->height() != h)
        window->resize(window->width(), h);
}

void setGeometry(QWidget *control, double left, double top, double width, double height)
{
    // A negative stored width or height becomes 0.
    control->setGeometry(toPx(left), toPx(top), std::max(0, toPx(width)),
                         std::max(0, toPx(height)));
}

} // namespace Twips
