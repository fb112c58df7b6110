#include "platform/Textavkodning.h"

#include "platform/Strings.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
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

// UTF-32 without a mark: each character's fourth (LE) or first (BE) byte is zero
// and the one beside it at most 0x10.
std::optional<Encoding> Utf32AvNollor(QByteArrayView bytes)
{
    if (bytes.size() < 4 || bytes.size() % 4 != 0)
        return std::nullopt;
    bool le = true;
    bool be = true;
    for (qsizetype i = 0; i < bytes.size() && (le || be); i += 4) {
        const auto b = [&](qsizetype k) { return static_cast<unsigned char>(bytes[i + k]); };
        be = be && b(0) == 0 && b(1) <= 0x10;
        le = le && b(3) == 0 && b(2) <= 0x10;
    }
    if (le)
        return Encoding::Utf32LE;
    if (be)
        return Encoding::Utf32BE;
    return std::nullopt;
}

bool ArRadslutEllerSeparator(char c)
{
    return c == '\n' || c == '\r' || c == ';';
}

// UTF-16 without a mark. The units of the line breaks, separators and Latin
// letters hold a zero high byte, so the zero bytes stand mostly at one place of
// the units, which gives the byte order. The text is UTF-16 throughout when it
// has a line break or separator as a unit, no 8-bit line break or separator
// follows its last unit that holds a zero byte (as where a line of 8-bit text
// follows UTF-16 ones), and every unit reads as an assigned character outside the
// private-use areas (as 8-bit text read in units seldom does).
std::optional<Encoding> Utf16AvNollor(QByteArrayView bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::array<qsizetype, 2> nollor {};
    for (qsizetype i = 0; i < bytes.size(); ++i)
        nollor[std::size_t(i % 2)] += bytes[i] == 0 ? 1 : 0;
    if (nollor[0] == nollor[1])
        return std::nullopt;
    const qsizetype hog = nollor[1] > nollor[0] ? 1 : 0;
    const Encoding kodning = hog == 1 ? Encoding::Utf16LE : Encoding::Utf16BE;
    bool enhetsavgransad = false;
    qsizetype efterSistaNolla = 0;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const char lag = bytes[i + 1 - hog];
        if (bytes[i + hog] == 0) {
            enhetsavgransad = enhetsavgransad || ArRadslutEllerSeparator(lag);
            efterSistaNolla = i + 2;
        } else if (lag == 0) {
            efterSistaNolla = i + 2;
        }
    }
    const QByteArrayView svans = bytes.sliced(efterSistaNolla);
    if (!enhetsavgransad || std::any_of(svans.begin(), svans.end(), ArRadslutEllerSeparator))
        return std::nullopt;
    QStringDecoder decoder(kodning, QStringConverter::Flag::Stateless);
    const QString text = decoder(bytes);
    for (const char32_t tecken : text.toUcs4()) {
        const QChar::Category slag = QChar::category(tecken);
        if (slag == QChar::Other_NotAssigned || slag == QChar::Other_PrivateUse || slag == QChar::Other_Surrogate)
            return std::nullopt;
    }
    return kodning;
}

// The Unicode encoding that the zero bytes of a table without a mark show; none
// for a table without a zero byte (all 8-bit text is only scanned), and none where
// they show neither, so that the NUL characters refuse the table.
std::optional<Unicodeborjan> UnicodeAvNollor(QByteArrayView bytes)
{
    if (!bytes.contains('\0'))
        return std::nullopt;
    std::optional<Encoding> kodning = Utf32AvNollor(bytes);
    if (!kodning)
        kodning = Utf16AvNollor(bytes);
    if (!kodning)
        return std::nullopt;
    return Unicodeborjan { *kodning, 0 };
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

} // namespace

AvkodadText AvkodaTabell(QByteArrayView bytes)
{
    std::optional<Unicodeborjan> borjan = UnicodeAvMark(bytes);
    if (!borjan)
        borjan = UnicodeAvNollor(bytes);
    const QByteArrayView innehall = bytes.sliced(borjan ? borjan->markLangd : 0);
    if (borjan && borjan->kodning != Encoding::Utf8) {
        bool fel = false;
        QString text = AvkodaUnicode(borjan->kodning, innehall, &fel);
        return { fel ? Utfall::Skadad : Utfall::Konverterad, std::move(text),
            QString::fromLatin1(QStringConverter::nameForEncoding(borjan->kodning)) };
    }
    if (innehall.isValidUtf8())
        return { Utfall::Utf8, Utf8Text(innehall), QStringLiteral("UTF-8") };
    return { Utfall::Blandad, Utf8MedLosaByte(innehall), QStringLiteral("UTF-8") };
}
