#pragma once

#include "platform.h"

#include <QFrame>
#include <functional>

/**
 * A reminder in a small window of our own, for desktops without a notification service: in a
 * corner of the screen above the other windows, never modal and never taking the focus from
 * where the user types. 予定を開く runs onChosen; both buttons close it.
 */
class ReminderWindow final : public QFrame
{
    Q_OBJECT
public:
    ReminderWindow(const ReminderNotice &notice, std::function<void()> onChosen);

    /** Shows it in the screen's lower right corner, above the reminders already shown. */
    void showInCorner();

private:
    std::function<void()> m_onChosen;
};
