/*
 * Reads and writes memo page files while recording a DiskVersion (existence, size, modification
 * time and SHA-256 hash) of the bytes last seen, so a later write can tell whether the file
 * changed since. readMemoFileVersion takes the version from exactly the bytes it decodes.
 * writeMemoPage compares the file with the expected version and, when the file holds neither that
 * version nor the new bytes, keeps it under a conflict copy name before writing atomically. It
 * then sets expected to the found version.
 */
#include "memodisk.h"

#include "fileio.h"
#include "memopagetext.h"
#include "textcodec.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The other program's version stays byte for byte, also one too large for a memo page.
std::optional<FileFailure> keepOtherVersion(const QString &path, const QString &copy,
                                            const std::optional<QByteArray> &bytes)
{
    // Bytes that were read are written to the copy as they were; without them (a file too large to
    // read), the file itself is copied.
    if (bytes)
        return writeFileAtomically(copy, *bytes);
    QFile file(path);
    if (file.copy(copy))
        return std::nullopt;
    return failureFromSystemError(errno, FileAccess::Write, file.errorString());
}

} // namespace

DiskVersion diskVersion(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    // exists is set to true here because the function is only called for bytes just read or
    // written; the time comes from the file as it is now.
    return DiskVersion{.exists = true,
                       .size = bytes.size(),
                       .modifiedMs = info.lastModified().toMSecsSinceEpoch(),
                       .hash = hashOf(bytes)};
}

std::optional<FileFailure> readMemoFileVersion(const QString &path, QString &text,
                                               DiskVersion &version)
{
    text.clear();
    QByteArray bytes;
    if (std::optional<FileFailure> failure = readFileBytes(path, bytes, Limits::memoPage.maxBytes))
        return failure;
    // The version is set before decoding, so a decode failure still leaves the caller the version
    // of the bytes read.
    version = diskVersion(path, bytes);
    QString content;
    if (std::optional<FileFailure> failure = decodeFileText(bytes, content, Limits::memoPage))
        return failure;
    text = memoPageFromFile(content);
    return std::nullopt;
}

QString conflictCopyName(const QString &path, const QDateTime &now)
{
    const QString base = path + u".conflict-"_s + now.toString(u"yyyyMMdd-hhmm"_s);
    QString name = base;
    // A dangling symbolic link, for which exists() is false, still counts as taken, so the copy
    // never goes through a link; with base B the names tried are B, B-2, B-3 and so on.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

std::optional<FileFailure> writeMemoPage(const QString &path, const QString &text,
                                         std::optional<DiskVersion> &expected, const QDateTime &now,
                                         MemoPageWrite &result)
{
    const QByteArray bytes = TextCodec::encode(memoPageFileText(text));
    // A missing file is simply written anew, and nothing is compared when this run expects no
    // version.
    if (expected && QFileInfo::exists(path)) {
        std::optional<QByteArray> found = QByteArray();
        std::optional<FileFailure> unread = readFileBytes(path, *found, Limits::memoPage.maxBytes);
        // A file too large to read is not an error here: it becomes a conflict with a placeholder
        // version of size 0 and an empty hash, and it is copied whole.
        if (unread && unread->number != Failure::tooLarge)
            return unread;
        if (unread)
            found.reset();
        const DiskVersion there =
            found ? diskVersion(path, *found)
                  : DiskVersion{.exists = true, .size = 0, .modifiedMs = 0, .hash = {}};
        // The comparison goes by sameContent, so a file that was only touched still counts as the
        // expected one.
        const bool expectedOne = found && there.sameContent(*expected);
        // Another program's version that already says what we write loses nothing.
        const bool sameAsOurs = found && *found == bytes;
        if (!expectedOne && !sameAsOurs) {
            const QString copy = conflictCopyName(path, now);
            if (std::optional<FileFailure> failure = keepOtherVersion(path, copy, found))
                return failure;
            result.conflictCopy = copy;
            // If the write below then fails, a retry finds the file as now expected and makes no
            // second copy.
            expected = there;
        }
    }
    if (std::optional<FileFailure> failure = writeFileAtomically(path, bytes))
        return failure;
    result.written = diskVersion(path, bytes);
    return std::nullopt;
}
