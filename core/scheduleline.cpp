#include "scheduleline.h"

using namespace Qt::StringLiterals;

namespace {

// Full-width digits and colon read as their ASCII twins, one character for one, so positions
// in the folded text are positions in the line.
QString foldWidth(QStringView line)
{
    QString out = line.toString();
    for (QChar &c : out) {
        if (c >= u'０' && c <= u'９')
            c = QChar(u'0' + (c.unicode() - u'０'));
        else if (c == u'：')
            c = u':';
    }
    return out;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

bool digitAt(QStringView s, qsizetype i)
{
    return i >= 0 && i < s.size() && isDigit(s[i]);
}

// The run of digits at i: its value and its end; a run longer than four digits is no number
// that a day or a time could be.
struct Number
{
    int value = -1;
    qsizetype end = 0;
};

Number numberAt(QStringView s, qsizetype i)
{
    Number n{0, i};
    while (n.end < s.size() && isDigit(s[n.end]) && n.end - i < 5)
        n.value = n.value * 10 + (s[n.end++].unicode() - u'0');
    if (n.end == i || digitAt(s, n.end))
        return {};
    return n;
}

// What may follow the day number: the end, a space, 日, a weekday in brackets, a list mark.
// 時, :, /, 月 or 年 make the number a time or part of a date instead.
bool endsDay(QStringView s, qsizetype i)
{
    if (i >= s.size() || isBlank(s[i]))
        return true;
    const QChar c = s[i];
    if (c == u'日' || c == u'(' || c == u'（' || c == u'、' || c == u',' || c == u'，')
        return true;
    return (c == u'.' || c == u'．') && !digitAt(s, i + 1);
}

// Minutes after 時 end with 分, or with the end, a space or a range mark when 分 is left out.
bool endsMinutes(QStringView s, qsizetype i)
{
    if (i >= s.size() || isBlank(s[i]))
        return true;
    return QStringView(u"分～〜~-－ー)）").contains(s[i]);
}

enum class Half { None, Am, Pm };

// 午前 or 午後 just before position i, spaces between allowed.
Half halfBefore(QStringView s, qsizetype i)
{
    while (i > 0 && isBlank(s[i - 1]))
        --i;
    if (i < 2)
        return Half::None;
    const QStringView mark = s.mid(i - 2, 2);
    if (mark == u"午前")
        return Half::Am;
    if (mark == u"午後")
        return Half::Pm;
    return Half::None;
}

// A time whose hour starts at i: H:MM, or H時 with 分 minutes or 半 (not 時間, a duration).
std::optional<QTime> timeAt(QStringView s, qsizetype i)
{
    const Number hour = numberAt(s, i);
    if (hour.value < 0 || hour.end - i > 2)
        return std::nullopt;
    int minute = 0;
    qsizetype at = hour.end;
    if (at < s.size() && s[at] == u':') {
        const Number m = numberAt(s, at + 1);
        if (m.value < 0 || m.end - (at + 1) != 2)
            return std::nullopt;
        minute = m.value;
    } else if (at < s.size() && s[at] == u'時') {
        ++at;
        if (at < s.size() && s[at] == u'間')
            return std::nullopt;
        if (at < s.size() && s[at] == u'半') {
            minute = 30;
        } else if (digitAt(s, at)) {
            const Number m = numberAt(s, at);
            if (m.value < 0 || m.end - at > 2 || !endsMinutes(s, m.end))
                return std::nullopt; // 15時30人 is no time
            minute = m.value;
        }
    } else {
        return std::nullopt;
    }
    int h = hour.value;
    switch (halfBefore(s, i)) {
    case Half::Am:
        if (h > 12)
            return std::nullopt;
        h = h == 12 ? 0 : h;
        break;
    case Half::Pm:
        if (h > 12)
            return std::nullopt;
        h = h == 12 ? 12 : h + 12;
        break;
    case Half::None:
        break;
    }
    if (h > 23 || minute > 59)
        return std::nullopt;
    return QTime(h, minute);
}

std::optional<QTime> firstTime(QStringView s, qsizetype from)
{
    for (qsizetype i = from; i < s.size(); ++i) {
        if (!isDigit(s[i]) || digitAt(s, i - 1))
            continue;
        // A number after a colon or a slash is the tail of something else (12:5, 1/15).
        if (i > 0 && (s[i - 1] == u':' || s[i - 1] == u'/'))
            continue;
        if (std::optional<QTime> t = timeAt(s, i))
            return t;
    }
    return std::nullopt;
}

} // namespace

std::optional<ScheduleEntry> readScheduleLine(QStringView line, int daysInMonth)
{
    const QString folded = foldWidth(line);
    const QStringView s(folded);
    qsizetype i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    const Number day = numberAt(s, i);
    if (day.value < 1 || day.value > daysInMonth || day.end - i > 2 || !endsDay(s, day.end))
        return std::nullopt;
    qsizetype rest = day.end;
    while (rest < s.size() && (isBlank(s[rest]) || s[rest] == u'日'))
        ++rest;
    if (rest >= s.size())
        return std::nullopt; // a day and nothing to be reminded of
    ScheduleEntry entry;
    entry.day = day.value;
    entry.time = firstTime(s, rest);
    entry.text = line.trimmed().toString();
    return entry;
}

QList<ScheduleEntry> readSchedulePage(QStringView page, int daysInMonth)
{
    QList<ScheduleEntry> entries;
    int number = 0;
    qsizetype start = 0;
    while (start <= page.size()) {
        qsizetype end = start;
        while (end < page.size() && page[end] != u'\r' && page[end] != u'\n')
            ++end;
        if (std::optional<ScheduleEntry> entry =
                readScheduleLine(page.mid(start, end - start), daysInMonth)) {
            entry->line = number;
            entries.append(*entry);
        }
        if (end >= page.size())
            break;
        start =
            end + (page[end] == u'\r' && end + 1 < page.size() && page[end + 1] == u'\n' ? 2 : 1);
        ++number;
    }
    return entries;
}
