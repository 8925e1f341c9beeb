#pragma once

#include "platform.h"

#include <QHash>
#include <QObject>
#include <functional>

/**
 * Reminders through the desktop's notification service (org.freedesktop.Notifications on the
 * session bus), or our own small window where none answers. The bus is first touched by the
 * first reminder; nothing waits for the service's answer.
 */
class DesktopNotifier final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void show(const ReminderNotice &notice, std::function<void()> onChosen);

private slots:
    // Qt D-Bus connects signals of the bus by name only.
    void onActionInvoked(uint id, const QString &action);
    void onClosed(uint id, uint reason);

private:
    void listen();

    bool m_listening = false;
    QHash<uint, std::function<void()>> m_chosen; // notifications shown, by the service's id
};
