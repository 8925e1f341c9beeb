#pragma once

#include "filefailure.h"

#include <QString>

#include <optional>

/** Reads a memo file (one quoted field): the whole text between the outer quotes. */
std::optional<FileFailure> readMemoFile(const QString &path, QString &text);
/** Writes text as one quoted field + CR LF, atomically. */
std::optional<FileFailure> writeMemoFile(const QString &path, const QString &text);
