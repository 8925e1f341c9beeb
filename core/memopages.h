#pragma once

#include "memobook.h"
#include "memopagetext.h"

#include <QString>

class AppContext;
class FileOperation;

/** The default file of memo page k (schedule.dat, memo.dat) in the program folder. */
QString defaultMemoPath(const AppContext &ctx, int page);
/** The file memo page k is read from and written to: memoFilePath[k], or its default when "". */
QString memoPagePath(const AppContext &ctx, int page);

/**
 * Loads both memo pages into ctx.memo and finds memoTodayLine (the end of loadSettings). Each
 * page is loaded on its own: a page that fails never keeps the other from being read. A page
 * whose file exists but cannot be read is marked unreadable there.
 */
void loadMemoPages(AppContext &ctx);
/** Writes the memo pages (the end of saveSettings) through ctx.memo, sharing its failures. */
void saveMemoPages(AppContext &ctx, const MemoPagesToSave &pages, FileOperation &op);
