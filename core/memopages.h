#pragma once

#include "memopagetext.h"

#include <QString>
#include <array>
#include <optional>

class AppContext;
class FileOperation;

/** The texts saved into the two memo pages; nullopt leaves that page's file alone. */
using MemoPagesToSave = std::array<std::optional<QString>, 2>;

/** The default file of memo page k (schedule.dat, memo.dat) in the program folder. */
QString defaultMemoPath(const AppContext &ctx, int page);
/** The file memo page k is read from and written to: memoFilePath[k], or its default when "". */
QString memoPagePath(const AppContext &ctx, int page);

/**
 * Loads both memo pages into ctx.memoText and finds memoTodayLine (the end of loadSettings).
 * Each page is loaded on its own: a page that fails never keeps the other from being read. A
 * page whose file exists but cannot be read is marked in ctx.memoUnreadable.
 */
void loadMemoPages(AppContext &ctx);
/** Writes the memo pages (the end of saveSettings), sharing its failures; skips unreadable pages.
 */
void saveMemoPages(AppContext &ctx, const MemoPagesToSave &pages, FileOperation &op);
/** Memo page k now reads from and writes to path, holding text (a file chosen by the user). */
void adoptMemoFile(AppContext &ctx, int page, const QString &path, const QString &text);
