#include "nationalholidays.h"

#include "civilcalendar.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int firstYear = 1948;
constexpr int lastYear = 9999;
const QDate lawInForce(1948, 7, 20);
// From this day a holiday on a Sunday gives the Monday off.
const QDate substituteRuleStart(1973, 4, 12);
// From this day a weekday between two holidays is a day off too.
const QDate betweenRuleStart(1985, 12, 27);
// From this day the substitute is the first day after that is no holiday, and a Sunday between
// two holidays no longer stays an ordinary Sunday.
const QDate rulesOf2007(2007, 1, 1);

// The n-th Monday of a month.
QDate nthMonday(int year, int month, int n)
{
    const QDate first(year, month, 1);
    const int toMonday = (8 - first.dayOfWeek()) % 7; // dayOfWeek: Monday 1 .. Sunday 7
    return first.addDays(toMonday + 7 * (n - 1));
}

// The usual formula for the equinox days: the constants fitted to the astronomical equinoxes
// for 1900-1979, 1980-2099 and 2100-2150. Later years carry the 2100 constant on and take one
// day more for every century year that is no leap year.
int equinoxDay(int year, double early, double modern, double late)
{
    double constant = modern;
    int centuries = 0;
    if (year < 1980) {
        constant = early;
    } else if (year >= 2100) {
        constant = late;
        if (year > 2150)
            centuries = (year / 100 - 21) - (year / 400 - 5);
    }
    const int y = year - 1980;
    return int(std::floor(constant + 0.242194 * y - double(floorDiv(y, 4)))) + centuries;
}

QDate vernalEquinox(int year)
{
    return QDate(year, 3, equinoxDay(year, 20.8357, 20.8431, 21.8510));
}

QDate autumnalEquinox(int year)
{
    return QDate(year, 9, equinoxDay(year, 23.2588, 23.2488, 24.2488));
}

// The holidays the law names (国民の祝日), one-time days included; no days off derived from them.
QList<NationalHoliday> namedHolidays(int y)
{
    QList<NationalHoliday> days;
    auto add = [&](const QDate &date, const QString &name) { days.append({date, name}); };

    if (y >= 1949) {
        add(QDate(y, 1, 1), u"元日"_s);
        add(y < 2000 ? QDate(y, 1, 15) : nthMonday(y, 1, 2), u"成人の日"_s);
        add(vernalEquinox(y), u"春分の日"_s);
        add(QDate(y, 5, 3), u"憲法記念日"_s);
        add(QDate(y, 5, 5), u"こどもの日"_s);
    }
    if (y >= 1967)
        add(QDate(y, 2, 11), u"建国記念の日"_s);

    if (y >= 1949 && y <= 1988)
        add(QDate(y, 4, 29), u"天皇誕生日"_s);
    else if (y >= 1989 && y <= 2018)
        add(QDate(y, 12, 23), u"天皇誕生日"_s);
    else if (y >= 2020)
        add(QDate(y, 2, 23), u"天皇誕生日"_s);

    if (y >= 1989 && y <= 2006)
        add(QDate(y, 4, 29), u"みどりの日"_s);
    if (y >= 2007) {
        add(QDate(y, 4, 29), u"昭和の日"_s);
        add(QDate(y, 5, 4), u"みどりの日"_s);
    }

    // The Olympic years moved three holidays next to the opening and closing ceremonies.
    if (y == 2020) {
        add(QDate(y, 7, 23), u"海の日"_s);
        add(QDate(y, 7, 24), u"スポーツの日"_s);
        add(QDate(y, 8, 10), u"山の日"_s);
    } else if (y == 2021) {
        add(QDate(y, 7, 22), u"海の日"_s);
        add(QDate(y, 7, 23), u"スポーツの日"_s);
        add(QDate(y, 8, 8), u"山の日"_s);
    } else {
        if (y >= 1996 && y <= 2002)
            add(QDate(y, 7, 20), u"海の日"_s);
        else if (y >= 2003)
            add(nthMonday(y, 7, 3), u"海の日"_s);
        if (y >= 2016)
            add(QDate(y, 8, 11), u"山の日"_s);
        if (y >= 1966 && y <= 1999)
            add(QDate(y, 10, 10), u"体育の日"_s);
        else if (y >= 2000 && y <= 2019)
            add(nthMonday(y, 10, 2), u"体育の日"_s);
        else if (y >= 2022)
            add(nthMonday(y, 10, 2), u"スポーツの日"_s);
    }

    if (y >= 1966 && y <= 2002)
        add(QDate(y, 9, 15), u"敬老の日"_s);
    else if (y >= 2003)
        add(nthMonday(y, 9, 3), u"敬老の日"_s);

    add(autumnalEquinox(y), u"秋分の日"_s);
    add(QDate(y, 11, 3), u"文化の日"_s);
    add(QDate(y, 11, 23), u"勤労感謝の日"_s);

    switch (y) {
    case 1959:
        add(QDate(y, 4, 10), u"皇太子明仁親王の結婚の儀"_s);
        break;
    case 1989:
        add(QDate(y, 2, 24), u"昭和天皇の大喪の礼"_s);
        break;
    case 1990:
        add(QDate(y, 11, 12), u"即位礼正殿の儀"_s);
        break;
    case 1993:
        add(QDate(y, 6, 9), u"皇太子徳仁親王の結婚の儀"_s);
        break;
    case 2019:
        add(QDate(y, 5, 1), u"即位の日"_s);
        add(QDate(y, 10, 22), u"即位礼正殿の儀"_s);
        break;
    default:
        break;
    }

    days.removeIf([](const NationalHoliday &h) { return h.date < lawInForce; });
    std::stable_sort(
        days.begin(), days.end(),
        [](const NationalHoliday &a, const NationalHoliday &b) { return a.date < b.date; });
    // Centuries ahead the autumn equinox drifts onto the third Monday: one day, both names.
    for (qsizetype i = days.size() - 1; i > 0; --i) {
        if (days[i].date == days[i - 1].date) {
            days[i - 1].name += u'・' + days[i].name;
            days.removeAt(i);
        }
    }
    return days;
}

bool holds(const QList<NationalHoliday> &days, const QDate &date)
{
    return std::any_of(days.begin(), days.end(),
                       [&](const NationalHoliday &h) { return h.date == date; });
}

} // namespace

QList<NationalHoliday> nationalHolidays(int year)
{
    if (year < firstYear || year > lastYear)
        return {};
    const QList<NationalHoliday> named = namedHolidays(year);
    QList<NationalHoliday> all = named;

    // 振替休日: before 2007 only the Monday, and only when it is no holiday itself; since then
    // the first day after the Sunday that is no holiday (5/6 when 5/3 is a Sunday).
    for (const NationalHoliday &h : named) {
        if (h.date < substituteRuleStart || h.date.dayOfWeek() != Qt::Sunday)
            continue;
        QDate day = h.date.addDays(1);
        if (h.date >= rulesOf2007)
            while (holds(named, day))
                day = day.addDays(1);
        if (!holds(named, day) && day.year() == year)
            all.append({day, u"振替休日"_s});
    }

    // 国民の休日: a day between two named holidays that is no day off yet; before 2007 a
    // Sunday stayed a Sunday.
    for (const NationalHoliday &h : named) {
        const QDate day = h.date.addDays(1);
        if (day < betweenRuleStart || !holds(named, day.addDays(1)) || holds(all, day))
            continue;
        if (day < rulesOf2007 && day.dayOfWeek() == Qt::Sunday)
            continue;
        all.append({day, u"国民の休日"_s});
    }

    std::sort(all.begin(), all.end(),
              [](const NationalHoliday &a, const NationalHoliday &b) { return a.date < b.date; });
    return all;
}
