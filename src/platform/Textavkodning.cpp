#include "platform/Textavkodning.h"

#include "platform/Strings.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace {

using Encoding = QStringConverter::Encoding;
using Utfall = AvkodadText::Utfall;

struct Unicodeborjan {
    Encoding kodning;
    qsizetype markLangd;  // the byte-order mark, dropped before decoding
};

// The Unicode encoding that a byte-order mark names. UTF-32LE's mark begins with
// UTF-16LE's, so it comes first.
std::optional<Unicodeborjan> UnicodeAvMark(QByteArrayView bytes)
{
    struct Mark {
        QByteArrayView bytes;
        Encoding kodning;
    };
    static const std::array<Mark, 5> markar{{
        {QByteArrayView("\xFF\xFE\0\0", 4), Encoding::Utf32LE},
        {QByteArrayView("\0\0\xFE\xFF", 4), Encoding::Utf32BE},
        {QByteArrayView("\xEF\xBB\xBF", 3), Encoding::Utf8},
        {QByteArrayView("\xFF\xFE", 2), Encoding::Utf16LE},
        {QByteArrayView("\xFE\xFF", 2), Encoding::Utf16BE},
    }};
    for (const Mark& m : markar)
        if (bytes.startsWith(m.bytes))
            return Unicodeborjan{m.kodning, m.bytes.size()};
    return std::nullopt;
}

// The Unicode encoding that the zero bytes at the beginning show. In UTF-32 each
// character's fourth (LE) or first (BE) byte is zero and the one beside it at most
// 0x10. In UTF-16 the letters, digits and signs of Latin scripts leave a zero byte
// in every other place: at least a quarter of the places of one kind, and more than
// of the other, show it; a few stray zero bytes in 8-bit text do not.
std::optional<Unicodeborjan> UnicodeAvNollor(QByteArrayView bytes)
{
    const QByteArrayView borjan = bytes.first(std::min<qsizetype>(bytes.size(), 64 * 1024));
    std::array<qsizetype, 2> nollor{};
    bool utf32le = borjan.size() >= 4;
    bool utf32be = borjan.size() >= 4;
    for (qsizetype i = 0; i < borjan.size(); ++i) {
        const auto b = static_cast<unsigned char>(borjan[i]);
        nollor[std::size_t(i % 2)] += b == 0 ? 1 : 0;
        const qsizetype plats = i % 4;
        utf32be = utf32be && (plats != 0 || b == 0) && (plats != 1 || b <= 0x10);
        utf32le = utf32le && (plats != 3 || b == 0) && (plats != 2 || b <= 0x10);
    }
    if (utf32le)
        return Unicodeborjan{Encoding::Utf32LE, 0};
    if (utf32be)
        return Unicodeborjan{Encoding::Utf32BE, 0};
    const qsizetype platser = borjan.size() / 2;
    if (nollor[1] > nollor[0] && 4 * nollor[1] >= platser)
        return Unicodeborjan{Encoding::Utf16LE, 0};
    if (nollor[0] > nollor[1] && 4 * nollor[0] >= platser)
        return Unicodeborjan{Encoding::Utf16BE, 0};
    return std::nullopt;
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

enum class Slag { Utf8, Windows1252, Enkelbyte, Okand };

struct Kodning {
    Slag slag;
    QByteArray namn;  // the set's own name, as the converter gives it
};

// What a name that a file gives stands for. The converter knows the aliases
// ("latin1", "cp1253", "ascii" …) and gives each set's standard name.
Kodning TolkaNamn(QByteArrayView namngiven)
{
    if (namngiven.isEmpty())
        return {Slag::Utf8, "UTF-8"};
    const QByteArray namn = namngiven.toByteArray();
    const QStringDecoder decoder(namn.constData());
    if (!decoder.isValid())
        return {Slag::Okand, namn};
    // A few sets have no standard name; their own name is taken as given.
    const QByteArray standard = decoder.name() ? QByteArray(decoder.name()) : namn;
    QByteArray enkel;
    for (const char c : standard)
        if (std::isalnum(static_cast<unsigned char>(c)))
            enkel += char(std::tolower(static_cast<unsigned char>(c)));
    if (enkel == "utf8" || enkel.startsWith("utf16") || enkel.startsWith("utf32"))
        return {Slag::Utf8, "UTF-8"};
    if (enkel == "usascii" || enkel == "iso88591" || enkel == "windows1252")
        return {Slag::Windows1252, "Windows-1252"};
    static const QRegularExpression enkelbyte(QStringLiteral("^(iso8859[0-9]+|windows125[0-9])$"));
    if (enkelbyte.match(QString::fromLatin1(enkel)).hasMatch())
        return {Slag::Enkelbyte, standard};
    return {Slag::Okand, namn};
}

// The set's character for each byte; U+FFFD for a byte that is not one character
// which, encoded again, gives the byte back.
std::array<char16_t, 256> Enkelbytetabell(const QByteArray& namn)
{
    QStringDecoder decoder(namn.constData(), QStringConverter::Flag::Stateless);
    QStringEncoder encoder(namn.constData(), QStringConverter::Flag::Stateless);
    std::array<char16_t, 256> tabell{};
    for (std::size_t b = 0; b < tabell.size(); ++b) {
        const char byte = char(b);
        const QString tecken = decoder(QByteArrayView(&byte, 1));
        const bool tillbaka = tecken.size() == 1 && QByteArray(encoder(tecken)) == QByteArrayView(&byte, 1);
        tabell[b] = tillbaka ? tecken[0].unicode() : char16_t(QChar::ReplacementCharacter);
    }
    return tabell;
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
    return {fel ? Utfall::Skadad : Utfall::Konverterad, text, QString::fromLatin1(namn)};
}

} // namespace

AvkodadText AvkodaText(QByteArrayView bytes, QByteArrayView namngiven)
{
    std::optional<Unicodeborjan> borjan = UnicodeAvMark(bytes);
    if (!borjan)
        borjan = UnicodeAvNollor(bytes);
    if (borjan && borjan->kodning != Encoding::Utf8) {
        bool fel = false;
        QString text = AvkodaUnicode(borjan->kodning, bytes.sliced(borjan->markLangd), &fel);
        return {fel ? Utfall::Skadad : Utfall::Konverterad, std::move(text),
                QString::fromLatin1(QStringConverter::nameForEncoding(borjan->kodning))};
    }
    // A UTF-8 byte-order mark names UTF-8 whatever the file says.
    const Kodning kodning = borjan ? Kodning{Slag::Utf8, "UTF-8"} : TolkaNamn(namngiven);
    const QByteArrayView innehall = bytes.sliced(borjan ? borjan->markLangd : 0);
    const QString namn = QString::fromLatin1(kodning.namn);
    switch (kodning.slag) {
    case Slag::Utf8:
        if (innehall.isValidUtf8())
            return {Utfall::Utf8, Utf8Text(innehall), namn};
        return {Utfall::Blandad, Utf8MedLosaByte(innehall), namn};
    case Slag::Windows1252:
        return {Utfall::Konverterad, DecodeWindows1252(innehall), namn};
    case Slag::Enkelbyte:
        return Enkelbyte(innehall, kodning.namn);
    case Slag::Okand:
        break;
    }
    return {Utfall::OkandKodning, QString(), namn};
}
