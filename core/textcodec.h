#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

/** How the data files' bytes become text and back: CP932 by default, UTF-8 or UTF-16 as found. */
namespace TextCodec {

enum class Encoding { Ascii, Cp932, Utf8, Utf8Bom, Utf16LE, Utf16BE };

/** A file's bytes as text, the encoding they were read in and whether every byte made sense. */
struct Decoded
{
    QString text;
    Encoding encoding = Encoding::Ascii;
    bool clean = true; // false: some bytes were invalid and became substitution characters
};

/**
 * The encoding of a data file: a byte-order mark decides first (UTF-8, UTF-16LE, UTF-16BE);
 * without one, UTF-16 by its pattern of NUL bytes, else CP932 or UTF-8 (see encodingguess.cpp).
 */
Encoding detect(QByteArrayView bytes);
/** The bytes decoded in their detected encoding (a byte-order mark is dropped). */
Decoded read(QByteArrayView bytes);
/** read(bytes).text. */
QString decode(QByteArrayView bytes);
/** CP932 when it holds the text and reads back as written, otherwise UTF-8 with a BOM. */
QByteArray encode(QStringView text);

} // namespace TextCodec
