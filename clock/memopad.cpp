#include "memopad.h"

#include "appcontext.h"
#include "colours.h"
#include "lineends.h"
#include "platform.h"
#include "storedfont.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 frontPageColour = Bgr::white;
constexpr quint32 backPageColour = Bgr::lightGrey;

/** The line nearest to line whose text is text, or -1 when no line has it. */
int nearestLineWith(const QTextDocument &doc, int line, const QString &text)
{
    const int lines = doc.blockCount();
    for (int distance = 0; distance < lines; ++distance) {
        for (const int candidate : {line - distance, line + distance}) {
            const QTextBlock block = doc.findBlockByNumber(candidate);
            if (candidate >= 0 && block.isValid() && block.text() == text)
                return candidate;
        }
    }
    return -1;
}

QString unreadableNotice(const UnreadablePage &page)
{
    return u"このページのファイルを読み込めませんでした。\n\n"_s + page.path + u'\n' +
           failureReason(page.failure) +
           u"\n\nファイルはそのまま残してあります。設定画面の「ﾒﾓﾌｧｨﾙ」でファイルを開き、"
           u"「自動読込」を押すと、このページに書けるようになります。"_s;
}

} // namespace

MemoPad::MemoPad(AppContext &ctx, QWidget *window) : QObject(window), m_ctx(ctx)
{
    m_autosave = new QTimer(this);
    // The pause between the first unsaved keystroke and the save (tests shorten it by name).
    m_autosave->setObjectName(u"autosave"_s);
    m_autosave->setSingleShot(true);
    m_autosave->setInterval(defaultAutosaveDelayMs);
    connect(m_autosave, &QTimer::timeout, this, &MemoPad::saveChanged);
    const std::array<QString, 2> names{u"スケジュール"_s, u"メモ"_s};
    for (size_t k = 0; k < 2; ++k) {
        auto *box = new QPlainTextEdit(window);
        box->setObjectName(u"Text3_%1"_s.arg(k));
        box->setAccessibleName(names[k]);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setFont(storedFont(u"ＭＳ Ｐゴシック"_s, 9.75));
        colourControl(box, Bgr::white, Bgr::black);
        connect(box, &QPlainTextEdit::textChanged, this, &MemoPad::onTextChanged);
        connect(box, &QPlainTextEdit::textChanged, this, [this, k] { emit pageChanged(int(k)); });
        box->installEventFilter(this);
        m_boxes[k] = box;
    }
    m_ctx.memo.setView(this);
}

MemoPad::~MemoPad()
{
    m_ctx.memo.setView(nullptr);
}

void MemoPad::stopAutosave()
{
    m_autosave->stop();
    m_stopped = true;
    m_ctx.memo.stopWatching();
}

void MemoPad::showLoadedPages()
{
    for (int page = 0; page < 2; ++page) {
        if (isReadable(page))
            showFileText(page, m_ctx.memo.fileText(page), false);
        else
            showUnreadable(page);
    }
}

bool MemoPad::isReadable(int page) const
{
    return m_ctx.memo.isReadable(page);
}

void MemoPad::showUnreadable(int page)
{
    m_boxes[size_t(page)]->setReadOnly(true);
    m_given[size_t(page)].clear();
    put(page, unreadableNotice(*m_ctx.memo.unreadable(page)));
}

void MemoPad::showFileText(int page, const QString &crlfText, bool keepPlace)
{
    QPlainTextEdit *box = m_boxes[size_t(page)];
    box->setReadOnly(false);
    if (!keepPlace || m_waiting[size_t(page)]) {
        fill(page, crlfText);
        return;
    }
    // Without wrapping the scroll bar counts lines: the first one shown is its value.
    const int top = box->verticalScrollBar()->value();
    const QString topText = box->document()->findBlockByNumber(top).text();
    const int left = box->horizontalScrollBar()->value();
    const QTextCursor caret = box->textCursor();
    const int caretLine = caret.blockNumber();
    const int caretColumn = caret.positionInBlock();
    fill(page, crlfText);
    // The reader's line stays where it was, also when lines above it came or went.
    const int found = nearestLineWith(*box->document(), top, topText);
    const int newTop = found >= 0 ? found : top;
    const QTextBlock block = box->document()->findBlockByNumber(
        qBound(0, caretLine + newTop - top, box->document()->blockCount() - 1));
    QTextCursor moved(block);
    moved.setPosition(block.position() + qMin(caretColumn, block.length() - 1));
    box->setTextCursor(moved);
    box->verticalScrollBar()->setValue(newTop);
    box->horizontalScrollBar()->setValue(left);
}

QString MemoPad::text(int page) const
{
    return m_ctx.memo.text(page);
}

QString MemoPad::shownText(int page) const
{
    if (page < 0 || page > 1)
        return QString();
    const QPlainTextEdit *box = m_boxes[size_t(page)];
    // An unedited page goes back exactly as it came, whatever its line ends.
    if (!box->document()->isModified())
        return m_given[size_t(page)];
    // Raw text keeps no-break spaces; blocks and typed line separators become CR LF.
    return LineEnds::fromWidget(box->document()->toRawText());
}

bool MemoPad::setText(int page, const QString &crlfText)
{
    if (page < 0 || page > 1 || !isReadable(page))
        return false;
    fill(page, crlfText);
    if (!m_autosave->isActive() && !m_stopped)
        m_autosave->start();
    return true;
}

void MemoPad::fill(int page, const QString &crlfText)
{
    m_given[size_t(page)] = crlfText;
    put(page, LineEnds::toWidget(crlfText));
    // A page nobody sees waits to be laid out, so its box tells nothing yet: say it here.
    if (m_waiting[size_t(page)])
        emit pageChanged(page);
}

void MemoPad::put(int page, const QString &widgetText)
{
    QPlainTextEdit *box = m_boxes[size_t(page)];
    // Laying a page out loads its font and shapes its lines: a page nobody sees (the back page,
    // both pages before the window is mapped) waits until it is shown.
    if (!box->isVisible()) {
        m_waiting[size_t(page)] = widgetText;
        box->document()->setModified(false); // what it holds is no longer what it shows
        return;
    }
    m_waiting[size_t(page)].reset();
    box->setPlainText(widgetText);
    box->document()->setModified(false);
}

bool MemoPad::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        for (int page = 0; page < 2; ++page) {
            if (watched == m_boxes[size_t(page)] && m_waiting[size_t(page)]) {
                const QString text = *std::exchange(m_waiting[size_t(page)], std::nullopt);
                put(page, text);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

int MemoPad::turnPage()
{
    RuntimeState &state = m_ctx.state;
    const int next = state.currentMemoPage == 1 ? 0 : 1;
    state.currentMemoPage = next;
    // Each box keeps its page's text: turning only shows the other one.
    QPlainTextEdit *box = m_boxes[size_t(next)];
    colourControl(box, next == 1 ? backPageColour : frontPageColour, keepColour);
    // What was typed on the page just left reaches its file now.
    saveChanged();
    return next;
}

void MemoPad::setFont(const QFont &font)
{
    for (QPlainTextEdit *box : m_boxes)
        box->setFont(font);
}

void MemoPad::onTextChanged()
{
    // The first unsaved keystroke starts the count; later ones do not push the save back, so
    // steady typing is saved too.
    if (m_autosave->isActive() || m_stopped)
        return;
    for (QPlainTextEdit *box : m_boxes) {
        if (box->document()->isModified() && !box->isReadOnly()) {
            m_autosave->start();
            return;
        }
    }
}

void MemoPad::saveChanged()
{
    if (m_stopped)
        return;
    m_autosave->stop();
    m_ctx.memo.saveChanged();
}

bool MemoPad::flushPage(int page)
{
    return m_ctx.memo.flush(page);
}

void MemoPad::adoptFile(int page, const QString &path, const QString &crlfText,
                        const DiskVersion &version)
{
    m_ctx.memo.adopt(page, path, crlfText, version);
}

MemoPagesToSave MemoPad::pagesToSave() const
{
    return m_ctx.memo.pagesToSave();
}
