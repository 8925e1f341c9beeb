#include "fileio.h"

#include "textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// errno right after a failed call; Qt leaves it as the system set it.
FileFailure lastSystemFailure(const QFileDevice &file, FileAccess access)
{
    const int code = errno;
    return failureFromSystemError(code, access, file.errorString());
}

} // namespace

std::optional<FileFailure> readFileBytes(const QString &path, QByteArray &bytes, qint64 maxBytes)
{
    bytes.clear();
    if (std::optional<FileFailure> bad = checkPath(path, FileAccess::Read))
        return bad;
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return lastSystemFailure(file, FileAccess::Read);
    if (file.size() > maxBytes)
        return tooLargeFailure(maxBytes);
    errno = 0;
    // read() with a bound also ends files whose reported size is 0 (proc-like files).
    bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        FileFailure failure = lastSystemFailure(file, FileAccess::Read);
        bytes.clear();
        return failure;
    }
    if (bytes.size() > maxBytes) {
        bytes.clear();
        return tooLargeFailure(maxBytes);
    }
    return std::nullopt;
}

std::optional<FileFailure> checkLineLimits(QStringView text, const FileLimits &limits)
{
    if (limits.maxLines == 0 && limits.maxLineLength == 0)
        return std::nullopt;
    qsizetype lines = 1;
    qsizetype lineStart = 0;
    qsizetype longest = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        longest = qMax(longest, i - lineStart);
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        lineStart = i + 1;
        if (lineStart < n)
            ++lines;
    }
    longest = qMax(longest, n - lineStart);
    if (limits.maxLines > 0 && lines > limits.maxLines)
        return tooManyLinesFailure(limits.maxLines);
    if (limits.maxLineLength > 0 && longest > limits.maxLineLength)
        return lineTooLongFailure(limits.maxLineLength);
    return std::nullopt;
}

std::optional<FileFailure> readFileText(const QString &path, QString &text,
                                        const FileLimits &limits, bool *clean)
{
    text.clear();
    QByteArray bytes;
    if (std::optional<FileFailure> failure = readFileBytes(path, bytes, limits.maxBytes))
        return failure;
    return decodeFileText(std::move(bytes), text, limits, clean);
}

std::optional<FileFailure> decodeFileText(QByteArray bytes, QString &text, const FileLimits &limits,
                                          bool *clean)
{
    text.clear();
    TextCodec::Decoded decoded = TextCodec::read(bytes);
    bytes = QByteArray(); // the text alone is kept from here on
    // A text file never holds NUL characters: a picture or a program would only show garbage.
    if (decoded.text.contains(QChar(0)))
        return FileFailure{Failure::notText, u"Not a text file"_s};
    if (std::optional<FileFailure> failure = checkLineLimits(decoded.text, limits))
        return failure;
    if (clean)
        *clean = decoded.clean;
    text = std::move(decoded.text);
    return std::nullopt;
}

std::optional<FileFailure> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    if (std::optional<FileFailure> bad = checkPath(path, FileAccess::Write))
        return bad;
    // QSaveFile gives a replaced file (or a symbolic link's target) its old mode; a new one
    // would follow the umask, and the user's notes are nobody else's business.
    const bool isNew = !QFileInfo::exists(path);
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    errno = 0;
    // Unbuffered, so a full disk fails the write itself: a failure inside a buffer flushed at
    // commit would not stop QSaveFile from renaming a short file over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return lastSystemFailure(file, FileAccess::Write);
    if (isNew && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        FileFailure failure = lastSystemFailure(file, FileAccess::Write);
        file.cancelWriting();
        return failure;
    }
    errno = 0;
    const bool written = file.write(bytes) == bytes.size() && file.flush() &&
                         file.error() == QFileDevice::NoError && file.size() == bytes.size();
    if (!written) {
        FileFailure failure = lastSystemFailure(file, FileAccess::Write);
        file.cancelWriting();
        return failure;
    }
    errno = 0;
    if (!file.commit())
        return lastSystemFailure(file, FileAccess::Write);
    return std::nullopt;
}

std::optional<FileFailure> writeFileText(const QString &path, QStringView text)
{
    return writeFileAtomically(path, TextCodec::encode(text));
}

std::optional<FileFailure> keepCopyAside(const QString &path)
{
    constexpr int maxCopies = 99;
    const QByteArray from = QFile::encodeName(path);
    for (int n = 1; n <= maxCopies; ++n) {
        const QString name =
            path + QStringLiteral(".bak") + (n == 1 ? QString() : QString::number(n));
        const QByteArray to = QFile::encodeName(name);
        errno = 0;
        if (::link(from.constData(), to.constData()) == 0)
            return std::nullopt;
        const int linkError = errno;
        if (linkError == EEXIST)
            continue;
        if (linkError == ENOENT && !QFile::exists(path))
            return std::nullopt; // nothing left to keep
        if (QFileInfo::exists(name))
            continue;
        // No hard links here (a FAT stick, say): a copy, streamed, whatever the file's size.
        QFile file(path);
        errno = 0;
        if (!file.copy(name))
            return lastSystemFailure(file, FileAccess::Write);
        return std::nullopt;
    }
    return failureFromSystemError(EEXIST, FileAccess::Write, QString());
}
