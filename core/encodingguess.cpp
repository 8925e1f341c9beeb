#include "encodingguess.h"

#include <unicode/ucsdet.h>

#include <QtEndian>

#include <memory>

namespace EncodingGuess {

namespace {

// Characters a Japanese text file is made of: ASCII, Latin, Greek and Cyrillic, the symbols
// and circled numbers of CP932, CJK punctuation, kana, kanji and the full-width forms.
bool plausible(char16_t u)
{
    return u == 0x09 || u == 0x0A || u == 0x0D || (u >= 0x20 && u <= 0x7E) ||
           (u >= 0xA0 && u <= 0x24F) || (u >= 0x370 && u <= 0x4FF) ||
           (u >= 0x2000 && u <= 0x27FF) || (u >= 0x3000 && u <= 0x30FF) ||
           (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
           (u >= 0xFF00 && u <= 0xFFEF);
}

// Code units of one byte order that are plausible, a surrogate pair counting as two.
qsizetype plausibleUnits(QByteArrayView bytes, bool littleEndian)
{
    const qsizetype units = bytes.size() / 2;
    auto unit = [&](qsizetype i) {
        const char *p = bytes.data() + 2 * i;
        return littleEndian ? qFromLittleEndian<char16_t>(p) : qFromBigEndian<char16_t>(p);
    };
    qsizetype count = 0;
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t u = unit(i);
        if (QChar::isHighSurrogate(u) && i + 1 < units && QChar::isLowSurrogate(unit(i + 1))) {
            count += 2;
            ++i;
        } else if (plausible(u)) {
            ++count;
        }
    }
    return count;
}

// Whether the UTF-8 bytes hold a sequence of three or four bytes: kana, kanji and every
// full-width sign are such, while in CP932 they would read as a kanji and half-width katakana.
bool hasLongUtf8Sequence(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if ((static_cast<unsigned char>(c) & 0xF0) >= 0xE0)
            return true;
    }
    return false;
}

// ICU looks at a few kilobytes at most; a cut at a line end keeps every character whole.
QByteArrayView sample(QByteArrayView bytes)
{
    constexpr qsizetype most = 64 * 1024;
    if (bytes.size() <= most)
        return bytes;
    const qsizetype cut = bytes.first(most).lastIndexOf('\n');
    return bytes.first(cut > 0 ? cut + 1 : most);
}

struct DetectorCloser
{
    void operator()(UCharsetDetector *detector) const { ucsdet_close(detector); }
};

struct Confidences
{
    int utf8 = 0;
    int shiftJis = 0;
};

Confidences icuConfidences(QByteArrayView bytes)
{
    Confidences found;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, DetectorCloser> detector(ucsdet_open(&status));
    if (U_FAILURE(status))
        return found;
    const QByteArrayView text = sample(bytes);
    ucsdet_setText(detector.get(), text.data(), int32_t(text.size()), &status);
    int32_t count = 0;
    const UCharsetMatch **matches = ucsdet_detectAll(detector.get(), &count, &status);
    if (U_FAILURE(status))
        return found;
    for (int32_t i = 0; i < count; ++i) {
        UErrorCode matchStatus = U_ZERO_ERROR;
        const QByteArrayView name(ucsdet_getName(matches[i], &matchStatus));
        const int confidence = ucsdet_getConfidence(matches[i], &matchStatus);
        if (U_FAILURE(matchStatus))
            continue;
        if (name == "UTF-8")
            found.utf8 = qMax(found.utf8, confidence);
        else if (name == "Shift_JIS")
            found.shiftJis = qMax(found.shiftJis, confidence);
    }
    return found;
}

} // namespace

int utf16Order(QByteArrayView bytes)
{
    // CP932 and UTF-8 text never holds a NUL byte, while every ASCII character in UTF-16 does
    // (the quotes and line ends of a data file at least): in its high byte, so at odd offsets
    // in little-endian order and at even ones in big-endian order. Some kanji (言 is U+8A00)
    // put theirs on the other side, so three in four decide.
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return -1;
    qsizetype evenNuls = 0;
    qsizetype oddNuls = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0')
            ++(i % 2 == 0 ? evenNuls : oddNuls);
    }
    if ((evenNuls + oddNuls) * 128 < bytes.size())
        return -1;
    const bool little = oddNuls >= 3 * evenNuls;
    if (!little && evenNuls < 3 * oddNuls)
        return -1;
    // And nine characters in ten must be text: a picture or a program is far from that.
    if (plausibleUnits(bytes, little) * 10 < (bytes.size() / 2) * 9)
        return -1;
    return little ? 1 : 0;
}

bool utf8RatherThanCp932(QByteArrayView bytes)
{
    // ICU gives UTF-8 full confidence only from the fourth multi-byte sequence on; below that
    // (a word or two) it is unsure. Its Shift_JIS recognizer counts no half-width katakana, the
    // only CP932 text that is also UTF-8 made of two-byte sequences (ﾃｽ is C3 BD, "ý" in UTF-8).
    // So: sequences of three bytes or more (what any editor writes for Japanese) go with ICU's
    // preference; two-byte ones only when ICU is sure, since ﾃｽ reads better than ý.
    const Confidences icu = icuConfidences(bytes);
    if (icu.utf8 <= icu.shiftJis)
        return false;
    return hasLongUtf8Sequence(bytes) || icu.utf8 >= 100;
}

} // namespace EncodingGuess
