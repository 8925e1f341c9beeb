#include "clockrow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>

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

} // namespace

ClockRow::ClockRow(const QString &text, QWidget *parent) : QFrame(parent), m_text(text)
{
    static const bool accessible = [] {
        QAccessible::installFactory(clockRowInterface);
        return true;
    }();
    Q_UNUSED(accessible);
    // Laid out by hand: a layout never needs to measure the whole text.
    m_text.setTextFormat(Qt::PlainText);
    m_text.setPerformanceHint(QStaticText::AggressiveCaching);
}

void ClockRow::setText(const QString &text)
{
    if (text == m_text.text())
        return;
    const qreal oldWidth = m_prepared ? m_text.size().width() : -1;
    m_text.setText(text);
    m_prepared = false;
    if (oldWidth < 0 || !isVisible()) {
        // Laid out at the first paint, with the font the row has by then.
        update();
    } else {
        m_text.prepare(QTransform(), font());
        m_prepared = true;
        update(coveredArea(std::max(oldWidth, m_text.size().width())));
    }
    if (QAccessible::isActive() && accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QRect ClockRow::textArea() const
{
    QRect area = contentsRect();
    // A framed label keeps its text half an "x" away from the frame.
    if (frameWidth() > 0)
        area.setLeft(area.left() + fontMetrics().horizontalAdvance(u'x') / 2);
    return area;
}

QRect ClockRow::coveredArea(qreal textWidth) const
{
    const QRect area = textArea();
    const int slack = fontMetrics().height() / 2 + 2; // italic overhang, antialiasing
    QRect covered = area;
    covered.setWidth(int(std::ceil(textWidth)) + slack);
    return covered.intersected(contentsRect());
}

void ClockRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_prepared = false;
        update();
    }
    QFrame::changeEvent(event);
}

void ClockRow::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_text.text().isEmpty())
        return;
    if (!m_prepared) {
        m_text.prepare(QTransform(), font());
        m_prepared = true;
    }
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = textArea();
    const qreal top = area.top() + (area.height() - m_text.size().height()) / 2;
    painter.drawStaticText(QPointF(area.left(), top), m_text);
}
