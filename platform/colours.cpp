#include "colours.h"

#include <QWidget>

QColor colorFromBgr(double bgr)
{
    const quint32 v = Bgr::fromStored(bgr);
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

quint32 bgrFromColor(const QColor &color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

QPalette classicPalette(const QColor &face)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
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

void setControlColours(QWidget *control, const QColor &text, const QColor &back)
{
    QPalette pal = control->palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, text);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, back);
    control->setPalette(pal);
}
