#include "exchange/Tabellavkodning.h"

#include "exchange/CodePageNeighbours.h"

#include <QList>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <unicode/ucsdet.h>
#include <vector>

namespace
{

using Encoding = QStringConverter::Encoding;
using Utfall = AvkodadTabell::Utfall;

// The detector's likeliest reading must lead every one that gives another text
// by this many of its points (0 to 100) to be taken. Measured on generated tables
// of 1, 3 and 10 rows, 200 of each: at 10 it takes 70 to 100 % of the
// Windows-1252, cp1251, KOI8-R, Shift_JIS and GB18030 ones and 44 to 47 % of the
// cp1250 ones; it reads 13 % of the one-row GB18030 tables wrongly and up to 7 %
// of the other one-row ones, 1 % of the cp1250 ones of three rows, none of the
// others. At 5 it reads up to 18 % wrongly, at 15 it takes 18 to 35 % of the
// cp1250 ones.
constexpr int kVorsprang = 10;

struct Mark {
    QByteArrayView bytes;
    Encoding kodning;
};

// UTF-32LE's mark begins with UTF-16LE's, so it comes first.
const std::array<Mark, 5> kMarkar { {
    { QByteArrayView("\xFF\xFE\0\0", 4), Encoding::Utf32LE },
    { QByteArrayView("\0\0\xFE\xFF", 4), Encoding::Utf32BE },
    { QByteArrayView("\xEF\xBB\xBF", 3), Encoding::Utf8 },
    { QByteArrayView("\xFF\xFE", 2), Encoding::Utf16LE },
    { QByteArrayView("\xFE\xFF", 2), Encoding::Utf16BE },
} };

QString Namn(Encoding kodning)
{
    return QString::fromLatin1(QStringConverter::nameForEncoding(kodning));
}

qsizetype Enhet(Encoding kodning)
{
    switch (kodning) {
    case Encoding::Utf32LE:
    case Encoding::Utf32BE:
        return 4;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        return 2;
    default:
        return 1;
    }
}

bool HasUnpairedSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

// Qt's decoders drop a code unit cut off at the end, and its UTF-16 decoder lets
// unpaired surrogates through: both are errors, as every invalid sequence is (its
// UTF-8 decoder refuses an encoded surrogate itself, so UTF-8 text, the common
// case, is not walked again). A U+FEFF after the mark is a character of the text.
std::optional<QString> AvkodaUnicode(Encoding kodning, QByteArrayView bytes)
{
    QStringDecoder decoder(kodning, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError() || bytes.size() % Enhet(kodning) != 0
        || (kodning != Encoding::Utf8 && HasUnpairedSurrogate(text)))
        return std::nullopt;
    return text;
}

bool ArRadslutEllerSeparator(char32_t c)
{
    return c == '\n' || c == '\r' || c == ';';
}

// What the zero bytes of a Unicode table must also show: a line break or
// separator as a character, and only assigned characters outside the private-use
// areas, as 8-bit text read in units of two or four bytes seldom gives (UTF-16
// "A\nB\n" read as UTF-32 is U+A0041 U+A0042).
bool ArTabelltext(const QString& text)
{
    const QList<uint> tecken = text.toUcs4();
    return std::any_of(tecken.begin(), tecken.end(), ArRadslutEllerSeparator)
        && std::none_of(tecken.begin(), tecken.end(), [](uint c) {
               const QChar::Category slag = QChar::category(c);
               return slag == QChar::Other_NotAssigned || slag == QChar::Other_PrivateUse
                   || slag == QChar::Other_Surrogate;
           });
}

std::optional<Encoding> Unicodetabell(Encoding kodning, QByteArrayView bytes)
{
    const std::optional<QString> text = AvkodaUnicode(kodning, bytes);
    return text && ArTabelltext(*text) ? std::optional(kodning) : std::nullopt;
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
    if (!le && !be)
        return std::nullopt;
    return Unicodetabell(le ? Encoding::Utf32LE : Encoding::Utf32BE, bytes);
}

// UTF-16 without a mark. The units of the line breaks, separators and Latin
// letters hold a zero high byte, so the zero bytes stand mostly at one place of
// the units, which gives the byte order. No 8-bit line break or separator may
// follow the last unit that holds a zero byte (as where a line of 8-bit text
// follows UTF-16 ones).
std::optional<Encoding> Utf16AvNollor(QByteArrayView bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::array<qsizetype, 2> nollor {};
    for (qsizetype i = 0; i < bytes.size(); ++i)
        nollor[std::size_t(i % 2)] += bytes[i] == 0 ? 1 : 0;
    if (nollor[0] == nollor[1])
        return std::nullopt;
    qsizetype efterSistaNolla = 0;
    for (qsizetype i = 0; i < bytes.size(); i += 2)
        if (bytes[i] == 0 || bytes[i + 1] == 0)
            efterSistaNolla = i + 2;
    const QByteArrayView svans = bytes.sliced(efterSistaNolla);
    if (std::any_of(svans.begin(), svans.end(), [](char c) { return ArRadslutEllerSeparator(char32_t(c)); }))
        return std::nullopt;
    return Unicodetabell(nollor[1] > nollor[0] ? Encoding::Utf16LE : Encoding::Utf16BE, bytes);
}

AvkodadTabell Unicode(Encoding kodning, QByteArrayView bytes)
{
    std::optional<QString> text = AvkodaUnicode(kodning, bytes);
    if (!text || text->contains(QChar(0)))
        return { Utfall::Ogiltig, QString(), Namn(kodning) };
    return { Utfall::Last, std::move(*text), Namn(kodning) };
}

// One reading the detector offers, with its points (0 to 100).
struct Gissning {
    QByteArray namn;
    int poang = 0;
};

// The converter reads a byte that the code page leaves undefined (0x81 in
// Windows-1252) as the C1 control of its number, and the user-defined areas of
// the East Asian sets (Shift_JIS F040, Big5 8140 …) as private-use characters:
// no spreadsheet cell holds either, and in text of another code page they stand
// where its letters do ("śr" in cp1250 is one in Big5). The bytes are not valid
// in such a reading. A high surrogate from DB80 on begins a character of planes
// 15 and 16, which are private use.
bool HarOdefinierade(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x80 && u <= 0x9F) || (u >= 0xE000 && u <= 0xF8FF) || (u >= 0xDB80 && u <= 0xDBFF);
    });
}

// True for a set in which the bytes of a table's separators, quotes, line breaks
// and letters of US-ASCII stand for themselves: not UTF-16 or UTF-32, which the
// zero bytes decide, nor EBCDIC.
bool BevararAscii(const char* namn)
{
    static const QByteArray ascii = "\t\r\n \";0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QStringDecoder decoder(namn, QStringConverter::Flag::Stateless);
    return decoder.isValid() && QString(decoder(ascii)) == QLatin1StringView(ascii);
}

// The text in the named code page; none where the bytes are not valid in it.
std::optional<QString> Lasning(const QByteArray& namn, QByteArrayView bytes)
{
    QStringDecoder decoder(namn.constData(), QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError() || HarOdefinierade(text))
        return std::nullopt;
    return text;
}

// The detector's readings, the likeliest first (the points fall).
std::vector<Gissning> Gissningar(QByteArrayView bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detektor(ucsdet_open(&status), ucsdet_close);
    const auto langd = int32_t(std::min<qsizetype>(bytes.size(), std::numeric_limits<int32_t>::max()));
    ucsdet_setText(detektor.get(), bytes.data(), langd, &status);
    int32_t antal = 0;
    const UCharsetMatch** traffar = ucsdet_detectAll(detektor.get(), &antal, &status);
    std::vector<Gissning> gissningar;
    for (int32_t i = 0; U_SUCCESS(status) && i < antal; ++i) {
        const char* namn = ucsdet_getName(traffar[i], &status);
        const int32_t poang = ucsdet_getConfidence(traffar[i], &status);
        if (U_SUCCESS(status) && BevararAscii(namn))
            gissningar.push_back({ namn, poang });
    }
    return gissningar;
}

// True where the bytes hold a valid UTF-8 sequence of more than one byte whose
// first byte lies between `lag` and `hog`.
bool HarUtf8Sekvens(QByteArrayView bytes, unsigned char lag, unsigned char hog)
{
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        const auto forsta = static_cast<unsigned char>(bytes[i]);
        if (forsta < lag || forsta > hog)
            continue;
        const qsizetype langd = forsta < 0xE0 ? 2 : (forsta < 0xF0 ? 3 : 4);
        if (i + langd <= bytes.size() && bytes.sliced(i, langd).isValidUtf8())
            return true;
    }
    return false;
}

// UTF-8 with damage, which no code page reads as it was written. The detector
// rates UTF-8 where the valid sequences outnumber the other 8-bit bytes tenfold,
// and also where a lone first byte at the very end is the only 8-bit byte (a
// code page's letter there): so only with a valid sequence. Fewer valid sequences
// are also damaged UTF-8 where they are the letters U+0080 to U+00FF (C2 or C3 and
// a byte 80 to BF) and the reading turns them into "Ã", "Ă" or "Â" and a sign, as in a
// UTF-8 sheet into which one cell was pasted in Windows-1252: text in such a code
// page seldom holds those pairs.
bool ArSkadadUtf8(QByteArrayView bytes, bool betygsatt, const QByteArray& kodsida)
{
    if (betygsatt && HarUtf8Sekvens(bytes, 0xC2, 0xF4))
        return true;
    if (kodsida.isEmpty())
        return false;
    const QString c3 = QStringDecoder(kodsida.constData())("\xC3");
    return (c3 == QChar(0xC3) || c3 == QChar(0x102)) && HarUtf8Sekvens(bytes, 0xC2, 0xC3);
}

// The detector's reading `text` in `kodsida`, or that of a close neighbour the
// text shows it to be in; refused naming both where it shows neither.
AvkodadTabell AmongNeighbours(QByteArrayView bytes, const QByteArray& kodsida, QString text)
{
    const NeighbourChoice val = ChooseAmongNeighbours(bytes, kodsida);
    const QString namn = QString::fromLatin1(val.codePage);
    if (!val.tiedWith.isEmpty())
        return { Utfall::Osaker, QString(), namn + QStringLiteral(", ") + QString::fromLatin1(val.tiedWith) };
    if (val.codePage == kodsida)
        return { Utfall::Last, std::move(text), namn };
    std::optional<QString> granne = Lasning(val.codePage, bytes);
    if (!granne)
        return { Utfall::Osaker, QString(), namn };
    return { Utfall::Last, std::move(*granne), namn };
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// True where a letter of another script stands between two Latin letters, as
// "ciep這wnicza": a double-byte set reads a letter of a single-byte code page and
// the byte after it as one character, which no word of either script holds.
bool BreaksALatinWord(QStringView text)
{
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() > 0x7F && c.isLetter() && c.script() != QChar::Script_Latin && IsAsciiLetter(text[i - 1])
            && IsAsciiLetter(text[i + 1]))
            return true;
    }
    return false;
}

// The detector's likeliest reading and the first after it that reads the bytes
// otherwise, for the message of a table that cannot be told.
QString Candidates(const std::vector<Gissning>& gissningar, QByteArrayView bytes, const QString& text)
{
    QString namn = QString::fromLatin1(gissningar.front().namn);
    for (auto annan = gissningar.begin() + 1; annan != gissningar.end(); ++annan) {
        const std::optional<QString> lasning = Lasning(annan->namn, bytes);
        if (lasning && *lasning != text)
            return namn + QStringLiteral(", ") + QString::fromLatin1(annan->namn);
    }
    return namn;
}

// 8-bit text that is no valid UTF-8 (nor damaged UTF-8): the detector's likeliest
// reading, where the bytes are valid in it, it leads every reading that gives
// another text (or none, as one the bytes are not valid in) by kVorsprang points
// and it breaks no word.
// The readings are compared one at a time, so that no more than two texts of the
// table are held (a detector offers up to a dozen).
AvkodadTabell Kodsida(QByteArrayView bytes)
{
    std::vector<Gissning> gissningar = Gissningar(bytes);
    const bool utf8 = std::erase_if(gissningar, [](const Gissning& g) { return g.namn == "UTF-8"; }) > 0;
    std::optional<QString> text = gissningar.empty() ? std::nullopt : Lasning(gissningar.front().namn, bytes);
    if (ArSkadadUtf8(bytes, utf8, text ? gissningar.front().namn : QByteArray()))
        return { Utfall::Osaker, QString(), QStringLiteral("UTF-8") };
    // 8-bit text without a NUL is some code page's text, though too little of it
    // for the detector to name one (a lone "café").
    if (gissningar.empty())
        return { Utfall::Osaker, QString(), QString() };
    const Gissning& forsta = gissningar.front();
    const QString namn = QString::fromLatin1(forsta.namn);
    if (!text)
        return { Utfall::Osaker, QString(), namn };
    for (auto annan = gissningar.begin() + 1; annan != gissningar.end() && forsta.poang - annan->poang < kVorsprang;
         ++annan)
        if (Lasning(annan->namn, bytes) != text)
            return { Utfall::Osaker, QString(), namn + QStringLiteral(", ") + QString::fromLatin1(annan->namn) };
    // However sure the detector is, a reading that breaks words is not the text's.
    if (BreaksALatinWord(*text))
        return { Utfall::Osaker, QString(), Candidates(gissningar, bytes, *text) };
    return AmongNeighbours(bytes, forsta.namn, std::move(*text));
}

} // namespace

AvkodadTabell AvkodaTabell(QByteArrayView bytes)
{
    for (const Mark& mark : kMarkar)
        if (bytes.startsWith(mark.bytes))
            return Unicode(mark.kodning, bytes.sliced(mark.bytes.size()));
    if (bytes.contains('\0')) {
        std::optional<Encoding> kodning = Utf32AvNollor(bytes);
        if (!kodning)
            kodning = Utf16AvNollor(bytes);
        return kodning ? Unicode(*kodning, bytes) : AvkodadTabell { Utfall::Ogiltig, QString(), QString() };
    }
    if (bytes.isValidUtf8())
        return Unicode(Encoding::Utf8, bytes);
    return Kodsida(bytes);
}
