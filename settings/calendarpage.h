#pragma once

#include <QWidget>
#include <array>

struct ConfigEnv;
class OptionGroup;
class QLabel;
class QPushButton;

/** Page 6 "ｶﾚﾝﾀﾞｰ": the calendar window's language, fonts and colours. */
class CalendarPage final : public QWidget
{
    Q_OBJECT
public:
    CalendarPage(ConfigEnv &env, QWidget *parent = nullptr);
    ~CalendarPage() override;

    /** Filling: the calendar font defaults and the nine font rows. */
    void fill();
    /** Selects each option from the record; a selection runs its option's action. */
    void selectFromRecord();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildOptions();
    void buildFontRows();
    void buildColours();
    void showRow(int j);
    void pickItemFont(int j);
    void pickItemColour(int j);
    void pickBackColour(int k);
    void pickHolidayColour();
    /** The sizes the calendar applies now: the days from calFontSize, the title from the state. */
    void showFontSizes();

    ConfigEnv &m_env;
    OptionGroup *m_option2 = nullptr;  // language
    OptionGroup *m_option4 = nullptr;  // automatic opening
    OptionGroup *m_option13 = nullptr; // always on top
    // Controls of row j: 0..6 Sunday..Saturday, 7 the title, 8 all.
    std::array<QLabel *, 9> m_label20{}, m_label21{};
    std::array<QPushButton *, 9> m_command11{}, m_command12{};
    std::array<QPushButton *, 2> m_command13{};
    QPushButton *m_command15 = nullptr;
    QPushButton *m_command16 = nullptr;
};
