#pragma once

#include "memopages.h"

#include <QObject>
#include <QString>
#include <array>

class AppContext;
class QFont;
class QPlainTextEdit;
class QTimer;
class QWidget;

/**
 * The main window's two-page memo pad: the boxes Text3(0) and Text3(1), page turning, the
 * CR LF texts the files hold, and saving what was typed. A page whose file could not be read
 * shows why and takes no typing, so nothing can be written over that file.
 */
class MemoPad final : public QObject
{
    Q_OBJECT
public:
    /** Typing reaches its file at most this long after the first unsaved keystroke. */
    static constexpr int defaultAutosaveDelayMs = 3000;

    MemoPad(AppContext &ctx, QWidget *window);
    ~MemoPad() override;

    QPlainTextEdit *box(int page) const { return m_boxes[size_t(page)]; }

    /** Fills both pages from what loading left: the texts, or why a page could not be read. */
    void showLoadedPages();
    /** Whether page k holds its file's text (false while its file could not be read). */
    bool isReadable(int page) const;

    /** Text of page k with CR LF line ends ("" for an unreadable page). */
    QString text(int page) const;
    /** Page k takes a text as if typed (it is saved like typing); refused while unreadable. */
    bool setText(int page, const QString &crlfText);
    /** memoText[page] = the page's text, as turning the page keeps it. */
    void storePage(int page);
    /** Turns from the current page to the other one and returns it; changed pages are saved. */
    int turnPage();
    /** Font of both pages. */
    void setFont(const QFont &font);

    /** Writes every page changed since its file was last read or written. */
    void saveChanged();
    /**
     * The pages the close writes: nullopt for a page whose file could not be read, and for one
     * its file already holds (so edits another program made meanwhile stay).
     */
    MemoPagesToSave pagesToSave() const;
    /** Writes page k now if it changed, telling any failure; false when it is not saved. */
    bool flushPage(int page);
    /** Page k now belongs to path, whose text is crlfText (自動読込 after flushPage). */
    void adoptFile(int page, const QString &path, const QString &crlfText);

    /** Pause between the first unsaved keystroke and the save (tests set a short one). */
    void setAutosaveDelay(int ms);
    /** Stops saving by itself (the close writes the pages). */
    void stopAutosave();

private:
    void fill(int page, const QString &crlfText);
    void showUnreadable(int page);
    void onTextChanged();
    /** Writes page k; reports a failure unless one was reported since the last good save. */
    bool savePage(int page, bool tellEveryFailure);
    /** Whether page k's file, as it is named now, already holds this text. */
    bool onDisk(int page, const QString &crlfText) const;
    void setOnDisk(int page, const QString &crlfText);

    AppContext &m_ctx;
    std::array<QPlainTextEdit *, 2> m_boxes{};
    QTimer *m_autosave = nullptr;
    /** Each page's text as it was given, returned as is while the box is unedited. */
    std::array<QString, 2> m_given;
    /** Each page as its file holds it, so only changed pages are written. */
    std::array<QString, 2> m_onDisk;
    /** The file m_onDisk was read from or written to: another file named since holds nothing. */
    std::array<QString, 2> m_onDiskPath;
    /** A failed autosave of the page was told; told again only after a save succeeded. */
    std::array<bool, 2> m_failureTold{};
    bool m_saving = false;
    bool m_stopped = false;
};
