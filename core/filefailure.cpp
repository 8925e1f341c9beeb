/*
 * Classifies file failures and answers them. checkPath and failureFromSystemError map a path or an
 * errno value to the program's failure numbers, and the text helpers turn those numbers into
 * Japanese messages. FileOperation runs one step after another, asks its FailureTable how to
 * answer each failure, and counts the retries nobody chose. It keeps the last failure, the last
 * result and a stopped flag across run() calls. Once a step ends in Stop, every later run()
 * returns Stop without running its step, so setTable() only matters while the operation is still
 * going.
 */
#include "filefailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

FileFailure failure(int number, int code)
{
    return {number, systemText(code)};
}

// Linux limits; the fallbacks cover systems that do not define them.
#ifdef PATH_MAX
constexpr qsizetype maxPathBytes = PATH_MAX;
#else
constexpr qsizetype maxPathBytes = 4096;
#endif
#ifdef NAME_MAX
constexpr qsizetype maxNameBytes = NAME_MAX;
#else
constexpr qsizetype maxNameBytes = 255;
#endif

// The check uses the encoded bytes, not the characters. The whole path must stay below PATH_MAX,
// which counts the closing NUL, and each part between slashes may have at most NAME_MAX bytes. For
// example, a 256-byte part with a NAME_MAX of 255 fails. The empty parts left by a leading or
// doubled slash have size 0 and pass.
bool nameTooLong(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.size() >= maxPathBytes)
        return true;
    for (const QByteArray &part : encoded.split('/')) {
        if (part.size() > maxNameBytes)
            return true;
    }
    return false;
}

} // namespace

// The checks run in order of cause: the name itself, then its length, then a relative name, then
// what the path is, then its folder, and only then a missing file. A file missing for Write
// passes, since the write will create it.
std::optional<FileFailure> checkPath(const QString &path, FileAccess access)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return failure(Failure::badFileName, EINVAL);
    if (nameTooLong(path))
        return failure(Failure::badFileName, ENAMETOOLONG);
    // A relative name (or one from another system, such as "C:\memo.dat") would depend on
    // the current folder; the program's files always have a full path.
    if (QDir::isRelativePath(path))
        return failure(Failure::badFileName, EINVAL);
    const QFileInfo info(path);
    if (info.isDir())
        return failure(Failure::accessRefused, EISDIR);
    // Pipes and devices could block or never end; the data files are plain files.
    if (info.exists() && !info.isFile())
        return failure(Failure::accessRefused, EINVAL);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return failure(Failure::folderNotFound, ENOENT);
    if (!folder.isDir())
        return failure(Failure::folderNotFound, ENOTDIR);
    if (access == FileAccess::Read && !info.exists())
        return failure(Failure::fileNotFound, ENOENT);
    return std::nullopt;
}

FileFailure failureFromSystemError(int systemError, FileAccess access, const QString &text)
{
    // The system text is used only when the caller gave no text and the code is nonzero. With code
    // 0 and no text, the description stays empty.
    const QString description = text.isEmpty() && systemError != 0 ? systemText(systemError) : text;
    auto as = [&](int number) { return FileFailure{number, description}; };
    switch (systemError) {
    case 0:
        return as(Failure::ioError);
    case ENOENT:
        // A write creates a missing file, so ENOENT while writing can only mean a missing folder.
        return as(access == FileAccess::Read ? Failure::fileNotFound : Failure::folderNotFound);
    case ENOTDIR:
        return as(Failure::folderNotFound);
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
    case EILSEQ:
        return as(Failure::badFileName);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EISDIR:
        return as(Failure::accessRefused);
#ifdef ENOMEDIUM
    case ENOMEDIUM:
        return as(Failure::deviceNotReady);
#endif
    case ENXIO:
    case ENODEV:
        return as(Failure::deviceUnavailable);
    case EIO:
        return as(Failure::ioError);
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return as(Failure::diskFull);
    case EMFILE:
    case ENFILE:
        return as(Failure::tooManyFiles);
    default:
        // An unlisted code keeps its value above the base: a code of 12 becomes 1012.
        return as(Failure::systemBase + systemError);
    }
}

// A whole number of megabytes is shown in MB, anything else in KB, rounded down. 64 * 1024 * 1024
// gives "64 MB" and 1536 * 1024 gives "1536 KB".
FileFailure tooLargeFailure(qint64 maxBytes)
{
    constexpr qint64 mb = 1024 * 1024;
    const QString size = maxBytes % mb == 0 ? QString::number(maxBytes / mb) + u" MB"_s
                                            : QString::number(maxBytes / 1024) + u" KB"_s;
    return {Failure::tooLarge, u"ファイルが大きすぎます（%1 まで読み込めます）"_s.arg(size)};
}

FileFailure tooManyLinesFailure(qsizetype maxLines)
{
    return {Failure::tooLarge, u"行が多すぎます（%1 行まで読み込めます）"_s.arg(maxLines)};
}

FileFailure lineTooLongFailure(qsizetype maxLength)
{
    return {Failure::tooLarge,
            u"長すぎる行があります（1 行 %1 文字まで読み込めます）"_s.arg(maxLength)};
}

QString otherFailureText(const FileFailure &failure)
{
    return QString::number(failure.number) + u" : "_s + failure.description;
}

FileOperation::FileOperation(Platform &platform, FailureTable table)
    : m_platform(platform), m_table(std::move(table))
{
}

// The result is kept so lastResult() can report it after helpers such as succeeds().
StepResult FileOperation::run(const Step &step)
{
    m_lastResult = runSteps(step);
    return m_lastResult;
}

// The counter numbers the failures of this one step, starting at 1. With retries nobody chose,
// failures 1 and 2 retry and failure 3 turns into Stop, so the step runs three times at most. Only
// Stop sets m_stopped; Next and Custom leave the operation usable. A success leaves m_lastFailure
// as it was.
StepResult FileOperation::runSteps(const Step &step)
{
    if (m_stopped)
        return StepResult::Stop;
    for (int failures = 1;; ++failures) {
        std::optional<FileFailure> failure = step();
        if (!failure)
            return StepResult::Done;
        m_lastFailure = std::move(*failure);
        auto [action, userChose] = answer(m_lastFailure);
        if (action == FailureAction::Retry && !userChose && failures >= maxFailuresPerStep)
            action = FailureAction::Stop;
        switch (action) {
        case FailureAction::Retry:
            continue;
        case FailureAction::Next:
            return StepResult::Next;
        case FailureAction::Custom:
            return StepResult::Custom;
        case FailureAction::Stop:
            break;
        }
        m_stopped = true;
        return StepResult::Stop;
    }
}

// An unattended operation answers Retry at once, with no beep and no box. Otherwise, a rule that
// names the number wins wherever it stands in the table. Failing that, the first rule with no
// numbers answers. When no rule matches, the beep still sounds and the step stops silently.
FileOperation::Answer FileOperation::answer(const FileFailure &failure)
{
    if (m_unattended)
        return {FailureAction::Retry, false};
    const FailureRule *named = nullptr;
    const FailureRule *anyOther = nullptr;
    for (const FailureRule &r : m_table.rules) {
        if (r.numbers.contains(failure.number)) {
            named = &r;
            break;
        }
        if (r.numbers.isEmpty() && !anyOther)
            anyOther = &r;
    }
    const FailureRule *rule = named ? named : anyOther;
    if (m_table.beep)
        m_platform.beep();
    if (!rule)
        return {FailureAction::Stop, false};
    QString text;
    switch (rule->text) {
    case FailureText::Nothing:
        // With no box, the answer counts as unchosen, so a quiet Retry is limited to three
        // failures.
        return {rule->onAccept, false};
    case FailureText::Message:
        text = rule->message;
        break;
    case FailureText::SystemText:
        text = otherFailureText(failure);
        break;
    case FailureText::SaveFailed:
        text = saveFailureText(rule->message, failure);
        break;
    case FailureText::SaveFailedAtClose:
        text = closeSaveFailureText(rule->message, failure);
        break;
    case FailureText::ReadFailed:
        text = readFailureText(rule->message, failure);
        break;
    }
    const MsgResult pressed =
        m_platform.showMessage(text, m_platform.activeWindowCaption(), rule->buttons, rule->icon);
    // Only Ok, Retry and Yes count as accepting. Cancel, No or any other way the box closed leads
    // to onDecline.
    const bool accepted =
        pressed == MsgResult::Ok || pressed == MsgResult::Retry || pressed == MsgResult::Yes;
    // Any box that is not OK-only is a real choice, so a pressed Retry repeats the step without
    // limit.
    return {accepted ? rule->onAccept : rule->onDecline, rule->buttons != MsgButtons::Ok};
}

// tooLarge messages carry their own wording in the description, as the tooLarge helpers build it.
// A missing link target appends the target path. Numbers without their own text show the number
// and the description.
QString failureReason(const FileFailure &failure)
{
    switch (failure.number) {
    case Failure::fileNotFound:
        return u"ファイルが見つかりません"_s;
    case Failure::folderNotFound:
        return u"フォルダが見つかりません"_s;
    case Failure::badFileName:
        return u"ファイル名が正しくありません"_s;
    case Failure::accessRefused:
        return u"このファイルは開けません（フォルダか、読み書きが許されていないファイルか、"
               u"書き込みのできないディスクです）"_s;
    case Failure::deviceNotReady:
    case Failure::deviceUnavailable:
        return u"ディスクが準備されていません"_s;
    case Failure::diskFull:
        return u"ディスクの空き容量が足りません"_s;
    case Failure::ioError:
        return u"ディスクの読み書きに失敗しました"_s;
    case Failure::notText:
        return u"テキストファイルではありません"_s;
    case Failure::tooLarge:
        return failure.description;
    case Failure::linkTargetMissing:
        return u"リンク先のフォルダが見つかりません（リンク先: "_s + failure.description + u'）';
    case Failure::endOfData:
        return u"ファイルのデータが足りません"_s;
    default:
        return otherFailureText(failure);
    }
}

QString saveFailureText(const QString &path, const FileFailure &failure)
{
    // Lines are joined with CRLF, matching every other message here.
    return u"ファイルに保存できませんでした\r\n\r\n"_s + path + u"\r\n"_s + failureReason(failure) +
           u"\r\n\r\n書いた内容は画面に残っています。"_s;
}

QString closeSaveFailureText(const QString &path, const FileFailure &failure)
{
    // The window is closing: nothing stays on the screen, neither settings nor pages.
    return u"ファイルに保存できませんでした\r\n\r\n"_s + path + u"\r\n"_s + failureReason(failure) +
           u"\r\n\r\n「再試行」でもう一度保存します。「キャンセル」を押すと、"
           u"このファイルは保存しないまま終了します。"_s;
}

QString readFailureText(const QString &path, const FileFailure &failure)
{
    QString text =
        u"ファイルを読み込めませんでした\r\n\r\n"_s + path + u"\r\n"_s + failureReason(failure);
    // A file that is there but refused: the user should know it is safe.
    if (failure.number == Failure::tooLarge || failure.number == Failure::notText)
        text += u"\r\n\r\nファイルには手を加えていません。"_s;
    return text;
}

FailureRule FailureRule::retryOrCancel(QList<int> numbers, QString message, MsgIcon icon,
                                       FailureAction cancel)
{
    // The aggregate order is numbers, text, message, buttons, icon, onAccept, onDecline.
    return {std::move(numbers),
            FailureText::Message,
            std::move(message),
            MsgButtons::RetryCancel,
            icon,
            FailureAction::Retry,
            cancel};
}

FailureRule FailureRule::tell(QList<int> numbers, QString message, MsgIcon icon, FailureAction then)
{
    // An OK-only box has a single outcome, so both actions are the same.
    return {std::move(numbers),
            FailureText::Message,
            std::move(message),
            MsgButtons::Ok,
            icon,
            then,
            then};
}

FailureRule FailureRule::yesOrNo(QList<int> numbers, QString message, MsgIcon icon,
                                 FailureAction yes, FailureAction no)
{
    return {std::move(numbers),
            FailureText::Message,
            std::move(message),
            MsgButtons::YesNo,
            icon,
            yes,
            no};
}

FailureRule FailureRule::quiet(QList<int> numbers, FailureAction then)
{
    // No box is shown, so answer() returns `then` directly.
    return {std::move(numbers),
            FailureText::Nothing,
            QString(),
            MsgButtons::Ok,
            MsgIcon::None,
            then,
            then};
}

FailureRule FailureRule::systemText(FailureAction then)
{
    return {{}, FailureText::SystemText, QString(), MsgButtons::Ok, MsgIcon::None, then, then};
}

FailureRule FailureRule::saveFailed(const QString &path, FailureAction cancel)
{
    return {{},
            FailureText::SaveFailed,
            path,
            MsgButtons::RetryCancel,
            MsgIcon::Exclamation,
            FailureAction::Retry,
            cancel};
}

FailureRule FailureRule::readFailed(const QString &path)
{
    return {{},
            FailureText::ReadFailed,
            path,
            MsgButtons::Ok,
            MsgIcon::Exclamation,
            FailureAction::Stop,
            FailureAction::Stop};
}

FailureRule FailureRule::invalidName()
{
    return tell({Failure::accessRefused}, u"ファイル名が無効です"_s, MsgIcon::Stop,
                FailureAction::Stop);
}

FailureRule FailureRule::refused(const QString &path)
{
    // Giving readFailed numbers makes it answer only tooLarge and notText, as a named rule ahead
    // of any catch-all.
    FailureRule rule = readFailed(path);
    rule.numbers = {Failure::tooLarge, Failure::notText};
    return rule;
}

FailureTable FailureTable::saving(const QString &path)
{
    return {{FailureRule::saveFailed(path)}, false};
}

FailureTable FailureTable::reading(const QString &path)
{
    return {{FailureRule::readFailed(path)}, false};
}

// A missing folder keeps the default Cancel of Stop, which ends the operation. EndSave::run then
// marks every remaining file done. Any other failure cancels to Next, so only this file is given
// up.
FailureTable FailureTable::savingAtClose(const QString &path)
{
    FailureTable table;
    table.beep = true;
    table.rules.append(FailureRule::retryOrCancel(
        {Failure::folderNotFound}, u"パスが見つかりません　ディスクを確認して下さい"_s,
        MsgIcon::Stop));
    FailureRule failed = FailureRule::saveFailed(path, FailureAction::Next);
    // The rule keeps saveFailed's buttons and actions but takes the wording about the close.
    failed.text = FailureText::SaveFailedAtClose;
    table.rules.append(failed);
    return table;
}
