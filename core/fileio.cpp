#include "fileio.h"

#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// errno right after a failed call; Qt leaves it as the system set it.
FileFailure lastSystemFailure(const QFileDevice &file, FileAccess access)
{
    const int code = errno;
    return failureFromSystemError(code, access, file.errorString());
}

// The folder as the system finds it: every link on the way resolved, ".." taken from where
// each folder really is; "" when it does not exist.
QString realFolder(const QString &folder)
{
    char resolved[PATH_MAX];
    if (::realpath(QFile::encodeName(folder).constData(), resolved) == nullptr)
        return QString();
    return QFile::decodeName(resolved);
}

// The target a link names, exactly as stored; "" when path is no link.
QString linkText(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info = {};
    if (::lstat(encoded.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return QString();
    QByteArray target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(encoded.constData(), target.data(), size_t(target.size()));
    return n > 0 ? QFile::decodeName(target.left(n)) : QString();
}

} // namespace

std::optional<FileFailure> resolveWriteTarget(const QString &path, QString &target)
{
    // As many links as the system itself follows before it gives up (ELOOP).
    constexpr int maxLinks = 40;
    target = path;
    for (int links = 0;; ++links) {
        const QString stored = linkText(target);
        if (stored.isEmpty())
            return std::nullopt;
        if (links == maxLinks)
            return failureFromSystemError(ELOOP, FileAccess::Write, QString());
        // A relative target starts from the folder the link really lives in, which may itself
        // be reached through links: the system resolves it so, and so must the save.
        QString from = stored;
        if (QDir::isRelativePath(stored)) {
            const QString linkFolder = realFolder(QFileInfo(target).path());
            if (linkFolder.isEmpty())
                return failureFromSystemError(ENOENT, FileAccess::Write, QString());
            from = linkFolder + u'/' + stored;
        }
        const QFileInfo next(from);
        const QString folder = realFolder(next.path());
        if (folder.isEmpty())
            return FileFailure{Failure::linkTargetMissing, QDir::cleanPath(from)};
        target = folder + u'/' + next.fileName();
    }
}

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
    // The new file replaces a link's target, in the target's folder; the link stays.
    QString target;
    if (std::optional<FileFailure> bad = resolveWriteTarget(path, target))
        return bad;
    // QSaveFile gives a replaced file (or a symbolic link's target) its old mode; a new one
    // would follow the umask, and the user's notes are nobody else's business.
    const bool isNew = !QFileInfo::exists(target);
    QSaveFile file(target);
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
    // A link's file is kept, not the link: the save is about to replace that file. A link that
    // leads nowhere has no file to keep.
    QString source;
    if (resolveWriteTarget(path, source))
        return std::nullopt;
    const QByteArray from = QFile::encodeName(source);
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
        if (linkError == ENOENT && !QFile::exists(source))
            return std::nullopt; // nothing left to keep
        if (QFileInfo::exists(name))
            continue;
        // No hard links here (a FAT stick, another file system): a copy, streamed.
        QFile file(source);
        errno = 0;
        if (!file.copy(name))
            return lastSystemFailure(file, FileAccess::Write);
        return std::nullopt;
    }
    return failureFromSystemError(EEXIST, FileAccess::Write, QString());
}
