/*
 * Builds the list of zones a user may pick, from zone.tab or else the system's own id list, and
 * gives each zone its Japanese and English city and country names from ICU, sorted by the Japanese
 * name. ICU's name tables are loaded once per language, and zoneCatalogue builds the list once on
 * its first call; findZoneEntry searches that list. searchFolded puts names and queries into one
 * form, so searchZones can match a query as a substring of each entry's searchText. zoneRowSuffix
 * cuts the half-width Japanese city name to a fixed number of display cells for a clock row.
 */
#include "zonecatalogue.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QTimeZone>

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/translit.h>
#include <unicode/tznames.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The width limit of zoneRowSuffix in half-width cells: "/" plus up to six half-width kana, or up
// to three kanji at two cells each.
constexpr int suffixCells = 6;

icu::UnicodeString toIcu(QStringView text)
{
    // QString and ICU both hold UTF-16, so the code units pass across without any conversion.
    return {text.utf16(), int32_t(text.size())};
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// ICU keeps the names under its own canonical ids (Asia/Calcutta for Asia/Kolkata).
icu::UnicodeString icuCanonicalId(const QByteArray &zoneId)
{
    icu::UnicodeString canonical;
    UBool isSystem = false;
    UErrorCode status = U_ZERO_ERROR;
    // An id ICU does not know gives an empty result, which exemplarCity takes as the signal to
    // fall back to the id.
    icu::TimeZone::getCanonicalID(toIcu(QString::fromLatin1(zoneId)), canonical, isSystem, status);
    return U_SUCCESS(status) ? canonical : icu::UnicodeString();
}

// "America/Argentina/Buenos_Aires" gives "Buenos Aires".
QString nameFromId(const QByteArray &zoneId)
{
    // With no "/" lastIndexOf gives -1, so mid(0) keeps the whole id.
    const QByteArray last = zoneId.mid(zoneId.lastIndexOf('/') + 1);
    return QString::fromLatin1(last).replace(u'_', u' ');
}

// Falls back to the name taken from the id at each failing step: no name table, no canonical id,
// or no exemplar name.
QString exemplarCity(const icu::TimeZoneNames *names, const QByteArray &zoneId)
{
    if (!names)
        return nameFromId(zoneId);
    const icu::UnicodeString canonical = icuCanonicalId(zoneId);
    if (canonical.isEmpty())
        return nameFromId(zoneId);
    icu::UnicodeString city;
    names->getExemplarLocationName(canonical, city);
    return city.isEmpty() ? nameFromId(zoneId) : fromIcu(city);
}

// Gives an owned table, or nullptr when ICU cannot make one; its callers keep it for the whole run
// and never free it.
const icu::TimeZoneNames *zoneNames(const char *locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::TimeZoneNames> names(
        icu::TimeZoneNames::createInstance(icu::Locale(locale), status));
    return U_SUCCESS(status) ? names.release() : nullptr;
}

// Loaded once: ICU's name tables are large and the catalogue asks for hundreds of names.
const icu::TimeZoneNames *japaneseNames()
{
    static const icu::TimeZoneNames *names = zoneNames("ja");
    return names;
}

const icu::TimeZoneNames *englishNames()
{
    static const icu::TimeZoneNames *names = zoneNames("en");
    return names;
}

QString countryName(const QByteArray &code, const char *language)
{
    icu::UnicodeString name;
    icu::Locale(nullptr, code.constData()).getDisplayCountry(icu::Locale(language), name);
    const QString text = fromIcu(name);
    // ICU gives back the code itself when it has no name for the country; that case becomes empty,
    // so the entry's country stays unknown.
    return text == QString::fromLatin1(code) ? QString() : text;
}

QString zoneTabPath()
{
    const QString dir = qEnvironmentVariable("TZDIR", u"/usr/share/zoneinfo"_s);
    return dir + u"/zone.tab"_s;
}

// zone.tab lines: country code, coordinates, zone id, comment; "#" starts a comment line.
QList<QPair<QByteArray, QByteArray>> zoneTabEntries()
{
    QList<QPair<QByteArray, QByteArray>> entries;
    QFile file(zoneTabPath());
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Field 0 is the country code and field 2 the zone id, stored as (id, code); a line with
        // fewer than three fields is skipped.
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() >= 3)
            entries.append({fields[2], fields[0]});
    }
    return entries;
}

QList<ZoneEntry> buildCatalogue()
{
    QList<QPair<QByteArray, QByteArray>> ids = zoneTabEntries();
    if (ids.isEmpty()) {
        // No zone.tab: the system's own list, without the legacy and fixed-offset names.
        for (const QByteArray &id : QTimeZone::availableTimeZoneIds()) {
            // Keeps region ids such as "Europe/Paris" (its "/" is at 6). "US/Eastern" is dropped
            // because its "/" is at 2. These ids carry no country code, so their country names
            // stay empty.
            if (id.contains('/') && !id.startsWith("Etc/") && !id.startsWith("SystemV/") &&
                id.at(0) >= 'A' && id.at(0) <= 'Z' && id.indexOf('/') > 2)
                ids.append({id, QByteArray()});
        }
    }
    QList<ZoneEntry> entries;
    for (const auto &[id, code] : ids) {
        // Ids the local tz database lacks are dropped.
        if (QTimeZone::isTimeZoneIdAvailable(id))
            entries.append(zoneEntry(id, code));
    }
    // In the order of the Japanese names; the few ICU names only in English come last.
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    // A name starting with ASCII counts as English, as the fallback taken from the id always does.
    const auto english = [](const ZoneEntry &e) {
        return !e.name.isEmpty() && e.name.front().unicode() < 0x80;
    };
    // English-looking names sort after all the others, and the Japanese collator orders each
    // group. stable_sort keeps zone.tab's order for names the collator finds equal.
    std::stable_sort(entries.begin(), entries.end(), [&](const ZoneEntry &a, const ZoneEntry &b) {
        if (english(a) != english(b))
            return english(b);
        return collator.compare(a.name, b.name) < 0;
    });
    return entries;
}

bool isVoicedMark(QChar c)
{
    return c == QChar(0xFF9E) || c == QChar(0xFF9F);
}

int cells(QChar c)
{
    // ASCII and the half-width katakana block (U+FF61 to U+FF9F) take one cell; anything else
    // takes two.
    return c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2;
}

QString halfWidth(const QString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    // Made once; if ICU cannot create it, every text is returned unchanged.
    static const std::unique_ptr<icu::Transliterator> toHalf(
        icu::Transliterator::createInstance("Fullwidth-Halfwidth", UTRANS_FORWARD, status));
    if (!toHalf)
        return text;
    icu::UnicodeString converted = toIcu(text);
    toHalf->transliterate(converted);
    return fromIcu(converted);
}

} // namespace

QString japaneseCityName(const QByteArray &zoneId)
{
    return exemplarCity(japaneseNames(), zoneId);
}

QString englishCityName(const QByteArray &zoneId)
{
    return exemplarCity(englishNames(), zoneId);
}

ZoneEntry zoneEntry(const QByteArray &zoneId, const QByteArray &countryCode)
{
    ZoneEntry e{zoneId, japaneseCityName(zoneId), englishCityName(zoneId), {}, {}, {}};
    if (!countryCode.isEmpty()) {
        e.country = countryName(countryCode, "ja");
        e.englishCountry = countryName(countryCode, "en");
    }
    // Each name is folded on its own and joined with "\n". searchZones strips "\n" from the query,
    // so a match can never run across two names.
    const QStringList names{e.name, e.englishName, e.country, e.englishCountry,
                            QString::fromLatin1(zoneId)};
    QStringList folded;
    for (const QString &name : names)
        folded.append(searchFolded(name));
    e.searchText = folded.join(u'\n');
    return e;
}

const QList<ZoneEntry> &zoneCatalogue()
{
    // Built on first use; the references and pointers handed out from it stay valid for the rest
    // of the run.
    static const QList<ZoneEntry> catalogue = buildCatalogue();
    return catalogue;
}

const ZoneEntry *findZoneEntry(const QByteArray &zoneId)
{
    const QList<ZoneEntry> &entries = zoneCatalogue();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const ZoneEntry &e) { return e.id == zoneId; });
    return found == entries.end() ? nullptr : &*found;
}

QString zoneRowSuffix(const QByteArray &zoneId)
{
    // For example "シカゴ" becomes "ｼｶｺﾞ": ｼ and ｶ take one cell each, and ｺ with its ﾞ takes two, so
    // four cells are used and the result is "/ｼｶｺﾞ". Blanks are dropped and take no cells.
    const QString name = halfWidth(japaneseCityName(zoneId));
    QString suffix = u"/"_s;
    int used = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == u' ')
            continue;
        const bool markFollows = i + 1 < name.size() && isVoicedMark(name.at(i + 1));
        // A kana and its voiced mark stay together: ﾊﾟ is one sound.
        const int width = cells(c) + (markFollows ? 1 : 0);
        // The loop stops rather than skips, so the suffix is always a leading part of the name,
        // even when a narrower character follows.
        if (used + width > suffixCells)
            break;
        suffix += c;
        if (markFollows)
            suffix += name.at(++i);
        used += width;
    }
    return suffix;
}

QString searchFolded(QStringView text)
{
    // NFKC makes full-width letters and half-width katakana standard, so "ﾊﾟﾘ" and "パリ" fold
    // alike. Case folding then makes letters case-blind.
    QString folded = text.toString().normalized(QString::NormalizationForm_KC).toCaseFolded();
    QString out;
    out.reserve(folded.size());
    for (QChar c : std::as_const(folded)) {
        // Hiragana U+3041 to U+3096 plus 0x60 lands on katakana U+30A1 to U+30F6.
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'_' || u == u'・' || u == u'\u3000')
            continue;
        // Hiragana to katakana: the two blocks run in parallel.
        out += (u >= 0x3041 && u <= 0x3096) ? QChar(char16_t(u + 0x60)) : c;
    }
    return out;
}

QList<const ZoneEntry *> searchZones(const QList<ZoneEntry> &entries, QStringView query)
{
    // With an empty key, contains("") holds for every entry, so the whole list is returned.
    QString key = searchFolded(query);
    key.remove(u'\n');
    QList<const ZoneEntry *> found;
    for (const ZoneEntry &e : entries) {
        if (e.searchText.contains(key))
            found.append(&e);
    }
    return found;
}
