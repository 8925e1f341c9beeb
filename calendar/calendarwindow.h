#pragma once

#include "celllabel.h"

#include <QWidget>
#include <array>

class AppContext;
class QPushButton;
struct CalendarLayout;

/** The month calendar tool window "Calendar". */
class CalendarWindow final : public QWidget
{
    Q_OBJECT
public:
    /** Runs the window's start-up (caption, place, styles, on-top, calendar_calc); stays hidden. */
    explicit CalendarWindow(AppContext &ctx, QWidget *parent = nullptr);
    ~CalendarWindow() override;

    /** Fills the sheet for the displayed month under the busy pointer. */
    void calendar_calc();
    /** Stores the window's place (where the platform tells it) and size into the settings, as
     *  the user's close does; also when the program ends with the window open. */
    void storeBounds();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /** Shows another month (a month outside 1..12 is carried into the year) and recomputes. */
    void showMonth(int year, int month);
    /** Applies each setting the calendar shows when it changes: one redraw per change. */
    void followSettings();
    /** Caption " Calendar  " + titleBarText. */
    void updateCaption();
    /** Title label font and text colour from style entry 7. */
    void applyTitleStyle();
    /** Heading and day labels of column c: font and text colour from style entry c. */
    void applyColumnStyle(int column);
    /** Title back colour from calBackColor[0]. */
    void applyTitleBackColor();
    /** Window, heading and day back colours from calBackColor[1]. */
    void applySheetBackColor();
    /** Always-on-top band on or off. */
    void setOnTop(bool on);
    /** Title label font only (name, size, bold, italic of style entry 7); colours stay. */
    void applyTitleFont();
    /** Title label text colour only, from calForeColor[7]. */
    void applyTitleForeColor();
    /** Column c's heading and day labels: font of style entry c only; holiday colours stay. */
    void applyColumnFont(int column);
    /** Column c's heading and day labels: text colour calForeColor[c] only. */
    void applyColumnForeColor(int column);
    void createControls();
    void applyStyleDefaults();
    void onPrevMonth();
    void onNextMonth();
    /** The resize handler: keep on screen, lay out, report the font sizes. */
    void calendarResize();
    void applyLayout(const CalendarLayout &layout);
    CellLabel *columnLabel(int column, int line) const;
    /** The one day that Tab reaches: the focused day, else today, else the 1st. */
    void chooseFocusDay();
    /** Moves the keyboard focus by step cells (±1 a day, ±7 a week), into the next month too. */
    void stepFocusDay(CellLabel *from, int step);
    void focusDay(CellLabel *day);
    /** The day's holiday as its tooltip, for the keyboard. */
    void showHoliday(CellLabel *day);

    AppContext &m_ctx;
    int m_year = 2000;
    int m_month = 1;
    /** Set while the resize writes the font sizes it has already applied. */
    bool m_writingSizes = false;
    CellLabel *m_title = nullptr;
    std::array<CellLabel *, 7> m_headings{};
    std::array<std::array<CellLabel *, 7>, 6> m_days{};
    QPushButton *m_prev = nullptr;
    QPushButton *m_next = nullptr;
};
