#pragma once

class QWindow;

/**
 * Asks the X11 window manager to put a shown window into (on) or out of the always-on-top band,
 * by the _NET_WM_STATE request, every time it is called: Qt's own flag skips the request when
 * Qt believes the state is set already, though the window manager may have dropped it since.
 * Returns false where there is no X11 window manager to ask (Wayland, offscreen, hidden window).
 */
bool requestAboveState(QWindow *window, bool on);
