#pragma once

#include <QDialog>

class AppContext;
class OptionGroup;
class QSpinBox;
class QTimeEdit;

/**
 * The schedule page's reminders and the panel icon, opened from the 表示項目 page (whose room
 * the specified controls fill). Each control writes its setting at once, as the pages do.
 */
class ReminderPanel final : public QDialog
{
    Q_OBJECT
public:
    ReminderPanel(AppContext &ctx, QWidget *parent = nullptr);

    /** Shows the stored choices. */
    void selectFromRecord();

private:
    /** The close box's choice means something only while there is an icon to hide to. */
    void enableCloseChoice();

    AppContext &m_ctx;
    OptionGroup *m_reminders = nullptr;
    QSpinBox *m_minutesBefore = nullptr;
    QTimeEdit *m_morning = nullptr;
    OptionGroup *m_trayIcon = nullptr;
    OptionGroup *m_closeBox = nullptr;
};
