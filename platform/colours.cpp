/*
 * Converts stored blue-green-red numbers to and from QColor, builds a fixed light palette from a
 * face colour, and recolours single controls from stored values, where a negative value leaves
 * that side alone.
 */
#include "colours.h"

#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QRadioButton>
#include <QWidget>

QColor colorFromBgr(double bgr)
{
    const quint32 v = Bgr::fromStored(bgr);
    // Red sits in the low byte: a stored 16711680 (0xFF0000) gives pure blue, and 255 gives pure
    // red.
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

quint32 bgrFromColor(const QColor &color)
{
    // The inverse of colorFromBgr. Alpha is dropped.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

QPalette classicPalette(const QColor &face)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // In QPalette's argument order this sets window text and text to black, base and bright text
    // to white, and button and window to the face colour.
    QPalette pal(black, face, face.lighter(150), face.darker(200), face.darker(150), black, white,
                 white, face);
    pal.setColor(QPalette::ButtonText, black);
    pal.setColor(QPalette::Midlight, face.lighter(125));
    pal.setColor(QPalette::Shadow, black);
    pal.setColor(QPalette::AlternateBase, face.lighter(110));
    pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
    pal.setColor(QPalette::HighlightedText, white);
    pal.setColor(QPalette::PlaceholderText, QColor(96, 96, 96));
    pal.setColor(QPalette::Link, QColor(0, 0, 192));
    pal.setColor(QPalette::LinkVisited, QColor(96, 0, 128));
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    pal.setColor(QPalette::ToolTipText, black);
    // Greyed-out text stays readable on the face colour.
    const QColor disabled = face.lightness() > 128 ? QColor(96, 96, 96) : QColor(176, 176, 176);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, disabled);
    return pal;
}

void colourControl(QWidget *control, double back, double text)
{
    QPalette pal = control->palette();
    if (back >= 0) {
        const QColor c = colorFromBgr(back);
        // A scroll area gets only Base, so its frame and scroll bars keep the window's colours.
        if (qobject_cast<QAbstractScrollArea *>(control)) {
            pal.setColor(QPalette::Base, c);
        } else {
            pal.setColor(QPalette::Window, c);
            pal.setColor(QPalette::Button, c);
            // Radio buttons and group boxes keep their own Base.
            if (!qobject_cast<QRadioButton *>(control) && !qobject_cast<QGroupBox *>(control))
                pal.setColor(QPalette::Base, c);
            // Without autoFillBackground a widget does not paint its Window colour, so the new
            // background would not show.
            control->setAutoFillBackground(true);
        }
    }
    if (text >= 0) {
        const QColor c = colorFromBgr(text);
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(role, c);
    }
    control->setPalette(pal);
}
