/*
 * Converts between serial day numbers counted from 1899-12-30 and Qt dates, calendar fields and
 * stored values. Serials are rounded to whole seconds and checked against firstDay..lastDay before
 * becoming a date or fields, so values out of range give an invalid date or nullopt. Text values
 * are parsed by hand as a four-digit-year date with an optional time, or as a time alone.
 */
#include "datetime.h"

#include "civilcalendar.h"

#include <cmath>

namespace DateTime {

namespace {

constexpr qint64 secondsPerDay = 86400;
// 1970-01-01 is day 25569 here (day 0 is 1899-12-30).
constexpr qint64 unixDayOfEpoch = 25569;

qint64 dayNumberOf(int year, int month, int day)
{
    return daysFromCivil(year, month, day) + unixDayOfEpoch;
}

// The serial rounded to whole seconds, or nothing when it lies outside the supported days.
std::optional<qint64> roundedSeconds(double serial)
{
    // The coarse check lets serials just outside the range through to the exact day test after
    // rounding, and keeps the multiplication far from qint64 overflow.
    if (!std::isfinite(serial) || serial < double(firstDay - 1) || serial > double(lastDay + 2))
        return std::nullopt;
    // Round to the second first, so 23:59:59.9999 does not fall back a day.
    const qint64 secs = qint64(std::round(serial * double(secondsPerDay)));
    // floorDiv keeps negative serials on the earlier day: -0.25 is -21600 seconds, day -1 at
    // 18:00.
    const qint64 dayNo = floorDiv(secs, secondsPerDay);
    if (dayNo < firstDay || dayNo > lastDay)
        return std::nullopt;
    return secs;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Reads 1..maxDigits ASCII digits at text[i]; -1 when there is none.
int readNumber(QStringView text, qsizetype &i, int maxDigits, int *digitCount = nullptr)
{
    int value = 0;
    int count = 0;
    // maxDigits bounds the value so it cannot overflow; any further digits stay in the text for
    // the caller to reject.
    while (i < text.size() && count < maxDigits && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i].unicode() - u'0');
        ++i;
        ++count;
    }
    if (digitCount)
        *digitCount = count;
    return count == 0 ? -1 : value;
}

// "h:m" or "h:m:s" at text[i]; the second fraction of a day, or nothing.
std::optional<double> readTime(QStringView text, qsizetype &i)
{
    const int h = readNumber(text, i, 2);
    if (h < 0 || i >= text.size() || text[i] != u':')
        return std::nullopt;
    ++i;
    const int m = readNumber(text, i, 2);
    if (m < 0)
        return std::nullopt;
    int s = 0;
    if (i < text.size() && text[i] == u':') {
        ++i;
        s = readNumber(text, i, 2);
        if (s < 0)
            return std::nullopt;
    }
    // Ranges are checked only after all parts are read, so "24:00" fails while "9:5" passes as
    // 09:05.
    if (h > 23 || m > 59 || s > 59)
        return std::nullopt;
    return double(h * 3600 + m * 60 + s) / double(secondsPerDay);
}

std::optional<double> parseText(QStringView text)
{
    double number = 0;
    // Text that isPlainNumber accepts returns as that number before any date parsing.
    if (isPlainNumber(text, &number))
        return number;

    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    qsizetype end = text.size();
    while (end > i && isBlank(text[end - 1]))
        --end;
    // Only the end is cut here; i already starts past the leading blanks, so later checks compare
    // against the trimmed end.
    text = text.first(end);

    // A time alone is day 0, the form "c" gives a serial below 1.
    {
        qsizetype j = i;
        if (const auto t = readTime(text, j); t && j == text.size())
            return *t;
    }

    int yearDigits = 0;
    const int year = readNumber(text, i, 4, &yearDigits);
    // Four digits are required, and readNumber stops after four, so "12345/1/1" fails on the
    // separator test.
    if (yearDigits != 4 || i >= text.size() || (text[i] != u'/' && text[i] != u'-'))
        return std::nullopt;
    const QChar separator = text[i++];
    const int month = readNumber(text, i, 2);
    // The second separator must match the first, so "2024/1-5" is refused.
    if (month < 0 || i >= text.size() || text[i] != separator)
        return std::nullopt;
    ++i;
    const int day = readNumber(text, i, 2);
    if (day < 0)
        return std::nullopt;
    // fromParts rejects impossible days and years below 100, such as "2023/2/29".
    const std::optional<double> date = fromParts(year, month, day);
    if (!date)
        return std::nullopt;
    if (i == text.size())
        return date;

    // A time after the date needs at least one blank before it; "2024/1/5x" fails here.
    if (!isBlank(text[i]))
        return std::nullopt;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    const std::optional<double> time = readTime(text, i);
    if (!time || i != text.size())
        return std::nullopt;
    return *date + *time;
}

} // namespace

QDate epoch()
{
    return QDate(1899, 12, 30);
}

double fromDate(const QDate &date)
{
    return double(epoch().daysTo(date));
}

double fromQDateTime(const QDateTime &dateTime)
{
    // Milliseconds are cut off by the integer division rather than rounded.
    const int wholeSeconds = dateTime.time().msecsSinceStartOfDay() / 1000;
    return fromDate(dateTime.date()) + wholeSeconds / 86400.0;
}

QDate toDate(double serial)
{
    const std::optional<qint64> secs = roundedSeconds(serial);
    if (!secs)
        return QDate();
    return epoch().addDays(floorDiv(*secs, secondsPerDay));
}

QTime toTime(double serial)
{
    // Non-finite or far out-of-range serials give midnight instead of a time.
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        return QTime(0, 0);
    const double secs = std::round(serial * 86400.0);
    // fmod keeps the sign, so a negative remainder is shifted into 0..86399: -0.25 gives 18:00.
    double inDay = std::fmod(secs, 86400.0);
    if (inDay < 0)
        inDay += 86400.0;
    return QTime(0, 0).addSecs(int(inDay));
}

QDateTime toQDateTime(double serial)
{
    return QDateTime(toDate(serial), toTime(serial));
}

std::optional<Fields> fields(double serial)
{
    const std::optional<qint64> secs = roundedSeconds(serial);
    if (!secs)
        return std::nullopt;
    Fields f;
    f.dayNumber = floorDiv(*secs, secondsPerDay);
    const int inDay = int(*secs - f.dayNumber * secondsPerDay);
    f.hour = inDay / 3600;
    f.minute = inDay / 60 % 60;
    f.second = inDay % 60;
    const CivilDate date = civilFromDays(f.dayNumber - unixDayOfEpoch);
    f.year = int(date.year);
    f.month = date.month;
    f.day = date.day;
    // weekdayOfDays counts Sunday as 0; adding 1 gives the 1 Sunday .. 7 Saturday of Fields.
    f.weekday = weekdayOfDays(f.dayNumber - unixDayOfEpoch) + 1;
    f.dayOfYear = int(f.dayNumber - dayNumberOf(f.year, 1, 1)) + 1;
    return f;
}

std::optional<double> fromParts(int year, int month, int day, int hour, int minute, int second)
{
    // monthLength returns 0 for a month outside 1..12, so every day fails this test and no
    // separate month check is needed.
    if (year < 100 || year > 9999 || day < 1 || day > monthLength(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return double(dayNumberOf(year, month, day)) +
           double(hour * 3600 + minute * 60 + second) / double(secondsPerDay);
}

std::optional<double> fromValue(const Value &value)
{
    if (value.isEmpty())
        return std::nullopt;
    if (value.isText())
        return parseText(value.toText());
    const double number = value.toNumber();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<QDate> dateFromValue(const Value &value)
{
    const std::optional<double> serial = fromValue(value);
    if (!serial)
        return std::nullopt;
    const QDate date = toDate(*serial);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace DateTime
