/*
 * Runs a piece of work after a window's first paint. afterFirstFrame makes a FirstFrameWatch as
 * the window's child, so the watch goes away with the window if it is destroyed unpainted. On the
 * first Paint event the watch unhooks itself, queues the work on a zero timer tied to the window,
 * and deletes itself.
 */
#include "afterfirstframe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

/** Watches the window's first paint; its work is queued behind that frame's flush. */
class FirstFrameWatch final : public QObject
{
public:
    FirstFrameWatch(QWidget *window, std::function<void()> work)
        : QObject(window), m_work(std::move(work))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // A zero-delay timer fires only after the current paint is handled. Tying it to
            // watched drops the work if the window dies first.
            QTimer::singleShot(0, watched, std::move(m_work));
            deleteLater();
        }
        // The paint is never consumed, so the window draws as usual.
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

void afterFirstFrame(QWidget *window, std::function<void()> work)
{
    new FirstFrameWatch(window, std::move(work));
}
