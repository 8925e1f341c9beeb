// holiday.txt as the start reads it: at most 100 entries, one message at most, never a hang.
#include "fuzzfolder.h"
#include "holidayfile.h"

#include <cstdint>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::putOnly(u"holiday.txt"_s,
                  QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    Fuzz::Start start;
    loadHolidays(start.ctx);
    Fuzz::check(start.platform.messages.size() <= 1);
    Fuzz::check(start.ctx.holidayLast.toNumber() <= 99);
    Fuzz::check(start.ctx.holidays[100].isEmpty());
    return 0;
}
