#include "storedfont.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

/** Whether fontconfig offers a family of that name (Qt lists a family made by several
 * foundries once per foundry, as "name [foundry]"). */
bool isInstalled(const QString &family)
{
    static const QStringList installed = [] {
        QStringList names = QFontDatabase::families();
        for (QString &name : names)
            name = name.section(QStringLiteral(" ["), 0, 0);
        return names;
    }();
    return installed.contains(family, Qt::CaseInsensitive);
}

/**
 * The installed family that draws a stored name: the name itself, else its first installed
 * substitute. A font asking for a family Qt does not know makes Qt ask fontconfig for a list
 * of fallbacks for every script and style the text holds, a few milliseconds each; asking for
 * the installed family draws the same glyphs without that search.
 */
QString drawingFamily(const QString &name)
{
    static QHash<QString, QString> known; // widgets live on the main thread only
    if (const auto found = known.constFind(name); found != known.cend())
        return *found;
    QString family = name;
    if (!isInstalled(name)) {
        const QStringList substitutes = QFont::substitutes(name);
        const auto first = std::find_if(substitutes.cbegin(), substitutes.cend(), isInstalled);
        if (first != substitutes.cend())
            family = *first;
    }
    known.insert(name, family);
    return family;
}

} // namespace

QFont storedFont(const QString &name, double points, bool bold, bool italic)
{
    QFont font(drawingFamily(name.isEmpty() ? QStringLiteral("ＭＳ Ｐゴシック") : name));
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
