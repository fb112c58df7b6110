#include "exchange/Tabellavkodning.h"

#include "exchange/CodePageNeighbours.h"
#include "exchange/LetterFrequencies.h"
#include "exchange/ReadingSigns.h"
#include "exchange/SingleByteCodePages.h"

#include <QList>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <unicode/ucsdet.h>
#include <vector>

namespace
{

using Encoding = QStringConverter::Encoding;
using Utfall = AvkodadTabell::Utfall;

// Where several readings of East Asian sets show no sign of a wrong one, the
// detector's likeliest must lead each of the others by this many of its points
// (0 to 100) to be taken.
constexpr int kVorsprang = 10;

// Where several readings in Latin, Cyrillic or Greek letters show no sign of a wrong
// one, the likeliest by its letters must be this many times likelier than each
// of the others to be taken (exchange/LetterFrequencies.h).
const double kLetterLead = std::log(50.0);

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
        return { Utfall::Ogiltig, QString(), Namn(kodning), {} };
    return { Utfall::Last, std::move(*text), Namn(kodning), {} };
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
    if (const ByteTable* table = SingleByteTable(namn))
        return ReadThrough(*table, bytes);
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

// Every code page the detector can name, and the neighbours it names none of,
// in which the readings of a table without a mark are judged.
constexpr std::array<const char*, 23> kCodePages { "windows-1252", "ISO-8859-1", "ISO-8859-15", "windows-1250",
    "ISO-8859-2", "windows-1251", "KOI8-R", "ISO-8859-5", "ISO-8859-7", "windows-1253", "ISO-8859-9", "windows-1254",
    "ISO-8859-8", "windows-1255", "ISO-8859-6", "windows-1256", "Shift_JIS", "EUC-JP", "GB18030", "Big5", "EUC-KR",
    "ISO-2022-JP", "ISO-2022-KR" };

// One reading of a table without a mark.
struct Candidate {
    QByteArray name;
    qsizetype signs = 0;
    int points = 0; // the detector's, 0 where it does not name the reading
    bool rated = false; // whether the detector names it
};

std::optional<Encoding> UnicodeNamed(const QByteArray& name)
{
    return name == "UTF-8" || name == "UTF-16LE" || name == "UTF-16BE" ? QStringConverter::encodingForName(name)
                                                                       : std::nullopt;
}

// The text in the named encoding, none where the bytes are not valid in it.
std::optional<QString> ReadIn(const QByteArray& name, QByteArrayView bytes)
{
    const std::optional<Encoding> unicode = UnicodeNamed(name);
    return unicode ? AvkodaUnicode(*unicode, bytes) : Lasning(name, bytes);
}

// The names of the readings to judge, those the detector names first.
std::vector<QByteArray> ReadingNames(QByteArrayView bytes, const std::vector<Gissning>& gissningar)
{
    std::vector<QByteArray> names;
    const auto add = [&names](const QByteArray& name) {
        if (std::none_of(names.begin(), names.end(),
                [&name](const QByteArray& n) { return n.compare(name, Qt::CaseInsensitive) == 0; }))
            names.push_back(name);
    };
    if (bytes.isValidUtf8())
        add("UTF-8");
    for (const Gissning& gissning : gissningar)
        add(gissning.namn);
    for (const char* name : kCodePages)
        add(name);
    // UTF-16 without a zero byte: a text without a character below U+0100, as
    // one cell of Cyrillic or East Asian letters.
    if (bytes.size() % 2 == 0) {
        add("UTF-16LE");
        add("UTF-16BE");
    }
    return names;
}

// True where a close neighbour of the reading (ISO-8859-1 and -15, ISO-8859-2
// and Windows-1250 …) reads the text better at the bytes they read otherwise.
bool IsAWrongNeighbour(QByteArrayView bytes, const QByteArray& name)
{
    const NeighbourChoice val = ChooseAmongNeighbours(bytes, name);
    return val.tiedWith.isEmpty() && val.codePage.compare(name, Qt::CaseInsensitive) != 0;
}

// Of the readings without a sign, drops those a close neighbour reads better.
void DropWrongNeighbours(QByteArrayView bytes, std::vector<Candidate>& clean)
{
    std::erase_if(clean, [bytes](const Candidate& c) { return IsAWrongNeighbour(bytes, c.name); });
}

// The sets of several bytes a character that the detector weighs by how often
// each character occurs.
bool IsEastAsian(const QByteArray& name)
{
    static const std::array<QByteArrayView, 7> sets { "Shift_JIS", "EUC-JP", "GB18030", "Big5", "EUC-KR", "ISO-2022-JP",
        "ISO-2022-KR" };
    return std::find(sets.begin(), sets.end(), QByteArrayView(name)) != sets.end();
}

// Where the readings without a sign are all of East Asian sets the detector
// names, the one it rates above every other by kVorsprang points: readings that
// are all Han characters tell themselves apart only by how often their
// characters occur, which the detector weighs.
std::optional<Candidate> DetectorsLead(const std::vector<Candidate>& clean)
{
    if (clean.empty()
        || std::any_of(clean.begin(), clean.end(), [](const Candidate& c) { return !c.rated || !IsEastAsian(c.name); }))
        return std::nullopt;
    const auto best = std::max_element(
        clean.begin(), clean.end(), [](const Candidate& a, const Candidate& b) { return a.points < b.points; });
    for (auto other = clean.begin(); other != clean.end(); ++other)
        if (other != best && best->points - other->points < kVorsprang)
            return std::nullopt;
    return *best;
}

// Where the readings without a sign are all of Latin, Cyrillic or Greek letters, the one
// whose letters its language writes far more often than the others' theirs, and
// that the detector, which weighs the letter pairs of whole words, rates no lower
// than any of them: letters alone cannot tell "naïf pièce" from "naďf pičce".
std::optional<QByteArray> LikeliestByLetters(
    const std::vector<Candidate>& clean, const std::vector<std::pair<QString, QByteArray>>& texts)
{
    std::vector<std::pair<double, Candidate>> likelihoods;
    for (const Candidate& candidate : clean) {
        const auto text = std::find_if(
            texts.begin(), texts.end(), [&candidate](const auto& t) { return t.second == candidate.name; });
        const std::optional<double> likelihood = LetterLikelihood(text->first);
        if (!likelihood)
            return std::nullopt;
        likelihoods.emplace_back(*likelihood, candidate);
    }
    std::sort(likelihoods.begin(), likelihoods.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (likelihoods.size() < 2 || likelihoods[0].first - likelihoods[1].first < kLetterLead)
        return std::nullopt;
    const Candidate& best = likelihoods.front().second;
    if (std::any_of(clean.begin(), clean.end(), [&best](const Candidate& c) { return c.points > best.points; }))
        return std::nullopt;
    return best.name;
}

// The readings to offer where none is clearly right: every one without a sign,
// then, up to a handful, those that show the fewest, as a text may hold a sign
// in its right reading ("ab¾cd") where wrong ones read cleanly.
QStringList Offered(std::vector<Candidate> candidates, const std::vector<Candidate>& clean)
{
    constexpr qsizetype kMostOffered = 5;
    const auto isClean = [&clean](const Candidate& c) {
        return std::any_of(clean.begin(), clean.end(), [&c](const Candidate& k) { return k.name == c.name; });
    };
    std::stable_sort(candidates.begin(), candidates.end(), [&isClean](const Candidate& a, const Candidate& b) {
        if (isClean(a) != isClean(b))
            return isClean(a);
        return a.signs != b.signs ? a.signs < b.signs : a.points > b.points;
    });
    QStringList names;
    for (const Candidate& candidate : candidates)
        if (isClean(candidate) || names.size() < kMostOffered)
            names.append(QString::fromLatin1(candidate.name));
    return names;
}

// Text without a mark or a zero byte that is no valid UTF-8 without a sign of a
// wrong reading: every encoding it may be in is tried, and a reading is taken
// where it alone shows no sign of a wrong one (exchange/ReadingSigns.h), after
// close neighbours have been told apart by the bytes they read otherwise and
// readings of East Asian sets by the detector, and readings in Latin, Cyrillic or
// Greek letters by how often their languages write them; where several remain,
// or none, the user is offered those that remain and those that show the fewest.
// Identical readings count once. Only the texts of readings without a sign are
// held, seldom more than one or two.
AvkodadTabell Judged(QByteArrayView bytes)
{
    std::vector<Gissning> gissningar = Gissningar(bytes);
    const bool utf8 = std::erase_if(gissningar, [](const Gissning& g) { return g.namn == "UTF-8"; }) > 0;
    if (!bytes.isValidUtf8()) {
        const bool forstaLaser = !gissningar.empty() && Lasning(gissningar.front().namn, bytes);
        if (ArSkadadUtf8(bytes, utf8, forstaLaser ? gissningar.front().namn : QByteArray()))
            return { Utfall::Osaker, QString(), QStringLiteral("UTF-8"), {} };
    }
    std::vector<Candidate> candidates;
    std::vector<Candidate> clean;
    std::vector<std::pair<QString, QByteArray>> cleanTexts;
    std::vector<std::size_t> seen;
    std::vector<const ByteTable*> seenTables;
    const BytesPresent present = PresentIn(bytes);
    for (const QByteArray& name : ReadingNames(bytes, gissningar)) {
        // Readings that give the same text are one: those of single-byte code
        // pages are told alike by their tables, without reading them.
        const ByteTable* table = SingleByteTable(name);
        if (table && std::any_of(seenTables.begin(), seenTables.end(), [&](const ByteTable* seenTable) {
                return ReadAlike(*seenTable, *table, present);
            }))
            continue;
        std::optional<QString> text = ReadIn(name, bytes);
        if (!text)
            continue;
        const std::size_t hash = qHash(*text);
        if (std::find(seen.begin(), seen.end(), hash) != seen.end())
            continue;
        seen.push_back(hash);
        if (table)
            seenTables.push_back(table);
        const auto rating
            = std::find_if(gissningar.begin(), gissningar.end(), [&name](const Gissning& g) { return g.namn == name; });
        const Candidate candidate { name, SignsOfAWrongReading(*text), rating == gissningar.end() ? 0 : rating->poang,
            rating != gissningar.end() };
        candidates.push_back(candidate);
        if (candidate.signs == 0) {
            clean.push_back(candidate);
            cleanTexts.emplace_back(std::move(*text), name);
        }
    }
    DropWrongNeighbours(bytes, clean);
    std::optional<QByteArray> taken = clean.size() == 1 ? std::optional(clean.front().name) : std::nullopt;
    if (!taken)
        if (const std::optional<Candidate> lead = DetectorsLead(clean))
            taken = lead->name;
    if (!taken)
        taken = LikeliestByLetters(clean, cleanTexts);
    if (taken) {
        for (auto& [text, name] : cleanTexts)
            if (name == *taken)
                return { Utfall::Last, std::move(text), QString::fromLatin1(name), {} };
    }
    if (candidates.empty())
        return { Utfall::Ogiltig, QString(), QString(), {} };
    return { Utfall::Osaker, QString(), QString(), Offered(std::move(candidates), clean) };
}

// Judging every reading of a large table would decode it once for each: its
// readings are judged on its first lines, and only the one taken there is
// decoded whole. The first lines are some kJudgedBytes, as much as the charset
// detector weighs of any text, cut after a line feed, which none of the code
// pages here uses inside a character, at an even length where the whole is, so
// that a UTF-16 reading is judged at the units it has in the whole.
constexpr qsizetype kJudgedBytes = 8 * 1024;

QByteArrayView FirstLines(QByteArrayView bytes)
{
    if (bytes.size() <= kJudgedBytes)
        return {};
    for (qsizetype i = kJudgedBytes - 1; i > 0; --i)
        if (bytes[i] == '\n' && (bytes.size() % 2 != 0 || i % 2 != 0))
            return bytes.first(i + 1);
    return {};
}

// True where every byte beyond US-ASCII in `rest` also stands in `first`: then
// each single-byte reading of the rest is valid and reads as another wherever it
// does so in the first lines.
bool HoldsNoOtherLetters(QByteArrayView first, QByteArrayView rest)
{
    const BytesPresent present = PresentIn(first);
    return std::all_of(rest.begin(), rest.end(), [&present](char byte) {
        const auto b = static_cast<unsigned char>(byte);
        return b < 0x80 || present[b];
    });
}

// The reading the first lines of a large table take, where the whole table
// bears it out: the rest brings no byte beyond US-ASCII the first lines lack,
// the whole is valid in the reading and begins with the first lines' text, the
// rest shows no sign of a wrong reading, and no close neighbour reads the whole
// better. The rules that tell damaged UTF-8
// weigh the whole, so a table that holds a UTF-8 sequence is judged whole, as is
// one whose first lines take no reading.
std::optional<AvkodadTabell> TakenOnItsFirstLines(QByteArrayView bytes)
{
    const QByteArrayView first = FirstLines(bytes);
    if (first.isEmpty() || !HoldsNoOtherLetters(first, bytes.sliced(first.size())) || HarUtf8Sekvens(bytes, 0xC2, 0xF4))
        return std::nullopt;
    const AvkodadTabell judged = Judged(first);
    if (judged.utfall != Utfall::Last)
        return std::nullopt;
    const QByteArray name = judged.kodning.toLatin1();
    std::optional<QString> text = ReadIn(name, bytes);
    if (!text || !text->startsWith(judged.text)
        || SignsOfAWrongReading(QStringView(*text).sliced(judged.text.size())) > 0 || IsAWrongNeighbour(bytes, name))
        return std::nullopt;
    return AvkodadTabell { Utfall::Last, std::move(*text), judged.kodning, {} };
}

// Text without a mark or a zero byte: valid UTF-8 that shows no sign of a wrong
// reading is UTF-8; else its readings are judged, on its first lines where it is
// large.
AvkodadTabell WithoutMark(QByteArrayView bytes)
{
    if (bytes.isValidUtf8()) {
        std::optional<QString> text = AvkodaUnicode(Encoding::Utf8, bytes);
        if (text && SignsOfAWrongReading(*text) == 0)
            return { Utfall::Last, std::move(*text), QStringLiteral("UTF-8"), {} };
    }
    if (std::optional<AvkodadTabell> taken = TakenOnItsFirstLines(bytes))
        return std::move(*taken);
    return Judged(bytes);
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
        return kodning ? Unicode(*kodning, bytes) : AvkodadTabell { Utfall::Ogiltig, QString(), QString(), {} };
    }
    return WithoutMark(bytes);
}

std::optional<QString> ReadInCandidate(QByteArrayView bytes, const QString& encoding)
{
    return ReadIn(encoding.toLatin1(), bytes);
}
