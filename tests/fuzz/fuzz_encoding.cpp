// The encoding decision on arbitrary bytes: it always decides the same way, the text it gives is
// whole, and whatever text is written reads back as it was.
#include "fuzzfolder.h"
#include "textcodec.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TextCodec::Decoded decoded = TextCodec::read(bytes);
    Fuzz::check(TextCodec::detect(bytes) == decoded.encoding);
    if (decoded.clean)
        Fuzz::check(decoded.text.isValidUtf16());
    if (decoded.text.isValidUtf16())
        Fuzz::check(TextCodec::decode(TextCodec::encode(decoded.text)) == decoded.text);
    return 0;
}
