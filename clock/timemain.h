#pragma once

#include "mainlayout.h"
#include "mainwindowops.h"
#include "worldclock.h"

#include <QDateTime>
#include <QWidget>
#include <array>
#include <memory>

class AppContext;
class ClockRow;
class CompanionWindows;
class EndSave;
class MemoPad;
class PictureButton;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class SecondTick;
struct Settings;

/**
 * The main window: clock rows, greeting panel, memo pad and the picture buttons.
 * It follows the settings it shows through the settings model; its public operations are the
 * start-up, the ending and the memo pages' operations of MainWindowOps.
 */
class TimeMain final : public QWidget, public MainWindowOps
{
    Q_OBJECT
public:
    TimeMain(AppContext &ctx, CompanionWindows &companions, QWidget *parent = nullptr);
    ~TimeMain() override;

    /** Start-up steps after the single-instance check: load files, lay out, open windows. */
    void startUp();

    QString memoBoxText(int page) const override;
    bool setMemoBoxText(int page, const QString &crlfText) override;
    bool flushMemoPage(int page) override;
    void adoptMemoFile(int page, const QString &path, const QString &crlfText,
                       const DiskVersion &version) override;
    void showMemoPage(int page) override;

    /**
     * The saving half of closing: the window's place and size, the settings file and both
     * memo pages. Each file is written once per run, whichever ending comes first; a later call
     * writes what an interrupted one left (the display lost while a failure is told). It reads
     * only what the program holds, so it also serves when the display has gone. Unattended,
     * what could not be written goes to a recovery file.
     */
    void saveAtEnd();
    /**
     * Nobody is there to answer from now on (a signal, a logout, a lost display): the saving
     * at the end shows no message and keeps what it could not write in a recovery file.
     */
    void setUnattended() { m_unattended = true; }

    // What the schedule's reminders and the panel icon ask of the main window.
    /**
     * Brings the window up on the schedule page at the line that reads text (the one nearest
     * line when several do), or at line when none does: the line may have moved since.
     */
    void showScheduleLine(const QString &text, int line);
    /** Ends the program as the close box does, saving everything; never hides to the panel. */
    void quit();

signals:
    /** Each second, with the clock as read, after the window shows it. */
    void secondShown(const QDateTime &now);
    /** Memo page k's text changed: typed, another program's edit, or a file read again. */
    void memoPageChanged(int page);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /** Applies row fonts, the row count and the icon sizes, then Time_main_resize. */
    void applyMainLayout();
    /** Fits the window height and the panels to the panel mode. */
    void Time_main_resize();
    /** Decides daylight saving for every city and sets the indicator pictures. */
    void determineDst();
    /** Writes the three clock-row captions from the clock. */
    void renderClockRows();
    /** Puts the main window into or out of the always-on-top band. */
    void setMainTopmost(bool on);
    /** Word panel shown with height 800 twips, or hidden with height 0 (no resize). */
    void showWordPanel(bool shown);
    /** Memo pad on (memoHeight rules, window height) or off (remembers the height); no resize. */
    void showMemoPanel(bool shown);
    /** Font of item 3 (word panel) or 4 (both memo pages), bold and italic included. */
    void applyPanelFont(int item);
    /**
     * Everything the close box does, whatever ends the program: stores the window's place,
     * writes the settings file and the memo pages, closes the other windows and quits. Runs once.
     */
    void closeSequence();
    /** Rebuilds the greeting and today's-word panel. */
    void KAKUGEN_DISP();
    void KAKUGEN_DISP(const QDateTime &now);
    void determineDst(const QDateTime &now);
    void setIndicatorPicture(int row, int flag);
    /** All three indicators from the rows' daylight-saving flags. */
    void setIndicatorPictures();
    void renderClockRows(const QDateTime &now);
    /** Scrolls the front memo page by n lines. */
    void scrollFrontMemo(int lines);
    /** Scrolls the front memo page from wherever it stands so that memoTodayLine is its first
     *  visible line, as the start-up does on a page just filled. */
    void scrollFrontMemoToToday();
    void updateCaption();
    void applyRowColors(int row);

    /** Each second, with the clock as read (local date and time): panel, summer time, rows,
     * the animation every two seconds and the mascot every minute. */
    void onSecond(const QDateTime &now);
    void onMascotTick();
    /** The new day's word, summer time and layout; typed text and changed options stay. */
    void dailyRefresh();

    // Mouse commands.
    /** A press on clock row k: right steps to the next city, other buttons to the previous. */
    void onRowMouseDown(int row, Qt::MouseButton button);
    /** A click on indicator k toggles its manual flag and turns automatic summer time off. */
    void onIndicatorClick(int row);
    /** Window size changed: row widths, panels, the right-hand column. */
    void onWindowResized();
    /** A press on the settings button: the right button folds or unfolds the panels. */
    void onSettingsButtonMouseDown(Qt::MouseButton button);
    void onWordPanelDoubleClick();
    void onMemoDoubleClick();
    /** Left press with exactly Shift turns the memo page; returns whether it acted. */
    bool onMemoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void onSettingsButtonClick();
    void onCalendarPictureClick();
    void onBioPictureClick();

    void createControls();
    /** The word panel and the memo pad, made once the window is on the screen: by start-up,
     *  or by the first layout of a window that is not started. Null until then. */
    void makePanels();
    bool isMemoViewport(const QObject *watched) const;
    void createTimers();
    /** Redraws what shows a setting whenever the setting changes. */
    void followSettings();
    void clockTick(const QDateTime &now);
    void advanceAnimation();
    /** Runs the daily refresh when the computer's local date is not the today's word's day. */
    void refreshOnNewDay(const QDateTime &now);
    void dailyRefresh(const QDateTime &now);
    /** Keys for the mouse commands: memo page, fold, the focused row's city. */
    void createKeys();
    /** The focus at start: the memo page, or the upper row when the memo is not shown. */
    void focusFirstControl();
    /** Places the window from outer twips; a size change runs onWindowResized. */
    void setWindowGeometryTwips(double left, double top, double width, double height);
    void setWindowHeightTwips(double height);
    /** Puts every control where m_geo says, with its visibility. */
    void applyGeometry();
    void applyRowFont(int row);
    bool normalState() const;
    /** The window's place and size into the settings, as the close stores them. */
    void storeWindowPlace();
    /** The main window's place and size from place, kept within reach of the screen. */
    void storePlace(Settings place);
    void slideUpperIndicator();
    /** Turns the memo pad to its other page on the screen. */
    void turnMemoPage();

    AppContext &m_ctx;
    CompanionWindows &m_companions;
    std::array<ClockRow *, 3> m_rows{};
    /** The zone clocks of the rows on cities beyond the six. */
    RowZoneClocks m_rowZones;
    QPlainTextEdit *m_wordPanel = nullptr;
    MemoPad *m_pad = nullptr;
    QPushButton *m_button = nullptr;
    std::array<PictureButton *, 3> m_indicators{};
    PictureButton *m_mascot = nullptr;
    PictureButton *m_animation = nullptr;
    SecondTick *m_tick = nullptr;
    /** Seconds ticked since start-up: every 2nd turns the animation, every 60th the mascot. */
    qint64 m_secondsRun = 0;

    MainGeometry m_geo;
    RowVisibility m_rowVisibility;
    bool m_wordPanelVisible = true;
    std::array<bool, 2> m_memoVisible{true, true};
    /** The panel text last put into Text2 (CR LF), so an unchanged text is not put again. */
    QString m_panelShown;
    /** The minute (days * 1440 + minutes) and the word the panel text was last built from. */
    qint64 m_panelMinute = -1;
    QString m_panelWord;
    int m_animFrame = 0;
    int m_mascotIndex = -1;
    // The window's outer place as the program set it, kept exact while the window stays there.
    double m_outerLeft = 0;
    double m_outerTop = 0;
    /** The window is placed before its fonts are known: no fitting its height to them yet. */
    bool m_fitHeld = false;
    bool m_closed = false;
    bool m_unattended = false;
    /** The saving at the end, made by its first call with what was unsaved then. */
    std::unique_ptr<EndSave> m_endSave;
};
