#include "memobook.h"

#include "appcontext.h"
#include "memopages.h"
#include "platform.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

using namespace Qt::StringLiterals;

MemoBook::MemoBook(AppContext &ctx) : m_ctx(ctx)
{
    m_recheck = new QTimer(this);
    m_recheck->setSingleShot(true);
    m_recheck->setInterval(recheckDelayMs);
    connect(m_recheck, &QTimer::timeout, this, &MemoBook::recheck);
    m_watcher = new QFileSystemWatcher(this);
    // A rename over a file ends its watch; the folder's event says a new file stands there.
    const auto changed = [this] { m_recheck->start(); };
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, changed);
}

MemoBook::~MemoBook() = default;

void MemoBook::setView(MemoPageView *view)
{
    m_view = view;
}

void MemoBook::setLoaded(int page, const QString &crlfText, const DiskVersion &version)
{
    const size_t i = idx(page);
    m_unreadable[i].reset();
    m_text[i] = crlfText;
    m_known[i] = Known{path(page), crlfText, version, false};
    m_failureTold[i] = false;
    if (m_view)
        m_view->showFileText(int(i), crlfText, false);
    watchFiles();
}

void MemoBook::setUnreadable(int page, const UnreadablePage &why)
{
    const size_t i = idx(page);
    m_unreadable[i] = why;
    m_text[i].clear();
    m_known[i] = Known{};
    if (m_view)
        m_view->showUnreadable(int(i));
    watchFiles();
}

QString MemoBook::path(int page) const
{
    return memoPagePath(m_ctx, int(idx(page)));
}

bool MemoBook::isReadable(int page) const
{
    return !m_unreadable[idx(page)].has_value();
}

QString MemoBook::text(int page) const
{
    if (!isReadable(page))
        return QString();
    return m_view ? m_view->shownText(int(idx(page))) : m_text[idx(page)];
}

QString MemoBook::fileText(int page) const
{
    return m_known[idx(page)].text;
}

bool MemoBook::holds(int page, const QString &crlfText) const
{
    const Known &known = m_known[idx(page)];
    // A page not loaded yet holds nothing to write until something is typed on it.
    const bool sameFile = known.path.isEmpty() || known.path == path(page);
    return !known.gone && sameFile && known.text == crlfText;
}

bool MemoBook::save(int page, const QString &crlfText, FileOperation &op)
{
    if (!isReadable(page))
        return true; // what could not be read is never written over
    const size_t i = idx(page);
    const QString file = path(page);
    Known &known = m_known[i];
    std::optional<DiskVersion> expected =
        known.path == file ? known.version : std::optional<DiskVersion>();
    MemoPageWrite result;
    const QDateTime now = m_ctx.platform.now();
    m_saving = true;
    const bool saved =
        op.succeeds([&] { return writeMemoPage(file, crlfText, expected, now, result); });
    m_saving = false;
    if (saved) {
        known = Known{file, crlfText, result.written, false};
        if (!m_view)
            m_text[i] = crlfText;
    } else if (known.path == file) {
        known.version = expected; // the other version is kept aside: it is not kept twice
    }
    if (!result.conflictCopy.isEmpty())
        tellConflict(file, result.conflictCopy);
    watchFiles();
    return saved;
}

bool MemoBook::saveQuietly(int page, bool tellEveryFailure)
{
    if (m_saving)
        return false;
    if (!isReadable(page))
        return true;
    const size_t i = idx(page);
    const QString typed = text(page);
    if (holds(page, typed))
        return true;
    const QString file = path(page);
    // A failure is told once; later tries (at the next change) stay quiet until one succeeds.
    const bool tell = tellEveryFailure || !m_failureTold[i];
    FileOperation op(m_ctx.platform,
                     tell ? FailureTable::saving(file)
                          : FailureTable{{FailureRule::quiet({}, FailureAction::Stop)}});
    const bool saved = save(page, typed, op);
    m_failureTold[i] = !saved;
    return saved;
}

bool MemoBook::flush(int page)
{
    return saveQuietly(page, true);
}

void MemoBook::saveChanged()
{
    if (m_saving)
        return;
    for (int page = 0; page < 2; ++page)
        saveQuietly(page, false);
}

MemoPagesToSave MemoBook::pagesToSave() const
{
    MemoPagesToSave pages;
    for (int page = 0; page < 2; ++page) {
        if (!isReadable(page))
            continue;
        QString typed = text(page);
        if (!holds(page, typed))
            pages[idx(page)] = std::move(typed);
    }
    return pages;
}

void MemoBook::adopt(int page, const QString &file, const QString &crlfText,
                     const DiskVersion &version)
{
    const size_t i = idx(page);
    m_ctx.settings.set<&Settings::memoFilePath>(page, file);
    m_unreadable[i].reset();
    m_known[i] = Known{file, crlfText, version, false};
    m_failureTold[i] = false;
    m_text[i] = crlfText;
    if (m_view)
        m_view->showFileText(int(i), crlfText, false);
    watchFiles();
}

void MemoBook::stopWatching()
{
    m_watching = false;
    m_recheck->stop();
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);
}

void MemoBook::tellConflict(const QString &file, const QString &copy)
{
    const QString title = m_ctx.platform.activeWindowCaption();
    m_ctx.platform.showNotice(
        u"ほかのプログラムがこのファイルを書き換えていました。\n"_s + file +
            u"\n\nその内容は次のファイルに残し、メモのページの内容を保存しました。\n"_s + copy,
        title);
}

void MemoBook::recheck()
{
    if (!m_watching)
        return;
    if (m_saving) {
        m_recheck->start(); // after the save, which may be waiting for an answer
        return;
    }
    for (int page = 0; page < 2; ++page) {
        const size_t i = idx(page);
        Known &known = m_known[i];
        if (!isReadable(page) || known.path != path(page) || !known.version)
            continue;
        const QString file = known.path;
        if (!QFileInfo::exists(file)) {
            // Deleted by another program: the page keeps its text and the next save makes
            // the file again.
            known.gone = known.gone || known.version->exists;
            known.version = DiskVersion{};
            continue;
        }
        QString fileText;
        DiskVersion version;
        // A file that cannot be read now is looked at again by the save, which keeps it aside.
        if (readMemoFileVersion(file, fileText, version))
            continue;
        if (version.sameContent(*known.version) && !known.gone) {
            known.version = version;
            continue;
        }
        const bool untouched = text(page) == known.text;
        if (!untouched)
            continue; // the save keeps this version aside before it writes the typing
        known = Known{file, fileText, version, false};
        m_text[i] = fileText;
        if (m_view)
            m_view->showFileText(page, fileText, true);
    }
    watchFiles();
}

void MemoBook::watchFiles()
{
    if (!m_watching)
        return;
    // Watched anew each time: after a rename over it, a path names another file than the one
    // watched.
    const QStringList files = m_watcher->files();
    if (!files.isEmpty())
        m_watcher->removePaths(files);
    QStringList folders;
    for (int page = 0; page < 2; ++page) {
        if (!isReadable(page))
            continue;
        const QFileInfo info(path(page));
        if (info.exists())
            m_watcher->addPath(info.filePath());
        if (info.dir().exists())
            folders.append(info.absolutePath());
    }
    const QStringList watchedFolders = m_watcher->directories();
    for (const QString &folder : watchedFolders) {
        if (!folders.contains(folder))
            m_watcher->removePath(folder);
    }
    for (const QString &folder : std::as_const(folders)) {
        if (!watchedFolders.contains(folder))
            m_watcher->addPath(folder);
    }
}
