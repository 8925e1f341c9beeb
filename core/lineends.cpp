/*
 * All three conversions share one pass that turns CR LF, a lone CR or a lone LF, and optionally
 * the Unicode paragraph and line separators, into one chosen line end.
 */
#include "lineends.h"

namespace LineEnds {

namespace {

QString rewritten(QStringView text, QStringView lineEnd, bool separatorsEndLines)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            // A CR LF pair gives one line end, not two: "a\r\nb" becomes a, one line end, then b.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += lineEnd;
        } else if (c == u'\n' || (separatorsEndLines &&
                                  (c == QChar::ParagraphSeparator || c == QChar::LineSeparator))) {
            out += lineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString toCrLf(QStringView text)
{
    return rewritten(text, u"\r\n", false);
}

QString fromWidget(QStringView widgetText)
{
    return rewritten(widgetText, u"\r\n", true);
}

QString toWidget(QStringView stored)
{
    return rewritten(stored, u"\n", false);
}

} // namespace LineEnds
