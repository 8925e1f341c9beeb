#pragma once

#include <functional>

class QWindow;

/**
 * Calls gone (queued, once) when another X11 client destroys the window's native window, as
 * `xdotool windowclose` does: the toolkit itself would go on as if the window were there.
 * Does nothing where there is no X11. The watch ends with the window.
 */
void watchForeignDestroy(QWindow *window, std::function<void()> gone);
