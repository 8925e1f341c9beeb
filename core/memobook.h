#pragma once

#include "filefailure.h"
#include "memodisk.h"

#include <QObject>
#include <QString>
#include <array>
#include <optional>

class AppContext;
class QFileSystemWatcher;
class QTimer;

/** The texts saved into the two memo pages; nullopt leaves that page's file alone. */
using MemoPagesToSave = std::array<std::optional<QString>, 2>;

/** Why the file of a memo page could not be read: such a file is never written over. */
struct UnreadablePage
{
    QString path;
    FileFailure failure;
};

/** Where the memo pages are shown and typed: the book asks it for the text the user sees. */
class MemoPageView
{
public:
    MemoPageView() = default;
    MemoPageView(const MemoPageView &) = delete;
    MemoPageView &operator=(const MemoPageView &) = delete;
    virtual ~MemoPageView() = default;

    /** The text page k shows now, with CR LF line ends. */
    virtual QString shownText(int page) const = 0;
    /** Page k shows text as its file holds it; keepPlace keeps the reader's line in view. */
    virtual void showFileText(int page, const QString &crlfText, bool keepPlace) = 0;
    /** Page k shows why its file could not be read and takes no typing. */
    virtual void showUnreadable(int page) = 0;
};

/**
 * The two memo pages: each page's file, what that file held when last read or written, whether
 * it could be read, and its text (the view's, what the user sees, once a view shows the pages).
 * Every write of a page's file is save(); it keeps another program's version aside first. The
 * files and their folders are watched, so a page nobody typed on shows another program's edit.
 */
class MemoBook final : public QObject
{
    Q_OBJECT
public:
    /** A file change is looked at this long after the last event about it. */
    static constexpr int recheckDelayMs = 250;

    explicit MemoBook(AppContext &ctx);
    ~MemoBook() override;

    /** The pages are shown and typed there from now on (nullptr: nowhere). */
    void setView(MemoPageView *view);

    /** Loading: page k's file held text as version (a version that does not exist: no file). */
    void setLoaded(int page, const QString &crlfText, const DiskVersion &version);
    /** Loading: page k's file could not be read; it is never written until a file is chosen. */
    void setUnreadable(int page, const UnreadablePage &why);

    /** The file page k is read from and written to. */
    QString path(int page) const;
    bool isReadable(int page) const;
    /** Why page k's file could not be read (nullopt while it is readable). */
    const std::optional<UnreadablePage> &unreadable(int page) const
    {
        return m_unreadable[idx(page)];
    }
    /** Page k's text as the user sees it (CR LF); "" while unreadable. */
    QString text(int page) const;
    /** The text page k's file held when last read or written. */
    QString fileText(int page) const;

    /**
     * The one save of a page: writes text to page k's file unless the file holds it already,
     * keeping another program's version aside first and telling where (once, without a box).
     * Failures go through op. False when the page is not saved.
     */
    bool save(int page, const QString &crlfText, FileOperation &op);
    /** Writes page k's text now if it changed, telling any failure; false when not saved. */
    bool flush(int page);
    /** Writes every page changed since its file was last read or written; a failure is told
     *  once, and again only after a save of that page succeeded. */
    void saveChanged();
    /** The pages the close writes: nullopt for an unreadable page and for one its file holds. */
    MemoPagesToSave pagesToSave() const;
    /** Page k now belongs to file, which holds crlfText as version (自動読込). */
    void adopt(int page, const QString &file, const QString &crlfText, const DiskVersion &version);
    /** Stops following the files (the program is ending). */
    void stopWatching();

private:
    struct Known
    {
        QString path;                       // the file the rest was read from or written to
        QString text;                       // the page text that file holds
        std::optional<DiskVersion> version; // nullopt: nothing known of the file
        bool gone = false;                  // another program deleted it: the next save makes it
    };

    static size_t idx(int page) { return page == 1 ? 1 : 0; }
    bool holds(int page, const QString &crlfText) const;
    bool saveQuietly(int page, bool tellEveryFailure);
    void tellConflict(const QString &file, const QString &copy);
    /** Looks at each page's file: an untouched page takes another program's text. */
    void recheck();
    void watchFiles();

    AppContext &m_ctx;
    MemoPageView *m_view = nullptr;
    std::array<QString, 2> m_text;
    std::array<Known, 2> m_known;
    std::array<std::optional<UnreadablePage>, 2> m_unreadable;
    std::array<bool, 2> m_failureTold{};
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_recheck = nullptr;
    bool m_saving = false;
    bool m_watching = true;
};
