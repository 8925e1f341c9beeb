// kakugen.txt as the start and the daily refresh read it, on any day of the year (the first
// byte picks the day), and the word as the panel and the list show it.
#include "fuzzfolder.h"
#include "shownword.h"
#include "todayswordfile.h"

#include <cstdint>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int day = 1 + data[0] % 366;
    Fuzz::putOnly(u"kakugen.txt"_s,
                  QByteArrayView(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    Fuzz::Start start;
    start.platform.clock = QDateTime(QDate(2024, 1, 1).addDays(day - 1), QTime(12, 0));
    loadTodaysWord(start.ctx);
    Fuzz::check(start.ctx.todaysWordDay.toInt() == day);
    Fuzz::check(shownWord(start.ctx.todaysWord.toText()).size() <= maxShownWordLength + 1);
    QString list;
    // The list for the settings window stays a size a text box shows at once.
    if (!readAllWordsList(Fuzz::path(u"kakugen.txt"_s), list))
        Fuzz::check(list.size() <= 1001 * (maxShownWordLength + 16));
    return 0;
}
