#pragma once

#include "memodisk.h"

class QString;

/**
 * What the settings window asks of the main window beyond the settings, which the main window
 * follows through the settings model itself. The main window implements it; settings tests use a
 * fake.
 */
class MainWindowOps
{
public:
    MainWindowOps() = default;
    MainWindowOps(const MainWindowOps &) = delete;
    MainWindowOps &operator=(const MainWindowOps &) = delete;
    virtual ~MainWindowOps() = default;

    /** Applies row fonts, the row count and the icon sizes, then Time_main_resize. */
    virtual void applyMainLayout() = 0;
    /** Fits the window height and the panels to the panel mode. */
    virtual void Time_main_resize() = 0;
    /** Decides daylight saving for every city and sets the indicator pictures. */
    virtual void determineDst() = 0;
    /** Writes the three clock-row captions from the clock. */
    virtual void renderClockRows() = 0;
    /** Puts the main window into or out of the always-on-top band. */
    virtual void setMainTopmost(bool on) = 0;
    /** Word panel shown with height 800 twips, or hidden with height 0 (no resize). */
    virtual void showWordPanel(bool shown) = 0;
    /** Memo pad on (memoHeight rules, window height) or off (remembers the height); no resize. */
    virtual void showMemoPanel(bool shown) = 0;
    /** Font of item 3 (word panel) or 4 (both memo pages), bold and italic included. */
    virtual void applyPanelFont(int item) = 0;
    /** Text of memo page k with CR LF line ends. */
    virtual QString memoBoxText(int page) const = 0;
    /** Memo page k takes a text as if typed; false while its file could not be read. */
    virtual bool setMemoBoxText(int page, const QString &crlfText) = 0;
    /** Writes memo page k to its present file now if it changed; false when it is not saved. */
    virtual bool flushMemoPage(int page) = 0;
    /** Memo page k now belongs to path, whose file holds crlfText as version (自動読込 after
     *  flushMemoPage). */
    virtual void adoptMemoFile(int page, const QString &path, const QString &crlfText,
                               const DiskVersion &version) = 0;
    /** The memo pad shows page k, turning to it as the user would when another is shown. */
    virtual void showMemoPage(int page) = 0;
};
