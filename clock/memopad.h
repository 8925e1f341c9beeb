#pragma once

#include "memobook.h"
#include "memodisk.h"

#include <QObject>
#include <QString>
#include <array>
#include <optional>

class AppContext;
class QFont;
class QPlainTextEdit;
class QTimer;
class QWidget;

/**
 * The main window's two-page memo pad: the boxes Text3(0) and Text3(1), page turning and the
 * autosave of what was typed. The pages themselves (files, what the files hold, whether they
 * could be read) are ctx.memo's; the boxes are where it shows them and where their text is. A
 * page whose file could not be read shows why and takes no typing.
 */
class MemoPad final : public QObject, public MemoPageView
{
    Q_OBJECT
public:
    /** Typing reaches its file at most this long after the first unsaved keystroke. */
    static constexpr int defaultAutosaveDelayMs = 3000;

    MemoPad(AppContext &ctx, QWidget *window);
    ~MemoPad() override;

    QPlainTextEdit *box(int page) const { return m_boxes[size_t(page)]; }

    /** Fills both pages from the book: the texts, or why a page could not be read. */
    void showLoadedPages();
    /** Whether page k holds its file's text (false while its file could not be read). */
    bool isReadable(int page) const;

    /** Text of page k with CR LF line ends ("" for an unreadable page). */
    QString text(int page) const;
    /** Page k takes a text as if typed (it is saved like typing); refused while unreadable. */
    bool setText(int page, const QString &crlfText);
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
    /** Page k now belongs to path, whose file holds crlfText (自動読込 after flushPage). */
    void adoptFile(int page, const QString &path, const QString &crlfText,
                   const DiskVersion &version);

    /** Stops saving by itself (the close writes the pages). */
    void stopAutosave();

    QString shownText(int page) const override;
    void showFileText(int page, const QString &crlfText, bool keepPlace) override;
    void showUnreadable(int page) override;

signals:
    /** Page k's text changed: typed, another program's edit, or a file read again. */
    void pageChanged(int page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(int page, const QString &crlfText);
    /** Page k shows widgetText: now while the box is shown, else once it is. */
    void put(int page, const QString &widgetText);
    void onTextChanged();

    AppContext &m_ctx;
    std::array<QPlainTextEdit *, 2> m_boxes{};
    QTimer *m_autosave = nullptr;
    /** Each page's text as it was given, returned as is while the box is unedited. */
    std::array<QString, 2> m_given;
    /** The text a hidden box takes when it is shown (nothing while it holds what it shows). */
    std::array<std::optional<QString>, 2> m_waiting;
    bool m_stopped = false;
};
