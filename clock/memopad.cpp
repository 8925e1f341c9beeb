#include "memopad.h"

#include "appcontext.h"
#include "colours.h"
#include "lineends.h"
#include "memofile.h"
#include "platform.h"
#include "storedfont.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 frontPageColour = Bgr::white;
constexpr quint32 backPageColour = Bgr::lightGrey;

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
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Text, Qt::black);
        box->setPalette(pal);
        connect(box, &QPlainTextEdit::textChanged, this, &MemoPad::onTextChanged);
        m_boxes[k] = box;
        fill(int(k), u"Text3\r\n"_s);
    }
}

MemoPad::~MemoPad() = default;

void MemoPad::setAutosaveDelay(int ms)
{
    m_autosave->setInterval(ms);
}

void MemoPad::stopAutosave()
{
    m_autosave->stop();
    m_stopped = true;
}

void MemoPad::showLoadedPages()
{
    for (int page = 0; page < 2; ++page) {
        if (!isReadable(page)) {
            showUnreadable(page);
            continue;
        }
        const QString text = m_ctx.memoText[size_t(page)].toText();
        m_boxes[size_t(page)]->setReadOnly(false);
        fill(page, text);
        setOnDisk(page, text); // what the page's file holds ("" when it has none yet)
    }
}

bool MemoPad::isReadable(int page) const
{
    return !m_ctx.memoUnreadable[size_t(page)].has_value();
}

void MemoPad::showUnreadable(int page)
{
    QPlainTextEdit *box = m_boxes[size_t(page)];
    box->setReadOnly(true);
    m_given[size_t(page)].clear();
    box->setPlainText(unreadableNotice(*m_ctx.memoUnreadable[size_t(page)]));
    box->document()->setModified(false);
}

QString MemoPad::text(int page) const
{
    if (page < 0 || page > 1 || !isReadable(page))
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
    if (!onDisk(page, crlfText) && !m_autosave->isActive() && !m_stopped)
        m_autosave->start();
    return true;
}

void MemoPad::fill(int page, const QString &crlfText)
{
    m_given[size_t(page)] = crlfText;
    QPlainTextEdit *box = m_boxes[size_t(page)];
    box->setPlainText(LineEnds::toWidget(crlfText));
    box->document()->setModified(false);
}

void MemoPad::storePage(int page)
{
    if (isReadable(page))
        m_ctx.memoText[size_t(page)] = text(page);
}

int MemoPad::turnPage()
{
    RuntimeState &state = m_ctx.state;
    const int page = state.currentMemoPage == 1 ? 1 : 0;
    storePage(page);
    const int next = 1 - page;
    state.currentMemoPage = next;
    QPlainTextEdit *box = m_boxes[size_t(next)];
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, colorFromBgr(next == 1 ? backPageColour : frontPageColour));
    box->setPalette(pal);
    if (isReadable(next))
        fill(next, m_ctx.memoText[size_t(next)].toText());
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
    if (m_saving || m_stopped)
        return;
    m_autosave->stop();
    for (int page = 0; page < 2; ++page)
        savePage(page, false);
}

bool MemoPad::savePage(int page, bool tellEveryFailure)
{
    if (!isReadable(page))
        return true;
    const QString typed = text(page);
    if (onDisk(page, typed))
        return true;
    const QString path = memoPagePath(m_ctx, page);
    // A failure is told once; later tries (at the next change) stay quiet until one succeeds.
    const bool tell = tellEveryFailure || !m_failureTold[size_t(page)];
    FileOperation op(m_ctx.platform,
                     tell ? FailureTable::saving(path)
                          : FailureTable{{FailureRule::quiet({}, FailureAction::Stop)}});
    m_saving = true;
    const bool saved = op.succeeds([&] { return writeMemoFile(path, typed); });
    m_saving = false;
    if (saved) {
        setOnDisk(page, typed);
        m_failureTold[size_t(page)] = false;
    } else {
        m_failureTold[size_t(page)] = true;
    }
    return saved;
}

bool MemoPad::flushPage(int page)
{
    if (m_saving)
        return false;
    return savePage(page, true);
}

void MemoPad::adoptFile(int page, const QString &path, const QString &crlfText)
{
    adoptMemoFile(m_ctx, page, path, crlfText);
    m_boxes[size_t(page)]->setReadOnly(false);
    fill(page, crlfText);
    setOnDisk(page, crlfText);
    m_failureTold[size_t(page)] = false;
}

bool MemoPad::onDisk(int page, const QString &crlfText) const
{
    return crlfText == m_onDisk[size_t(page)] &&
           memoPagePath(m_ctx, page) == m_onDiskPath[size_t(page)];
}

void MemoPad::setOnDisk(int page, const QString &crlfText)
{
    m_onDisk[size_t(page)] = crlfText;
    m_onDiskPath[size_t(page)] = memoPagePath(m_ctx, page);
}

MemoPagesToSave MemoPad::pagesToSave() const
{
    MemoPagesToSave pages;
    for (int page = 0; page < 2; ++page) {
        if (!isReadable(page))
            continue;
        QString typed = text(page);
        if (!onDisk(page, typed))
            pages[size_t(page)] = std::move(typed);
    }
    return pages;
}
