/*
 * Biorhythm arithmetic. Dates typed as text are parsed through DateTime, the days from birth to a
 * target date are counted, and each of the three cycles (periods 23, 28 and 33 days) gives a sine
 * scaled to ±100 and a phase. calculateBio joins these for the settings' birth fields and returns
 * either the day and year texts or a message naming the date that failed to parse.
 * applyTargetDefaults and applyBirthDefault fill empty inputs from the current time.
 */
#include "biocalc.h"

#include "bgrcolour.h"
#include "datetime.h"
#include "formatdatetime.h"
#include "settings.h"
#include "value.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

const BioCycle &bioCycle(int cycle)
{
    static const std::array<BioCycle, Bio::cycleCount> cycles{{
        {u"身体（Ｐ）"_s, 23, Bgr::red, Bgr::red},
        {u"感情（Ｅ）"_s, 28, 65280, 49152}, // the legend text is darker than its curve
        {u"知性（Ｉ）"_s, 33, Bgr::blue, Bgr::blue},
    }};
    // A cycle number out of range clamps to the nearest end: -1 gives the first cycle and 7 the
    // last.
    return cycles[size_t(std::clamp(cycle, 0, Bio::cycleCount - 1))];
}

std::optional<QDate> bioDate(const QString &text)
{
    return DateTime::dateFromValue(Value(text));
}

std::optional<int> daysAliveBetween(const QString &birthYear, const QString &birthMonth,
                                    const QString &birthDay, const QString &targetDate)
{
    // The birth fields are joined with slashes, for example "1970/5/5", and parsed like the
    // target.
    const std::optional<QDate> birth = bioDate(birthYear + u'/' + birthMonth + u'/' + birthDay);
    const std::optional<QDate> target = bioDate(targetDate);
    if (!birth || !target)
        return std::nullopt;
    // Dates lie within years 100..9999 here, so every count fits an int easily.
    if (birth->year() == target->year())
        return target->dayOfYear() - birth->dayOfYear();
    // Across years the count is the days left in the birth year, plus the whole years between,
    // plus the target's day of year: birth 2000-12-31 (day 366 of 366) and target 2001-01-01 give
    // 0 + 0 + 1 = 1.
    const int restOfBirthYear = birth->daysInYear() - birth->dayOfYear();
    qint64 wholeYears = 0;
    // Whole years exist only when a year lies between; for 1999 to 2002 they run from 2000-01-01
    // to 2002-01-01, 366 + 365 = 731 days.
    if (birth->year() + 1 <= target->year() - 1)
        wholeYears = QDate(birth->year() + 1, 1, 1).daysTo(QDate(target->year(), 1, 1));
    return restOfBirthYear + int(wholeYears) + target->dayOfYear();
}

double cycleValue(int cycle, int daysAlive, int t)
{
    const double day = double(daysAlive) + double(t);
    // Day t is counted from the target date; with period 28 and 7 days alive, sin(π/2) gives 100.
    return 100.0 * std::sin(2.0 * Bio::pi * day / bioCycle(cycle).period);
}

BioPhase phaseForSine(double s)
{
    // The bands apply to the unscaled sine: 0.1 to 1 is High, -0.1 up to 0.1 is Caution, and
    // everything else, NaN included, falls to Low.
    if (s >= 0.1 && s <= 1.0)
        return BioPhase::High;
    if (s >= -0.1 && s < 0.1)
        return BioPhase::Caution;
    return BioPhase::Low;
}

BioPhase cyclePhase(int cycle, int daysAlive)
{
    return phaseForSine(std::sin(2.0 * Bio::pi * double(daysAlive) / bioCycle(cycle).period));
}

double chartWeeks(const Value &bioWeeks)
{
    const double weeks = bioWeeks.toNumber();
    if (!(weeks > 0)) // also a number that is none
        return Bio::defaultWeeks;
    return std::min(weeks, double(Bio::maxWeeks));
}

void applyTargetDefaults(Settings &settings, QString &targetDate, const QDateTime &now)
{
    if (targetDate.isEmpty())
        targetDate = formatDateTime(DateTime::fromQDateTime(now), u"c");
    // A fraction stays as typed: 0.3 weeks draws 2.1 days on each side.
    if (!(settings.bioWeeks.toNumber() > 0))
        settings.bioWeeks = Value(Bio::defaultWeeks);
}

void applyBirthDefault(Settings &settings, const QDateTime &now)
{
    // A birth year whose number is 0 is filled from today.
    if (settings.birthYear.toNumber() != 0)
        return;
    // All three fields come from one instant, so they cannot disagree across midnight.
    const double today = DateTime::fromQDateTime(now);
    settings.birthYear = Value(formatDateTime(today, u"yyyy"));
    settings.birthMonth = Value(formatDateTime(today, u"mm"));
    settings.birthDay = Value(formatDateTime(today, u"dd"));
}

QString daysAliveText(int daysAlive)
{
    return u"生存日数　"_s + formatDateTime(double(daysAlive), u"##,### 日");
}

QString yearsAliveText(int daysAlive)
{
    return u"生存年数　"_s + formatDateTime(double(daysAlive), u"    yy 年");
}

BioCalculation calculateBio(const Settings &settings, const QString &targetDate)
{
    const QString year = settings.birthYear.toText();
    const QString month = settings.birthMonth.toText();
    const QString day = settings.birthDay.toText();
    BioCalculation result;
    result.daysAlive = daysAliveBetween(year, month, day, targetDate);
    // The texts are built only when both dates parsed and a count exists.
    if (result.daysAlive) {
        result.daysAliveText = daysAliveText(*result.daysAlive);
        result.yearsAliveText = yearsAliveText(*result.daysAlive);
        result.birthText = year + u'/' + month + u'/' + day + u"生"_s;
        return result;
    }
    // Nothing is charted; say which date stands in the way instead of drawing nonsense.
    result.daysAliveText = u"生存日数　"_s;
    result.yearsAliveText = u"生存年数　"_s;
    // If the birth date parses, the target date must be the one that failed.
    if (!bioDate(year + u'/' + month + u'/' + day))
        result.birthText = u"生年月日が正しくありません"_s;
    else
        result.birthText = u"表示日が正しくありません"_s;
    return result;
}
