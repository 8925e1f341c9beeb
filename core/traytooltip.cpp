/*
 * Builds the tray tooltip from the first row's text, then today's date with its weekday on a
 * second line.
 */
#include "traytooltip.h"

using namespace Qt::StringLiterals;

QString trayToolTip(const QString &firstRow, QDate today)
{
    // QDate::dayOfWeek gives 1 for Monday through 7 for Sunday, hence the minus one.
    static constexpr char16_t weekdays[] = u"月火水木金土日";
    return firstRow + u'\n' + QString::number(today.year()) + u'年' +
           QString::number(today.month()) + u'月' + QString::number(today.day()) + u"日（"_s +
           QChar(weekdays[today.dayOfWeek() - 1]) + u'）';
}
