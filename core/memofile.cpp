#include "datafiles.h"
#include "fileio.h"
#include "memopagetext.h"
#include "recordreader.h"
#include "shownword.h"

using namespace Qt::StringLiterals;

std::optional<FileFailure> readMemoFile(const QString &path, QString &text)
{
    text.clear();
    QString content;
    if (std::optional<FileFailure> failure = readFileText(path, content, Limits::memoPage))
        return failure;
    text = memoPageFromFile(content);
    return std::nullopt;
}

std::optional<FileFailure> writeMemoFile(const QString &path, const QString &text)
{
    return writeFileText(path, memoPageFileText(text));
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
