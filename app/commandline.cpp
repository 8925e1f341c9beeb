/*
 * Decides from argv alone whether the program should start. Help and version print to out and give
 * status 0. An unknown option, a stray argument or a Qt option lacking its value prints to err and
 * gives 2. Anything else returns nothing, so QApplication can take the Qt options. Every argument
 * is checked before help or version is printed, so a bad one ends with 2 even after --help.
 */
#include "commandline.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// The options QGuiApplication, QApplication and the xcb plugin take out of argv themselves.
constexpr std::array qtOptionsWithValue{
    "platform"sv,    "platformpluginpath"sv, "platformtheme"sv, "plugin"sv,  "qwindowgeometry"sv,
    "qwindowicon"sv, "qwindowtitle"sv,       "session"sv,       "display"sv, "geometry"sv,
    "style"sv,       "stylesheet"sv,         "name"sv,          "title"sv,   "visual"sv};
// These take no value; written as name=value they fall through to the list above and fail as
// unknown options.
constexpr std::array qtFlags{"reverse"sv, "widgetcount"sv, "nograb"sv, "dograb"sv, "sync"sv};

constexpr const char *usageLine = "使い方 (usage): tamotime [--help | --version]\n";

constexpr const char *helpText =
    "使い方: tamotime [オプション]\n"
    "Usage:  tamotime [OPTION]\n"
    "\n"
    "デスクトップ時計 TamoTime を起動します。すでに動いているときは、その窓を前面に出します。\n"
    "Starts the TamoTime desktop clock; when it already runs, brings its window to the front.\n"
    "\n"
    "  -h, --help   この説明を表示して終わる / show this help and exit\n"
    "  --version    版を表示して終わる / show the version and exit\n"
    "\n"
    "Qt のオプション (-platform, -style, -session など) はそのまま Qt に渡ります。\n"
    "Qt's own options (-platform, -style, -session, ...) are passed on to Qt.\n"
    "データのフォルダーとファイル / data folder and files: man tamotime\n";

bool contains(const auto &names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Status 2 marks a usage error; the short usage line follows the message.
int usageError(std::FILE *err, const char *what, const char *argument)
{
    std::fprintf(err, "tamotime: %s: %s\n%s", what, argument, usageLine);
    return 2;
}

} // namespace

namespace CommandLine {

std::optional<int> answer(int argc, const char *const *argv, std::FILE *out, std::FILE *err)
{
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h"sv || arg == "--help"sv) {
            help = true;
            continue;
        }
        if (arg == "--version"sv) {
            version = true;
            continue;
        }
        // A lone "-" or any word not starting with a dash is rejected here.
        if (arg.size() < 2 || arg[0] != '-')
            return usageError(err, "引数は取りません (takes no arguments)", argv[i]);
        // Qt accepts its options with one dash or two, some also as name=value.
        std::string_view name = arg.substr(arg.starts_with("--"sv) ? 2 : 1);
        const bool hasValue = name.find('=') != std::string_view::npos;
        // For "--style=fusion" name becomes "style" with hasValue set, so nothing more is
        // consumed; for "-style fusion" the next argument is skipped as the value without being
        // read.
        name = name.substr(0, name.find('='));
        if (contains(qtFlags, name) && !hasValue)
            continue;
        if (!contains(qtOptionsWithValue, name))
            return usageError(err, "知らないオプションです (unknown option)", argv[i]);
        if (!hasValue && ++i >= argc)
            return usageError(err, "値がありません (missing value)", argv[i - 1]);
    }
    // Help wins when both were asked.
    if (help) {
        std::fputs(helpText, out);
        return 0;
    }
    if (version) {
        std::fputs("TamoTime " TAMO_VERSION "\n", out);
        return 0;
    }
    return std::nullopt;
}

} // namespace CommandLine
