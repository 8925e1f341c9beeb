/*
 * Reads and writes a memo page file without tracking its version, converting between page text and
 * its quoted file form within the memo page size limit.
 */
#include "memofile.h"

#include "fileio.h"
#include "memopagetext.h"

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
