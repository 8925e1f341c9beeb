#include "pictures.h"

#include "artdraw_p.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace {

// Sizes beyond these are hand-edited nonsense (an icon scale of 1e9); they are clamped, not drawn.
constexpr int maxLogicalSide = 2048;
constexpr qreal maxDevicePixelRatio = 8.0;
constexpr qreal maxDeviceSide = 4096.0;

void draw(ArtCanvas &c, Art kind, int index)
{
    switch (kind) {
    case Art::ProgramIcon:
        drawProgramIcon(c);
        return;
    case Art::NormalTime:
        drawNormalTime(c);
        return;
    case Art::SummerTime:
        drawSummerTime(c);
        return;
    case Art::Mascot:
        drawMascot(c, index);
        return;
    case Art::Frame:
        drawFrame(c, index);
        return;
    case Art::OpenFile:
        drawOpenFile(c);
        return;
    case Art::SaveFile:
        drawSaveFile(c);
        return;
    }
}

struct Request
{
    int which;
    int side; // device pixels
    qreal dpr;
};

Request request(Art kind, int index, int sidePx, qreal devicePixelRatio)
{
    const qreal dpr = (devicePixelRatio > 0.0 && std::isfinite(devicePixelRatio))
                          ? std::min(devicePixelRatio, maxDevicePixelRatio)
                          : 1.0;
    const int logical = std::clamp(sidePx, 1, maxLogicalSide);
    const int side = std::max(1, int(std::lround(std::min(logical * dpr, maxDeviceSide))));
    const int count = artCount(kind);
    return {((index % count) + count) % count, side, dpr};
}

QPixmap drawn(Art kind, const Request &r)
{
    QPixmap pixmap(r.side, r.side);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(r.side / 100.0, r.side / 100.0);
        ArtCanvas canvas{painter, qreal(r.side)};
        draw(canvas, kind, r.which);
    }
    // Drawn in device pixels, then marked so it shows at sidePx logical pixels.
    pixmap.setDevicePixelRatio(r.dpr);
    return pixmap;
}

/**
 * The program icon, drawn at the size asked for and not kept. The window system takes a copy
 * of each size when a window gets the icon; kept, the eight sizes would hold 360 KB for nothing.
 */
class ProgramIconEngine final : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(rect.width(), rect.height());
        painter->drawPixmap(rect.topLeft(), drawn(Art::ProgramIcon,
                                                  request(Art::ProgramIcon, 0, side,
                                                          painter->device()->devicePixelRatio())));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return drawn(Art::ProgramIcon, request(Art::ProgramIcon, 0, side, 1.0));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
            sizes.append(QSize(side, side));
        return sizes;
    }
    QIconEngine *clone() const override { return new ProgramIconEngine; }
    QString key() const override { return QStringLiteral("tamo-program-icon"); }
};

} // namespace

int artCount(Art kind)
{
    switch (kind) {
    case Art::Mascot:
        return 5;
    case Art::Frame:
        return 10;
    default:
        return 1;
    }
}

QPixmap artPixmap(Art kind, int index, int sidePx, qreal devicePixelRatio)
{
    const Request r = request(kind, index, sidePx, devicePixelRatio);
    // The clock asks for the same pictures every few seconds; draw each size once.
    const QString key = QStringLiteral("tamo-art/%1/%2/%3/%4")
                            .arg(int(kind))
                            .arg(r.which)
                            .arg(r.side)
                            .arg(r.dpr, 0, 'g', 6);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = drawn(kind, r);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}
