#pragma once

#include "platform.h"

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
WindowPlace reachable(const WindowPlace &stored, const TwipsSize &screen, const WindowSizeRule &rule);

} // namespace WindowPlaces
