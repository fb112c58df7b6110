#include "fileformat/Libxml2Decoding.h"

#include <algorithm>
#include <libxml/tree.h>
#include <memory>

namespace
{

using Converter = std::unique_ptr<xmlCharEncodingHandler, decltype(&xmlCharEncCloseFunc)>;
using Buffer = std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)>;

constexpr int kPiece = 64 * 1024;

// No character is written in more bytes, nor decodes to more than this many
// bytes for each.
constexpr int kLongestCharacter = 16;
constexpr int kMostGrowth = 4;

// Converts what `in` holds into `out` as far as its bytes decode, and leaves in
// `in` what does not: the start of a character that the next piece ends, or bytes
// that do not decode. None when `out` cannot take what they decode to.
std::optional<bool> Convert(xmlCharEncodingHandler& converter, xmlBuffer& in, xmlBuffer& out)
{
    // With room for the most the bytes can decode to, the converter stops only
    // where the bytes do.
    if (xmlBufferGrow(&out, unsigned(kMostGrowth * xmlBufferLength(&in))) < 0)
        return std::nullopt;
    const int result = xmlCharEncInFunc(&converter, &out, &in);
    return result != -2 && xmlBufferLength(&in) <= kLongestCharacter;
}

} // namespace

std::optional<QByteArray> DecodedAsLibxml2Reads(QByteArrayView bytes, const xmlCharEncodingHandler& encoder)
{
    // The reading's own converter keeps the state of a stateful encoding where the
    // reading stands; a fresh one starts where the file does.
    const Converter converter(xmlFindCharEncodingHandler(encoder.name), &xmlCharEncCloseFunc);
    const Buffer in(xmlBufferCreate(), &xmlBufferFree);
    const Buffer out(xmlBufferCreate(), &xmlBufferFree);
    if (!converter || !in || !out)
        return std::nullopt;
    // Piece by piece, so that the converter never moves the rest of a large file
    // forward each time it takes some.
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        const QByteArrayView piece = bytes.sliced(at, std::min<qsizetype>(kPiece, bytes.size() - at));
        if (xmlBufferAdd(in.get(), reinterpret_cast<const xmlChar*>(piece.data()), int(piece.size())) != 0)
            return std::nullopt;
        const std::optional<bool> decodes = Convert(*converter, *in, *out);
        if (!decodes)
            return std::nullopt;
        // What follows bytes that do not decode, libxml2 never reads.
        if (!*decodes)
            break;
    }
    return QByteArray(reinterpret_cast<const char*>(xmlBufferContent(out.get())), xmlBufferLength(out.get()));
}
