#include "windowplace.h"

#include <algorithm>
#include <cmath>

namespace {

double usableLength(double length, double minimum, double fallback, double screen)
{
    const bool fits = screen <= 0 || length <= screen;
    if (std::isfinite(length) && length >= minimum && fits)
        return length;
    return screen > 0 ? std::min(fallback, screen) : fallback;
}

// Keeps at least `margin` of [start, start + length] inside [0, screen], or moves it fully in.
double reachableStart(double start, double length, double screen, double lowest, double margin)
{
    if (!std::isfinite(start))
        return 0;
    if (screen <= 0)
        return start;
    const double keep = std::min(margin, length);
    if (start >= lowest && start <= screen - keep)
        return start;
    return std::clamp(start, 0.0, std::max(0.0, screen - length));
}

} // namespace

namespace WindowPlaces {

WindowPlace reachable(const WindowPlace &stored, const TwipsSize &screen,
                      const WindowSizeRule &rule)
{
    WindowPlace place;
    place.width = usableLength(stored.width, rule.minWidth, rule.defaultWidth, screen.width);
    place.height = usableLength(stored.height, rule.minHeight, rule.defaultHeight, screen.height);
    const double keepWidth = std::min(grabMargin, place.width);
    // Partly beyond the left edge is fine while enough of the window stays on the screen.
    place.left =
        reachableStart(stored.left, place.width, screen.width, keepWidth - place.width, grabMargin);
    // The caption bar is the handle, so the top never stands above the screen.
    place.top = reachableStart(stored.top, place.height, screen.height, 0, grabMargin);
    return place;
}

} // namespace WindowPlaces
