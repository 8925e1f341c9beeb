/*
 * Converts between a memo page's text and its file form (one double-quoted field followed by CR
 * LF), and finds schedule lines by the day number they start with.
 */
#include "memopagetext.h"

#include "lineends.h"

using namespace Qt::StringLiterals;

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

int lineDayNumber(QStringView line)
{
    if (line.isEmpty() || !isAsciiDigit(line[0]))
        return -1;
    const int first = line[0].unicode() - u'0';
    if (line.size() >= 2 && isAsciiDigit(line[1]))
        return first * 10 + (line[1].unicode() - u'0');
    return first;
}

int lastLineOfDay(QStringView pageText, int day)
{
    int found = -1;
    int index = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = pageText.indexOf(u"\r\n", start);
        const QStringView line = pageText.mid(start, (end < 0 ? pageText.size() : end) - start);
        // Lines are split on CR LF only, and a later match replaces an earlier one.
        if (!line.isEmpty() && lineDayNumber(line) == day)
            found = index;
        if (end < 0)
            return found;
        start = end + 2;
        ++index;
    }
}

QString memoPageFromFile(QStringView content)
{
    QString text = LineEnds::toCrLf(content);
    if (text.startsWith(u'"')) {
        const qsizetype close = text.lastIndexOf(u'"');
        // close > 0 means a second quote exists; a lone opening quote is dropped and the rest is
        // kept.
        if (close > 0)
            return text.mid(1, close - 1);
        text.remove(0, 1);
    }
    if (text.endsWith(u"\r\n"))
        text.chop(2);
    return text;
}

QString memoPageFileText(QStringView pageText)
{
    return u'"' + pageText.toString() + u"\"\r\n"_s;
}
