#include "datafiles.h"
#include "fileio.h"
#include "memopagetext.h"
#include "recordreader.h"
#include "textcodec.h"

using namespace Qt::StringLiterals;

std::optional<FileFailure> readMemoFile(const QString &path, QString &text)
{
    text.clear();
    QByteArray bytes;
    if (std::optional<FileFailure> failure = readFileBytes(path, bytes))
        return failure;
    // A text file never holds NUL bytes; loading a picture or program would only show garbage,
    // and saving the page later would replace that file.
    if (bytes.contains('\0'))
        return FileFailure{Failure::notText, u"Not a text file"_s};
    text = memoPageFromFile(TextCodec::decode(bytes));
    return std::nullopt;
}

std::optional<FileFailure> writeMemoFile(const QString &path, const QString &text)
{
    return writeFileText(path, memoPageFileText(text));
}

std::optional<FileFailure> readAllWordsList(const QString &kakugenPath, QString &list)
{
    list.clear();
    QString text;
    if (std::optional<FileFailure> failure = readFileText(kakugenPath, text))
        return failure;
    RecordReader reader(std::move(text));
    for (qint64 n = 1; !reader.atEnd(); ++n) {
        const QString word = reader.readText().value_or(QString());
        list += u' ' + QString::number(n) + u' ' + word + u"\r\n"_s;
    }
    return std::nullopt;
}
