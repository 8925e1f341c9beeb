#include "todayswordfile.h"

#include "appcontext.h"
#include "fileio.h"
#include "platform.h"
#include "programfiles.h"
#include "recordreader.h"
#include "shownword.h"

using namespace Qt::StringLiterals;

namespace {

FailureTable todaysWordFailureTable(const QString &path)
{
    FailureTable table;
    table.rules.append(FailureRule::refused(path));
    // An OK-only box whose answer is to try again: bounded like every retry nobody chose.
    table.rules.append(FailureRule::tell({Failure::deviceNotReady},
                                         u"ディスクが準備されていません"_s, MsgIcon::Stop,
                                         FailureAction::Retry));
    table.rules.append(FailureRule::invalidName());
    table.rules.append(FailureRule::tell({Failure::endOfData},
                                         u"指定ファイルのデータ数が不足しています"_s,
                                         MsgIcon::Question, FailureAction::Stop));
    // No maxims file (or no program folder) simply means no word today.
    table.rules.append(
        FailureRule::quiet({Failure::fileNotFound, Failure::folderNotFound, Failure::badFileName},
                           FailureAction::Stop));
    table.rules.append(FailureRule::systemText(FailureAction::Retry));
    return table;
}

} // namespace

void loadTodaysWord(AppContext &ctx)
{
    // Set first, so a missing file does not make the day check retry every tick.
    const int day = ctx.platform.now().date().dayOfYear();
    ctx.todaysWordDay = Value(day);
    const QString path = ctx.dataFile(DataFileNames::todaysWords);
    FileOperation op(ctx.platform, todaysWordFailureTable(path));
    QString text;
    op.run([&] { return readFileText(path, text, Limits::wordsFile); });
    if (op.stopped())
        return;
    RecordReader reader(std::move(text));
    for (int n = 1; !reader.atEnd(); ++n) {
        if (std::optional<Value> word = reader.readValue())
            ctx.todaysWord = std::move(*word);
        if (n == day)
            break;
    }
}

std::optional<FileFailure> readAllWordsList(const QString &kakugenPath, QString &list)
{
    // Only the first 366 are ever the word of a day; a list of a million stays readable.
    constexpr qint64 maxListed = 1000;
    list.clear();
    QString text;
    if (std::optional<FileFailure> failure = readFileText(kakugenPath, text, Limits::wordsFile))
        return failure;
    RecordReader reader(std::move(text));
    for (qint64 n = 1; !reader.atEnd(); ++n) {
        if (n > maxListed) {
            list += u" …\r\n"_s;
            break;
        }
        const QString word = reader.readText().value_or(QString());
        list += u' ' + QString::number(n) + u' ' + shownWord(word) + u"\r\n"_s;
    }
    return std::nullopt;
}
