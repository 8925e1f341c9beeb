#pragma once

#include <QDate>
#include <QList>
#include <QString>

/** One day off under Japan's holiday law, with its Japanese name. */
struct NationalHoliday
{
    QDate date;
    QString name;
    bool operator==(const NationalHoliday &) const = default;
};

/**
 * Japan's national holidays of a year in date order: the named holidays of the 1948 law as
 * amended since (fixed days, Monday holidays, the two equinox days, the one-time days of the
 * imperial ceremonies and the moved days of 2020 and 2021), then 振替休日 and 国民の休日.
 * Nothing before the law took effect on 1948-07-20 nor after the year 9999. The equinox days
 * come from the usual formula: exact for every year announced so far, a prediction after.
 */
QList<NationalHoliday> nationalHolidays(int year);
