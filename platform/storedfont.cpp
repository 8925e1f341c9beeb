#include "storedfont.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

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
