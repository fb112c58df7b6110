#include "platform/Textavkodning.h"

#include "platform/Strings.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace
{

using Encoding = QStringConverter::Encoding;
using Utfall = AvkodadText::Utfall;

struct Unicodeborjan {
    Encoding kodning;
    qsizetype markLangd; // the byte-order mark, dropped before decoding
};

// Bytes that a text may begin with, and the Unicode encoding they show.
struct Borjan {
    QByteArrayView bytes;
    Encoding kodning;
};

// The encoding of the first of `borjor` that the text begins with; `arMark`: those
// bytes are a byte-order mark, dropped before decoding, else characters of the text.
template <std::size_t N>
std::optional<Unicodeborjan> UnicodeAvBorjan(QByteArrayView bytes, const std::array<Borjan, N>& borjor, bool arMark)
{
    for (const Borjan& b : borjor)
        if (bytes.startsWith(b.bytes))
            return Unicodeborjan { b.kodning, arMark ? b.bytes.size() : 0 };
    return std::nullopt;
}

// The Unicode encoding that a byte-order mark names. UTF-32LE's mark begins with
// UTF-16LE's, so it comes first.
std::optional<Unicodeborjan> UnicodeAvMark(QByteArrayView bytes)
{
    static const std::array<Borjan, 5> markar { {
        { QByteArrayView("\xFF\xFE\0\0", 4), Encoding::Utf32LE },
        { QByteArrayView("\0\0\xFE\xFF", 4), Encoding::Utf32BE },
        { QByteArrayView("\xEF\xBB\xBF", 3), Encoding::Utf8 },
        { QByteArrayView("\xFF\xFE", 2), Encoding::Utf16LE },
        { QByteArrayView("\xFE\xFF", 2), Encoding::Utf16BE },
    } };
    return UnicodeAvBorjan(bytes, markar, true);
}

// The Unicode encoding that XML's signature of a document's first four bytes
// shows: "<?" in UTF-16, "<" in UTF-32. A document without a mark or signature is
// read as it names itself; its zero bytes say nothing.
std::optional<Unicodeborjan> UnicodeAvSignatur(QByteArrayView bytes)
{
    static const std::array<Borjan, 4> signaturer { {
        { QByteArrayView("<\0?\0", 4), Encoding::Utf16LE },
        { QByteArrayView("\0<\0?", 4), Encoding::Utf16BE },
        { QByteArrayView("<\0\0\0", 4), Encoding::Utf32LE },
        { QByteArrayView("\0\0\0<", 4), Encoding::Utf32BE },
    } };
    return UnicodeAvBorjan(bytes, signaturer, false);
}

// Qt's decoders drop a code unit cut off at the end, and its UTF-16 decoder lets
// unpaired surrogates through, which the conversion to UTF-8 would replace without
// a word: both are errors, as every invalid sequence is. A U+FEFF after the mark
// is a character of the text.
QString AvkodaUnicode(Encoding kodning, QByteArrayView bytes, bool* fel)
{
    const qsizetype enhet = kodning == Encoding::Utf32LE || kodning == Encoding::Utf32BE ? 4 : 2;
    QStringDecoder decoder(kodning, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    *fel = decoder.hasError() || bytes.size() % enhet != 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
            *fel = true;
        }
    }
    return text;
}

// The length of the well-formed UTF-8 sequence at `i`, or 0 where none begins:
// no overlong forms, no surrogates, nothing above U+10FFFF.
qsizetype Utf8Sekvens(QByteArrayView bytes, qsizetype i)
{
    const auto b = [&](qsizetype k) { return static_cast<unsigned char>(bytes[i + k]); };
    const unsigned forsta = b(0);
    if (forsta < 0x80)
        return 1;
    qsizetype langd = 0;
    unsigned lag = 0x80;
    unsigned hog = 0xBF;
    if (forsta >= 0xC2 && forsta <= 0xDF) {
        langd = 2;
    } else if (forsta >= 0xE0 && forsta <= 0xEF) {
        langd = 3;
        lag = forsta == 0xE0 ? 0xA0 : lag;
        hog = forsta == 0xED ? 0x9F : hog;
    } else if (forsta >= 0xF0 && forsta <= 0xF4) {
        langd = 4;
        lag = forsta == 0xF0 ? 0x90 : lag;
        hog = forsta == 0xF4 ? 0x8F : hog;
    } else {
        return 0;
    }
    if (i + langd > bytes.size() || b(1) < lag || b(1) > hog)
        return 0;
    for (qsizetype k = 2; k < langd; ++k)
        if (b(k) < 0x80 || b(k) > 0xBF)
            return 0;
    return langd;
}

// Valid UTF-8 as text. QString::fromUtf8 would drop a U+FEFF at the start, which
// here is a character of the text: the byte-order mark has gone already.
QString Utf8Text(QByteArrayView bytes)
{
    using Flag = QStringConverter::Flag;
    return QStringDecoder(Encoding::Utf8, Flag::Stateless | Flag::ConvertInitialBom)(bytes);
}

// Every UTF-8 sequence as UTF-8, every byte that forms none as Windows-1252.
QString Utf8MedLosaByte(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype borjan = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        if (const qsizetype langd = Utf8Sekvens(bytes, i)) {
            i += langd;
            continue;
        }
        text += Utf8Text(bytes.sliced(borjan, i - borjan));
        text += QChar(Windows1252Tecken(static_cast<unsigned char>(bytes[i])));
        borjan = ++i;
    }
    text += Utf8Text(bytes.sliced(borjan));
    return text;
}

// US-ASCII, ISO-8859-1 and Windows-1252 are all read as Windows-1252.
enum class Slag { Utf8, UsAscii, Latin1, Windows1252, Enkelbyte, Okand };

struct Kodning {
    Slag slag;
    QByteArray namn; // the set's own name, as the converter gives it
};

// The converter that Qt uses (ICU) lacks ISO-8859-16: where it differs from Latin-1.
constexpr QByteArrayView kIso885916 = "ISO-8859-16";
constexpr std::pair<unsigned char, char16_t> kIso885916Skillnader[] = {
    { 0xA1, 0x0104 },
    { 0xA2, 0x0105 },
    { 0xA3, 0x0141 },
    { 0xA4, 0x20AC },
    { 0xA5, 0x201E },
    { 0xA6, 0x0160 },
    { 0xA8, 0x0161 },
    { 0xAA, 0x0218 },
    { 0xAC, 0x0179 },
    { 0xAE, 0x017A },
    { 0xAF, 0x017B },
    { 0xB2, 0x010C },
    { 0xB3, 0x0142 },
    { 0xB4, 0x017D },
    { 0xB5, 0x201D },
    { 0xB8, 0x017E },
    { 0xB9, 0x010D },
    { 0xBA, 0x0219 },
    { 0xBC, 0x0152 },
    { 0xBD, 0x0153 },
    { 0xBE, 0x0178 },
    { 0xBF, 0x017C },
    { 0xC3, 0x0102 },
    { 0xC5, 0x0106 },
    { 0xD0, 0x0110 },
    { 0xD1, 0x0143 },
    { 0xD5, 0x0150 },
    { 0xD7, 0x015A },
    { 0xD8, 0x0170 },
    { 0xDD, 0x0118 },
    { 0xDE, 0x021A },
    { 0xE3, 0x0103 },
    { 0xE5, 0x0107 },
    { 0xF0, 0x0111 },
    { 0xF1, 0x0144 },
    { 0xF5, 0x0151 },
    { 0xF7, 0x015B },
    { 0xF8, 0x0171 },
    { 0xFD, 0x0119 },
    { 0xFE, 0x021B },
};

// A name in lower case without its signs: "ISO_8859-16:2001" gives "iso8859162001".
QByteArray Forenklat(QByteArrayView namn)
{
    QByteArray enkel;
    for (const char c : namn)
        if (std::isalnum(static_cast<unsigned char>(c)))
            enkel += char(std::tolower(static_cast<unsigned char>(c)));
    return enkel;
}

// What a name that a file gives stands for. The converter knows the aliases
// ("latin1", "cp1253", "ascii" …) and gives each set's standard name.
Kodning TolkaNamn(QByteArrayView namngiven)
{
    if (namngiven.isEmpty())
        return { Slag::Utf8, "UTF-8" };
    const QByteArray namn = namngiven.toByteArray();
    const QByteArray angivet = Forenklat(namn);
    if (angivet.startsWith("iso885916") || angivet == "latin10" || angivet == "l10" || angivet == "isoir226")
        return { Slag::Enkelbyte, kIso885916.toByteArray() };
    const QStringDecoder decoder(namn.constData());
    if (!decoder.isValid())
        return { Slag::Okand, namn };
    // A few sets have no standard name; their own name is taken as given.
    const QByteArray enkel = decoder.name() ? Forenklat(decoder.name()) : angivet;
    const QByteArray standard = decoder.name() ? QByteArray(decoder.name()) : namn;
    if (enkel == "utf8" || enkel.startsWith("utf16") || enkel.startsWith("utf32"))
        return { Slag::Utf8, "UTF-8" };
    if (enkel == "usascii")
        return { Slag::UsAscii, "US-ASCII" };
    if (enkel == "iso88591")
        return { Slag::Latin1, "ISO-8859-1" };
    if (enkel == "windows1252")
        return { Slag::Windows1252, "Windows-1252" };
    static const QRegularExpression enkelbyte(QStringLiteral("^(iso8859[0-9]+|windows125[0-9])$"));
    if (enkelbyte.match(QString::fromLatin1(enkel)).hasMatch())
        return { Slag::Enkelbyte, standard };
    return { Slag::Okand, namn };
}

// True when the byte is a character of the set as it stands: US-ASCII has no byte
// above 0x7F, ISO-8859-1's bytes 0x80 to 0x9F are control codes where
// Windows-1252 has its quotes and signs.
bool IMangden(Slag slag, char c)
{
    const auto byte = static_cast<unsigned char>(c);
    switch (slag) {
    case Slag::UsAscii:
        return byte < 0x80;
    case Slag::Latin1:
        return byte < 0x80 || byte > 0x9F;
    default:
        return true;
    }
}

// The set's character for each byte; U+FFFD for a byte that is not one character
// which, encoded again, gives the byte back.
std::array<char16_t, 256> Enkelbytetabell(const QByteArray& namn)
{
    std::array<char16_t, 256> tabell {};
    if (namn == kIso885916) {
        for (std::size_t b = 0; b < tabell.size(); ++b)
            tabell[b] = char16_t(b);
        for (const auto& [byte, tecken] : kIso885916Skillnader)
            tabell[byte] = tecken;
        return tabell;
    }
    QStringDecoder decoder(namn.constData(), QStringConverter::Flag::Stateless);
    QStringEncoder encoder(namn.constData(), QStringConverter::Flag::Stateless);
    for (std::size_t b = 0; b < tabell.size(); ++b) {
        const char byte = char(b);
        const QString tecken = decoder(QByteArrayView(&byte, 1));
        const bool tillbaka = tecken.size() == 1 && QByteArray(encoder(tecken)) == QByteArrayView(&byte, 1);
        tabell[b] = tillbaka ? tecken[0].unicode() : char16_t(QChar::ReplacementCharacter);
    }
    return tabell;
}

// True when a combining mark follows another character in windows-1255 or
// windows-1258. These sets write Hebrew pointed letters and Vietnamese letters as
// a letter and a mark, and readers differ on them: the C library's converter,
// which libxml2 uses, joins many such pairs into one precomposed letter (by a
// table of its own, not by Unicode's composition); the converter here keeps them
// apart.
bool MarkeringEfterTecken(const QString& text, const QByteArray& namn)
{
    if (namn != "windows-1255" && namn != "windows-1258")
        return false;
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i].category() == QChar::Mark_NonSpacing)
            return true;
    return false;
}

AvkodadText Enkelbyte(QByteArrayView bytes, const QByteArray& namn)
{
    const std::array<char16_t, 256> tabell = Enkelbytetabell(namn);
    QString text(bytes.size(), Qt::Uninitialized);
    bool fel = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        text[i] = QChar(tabell[static_cast<unsigned char>(bytes[i])]);
        fel = fel || text[i] == QChar::ReplacementCharacter;
    }
    const Utfall utfall
        = fel ? Utfall::Skadad : (MarkeringEfterTecken(text, namn) ? Utfall::Sammansatt : Utfall::Konverterad);
    return { utfall, text, QString::fromLatin1(namn) };
}

// How the bytes are read: in the Unicode encoding that a mark shows, or without
// one what the kind of text shows (a document's signature),
// else in the one named (a UTF-8 byte-order mark names UTF-8 whatever the file
// says).
struct Lasart {
    std::optional<Encoding> unicode;
    Kodning kodning;
    qsizetype markLangd = 0;
};

using UtanMark = std::optional<Unicodeborjan> (*)(QByteArrayView);

Lasart ValjLasart(QByteArrayView bytes, UtanMark utanMark, QByteArrayView namngiven)
{
    std::optional<Unicodeborjan> borjan = UnicodeAvMark(bytes);
    if (!borjan)
        borjan = utanMark(bytes);
    if (!borjan)
        return { std::nullopt, TolkaNamn(namngiven), 0 };
    if (borjan->kodning == Encoding::Utf8)
        return { std::nullopt, { Slag::Utf8, "UTF-8" }, borjan->markLangd };
    return { borjan->kodning, {}, borjan->markLangd };
}

AvkodadText Avkoda(const Lasart& lasart, QByteArrayView innehall)
{
    if (lasart.unicode) {
        bool fel = false;
        QString text = AvkodaUnicode(*lasart.unicode, innehall, &fel);
        return { fel ? Utfall::Skadad : Utfall::Konverterad, std::move(text),
            QString::fromLatin1(QStringConverter::nameForEncoding(*lasart.unicode)) };
    }
    const QString namn = QString::fromLatin1(lasart.kodning.namn);
    switch (lasart.kodning.slag) {
    case Slag::Utf8:
        if (innehall.isValidUtf8())
            return { Utfall::Utf8, Utf8Text(innehall), namn };
        return { Utfall::Blandad, Utf8MedLosaByte(innehall), namn };
    case Slag::UsAscii:
    case Slag::Latin1:
    case Slag::Windows1252: {
        const bool iMangden
            = std::all_of(innehall.begin(), innehall.end(), [&](char c) { return IMangden(lasart.kodning.slag, c); });
        return { iMangden ? Utfall::Konverterad : Utfall::Blandad, DecodeWindows1252(innehall), namn };
    }
    case Slag::Enkelbyte:
        return Enkelbyte(innehall, lasart.kodning.namn);
    case Slag::Okand:
        break;
    }
    return { Utfall::OkandKodning, QString(), namn };
}

} // namespace

AvkodadUtf8 AvkodaDokument(const QByteArray& bytes, QByteArrayView namngiven)
{
    const Lasart lasart = ValjLasart(bytes, UnicodeAvSignatur, namngiven);
    const QByteArrayView innehall = QByteArrayView(bytes).sliced(lasart.markLangd);
    if (!lasart.unicode && lasart.kodning.slag == Slag::Utf8 && innehall.isValidUtf8())
        return { Utfall::Utf8, lasart.markLangd > 0 ? innehall.toByteArray() : bytes, QStringLiteral("UTF-8") };
    AvkodadText text = Avkoda(lasart, innehall);
    return { text.utfall, text.text.toUtf8(), std::move(text.kodning) };
}
