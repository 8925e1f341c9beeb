#include "textcodec.h"

#include "encodingguess.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace TextCodec {

namespace {

// ICU's windows-31j: the Japanese ANSI code page, 0x5C and 0x7E stay ASCII.
constexpr const char cp932Name[] = "windows-31j";

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Stateless: a sequence cut off at the end counts as invalid instead of waiting for more.
Decoded decodeAs(QStringDecoder decoder, QByteArrayView bytes, Encoding encoding)
{
    if (!decoder.isValid())
        return {QString::fromLatin1(bytes), encoding, false};
    QString text = decoder.decode(bytes);
    return {std::move(text), encoding, !decoder.hasError()};
}

Decoded decodeCp932(QByteArrayView bytes)
{
    return decodeAs(QStringDecoder(cp932Name, QStringConverter::Flag::Stateless), bytes,
                    Encoding::Cp932);
}

Decoded decodeUtf(QStringConverter::Encoding utf, QByteArrayView bytes, Encoding encoding)
{
    // The byte-order mark is taken off before: a second one is a character of the text.
    const QStringConverter::Flags flags =
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    Decoded decoded = decodeAs(QStringDecoder(utf, flags), bytes, encoding);
    // Qt passes a lone UTF-16 surrogate through; it is no character all the same.
    if (utf != QStringConverter::Utf8 && !decoded.text.isValidUtf16())
        decoded.clean = false;
    return decoded;
}

// The CP932 bytes of a text, or nullopt when CP932 cannot hold all of it.
std::optional<QByteArray> toCp932(QStringView text)
{
    if (isAscii(text))
        return text.toLatin1();
    QStringEncoder encoder(cp932Name, QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray bytes = encoder.encode(text);
    // The encoder substitutes some characters silently; decoding back catches every loss.
    if (encoder.hasError() || decodeCp932(bytes).text != text)
        return std::nullopt;
    return bytes;
}

} // namespace

Decoded read(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeUtf(QStringConverter::Utf8, bytes.sliced(3), Encoding::Utf8Bom);
    if (bytes.startsWith("\xFF\xFE"))
        return decodeUtf(QStringConverter::Utf16LE, bytes.sliced(2), Encoding::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeUtf(QStringConverter::Utf16BE, bytes.sliced(2), Encoding::Utf16BE);
    if (const int order = EncodingGuess::utf16Order(bytes); order >= 0) {
        return order == 1 ? decodeUtf(QStringConverter::Utf16LE, bytes, Encoding::Utf16LE)
                          : decodeUtf(QStringConverter::Utf16BE, bytes, Encoding::Utf16BE);
    }
    if (isAscii(bytes))
        return {QString::fromLatin1(bytes), Encoding::Ascii, true};
    Decoded utf8 = decodeUtf(QStringConverter::Utf8, bytes, Encoding::Utf8);
    if (!utf8.clean)
        return decodeCp932(bytes);
    Decoded cp932 = decodeCp932(bytes);
    if (!cp932.clean || EncodingGuess::utf8RatherThanCp932(bytes))
        return utf8;
    return cp932;
}

Encoding detect(QByteArrayView bytes)
{
    return read(bytes).encoding;
}

QString decode(QByteArrayView bytes)
{
    return read(bytes).text;
}

QByteArray encode(QStringView text)
{
    // A few CP932 texts (a word or two of half-width katakana, say) are also valid UTF-8 and
    // might be read back as UTF-8: those are written in UTF-8 with a BOM, which reads as written.
    std::optional<QByteArray> bytes = toCp932(text);
    if (bytes && read(*bytes).text == text)
        return *bytes;
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
    return utf8.encode(text);
}

} // namespace TextCodec
