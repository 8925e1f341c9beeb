#include "twips.h"

#include <QWidget>
#include <cmath>

namespace Twips {

int toPx(double twips)
{
    if (!std::isfinite(twips))
        return 0;
    const double px = std::round(twips / perPixel);
    return int(std::clamp(px, -1.0e6, 1.0e6));
}

double fromPx(int px)
{
    return px * perPixel;
}

void setOuterGeometry(QWidget *window, double left, double top, double width, double height)
{
    const int w = std::max(1, toPx(width - frameWidth));
    const int h = std::max(1, toPx(height - frameHeight));
    window->move(toPx(left), toPx(top));
    window->resize(w, h);
}

void outerGeometry(const QWidget *window, double *left, double *top, double *width, double *height)
{
    const QPoint pos = window->pos(); // frame position of a top-level window
    *left = fromPx(pos.x());
    *top = fromPx(pos.y());
    *width = outerWidth(window);
    *height = outerHeight(window);
}

double outerHeight(const QWidget *window)
{
    return fromPx(window->height()) + frameHeight;
}

double outerWidth(const QWidget *window)
{
    return fromPx(window->width()) + frameWidth;
}

void setOuterHeight(QWidget *window, double height)
{
    const int h = std::max(1, toPx(height - frameHeight));
    if (window->height() != h)
        window->resize(window->width(), h);
}

void setGeometry(QWidget *control, double left, double top, double width, double height)
{
    control->setGeometry(toPx(left), toPx(top), std::max(0, toPx(width)), std::max(0, toPx(height)));
}

} // namespace Twips

QColor colorFromBgr(double bgr)
{
    if (!std::isfinite(bgr) || bgr < 0)
        bgr = 0;
    const quint32 v = bgr > 16777215.0 ? 16777215u : quint32(bgr);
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

QFont storedFont(const QString &name, double points, bool bold, bool italic)
{
    QFont font(name.isEmpty() ? QStringLiteral("ＭＳ Ｐゴシック") : name);
    if (!std::isfinite(points) || points < 1)
        points = 1; // Qt rejects sizes of 0 and below
    font.setPointSizeF(std::min(points, 500.0));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void installJapaneseFontSubstitutes()
{
    const QStringList gothic{QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"),
                             QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("VL Gothic")};
    const QStringList pgothic{QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
                              QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")};
    const QStringList mincho{QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho"),
                             QStringLiteral("Noto Serif CJK JP")};
    const QStringList pmincho{QStringLiteral("IPAPMincho"), QStringLiteral("IPAexMincho"),
                              QStringLiteral("Noto Serif CJK JP")};
    for (const QString &n : {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                             QStringLiteral("ＭＳ Ｐゴシック") + QStringLiteral("等幅")})
        QFont::insertSubstitutions(n, gothic);
    for (const QString &n : {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                             QStringLiteral("ＭＳ ＵＩゴシック"), QStringLiteral("MS UI Gothic"),
                             QStringLiteral("メイリオ"), QStringLiteral("Meiryo")})
        QFont::insertSubstitutions(n, pgothic);
    for (const QString &n : {QStringLiteral("ＭＳ 明朝"), QStringLiteral("MS Mincho")})
        QFont::insertSubstitutions(n, mincho);
    for (const QString &n : {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("MS PMincho")})
        QFont::insertSubstitutions(n, pmincho);
}
