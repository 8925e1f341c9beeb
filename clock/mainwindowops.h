#pragma once

#include "memodisk.h"

class QString;

/**
 * What the settings window asks of the main window that is not a setting: the memo pages'
 * texts and files. Settings reach the main window only through the settings model, which it
 * follows. The main window implements this; settings tests use a fake.
 */
class MainWindowOps
{
public:
    MainWindowOps() = default;
    MainWindowOps(const MainWindowOps &) = delete;
    MainWindowOps &operator=(const MainWindowOps &) = delete;
    virtual ~MainWindowOps() = default;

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
