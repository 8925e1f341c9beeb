// A memo page file as loading reads it: refused or read, and a page read is written and read
// back unchanged; the page of today is found in any text.
#include "fuzzfolder.h"
#include "memofile.h"
#include "memopages.h"
#include "memopagetext.h"

#include <cstdint>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::putOnly(u"schedule.dat"_s,
                  QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    Fuzz::Start start;
    loadMemoPages(start.ctx);
    const bool refused = start.ctx.memo.unreadable(0).has_value();
    Fuzz::check(refused == !start.platform.messages.isEmpty());
    if (refused)
        return 0;
    const QString page = start.ctx.memo.text(0);
    lastLineOfDay(page, 8);
    const QString copy = Fuzz::path(u"copy.dat"_s);
    Fuzz::check(!writeMemoFile(copy, page));
    QString back;
    // Written back, a page just under its limits may pass them by its quotes or a longer
    // encoding: it is then refused whole, never read in part.
    // A lone UTF-16 surrogate (a broken UTF-16 file) is no character and cannot be written.
    if (const std::optional<FileFailure> failure = readMemoFile(copy, back))
        Fuzz::check(failure->number == Failure::tooLarge);
    else if (page.isValidUtf16())
        Fuzz::check(back == page);
    return 0;
}
