/*
 * Loads and saves the two memo pages of an AppContext: page 0 defaults to the schedule file and
 * page 1 to the memo file. loadPage reads each page through a FileOperation whose failure table
 * decides whether to retry, fall back to the default file, take the page as empty or stop. The
 * result goes into ctx.memo, and for page 0 it also sets memoTodayLine. saveMemoPages writes the
 * given readable pages through ctx.memo, sharing one FileOperation.
 */
#include "memopages.h"

#include "appcontext.h"
#include "fileio.h"
#include "lineends.h"
#include "memodisk.h"
#include "platform.h"
#include "programfiles.h"

using namespace Qt::StringLiterals;

namespace {

FailureTable pageLoadTable(const QString &path, const QString &fallback)
{
    FailureTable table;
    table.rules.append(FailureRule::refused(path));
    table.rules.append(FailureRule::retryOrCancel(
        {Failure::deviceNotReady, Failure::deviceUnavailable},
        u"ディスクが準備されていません\r\n\r\nFile名  "_s + path, MsgIcon::Exclamation));
    table.rules.append(FailureRule::invalidName());
    // A page file that does not exist is an empty page: nothing is lost by writing it later.
    QList<int> missing{Failure::fileNotFound};
    // The fallback question is only built when the page names another file; once path is the
    // default, a missing folder or a bad name joins the quiet rule and loads an empty page.
    if (path != fallback) {
        table.rules.append(FailureRule::yesOrNo(
            {Failure::folderNotFound, Failure::badFileName},
            path + u" ファイルが見つかりません\r\n\r\n"_s + fallback + u" を読み込みます"_s,
            MsgIcon::Exclamation, FailureAction::Custom, FailureAction::Stop));
    } else {
        // Offering the same default file again would only repeat the question.
        missing << Failure::folderNotFound << Failure::badFileName;
    }
    table.rules.append(FailureRule::quiet(missing, FailureAction::Next));
    table.rules.append(FailureRule::systemText(FailureAction::Retry));
    return table;
}

void applyPage(AppContext &ctx, int page, const QString &text, const DiskVersion &version,
               int today)
{
    ctx.memo.setLoaded(page, text, version);
    if (page == 0) {
        // When no line starts with today's day number, the result is -1 and memoTodayLine keeps
        // its earlier value; a larger index is capped to fit qint16.
        const int line = lastLineOfDay(text, today);
        if (line >= 0)
            ctx.memoTodayLine = qint16(qMin(line, 32767));
    }
}

void loadPage(AppContext &ctx, int page, int today)
{
    const QString fallback = defaultMemoPath(ctx, page);
    QString path = memoPagePath(ctx, page);
    for (;;) {
        // The operation and its table are rebuilt on each pass, so after switching to the
        // fallback, messages name the default file and the yes/no question is gone.
        FileOperation op(ctx.platform, pageLoadTable(path, fallback));
        QString content;
        DiskVersion version;
        const StepResult result = op.run([&]() -> std::optional<FileFailure> {
            std::optional<FileFailure> failure = readMemoFileVersion(path, content, version);
            const bool folderMissing = failure && (failure->number == Failure::folderNotFound ||
                                                   failure->number == Failure::badFileName);
            // The page now names its default file, whatever the answer to the question.
            if (folderMissing && path != fallback)
                ctx.settings.set<&Settings::memoFilePath>(page, fallback);
            return failure;
        });
        switch (result) {
        case StepResult::Done:
            applyPage(ctx, page, content, version, today);
            return;
        case StepResult::Next:
            // A quiet missing-file failure gives an empty page whose version says the file does
            // not exist.
            applyPage(ctx, page, QString(), DiskVersion{}, today);
            return;
        case StepResult::Custom:
            // Yes to the fallback question reads the default file on the next pass.
            path = fallback;
            continue;
        case StepResult::Stop:
            // Nothing of this page was read: it shows no text and its file is never written.
            ctx.memo.setUnreadable(page, UnreadablePage{path, op.lastFailure()});
            return;
        }
    }
}

} // namespace

QString defaultMemoPath(const AppContext &ctx, int page)
{
    return ctx.dataFile(page == 0 ? DataFileNames::schedule : DataFileNames::memo);
}

QString memoPagePath(const AppContext &ctx, int page)
{
    const QString &path = ctx.settings.values().memoFilePath[page];
    return path.isEmpty() ? defaultMemoPath(ctx, page) : path;
}

void loadMemoPages(AppContext &ctx)
{
    // The local day of the month is taken once and used for both pages.
    const int today = ctx.platform.now().date().day();
    for (int page = 0; page < 2; ++page)
        loadPage(ctx, page, today);
}

void saveMemoPages(AppContext &ctx, const MemoPagesToSave &pages, FileOperation &op)
{
    for (int page = 0; page < 2; ++page) {
        // Pages not given and pages marked unreadable are skipped, so a file that could not be
        // read is never overwritten.
        if (!pages[page] || !ctx.memo.isReadable(page))
            continue;
        op.setTable(FailureTable::savingAtClose(memoPagePath(ctx, page)));
        ctx.memo.save(page, LineEnds::toCrLf(*pages[page]), op);
        // After a stop, page 1 is not written.
        if (op.stopped())
            return;
    }
}
