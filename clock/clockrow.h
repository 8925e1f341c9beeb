#pragma once

#include <QFrame>
#include <QStaticText>

/**
 * A clock row: a framed panel showing one line of text, left-aligned and vertically centred.
 * A new text repaints only the stretch of the row that the old and the new text cover and lays
 * nothing out, so a second costs the seconds' glyphs. (A QLabel that takes the keyboard focus
 * keeps a whole text document behind its text and lays it out at every change.)
 * Its accessible name is its text, as a label's is.
 */
class ClockRow final : public QFrame
{
    Q_OBJECT
public:
    explicit ClockRow(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text.text(); }
    void setText(const QString &text);
    /** Always plain text: a caption from the files is shown as typed, never read as markup. */
    Qt::TextFormat textFormat() const { return m_text.textFormat(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    /** Where the text stands: the frame's inside less a small indent, as a label's. */
    QRect textArea() const;
    /** The part of the text area a text of this width covers (a little beyond, for italics). */
    QRect coveredArea(qreal textWidth) const;

    QStaticText m_text;
    bool m_prepared = false;
};
