#pragma once

#include <cstdio>
#include <optional>

/**
 * The command line, read before any window exists so that help, version and a usage error
 * need no display. The program itself takes no arguments; Qt's own options (-platform,
 * -style, the session manager's -session …) are left for QApplication.
 */
namespace CommandLine {

/** The exit status when the arguments ask only for text (help, version, a usage error),
 *  written to out or err; nothing when the program should start. */
std::optional<int> answer(int argc, const char *const *argv, std::FILE *out, std::FILE *err);

} // namespace CommandLine
