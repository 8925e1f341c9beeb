#pragma once

#include <QByteArrayView>

/** Internals of TextCodec::detect: the questions a file's bytes are asked, one at a time. */
namespace EncodingGuess {

/** UTF-16 without a byte-order mark: little-endian true, big-endian false, or -1 for neither. */
int utf16Order(QByteArrayView bytes);
/**
 * For bytes that are valid both as UTF-8 and as CP932: whether they are UTF-8. ICU's charset
 * detector weighs the two; CP932 wins wherever ICU is not sure (see the .cpp).
 */
bool utf8RatherThanCp932(QByteArrayView bytes);

} // namespace EncodingGuess
