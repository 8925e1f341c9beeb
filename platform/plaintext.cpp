#include "plaintext.h"

#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace PlainText {

QString windowTitle(const QString &text)
{
    QString title = text;
    title.replace(u"[*]"_s, u"[*][*]"_s);
    return title;
}

QString shownTitle(const QString &title)
{
    QString shown = title;
    shown.replace(u"[*][*]"_s, u"[*]"_s);
    return shown;
}

QString toolTip(const QString &text)
{
    // Tooltips guess rich text from a tag near the start: such a text goes in escaped.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
}

} // namespace PlainText
