#include "celllabel.h"

#include <QPainter>
#include <QStyle>

using namespace Qt::StringLiterals;

CellLabel::CellLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setMargin(0);
    setIndent(0);
    // Text is drawn in the Text role so that a holiday's red never reaches the border.
    setForegroundRole(QPalette::Text);
}

void CellLabel::setFramed(bool framed)
{
    if (m_framed == framed)
        return;
    m_framed = framed;
    update();
}

void CellLabel::setTextColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, colour);
    setPalette(p);
}

QColor CellLabel::textColour() const
{
    return palette().color(QPalette::Text);
}

void CellLabel::paintEvent(QPaintEvent *event)
{
    const QRect room = contentsRect();
    const QFontMetrics fm(font());
    if (fm.height() <= room.height() || text().contains(u'\n')) {
        QLabel::paintEvent(event);
    } else {
        // The font's line is taller than the cell (Noto CJK's tall ascent and descent): centred
        // as a line, the digits would drop out at the bottom. Centre the ink of a kanji and a
        // digit instead, so that every cell of this font keeps one baseline.
        QFrame::paintEvent(event); // NOLINT(bugprone-parent-virtual-call): the frame, not the text
        const QRect band = fm.tightBoundingRect(u"日0"_s).united(fm.tightBoundingRect(text()));
        const int baseline = room.top() + (room.height() - band.height()) / 2 - band.top();
        const QRect line(room.left(), baseline - fm.ascent(), room.width(), fm.height());
        QPainter painter(this);
        style()->drawItemText(&painter, line,
                              int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop, palette(),
                              isEnabled(), text(), foregroundRole());
    }
    if (!m_framed)
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
