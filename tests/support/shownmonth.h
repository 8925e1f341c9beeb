#pragma once

#include "controls.h"

#include <QLabel>
#include <QPair>
#include <QPushButton>
#include <QStringList>

/** The year and month a calendar window shows, read from its title as the user reads it
 *  (" 2001年 10月", or " 2001/October" in English). */
inline QPair<int, int> shownMonth(const QObject *calendar)
{
    static const QStringList english{
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    const QString title = control<QLabel>(calendar, "Label1")->text();
    if (title.contains(u'年')) {
        const QStringList parts = title.split(u'年');
        return {parts[0].trimmed().toInt(), parts[1].trimmed().chopped(1).trimmed().toInt()};
    }
    const QStringList parts = title.split(u'/');
    return {parts.value(0).trimmed().toInt(), int(english.indexOf(parts.value(1).trimmed())) + 1};
}

/** Turns a calendar window to a month with its ＜ and ＞ buttons, as the user does; false when
 *  the month was not reached. */
inline bool turnTo(const QObject *calendar, int year, int month)
{
    const int wanted = year * 12 + month;
    for (int step = 0; step < 2400; ++step) {
        const QPair<int, int> shown = shownMonth(calendar);
        const int at = shown.first * 12 + shown.second;
        if (at == wanted)
            return true;
        control<QPushButton>(calendar, "Command1", at < wanted ? 1 : 0)->click();
    }
    return false;
}
