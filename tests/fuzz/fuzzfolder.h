#pragma once
// A program folder for the loader fuzz targets: the input becomes one data file, and the loader
// runs on it exactly as at start-up, with the scripted platform answering every message.
#include "appcontext.h"
#include "fakeplatform.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

/** Aborts when a property breaks, naming the line so a crash report says which one. */
// (clang 14 has no std::source_location with this libstdc++; its builtins do the same.)
inline void check(bool condition, const char *file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (!condition) {
        std::fprintf(stderr, "check failed: %s:%d\n", file, line);
        std::abort();
    }
}

/** The one folder of this fuzzing process, emptied before each input. */
inline const QTemporaryDir &folder()
{
    static const QTemporaryDir dir;
    return dir;
}

inline QString path(const QString &name)
{
    return folder().filePath(name);
}

/** Leaves exactly one file in the folder: name, holding bytes. */
inline void putOnly(const QString &name, QByteArrayView bytes)
{
    QDir dir(folder().path());
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(entry);
    QFile file(path(name));
    check(file.open(QIODevice::WriteOnly) &&
          file.write(bytes.data(), bytes.size()) == bytes.size());
}

/** A scripted platform on the folder and a fresh context, as one start of the program. */
struct Start
{
    FakePlatform platform;
    AppContext ctx{platform};

    Start()
    {
        platform.folder = folder().path();
        ctx.settings.set<&Settings::appFolder>(folder().path());
    }
};

} // namespace Fuzz
