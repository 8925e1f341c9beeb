#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

struct ConfigEnv;
class OptionGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class ReminderPanel;

/** Page 0 "表示項目": rows, daylight saving, seconds, on-top and the two panels of the main window.
 */
class DisplayItemsPage final : public QWidget
{
    Q_OBJECT
public:
    DisplayItemsPage(ConfigEnv &env, QWidget *parent = nullptr);
    ~DisplayItemsPage() override;

    /** Filling: the font name and size of the word panel and of the memo pad. */
    void fill();
    /** Selects each option from the record; a selection runs its option's action. */
    void selectFromRecord();
    /** Selects the automatic daylight-saving choice, running its action when it changes. */
    void selectAutoDst(int autoDst);

signals:
    /** The seconds option changed, so the format samples follow. */
    void secondsChanged();

private:
    void onClockRows(int i);
    void onAutoDst(int i);
    void onSeconds(int i);
    void onOnTop(int i);
    void onWordPanel(int i);
    void onMemoPad(int i);
    void onPanelFont(int k);
    void showPanelFont(int item);
    void onAutoStart(bool on);
    void showReminderPanel();

    ConfigEnv &m_env;
    OptionGroup *m_option7 = nullptr;   // clock rows
    OptionGroup *m_option6 = nullptr;   // automatic daylight saving
    OptionGroup *m_option11 = nullptr;  // seconds
    OptionGroup *m_option12 = nullptr;  // always on top
    OptionGroup *m_option1 = nullptr;   // today's-word panel
    OptionGroup *m_option3 = nullptr;   // memo pad
    std::array<QLabel *, 2> m_label4{}; // word panel font name, size
    std::array<QLabel *, 2> m_label6{}; // memo font name, size
    std::array<QPushButton *, 2> m_command1{};
    /** Start at login (the desktop's autostart entry), beside the always-on-top choice. */
    QCheckBox *m_autoStart = nullptr;
    /** Opens the reminders' and the panel icon's choices, made on first use. */
    QPushButton *m_reminderButton = nullptr;
    QPointer<ReminderPanel> m_reminderPanel;
};
