// TAMOtime.INI as the start reads it and the close writes it: whatever the file held, the program
// starts, and what it writes at close reads back whole, to the same settings.
#include "fuzzfolder.h"
#include "settingsfile.h"

#include <cstdint>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::putOnly(u"TAMOtime.INI"_s,
                  QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    Fuzz::Start first;
    loadSettings(first.ctx);
    saveSettings(first.ctx, {std::nullopt, std::nullopt});
    const QString written = settingsFileText(first.ctx.settings.values());

    Fuzz::Start second;
    loadSettings(second.ctx);
    // The memo pages named in the file may be anywhere; the settings file itself reads whole.
    for (const FakePlatform::Message &message : second.platform.messages)
        Fuzz::check(!message.text.startsWith(u"Tamo"_s));
    Fuzz::check(!second.ctx.settingsFileIncomplete);
    // A lone UTF-16 surrogate (a broken UTF-16 file) is no character and cannot be written.
    if (written.isValidUtf16())
        Fuzz::check(settingsFileText(second.ctx.settings.values()) == written);
    return 0;
}
