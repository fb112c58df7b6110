#include "fileformat/XmlLasning.h"

#include "platform/Numbers.h"
#include "platform/Value.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace
{

bool BorjarMedFeff(QByteArrayView utf8)
{
    return utf8.size() >= 3 && utf8[0] == '\xEF' && utf8[1] == '\xBB' && utf8[2] == '\xBF';
}

// For the text of a decimal number as from_chars reads it (an optional minus and
// digits): true when it has no leading zero and is no "-0", as the writer writes
// every number.
bool WithoutLeadingZero(std::string_view decimal)
{
    const std::size_t first = decimal[0] == '-' ? 1 : 0;
    return decimal[first] != '0' || decimal.size() == 1;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether every byte is below 0x80; eight at a time.
bool IsAscii(QByteArrayView bytes)
{
    std::uint64_t high = 0;
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, bytes.data() + i, sizeof eight);
        high |= eight;
    }
    for (; i < bytes.size(); ++i)
        high |= static_cast<unsigned char>(bytes[i]);
    return (high & 0x8080808080808080u) == 0;
}

// Most texts of a document are ASCII, which Latin-1 reads the same and converts
// more cheaply.
QString FromUtf8(QByteArrayView utf8)
{
    return IsAscii(utf8) ? QString::fromLatin1(utf8) : QString::fromUtf8(utf8);
}

} // namespace

pugi::xml_parse_result TolkaOgonblicksbild(pugi::xml_document& xml, const QByteArray& text)
{
    return xml.load_buffer(text.constData(), std::size_t(text.size()),
        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
}

QString TextAvUtf8(QByteArrayView utf8)
{
    if (!BorjarMedFeff(utf8))
        return FromUtf8(utf8);
    qsizetype inledande = 0;
    while (BorjarMedFeff(utf8.sliced(inledande * 3)))
        ++inledande;
    return QString(inledande, QChar(0xFEFF)) + FromUtf8(utf8.sliced(inledande * 3));
}

std::string_view LowerCaseName(std::string_view name, char (&buffer)[32])
{
    if (name.size() > sizeof buffer)
        return {};
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0x80)
            return {};
        buffer[i] = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : char(c);
    }
    return std::string_view(buffer, name.size());
}

bool SameAscii(const QString& text, std::string_view utf8)
{
    if (text.size() != qsizetype(utf8.size()))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[std::size_t(i)]);
        if (c >= 0x80 || text[i].unicode() != c)
            return false;
    }
    return true;
}

bool TakeText(QString& field, std::string_view text, bool hasValue)
{
    // A text the field holds already (a box's font, mostly) keeps the field's copy.
    if (hasValue && !SameAscii(field, text))
        field = TextAvUtf8(Bytes(text));
    return hasValue || field.isEmpty();
}

bool WrittenAsInteger(qint64 value, std::string_view text)
{
    char written[24];
    const auto end = std::to_chars(written, written + sizeof written, value).ptr;
    return std::string_view(written, std::size_t(end - written)) == text;
}

bool TakeInteger(qint64& field, std::string_view text, bool hasValue)
{
    if (!hasValue)
        return false;
    // The writer's own form first: plain decimal, read without a detour through text.
    qint64 value = 0;
    const auto [end, fel] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fel == std::errc() && end == text.data() + text.size() && WithoutLeadingZero(text)) {
        field = value;
        return true;
    }
    field = TextToInteger(TextAvUtf8(Bytes(text)));
    return false;
}

bool TakeBoolean(bool& field, std::string_view text, bool hasValue)
{
    if (!hasValue)
        return false;
    if (text == "True" || text == "False") {
        field = text == "True";
        return true;
    }
    field = Value(TextAvUtf8(Bytes(text))).toBoolean();
    return false;
}

bool TakeColour(Colour& field, std::string_view text, bool hasValue)
{
    if (!hasValue)
        return false;
    // "&h" and eight upper-case hexadecimal digits, as the writer writes every colour.
    if (text.size() == 10 && text.starts_with("&h")) {
        std::uint32_t value = 0;
        bool hex = true;
        for (std::size_t i = 2; i < text.size() && hex; ++i) {
            const int siffra = HexValue(text[i]);
            hex = siffra >= 0;
            value = value << 4 | std::uint32_t(std::max(siffra, 0));
        }
        if (hex) {
            field = Colour(value);
            return true;
        }
    }
    field = Value(TextAvUtf8(Bytes(text))).toColour();
    return false;
}
