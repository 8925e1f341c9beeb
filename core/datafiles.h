#pragma once

#include "filefailure.h"

#include <array>
#include <optional>

#include <QString>

class AppContext;

/** Reads TAMOtime.INI into ctx.settings, applies defaults and the screen clamp, loads the memo pages. */
void loadSettings(AppContext &ctx);
/**
 * Writes TAMOtime.INI (keeping aside first a file that was not read whole), then the memo pages
 * from the texts of the two memo boxes (CR LF); a page given as nullopt is not written.
 */
void saveSettings(AppContext &ctx, const std::array<std::optional<QString>, 2> &memoPages);
/** Reads holiday.txt into ctx.holidays / ctx.holidayLast. */
void loadHolidays(AppContext &ctx);
/** Sets ctx.todaysWordDay to today and ctx.todaysWord to that entry of kakugen.txt. */
void loadTodaysWord(AppContext &ctx);

/** Reads a memo file (one quoted field): the whole text between the outer quotes. */
std::optional<FileFailure> readMemoFile(const QString &path, QString &text);
/** Writes text as one quoted field + CR LF, atomically. */
std::optional<FileFailure> writeMemoFile(const QString &path, const QString &text);

/** The numbered list " 1 A\r\n 2 B\r\n" of kakugen.txt. */
std::optional<FileFailure> readAllWordsList(const QString &kakugenPath, QString &list);
