// Starts a program on an X display that has no window manager and stands in for one: it maps
// the windows the program asks for, and once the program's main (normal, non-dialog) window is
// mapped it pings it (_NET_WM_PING), which the program answers from its event loop once it has
// drawn the window. Prints, in milliseconds from the start: a message box mapped (or -), the
// main window mapped, the main window answering (or -); then the peak resident memory in KiB.
//   windowprobe <timeout-ms> <program> [args...]      (DISPLAY names the display)
// Without a main window within the timeout it prints what it saw and exits 1. The program is
// killed at the end, so it writes nothing.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// Whether a window says it is a dialog (a message box) rather than the main window.
bool isDialog(xcb_connection_t *c, xcb_window_t w, xcb_atom_t typeAtom, xcb_atom_t dialogAtom)
{
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, typeAtom, XCB_ATOM_ATOM, 0, 16), nullptr);
    bool dialog = false;
    if (r) {
        const int n = xcb_get_property_value_length(r) / 4;
        const auto *types = static_cast<const xcb_atom_t *>(xcb_get_property_value(r));
        for (int i = 0; i < n; ++i)
            dialog = dialog || types[i] == dialogAtom;
        std::free(r);
    }
    return dialog;
}

long peakRssKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: windowprobe <timeout-ms> <program> [args...]\n");
        return 2;
    }
    const long timeoutMs = std::atol(argv[1]);
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;
    const std::uint32_t mask =
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_request_check(
            c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask))) {
        std::fprintf(stderr, "another window manager runs on this display\n");
        return 2;
    }
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(c, "_NET_WM_PING");
    const xcb_atom_t typeAtom = atom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dialogAtom = atom(c, "_NET_WM_WINDOW_TYPE_DIALOG");
    xcb_flush(c);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    auto ms = [&] {
        return long(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    };

    long dialogAt = -1, mappedAt = -1, answeredAt = -1;
    xcb_window_t main = XCB_WINDOW_NONE;
    const int fd = xcb_get_file_descriptor(c);
    // A message box ends the watch: the time to it is the time to the answer.
    while (answeredAt < 0 && dialogAt < 0 && ms() < timeoutMs) {
        xcb_generic_event_t *e = xcb_poll_for_event(c);
        if (!e) {
            fd_set in;
            FD_ZERO(&in);
            FD_SET(fd, &in);
            timeval tv{0, 20000};
            select(fd + 1, &in, nullptr, nullptr, &tv);
            continue;
        }
        const int type = e->response_type & 0x7f;
        if (type == XCB_MAP_REQUEST) {
            const xcb_window_t w = reinterpret_cast<xcb_map_request_event_t *>(e)->window;
            xcb_map_window(c, w);
            if (isDialog(c, w, typeAtom, dialogAtom)) {
                if (dialogAt < 0)
                    dialogAt = ms();
            } else if (main == XCB_WINDOW_NONE) {
                main = w;
                mappedAt = ms();
                xcb_client_message_event_t msg{};
                msg.response_type = XCB_CLIENT_MESSAGE;
                msg.format = 32;
                msg.window = w;
                msg.type = protocols;
                msg.data.data32[0] = ping;
                msg.data.data32[1] = XCB_CURRENT_TIME;
                msg.data.data32[2] = w;
                xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char *>(&msg));
            }
            xcb_flush(c);
        } else if (type == XCB_CONFIGURE_REQUEST) {
            const auto *r = reinterpret_cast<xcb_configure_request_event_t *>(e);
            const std::uint32_t values[] = {std::uint32_t(r->x), std::uint32_t(r->y), r->width,
                                            r->height};
            xcb_configure_window(c, r->window,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                     XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                 values);
            xcb_flush(c);
        } else if (type == XCB_CLIENT_MESSAGE) {
            const auto *m = reinterpret_cast<xcb_client_message_event_t *>(e);
            if (m->type == protocols && m->data.data32[0] == ping && m->data.data32[2] == main)
                answeredAt = ms();
        }
        std::free(e);
    }
    const long rss = peakRssKib(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(c);
    auto show = [](long v) { return v < 0 ? std::string("-") : std::to_string(v); };
    std::printf("%s %s %s %ld\n", show(dialogAt).c_str(), show(mappedAt).c_str(),
                show(answeredAt).c_str(), rss);
    return answeredAt < 0 && dialogAt < 0 ? 1 : 0;
}
