/*
 * Sends each reminder to the session bus notification service as an asynchronous Notify call, and
 * shows a ReminderWindow instead when there is no bus or the call fails or times out. The id in
 * the service's reply keys the callback in m_chosen. The ActionInvoked and NotificationClosed
 * signals, subscribed once by listen(), then run the callback or drop it. Nothing blocks on the
 * bus.
 */
#include "desktopnotifier.h"

#include "reminderwindow.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {

const QString service = u"org.freedesktop.Notifications"_s;
const QString path = u"/org/freedesktop/Notifications"_s;
const QString interface = u"org.freedesktop.Notifications"_s;
// The action a click on the notification itself sends.
const QString defaultAction = u"default"_s;
// A service that is started on demand may take a while; then our own window comes instead.
constexpr int answerTimeoutMs = 10000;

// A service may read the body as markup: the line is shown as the user wrote it.
QString escapedBody(const QString &text)
{
    QString out = text;
    // The ampersand goes first so the entities added for < and > are not escaped again: "a<b & c"
    // becomes "a&lt;b &amp; c".
    out.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
    return out;
}

void showOwnWindow(const ReminderNotice &notice, std::function<void()> onChosen)
{
    (new ReminderWindow(notice, std::move(onChosen)))->showInCorner();
}

} // namespace

void DesktopNotifier::show(const ReminderNotice &notice, std::function<void()> onChosen)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        showOwnWindow(notice, std::move(onChosen));
        return;
    }
    listen();
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, u"Notify"_s);
    const QVariantMap hints{{u"desktop-entry"_s, u"tamotime"_s},
                            {u"category"_s, u"x-tamotime.reminder"_s},
                            {u"urgency"_s, QVariant::fromValue(uchar(1))}};
    // Notify takes, in order: app name, replaces-id 0 for a new notification, icon, summary, body,
    // actions as key/label pairs, hints, and expire timeout -1 for the server's default.
    call << u"TamoTime"_s << uint(0) << u"tamotime"_s << notice.title << escapedBody(notice.body)
         << QStringList{defaultAction, u"予定を開く"_s} << hints << int(-1);
    // The watcher is a child of this notifier, so it goes with it if no answer ever arrives.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, answerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notice, onChosen = std::move(onChosen)](QDBusPendingCallWatcher *w) {
                // The watcher is inside its own signal, so it can only be deleted later.
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                // On an error or timeout the same reminder appears in our own window. Otherwise
                // the callback waits under the service's id.
                if (reply.isError())
                    showOwnWindow(notice, onChosen);
                else
                    m_chosen.insert(reply.value(), onChosen);
            });
}

void DesktopNotifier::listen()
{
    if (m_listening)
        return;
    m_listening = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(service, path, interface, u"ActionInvoked"_s, this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(service, path, interface, u"NotificationClosed"_s, this,
                SLOT(onClosed(uint, uint)));
}

void DesktopNotifier::onActionInvoked(uint id, const QString &action)
{
    const auto found = m_chosen.constFind(id);
    // The signals arrive for every program's notifications: unknown ids and actions other than the
    // default are ignored.
    if (found == m_chosen.cend() || action != defaultAction)
        return;
    // The callback is copied out and erased before it runs, so it runs at most once and may itself
    // show another reminder.
    const std::function<void()> chosen = *found;
    m_chosen.erase(found);
    if (chosen)
        chosen();
}

void DesktopNotifier::onClosed(uint id, uint)
{
    // A close for any reason drops the callback; an unknown id changes nothing.
    m_chosen.remove(id);
}
