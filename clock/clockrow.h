#pragma once

#include <QCache>
#include <QFrame>
#include <QHash>
#include <QStaticText>

/**
 * A clock row: a framed panel showing one line of text, left-aligned and vertically centred.
 * The text is kept as a head that stays from second to second and a tail that changes; a new
 * text repaints only the tail (the seconds, now and then the minutes), and nothing else. A tail
 * is laid out once and kept: after the first minute a second lays nothing out. A QLabel that takes
 * the keyboard focus would keep a whole text document behind its text and lay it out at every
 * change. Its accessible name is its text, as a label's is.
 */
class ClockRow final : public QFrame
{
    Q_OBJECT
public:
    explicit ClockRow(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    /** Always plain text: a caption from the files is shown as typed, never read as markup. */
    Qt::TextFormat textFormat() const { return m_head.textFormat(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    /** Where the text stands: the frame's inside less a small indent, as a label's. */
    QRect textArea() const;
    /** What a new text repaints: from the head's end to the end of what changed. */
    QRect changedStrip(const QString &old, qreal oldWidth, bool endKept) const;
    /** A character's advance and bearings in the row's font. */
    struct Ink
    {
        qreal advance;
        qreal left;
        qreal right;
    };
    Ink ink(QChar c) const;
    /** Lays out the head (the first headLength characters) and the tail. */
    void prepare(qsizetype headLength);
    void prepareTail();
    qreal textWidth() const { return m_headWidth + m_tail.size().width(); }

    QString m_text;
    QStaticText m_head;  // the head but its last character
    QStaticText m_joint; // the head's last character
    QStaticText m_tail;
    QCache<QString, QStaticText> m_tails; // tails laid out, by their text
    mutable QHash<QChar, Ink> m_ink;      // the characters a second measured
    qsizetype m_headLength = 0;
    qreal m_bodyWidth = 0;
    qreal m_bodyReach = 0; // where the ink of m_head may end
    qreal m_headWidth = 0;
    bool m_prepared = false;
};
