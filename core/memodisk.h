#pragma once

#include "filefailure.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

/** What a memo page's file held when this run last read or wrote it. */
struct DiskVersion
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedMs = 0;
    QByteArray hash; // of the bytes read or written

    /** Same bytes, whatever the file's time says (a file touched but not changed). */
    bool sameContent(const DiskVersion &other) const
    {
        return exists == other.exists && size == other.size && hash == other.hash;
    }
};

/** The version of a file whose bytes are these, as the file is now. */
DiskVersion diskVersion(const QString &path, const QByteArray &bytes);
/** Reads a memo file with the version of the very bytes its text came from. */
std::optional<FileFailure> readMemoFileVersion(const QString &path, QString &text,
                                               DiskVersion &version);
/**
 * Where another program's version of path is kept: path.conflict-yyyyMMdd-hhmm, with -2, -3 …
 * when that name is taken.
 */
QString conflictCopyName(const QString &path, const QDateTime &now);

/** What writeMemoPage found and did besides writing. */
struct MemoPageWrite
{
    /** What the file holds after a successful write. */
    DiskVersion written;
    /** The copy the other version was kept in ("" when the file held what was expected). */
    QString conflictCopy;
};

/**
 * Writes a memo page's text to its file, atomically. When the file is no longer the version
 * expected (another program wrote it meanwhile), that version is first kept beside it under
 * conflictCopyName(), and expected becomes that version, so a retry keeps no second copy. A
 * file that is gone is simply made again; nullopt expects nothing (a file this run never read).
 */
std::optional<FileFailure> writeMemoPage(const QString &path, const QString &text,
                                         std::optional<DiskVersion> &expected, const QDateTime &now,
                                         MemoPageWrite &result);
