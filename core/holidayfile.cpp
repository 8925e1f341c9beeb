/*
 * Reads holiday.txt through a FileOperation and its failure table. A missing folder, a missing
 * file or a bad name shows a notice, a refused path is handled by its own rule, and any other
 * failure shows the system's text; the load stops in each case. The records then fill ctx.holidays
 * in order.
 */
#include "holidayfile.h"

#include "appcontext.h"
#include "fileio.h"
#include "platform.h"
#include "programfiles.h"
#include "recordreader.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int maxHolidays = 100;

FailureTable holidayFailureTable(const QString &path)
{
    FailureTable table;
    table.rules.append(FailureRule::refused(path));
    table.rules.append(
        FailureRule::tell({Failure::folderNotFound, Failure::badFileName, Failure::fileNotFound},
                          u"休日ファイル名がありません\r\n 休日設定を行いません\r\n"
                          u"Holiday.txt ﾌｧｲﾙを追加して下さい"_s,
                          MsgIcon::Exclamation, FailureAction::Stop));
    table.rules.append(FailureRule::systemText(FailureAction::Stop));
    return table;
}

} // namespace

void loadHolidays(AppContext &ctx)
{
    const QString path = ctx.dataFile(DataFileNames::holidays);
    FileOperation op(ctx.platform, holidayFailureTable(path));
    QString text;
    op.run([&] { return readFileText(path, text, Limits::holidayFile); });
    if (op.stopped())
        return;
    RecordReader reader(std::move(text));
    int n = 0;
    while (!reader.atEnd()) {
        // An unreadable record is stored as an empty string. holidayLast ends as the index of the
        // last record, and is left untouched when there are none.
        ctx.holidays[n] = reader.readText().value_or(QString());
        ctx.holidayLast = Value(n);
        ++n;
        // Exactly 100 records pass silently. With more, the first 100 are kept, the user is told,
        // and the rest are ignored.
        if (n == maxHolidays && !reader.atEnd()) {
            ctx.platform.showMessage(u"休日数は１００以下にして下さい"_s, QString(), MsgButtons::Ok,
                                     MsgIcon::Stop);
            break;
        }
    }
}
