#include "fileformat/DeclaredEncoding.h"

#include <QList>
#include <algorithm>
#include <cctype>
#include <libxml/encoding.h>
#include <libxml/tree.h>
#include <memory>

namespace
{

using Converter = std::unique_ptr<xmlCharEncodingHandler, decltype(&xmlCharEncCloseFunc)>;
using Buffer = std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)>;

constexpr int kPiece = 64 * 1024;

// How far past the encoding's name libxml2 may have decoded the file with the
// converter its first bytes chose: the rest of the declaration, and what it
// decoded with the declaration's first line (at most 180 characters of four
// bytes), all told well within this.
constexpr qsizetype kPastTheDeclaration = 1024;

// No character is written in more bytes, nor decodes to more than this many
// bytes for each.
constexpr int kLongestCharacter = 16;
constexpr int kMostGrowth = 4;

enum class Conversion { Done, Undecodable, NoMemory };

// Converts what `in` holds into `out` as far as its bytes decode, and leaves in
// `in` what does not: the start of a character that the next piece ends, or bytes
// that do not decode.
Conversion Convert(xmlCharEncodingHandler& converter, xmlBuffer& in, xmlBuffer& out)
{
    // With room for the most the bytes can decode to, the converter stops only
    // where the bytes do.
    if (xmlBufferGrow(&out, unsigned(kMostGrowth * xmlBufferLength(&in))) < 0)
        return Conversion::NoMemory;
    const int result = xmlCharEncInFunc(&converter, &out, &in);
    return result != -2 && xmlBufferLength(&in) <= kLongestCharacter ? Conversion::Done : Conversion::Undecodable;
}

// The bytes decoded by a fresh converter, a piece at a time (so that the
// converter never moves the rest of a large file forward), until `enough` holds
// for the text so far, and as far as they decode: what follows bytes that do not
// decode, libxml2 never reads. Within the first `skipWithin` bytes an undecodable
// byte is passed over: libxml2 may have read those with another converter.
template <typename Enough>
std::optional<QByteArray> Decoded(
    QByteArrayView bytes, xmlCharEncodingHandler& converter, Enough enough, qsizetype skipWithin = 0)
{
    const Buffer in(xmlBufferCreate(), &xmlBufferFree);
    const Buffer out(xmlBufferCreate(), &xmlBufferFree);
    if (!in || !out)
        return std::nullopt;
    const auto text = [&] {
        return QByteArrayView(reinterpret_cast<const char*>(xmlBufferContent(out.get())), xmlBufferLength(out.get()));
    };
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype piece = at < skipWithin ? skipWithin - at : kPiece;
        const QByteArrayView next = bytes.sliced(at, std::min(piece, bytes.size() - at));
        if (xmlBufferAdd(in.get(), reinterpret_cast<const xmlChar*>(next.data()), int(next.size())) != 0)
            return std::nullopt;
        at += next.size();
        Conversion conversion = Convert(converter, *in, *out);
        for (; conversion == Conversion::Undecodable && at <= skipWithin; conversion = Convert(converter, *in, *out))
            xmlBufferShrink(in.get(), 1);
        if (conversion == Conversion::NoMemory)
            return std::nullopt;
        if (conversion == Conversion::Undecodable || enough(text()))
            break;
    }
    return text().toByteArray();
}

// The encoding name in upper case without its signs: "utf-16le" gives "UTF16LE".
QByteArray Simplified(QByteArrayView name)
{
    QByteArray simple;
    for (const char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            simple += char(std::toupper(static_cast<unsigned char>(c)));
    return simple;
}

// How libxml2 reads the declaration: the encoding its first bytes show, the bytes
// of the mark before it, and the bytes of each of its (ASCII) characters.
struct FirstBytes {
    xmlCharEncoding encoding = XML_CHAR_ENCODING_NONE;
    qsizetype mark = 0;
    qsizetype unit = 1;
};

FirstBytes FirstBytesOf(QByteArrayView bytes)
{
    FirstBytes first;
    const int length = int(std::min<qsizetype>(bytes.size(), 4));
    first.encoding = xmlDetectCharEncoding(reinterpret_cast<const unsigned char*>(bytes.data()), length);
    switch (first.encoding) {
    case XML_CHAR_ENCODING_UTF8:
        first.mark = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        break;
    case XML_CHAR_ENCODING_UTF16LE:
    case XML_CHAR_ENCODING_UTF16BE:
        first.mark = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ? 2 : 0;
        first.unit = 2;
        break;
    case XML_CHAR_ENCODING_UCS4LE:
    case XML_CHAR_ENCODING_UCS4BE:
    case XML_CHAR_ENCODING_UCS4_2143:
    case XML_CHAR_ENCODING_UCS4_3412:
        first.unit = 4;
        break;
    default:
        break;
    }
    return first;
}

// The declared names that read a file as its first bytes do.
QList<QByteArray> SameReading(xmlCharEncoding first)
{
    switch (first) {
    case XML_CHAR_ENCODING_NONE:
    case XML_CHAR_ENCODING_UTF8:
        return { "UTF8" };
    case XML_CHAR_ENCODING_UTF16LE:
        return { "UTF16", "UTF16LE" };
    case XML_CHAR_ENCODING_UTF16BE:
        return { "UTF16", "UTF16BE" };
    case XML_CHAR_ENCODING_UCS4LE:
        return { "UTF32", "UTF32LE", "UCS4", "UCS4LE", "ISO10646UCS4" };
    case XML_CHAR_ENCODING_UCS4BE:
        return { "UTF32", "UTF32BE", "UCS4", "UCS4BE", "ISO10646UCS4" };
    default:
        return {};
    }
}

// The declaration to its "?>" in a text that begins with it; empty where the
// text begins otherwise.
QByteArray DeclarationIn(QByteArrayView text)
{
    const qsizetype end = text.startsWith("<?xml") ? text.indexOf("?>") : -1;
    return end < 0 ? QByteArray() : text.first(end + 2).toByteArray();
}

// The declaration's text as libxml2 reads it; empty where the file has none or
// libxml2 has no converter for its first bytes.
std::optional<QByteArray> DeclarationText(QByteArrayView bytes, const FirstBytes& first)
{
    const QByteArrayView afterMark = bytes.sliced(first.mark);
    if (first.encoding == XML_CHAR_ENCODING_NONE || first.encoding == XML_CHAR_ENCODING_UTF8)
        return DeclarationIn(afterMark);
    xmlCharEncodingHandler* converter = xmlGetCharEncodingHandler(first.encoding);
    if (!converter)
        return QByteArray();
    const Converter owned(converter, &xmlCharEncCloseFunc);
    // Each piece's characters looked at once (with a "?" the piece before ended in).
    qsizetype searched = 0;
    const auto ends = [&searched](QByteArrayView text) {
        const bool found = !text.startsWith(QByteArrayView("<?xml").first(std::min<qsizetype>(5, text.size())))
            || text.indexOf("?>", std::max<qsizetype>(0, searched - 1)) >= 0;
        searched = text.size();
        return found;
    };
    const std::optional<QByteArray> text = Decoded(afterMark, *converter, ends);
    if (!text)
        return std::nullopt;
    return DeclarationIn(*text);
}

struct Declared {
    QByteArray name;
    qsizetype end = 0; // in the declaration's characters, after the name's closing quote
};

// The encoding a declaration names. libxml2 has read the declaration before the
// document starts, so it is well-formed: "encoding" stands outside its values.
std::optional<Declared> DeclaredIn(QByteArrayView declaration)
{
    if (!declaration.startsWith("<?xml") || !declaration.endsWith("?>"))
        return std::nullopt;
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return std::nullopt;
    at += 8;
    const auto skipBlanks = [&] {
        while (at < declaration.size() && std::isspace(static_cast<unsigned char>(declaration[at])))
            ++at;
    };
    skipBlanks();
    if (at >= declaration.size() || declaration[at] != '=')
        return std::nullopt;
    ++at;
    skipBlanks();
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return std::nullopt;
    const qsizetype close = declaration.indexOf(declaration[at], at + 1);
    if (close < 0)
        return std::nullopt;
    return Declared { declaration.sliced(at + 1, close - at - 1).toByteArray(), close + 1 };
}

} // namespace

std::optional<QByteArray> TextAfterTheDeclaration(QByteArrayView bytes)
{
    const FirstBytes first = FirstBytesOf(bytes);
    const std::optional<QByteArray> declaration = DeclarationText(bytes, first);
    if (!declaration)
        return std::nullopt;
    const std::optional<Declared> declared = DeclaredIn(*declaration);
    if (!declared || SameReading(first.encoding).contains(Simplified(declared->name)))
        return QByteArray();
    const QByteArrayView rest = bytes.sliced(std::min(bytes.size(), first.mark + declared->end * first.unit));
    QByteArray text("<x ");
    if (Simplified(declared->name) == "UTF8")
        return text + rest.toByteArray();
    xmlCharEncodingHandler* converter = xmlFindCharEncodingHandler(declared->name.constData());
    // libxml2 reads no further where it has no converter for the name.
    if (!converter)
        return QByteArray();
    const Converter owned(converter, &xmlCharEncCloseFunc);
    const std::optional<QByteArray> decoded = Decoded(
        rest, *converter, [](QByteArrayView) { return false; }, kPastTheDeclaration);
    if (!decoded)
        return std::nullopt;
    return text + *decoded;
}
