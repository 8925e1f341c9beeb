#pragma once

#include "filefailure.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

/**
 * How much of a data file the program reads: a larger file is refused (Failure::tooLarge) and
 * left as it is. Far above any real file, low enough that every accepted one opens at once.
 */
struct FileLimits
{
    qint64 maxBytes = 0;
    qsizetype maxLines = 0;      // 0: any number
    qsizetype maxLineLength = 0; // characters; 0: any length
};

namespace Limits {
/** TAMOtime.INI: 24 short lines, about 2 KB. */
inline constexpr FileLimits settingsFile{64 * 1024};
/** holiday.txt: at most 100 dates with their names are used. */
inline constexpr FileLimits holidayFile{256 * 1024};
/** kakugen.txt: one saying a day, 366 of them are ever shown. */
inline constexpr FileLimits wordsFile{4 * 1024 * 1024};
/** A memo page: a text box lays out each line whole and keeps a block per line. */
inline constexpr FileLimits memoPage{4 * 1024 * 1024, 100'000, 10'000};
} // namespace Limits

/**
 * Reads a whole plain file of at most maxBytes into bytes; nullopt when it worked, else the
 * classified failure. A larger file is not read at all.
 */
std::optional<FileFailure> readFileBytes(const QString &path, QByteArray &bytes, qint64 maxBytes);
/**
 * Reads and decodes a data file (CP932, UTF-8 or UTF-16) within its limits. A file holding NUL
 * characters is no text (Failure::notText). clean, when given, tells whether every byte was
 * valid in the file's encoding.
 */
std::optional<FileFailure> readFileText(const QString &path, QString &text,
                                        const FileLimits &limits, bool *clean = nullptr);
/** Decodes the bytes of a data file as readFileText() does, with the same checks. */
std::optional<FileFailure> decodeFileText(QByteArray bytes, QString &text, const FileLimits &limits,
                                          bool *clean = nullptr);
/** Failure::tooLarge when the text has more or longer lines than the limits allow. */
std::optional<FileFailure> checkLineLimits(QStringView text, const FileLimits &limits);
/**
 * The file a save of path replaces: path itself, or the file its symbolic links lead to, each
 * relative target taken from the folder the link really is in. A link whose target's folder is
 * missing fails with Failure::linkTargetMissing naming that target.
 */
std::optional<FileFailure> resolveWriteTarget(const QString &path, QString &target);
/**
 * Replaces a file with bytes atomically (QSaveFile, no direct-write fallback): on any failure
 * the old file stays as it was. A symbolic link stays and its target is replaced.
 */
std::optional<FileFailure> writeFileAtomically(const QString &path, const QByteArray &bytes);
/** Encodes text for a data file (CP932, or UTF-8 with BOM when needed) and writes it atomically. */
std::optional<FileFailure> writeFileText(const QString &path, QStringView text);
/**
 * Keeps the file at path as it is under the first free name of path.bak, path.bak2 ... (an
 * earlier copy is never replaced). A hard link where the file system has them, so even a file
 * that cannot be read is kept whole, else a copy.
 */
std::optional<FileFailure> keepCopyAside(const QString &path);
