/*
 * On X11, a native event filter that is a child of the QWindow watches DestroyNotify events. When
 * an event names the window's current native id while Qt still holds a handle for it, the gone
 * callback is queued once. Built without xcb, the function does nothing.
 */
#include "x11windowgone.h"

#include <QWindow>

#ifdef TAMO_HAVE_XCB

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <xcb/xcb.h>

namespace {

class DestroyWatch final : public QObject, public QAbstractNativeEventFilter
{
public:
    DestroyWatch(QWindow *window, std::function<void()> gone)
        : QObject(window), m_window(window), m_gone(std::move(gone))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~DestroyWatch() override
    {
        // At shutdown the application object may already be gone.
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    DestroyWatch(const DestroyWatch &) = delete;
    DestroyWatch &operator=(const DestroyWatch &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        // m_gone is emptied on the first match, so every later event is passed over: the callback
        // runs once.
        if (eventType != "xcb_generic_event_t" || !m_gone)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The mask drops the high bit that marks an event sent by another client, so sent and real
        // destroy notices are treated alike.
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
        // The toolkit destroys a window of its own only after letting go of it (it then has
        // none, or a new one): a window it still holds was destroyed by someone else.
        if (!m_window || !m_window->handle() ||
            destroyed->window != xcb_window_t(m_window->winId()))
            return false;
        // The callback is taken out of the member and run queued, after the native event has been
        // handled. Returning false lets Qt process the event as usual.
        QMetaObject::invokeMethod(this, std::exchange(m_gone, {}), Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWindow> m_window;
    std::function<void()> m_gone;
};

} // namespace

void watchForeignDestroy(QWindow *window, std::function<void()> gone)
{
    // Without a window, a GUI application or an X11 connection, gone is dropped and nothing is
    // watched.
    if (!window || !qGuiApp || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return;
    new DestroyWatch(window, std::move(gone));
}

#else

void watchForeignDestroy(QWindow *, std::function<void()>) {}

#endif
