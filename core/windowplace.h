#pragma once

#include "platform.h"
#include "settings.h"
#include "value.h"

/** A top-level window's outer place and size in twips, as the settings file stores them. */
struct WindowPlace
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const WindowPlace &) const = default;
};

/** The smallest size at which a window still works, and the size it takes instead. */
struct WindowSizeRule
{
    double minWidth = 0;
    double minHeight = 0;
    double defaultWidth = 0;
    double defaultHeight = 0;
};

namespace WindowPlaces {

/** Twips of a window (and of its caption bar's height) that must stay on the screen to grab it. */
constexpr double grabMargin = 1500;

/**
 * A stored place brought back where the user can reach it on a screen of the given size
 * (origin at 0, 0). A size that is not a number, below the rule's minimum or beyond the
 * screen becomes the rule's default (never larger than the screen). A window that would keep
 * less than grabMargin of its width on the screen, or whose caption bar would stand above the
 * screen or too low to grab, moves onto the screen at the nearest edge. A place that is
 * already reachable comes back unchanged.
 */
WindowPlace reachable(const WindowPlace &stored, const TwipsSize &screen,
                      const WindowSizeRule &rule);

/** Writes a length into a settings field of either kind (the main window's height is 16-bit). */
inline void storeLength(Value &field, double twips)
{
    field = Value(twips);
}
inline void storeLength(qint16 &field, double twips)
{
    field = toInt16(twips);
}

/**
 * reachable(), writing back into the window's settings fields only the lengths it changed, so a
 * field that was already reachable keeps its stored form. Returns the reachable place.
 */
template <typename Height>
WindowPlace keepReachable(const WindowPlace &stored, const TwipsSize &screen,
                          const WindowSizeRule &rule, Value &left, Value &top, Value &width,
                          Height &height)
{
    const WindowPlace place = reachable(stored, screen, rule);
    if (place.left != stored.left)
        storeLength(left, place.left);
    if (place.top != stored.top)
        storeLength(top, place.top);
    if (place.width != stored.width)
        storeLength(width, place.width);
    if (place.height != stored.height)
        storeLength(height, place.height);
    return place;
}

} // namespace WindowPlaces
