/*
 * Splits decoded record text into fields. The constructor and finishField call skipBlankLines, so
 * m_pos rests at a field's start or at the end. readField cuts one field and consumes its
 * separator, and the typed reads convert that field. recordLine repeats the same scan to locate
 * one numbered line.
 */
#include "recordreader.h"

#include "settings.h"

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

RecordReader::RecordReader(QString text) : m_text(std::move(text))
{
    // Skipping here makes atEnd true at once for empty or blank-only text.
    skipBlankLines();
}

void RecordReader::skipBlankLines()
{
    const qsizetype n = m_text.size();
    for (;;) {
        qsizetype i = m_pos;
        while (i < n && isBlank(m_text.at(i)))
            ++i;
        if (i >= n) {
            m_pos = n;
            return;
        }
        // On a line with content m_pos stays before its leading blanks, which readField then
        // skips.
        if (!isLineEnd(m_text.at(i)))
            return;
        // CR LF counts as one line end, so "a\r\n\r\nb" skips the empty line in one more turn.
        m_pos = i + ((m_text.at(i) == u'\r' && i + 1 < n && m_text.at(i + 1) == u'\n') ? 2 : 1);
    }
}

// Consumes the comma or line end after a field.
void RecordReader::finishField()
{
    const qsizetype n = m_text.size();
    m_fieldPending = false;
    if (m_pos >= n)
        return;
    const QChar c = m_text.at(m_pos);
    ++m_pos;
    if (c == u',') {
        // The pending flag keeps a trailing comma's field alive at the end of the text: "1,"
        // yields "1" and then one empty field.
        m_fieldPending = true;
        return;
    }
    if (c == u'\r' && m_pos < n && m_text.at(m_pos) == u'\n')
        ++m_pos;
    skipBlankLines();
}

std::optional<RecordField> RecordReader::readField()
{
    if (atEnd())
        return std::nullopt;
    const qsizetype n = m_text.size();
    while (m_pos < n && isBlank(m_text.at(m_pos)))
        ++m_pos;

    RecordField field;
    if (m_pos < n && m_text.at(m_pos) == u'"') {
        field.quoted = true;
        // Quotes have no escape: the field runs to the next quote, across line ends too, or to the
        // end of the text when none follows.
        const qsizetype close = m_text.indexOf(u'"', m_pos + 1);
        const qsizetype end = close < 0 ? n : close;
        field.text = m_text.mid(m_pos + 1, end - m_pos - 1);
        m_pos = close < 0 ? n : close + 1;
        // Whatever follows the closing quote up to the separator is not part of the field.
        while (m_pos < n && m_text.at(m_pos) != u',' && !isLineEnd(m_text.at(m_pos)))
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < n && m_text.at(m_pos) != u',' && !isLineEnd(m_text.at(m_pos)))
            ++m_pos;
        qsizetype end = m_pos;
        // Trailing blanks are dropped, so "12 ,x" gives "12".
        while (end > start && isBlank(m_text.at(end - 1)))
            --end;
        field.text = m_text.mid(start, end - start);
    }
    finishField();
    return field;
}

std::optional<QString> RecordReader::readText()
{
    std::optional<RecordField> field = readField();
    if (!field)
        return std::nullopt;
    return std::move(field->text);
}

std::optional<Value> RecordReader::readValue()
{
    std::optional<RecordField> field = readField();
    if (!field)
        return std::nullopt;
    if (field->quoted)
        return Value(field->text);
    // Only unquoted text goes to Value::fromField, so a quoted number stays text.
    return Value::fromField(field->text);
}

std::optional<qint16> RecordReader::readInt16()
{
    std::optional<RecordField> field = readField();
    if (!field)
        return std::nullopt;
    return toInt16(leadingNumber(field->text));
}

QStringView recordLine(QStringView text, int n)
{
    const qsizetype size = text.size();
    qsizetype pos = 0;
    qsizetype lineStart = 0;
    int line = 1;
    bool fieldStart = true;
    while (pos < size) {
        const QChar c = text.at(pos);
        // Blanks before a field keep fieldStart set, so a quote after them still opens a quoted
        // field, as readField treats it.
        if (fieldStart && isBlank(c)) {
            ++pos;
            continue;
        }
        if (fieldStart && c == u'"') {
            const qsizetype close = text.indexOf(u'"', pos + 1);
            // An unclosed quote stops the scan short of size, so the final return gives an empty
            // view.
            if (close < 0)
                break;
            pos = close + 1;
            fieldStart = false;
            continue;
        }
        fieldStart = c == u',' || isLineEnd(c);
        ++pos;
        if (!isLineEnd(c))
            continue;
        if (c == u'\r' && pos < size && text.at(pos) == u'\n')
            ++pos;
        // The returned line includes its line end.
        if (line == n)
            return text.mid(lineStart, pos - lineStart);
        ++line;
        lineStart = pos;
    }
    // A last line without a line end is returned only once the scan has reached the end of the
    // text.
    return line == n && pos == size ? text.mid(lineStart) : QStringView();
}
