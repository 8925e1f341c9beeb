#pragma once

/**
 * Screen readers hear the program's own top-level windows as frames: Qt reads a plain widget
 * window as a client area, which desktop screen readers call "filler". Call once at start-up.
 */
void installWindowAccessibility();
