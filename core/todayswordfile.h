#pragma once

#include "filefailure.h"

#include <QString>

#include <optional>

class AppContext;

/** Sets ctx.todaysWordDay to today and ctx.todaysWord to that entry of kakugen.txt. */
void loadTodaysWord(AppContext &ctx);
/** The numbered list " 1 A\r\n 2 B\r\n" of kakugen.txt. */
std::optional<FileFailure> readAllWordsList(const QString &kakugenPath, QString &list);
