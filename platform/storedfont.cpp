#include "storedfont.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

/** The family as Qt's font database spells it, or nothing when it holds no such family. Qt
 * lists a family under one name, the localised one where fontconfig has it ("IPA Pゴシック"
 * under a Japanese locale, "IPAPGothic" under others): the substitutes name both. */
QString installedName(const QString &family)
{
    static const QStringList installed = [] {
        QStringList names = QFontDatabase::families();
        for (QString &name : names)
            name = name.section(QStringLiteral(" ["), 0, 0); // "name [foundry]"
        return names;
    }();
    for (const QString &name : installed) {
        if (name.compare(family, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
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
    QString family = installedName(name);
    const QStringList substitutes = QFont::substitutes(name);
    for (auto it = substitutes.cbegin(); family.isEmpty() && it != substitutes.cend(); ++it)
        family = installedName(*it);
    if (family.isEmpty())
        family = name; // nothing installed: Qt's own fallbacks choose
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
    // Each family under its English and its Japanese name: Qt knows it by one of them.
    const QStringList gothic{u"IPAGothic"_s,     u"IPAゴシック"_s,           u"IPAexGothic"_s,
                             u"IPAexゴシック"_s, u"Noto Sans Mono CJK JP"_s, u"VL Gothic"_s,
                             u"VL ゴシック"_s};
    const QStringList pgothic{u"IPAPGothic"_s,    u"IPA Pゴシック"_s,    u"IPAexGothic"_s,
                              u"IPAexゴシック"_s, u"Noto Sans CJK JP"_s, u"VL PGothic"_s,
                              u"VL Pゴシック"_s};
    const QStringList mincho{u"IPAMincho"_s, u"IPA明朝"_s, u"IPAexMincho"_s, u"IPAex明朝"_s,
                             u"Noto Serif CJK JP"_s};
    const QStringList pmincho{u"IPAPMincho"_s, u"IPA P明朝"_s, u"IPAexMincho"_s, u"IPAex明朝"_s,
                              u"Noto Serif CJK JP"_s};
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
