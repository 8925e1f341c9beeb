/*
 * Sends an EWMH _NET_WM_STATE client message to the root window of a shown window, asking to add
 * or remove the above state. Atoms are interned and the root is found with blocking round trips to
 * the server. A true result means the request was flushed, not that the window manager honoured
 * it.
 */
#include "x11windowstate.h"

#include <QWindow>

#ifdef TAMO_HAVE_XCB

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // only_if_exists is 0, so a missing atom is created. The reply is freed with free, and a
    // failed request gives NONE.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    // The root of the screen the window lives on; the request must go there for the window manager
    // to see it.
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> reply(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace

bool requestAboveState(QWindow *window, bool on)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window || !window->isVisible())
        return false; // a window not yet mapped takes the state from Qt's flag when it is
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(connection, id);
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    if (root == XCB_WINDOW_NONE || state == XCB_ATOM_NONE)
        return false;

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 is required for the data32 fields to be read as 32-bit values.
    request.format = 32;
    request.window = id;
    request.type = state;
    request.data.data32[0] = on ? 1 : 0; // _NET_WM_STATE_ADD or _REMOVE
    request.data.data32[1] = atom(connection, "_NET_WM_STATE_ABOVE");
    request.data.data32[2] = atom(connection, "_NET_WM_STATE_STAYS_ON_TOP"); // older KDE
    request.data.data32[3] = 1;                                              // from an application
    // With propagate off and the substructure masks, the event is delivered to the client
    // selecting redirect on the root, which is the window manager.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    // Flushes so the request leaves now rather than at Qt's next flush.
    xcb_flush(connection);
    return true;
}

#else

// Without xcb support, there is never an X11 window manager to ask.
bool requestAboveState(QWindow *, bool)
{
    return false;
}

#endif
