#include "clockrow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

class ClockRowAccessible final : public QAccessibleWidget
{
public:
    explicit ClockRowAccessible(ClockRow *row) : QAccessibleWidget(row, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const ClockRow *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *clockRowInterface(const QString &key, QObject *object)
{
    if (key == QLatin1String(ClockRow::staticMetaObject.className()))
        return new ClockRowAccessible(static_cast<ClockRow *>(object));
    return nullptr;
}

/** Where the head may end: before the first difference, never inside a character or after a
 * space (whose width a laid-out line leaves out). */
qsizetype stableLength(const QString &a, const QString &b)
{
    qsizetype n = 0;
    const qsizetype most = std::min(a.size(), b.size());
    while (n < most && a.at(n) == b.at(n))
        ++n;
    while (n > 0 && (b.at(n - 1).isSpace() ||
                     (n < b.size() && (b.at(n).isLowSurrogate() || b.at(n).isMark()))))
        --n;
    return n;
}

/** How many characters at the end of a and b are the same and stay where they are: none unless
 * what comes before them, after the head, is of single characters a character's advance measures
 * (no surrogates or marks). */
qsizetype keptEnd(const QString &a, const QString &b, qsizetype headEnd)
{
    const qsizetype most = std::min(a.size(), b.size()) - headEnd;
    qsizetype n = 0;
    while (n < most && a.at(a.size() - 1 - n) == b.at(b.size() - 1 - n))
        ++n;
    for (const QString *t : {&a, &b}) {
        for (qsizetype i = headEnd; i < t->size() - n + 1 && i < t->size(); ++i) {
            if (t->at(i).isSurrogate() || t->at(i).isMark())
                return 0;
        }
    }
    return n;
}

} // namespace

// A minute's seconds, and room for the tails of a minute's or an hour's turn.
constexpr int keptTails = 64;

ClockRow::ClockRow(const QString &text, QWidget *parent)
    : QFrame(parent), m_text(text), m_tails(keptTails)
{
    static const bool accessible = [] {
        QAccessible::installFactory(clockRowInterface);
        return true;
    }();
    Q_UNUSED(accessible);
    for (QStaticText *part : {&m_head, &m_joint, &m_tail}) {
        part->setTextFormat(Qt::PlainText);
        part->setPerformanceHint(QStaticText::AggressiveCaching);
    }
}

void ClockRow::prepare(qsizetype headLength)
{
    // The head's last character is kept apart: a second's strip covers its ink, so it is drawn
    // again each second, and the rest of the head only when it is uncovered.
    qsizetype joint = headLength > 0 ? headLength - 1 : 0;
    while (joint > 0 && (m_text.at(joint).isLowSurrogate() || m_text.at(joint).isMark()))
        --joint;
    m_headLength = headLength;
    m_head.setText(m_text.left(joint));
    m_joint.setText(m_text.mid(joint, headLength - joint));
    const QFontMetricsF metrics(font());
    // Where a piece ends is its advance: a slanted piece's size takes in the overhang of its
    // last glyph, which the next glyph overlaps.
    m_bodyWidth = 0;
    m_bodyReach = 0;
    if (joint > 0) {
        m_head.prepare(QTransform(), font());
        m_bodyWidth = metrics.horizontalAdvance(m_head.text());
        m_bodyReach = m_bodyWidth - std::min(0.0, ink(m_text.at(joint - 1)).right) + 2;
    }
    m_headWidth = m_bodyWidth;
    if (headLength > joint) {
        m_joint.prepare(QTransform(), font());
        m_headWidth += metrics.horizontalAdvance(m_joint.text());
    }
    prepareTail();
}

ClockRow::Ink ClockRow::ink(QChar c) const
{
    if (const auto found = m_ink.constFind(c); found != m_ink.cend())
        return *found;
    const QFontMetricsF metrics(font());
    const Ink measured{metrics.horizontalAdvance(c), metrics.leftBearing(c),
                       metrics.rightBearing(c)};
    m_ink.insert(c, measured);
    return measured;
}

void ClockRow::prepareTail()
{
    const QString tail = m_text.mid(m_headLength);
    if (const QStaticText *kept = m_tails.object(tail)) {
        m_tail = *kept; // shares the laid-out glyphs
    } else {
        m_tail.setText(tail);
        m_tail.prepare(QTransform(), font());
        m_tails.insert(tail, new QStaticText(m_tail));
    }
    m_prepared = true;
}

void ClockRow::setText(const QString &text)
{
    if (text == m_text)
        return;
    const QString old = m_text;
    m_text = text;
    if (!m_prepared || !isVisible()) {
        // Laid out at the first paint, with the font the row has by then.
        m_prepared = false;
        update();
    } else {
        const qreal oldWidth = textWidth();
        const qreal oldTailWidth = m_tail.size().width();
        const qsizetype stable = stableLength(old, text);
        const qsizetype head = m_headLength;
        // The head shrinks to what stays, and grows back once more than a character or two
        // stays beyond it (after a minute's turn, for the minute's remaining seconds).
        const bool headKept = !(stable < head || stable > head + 2);
        if (headKept)
            prepareTail();
        else
            prepare(stable);
        // A tail as wide as before whose end stays ("秒", "/NY") keeps that end in place.
        const bool endKept = headKept && oldTailWidth == m_tail.size().width();
        update(changedStrip(old, oldWidth, endKept));
    }
    if (QAccessible::isActive() && accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QRect ClockRow::changedStrip(const QString &old, qreal oldWidth, bool endKept) const
{
    const QRect area = textArea();
    const int slack = fontMetrics().height() / 2 + 2; // italic overhang, antialiasing
    if (font().italic()) // slanted glyphs reach over their neighbours: the whole text
        return area.adjusted(-slack, 0, 0, 0).intersected(contentsRect());
    // A glyph's ink begins in the pixel its pen position falls in, or left of it where its
    // bearing is negative: the old and the new glyph after the head are both erased whole.
    const qsizetype headEnd = m_headLength;
    qreal bearing = 0;
    for (const QString *t : {&old, &m_text}) {
        if (headEnd < t->size())
            bearing = std::min(bearing, ink(t->at(headEnd)).left);
    }
    const int left = int(std::floor(area.left() + m_headWidth + bearing)) - 1;
    int right = area.left() + int(std::ceil(std::max(oldWidth, textWidth()))) + slack;
    const qsizetype kept = endKept ? keptEnd(old, m_text, headEnd) : 0;
    if (kept > 0) {
        // Only the changed characters, old and new, with their ink past their advance.
        qreal reach = 0;
        for (const QString *t : {&old, &m_text}) {
            const QStringView changed = QStringView(*t).mid(headEnd, t->size() - headEnd - kept);
            qreal advance = 0;
            for (const QChar c : changed)
                advance += ink(c).advance;
            if (!changed.isEmpty())
                advance -= std::min(0.0, ink(changed.back()).right);
            reach = std::max(reach, advance);
        }
        right = std::min(right, int(std::ceil(area.left() + m_headWidth + reach)) + 1);
    }
    return QRect(QPoint(left, area.top()), QPoint(right, area.bottom()))
        .intersected(contentsRect());
}

QRect ClockRow::textArea() const
{
    QRect area = contentsRect();
    // A framed label keeps its text half an "x" away from the frame.
    if (frameWidth() > 0)
        area.setLeft(area.left() + fontMetrics().horizontalAdvance(u'x') / 2);
    return area;
}

void ClockRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_prepared = false;
        m_tails.clear();
        m_ink.clear();
        update();
    }
    QFrame::changeEvent(event);
}

void ClockRow::paintEvent(QPaintEvent *event)
{
    // A second's change lies inside the frame, which stays as it is.
    if (!contentsRect().contains(event->rect()))
        QFrame::paintEvent(event);
    if (m_text.isEmpty())
        return;
    if (!m_prepared)
        prepare(0);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = textArea();
    const QPointF origin(area.left(), area.top() + (area.height() - fontMetrics().height()) / 2.0);
    // The head lies left of a second's change: it is drawn only where uncovered.
    if (event->rect().left() < origin.x() + m_bodyReach)
        painter.drawStaticText(origin, m_head);
    if (event->rect().left() < origin.x() + m_headWidth)
        painter.drawStaticText(origin + QPointF(m_bodyWidth, 0), m_joint);
    painter.drawStaticText(origin + QPointF(m_headWidth, 0), m_tail);
}
