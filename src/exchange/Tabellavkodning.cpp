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
#include <type_traits>
#include <uchardet/uchardet.h>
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

// The sets of several bytes a character that spreadsheets write tables in.
constexpr std::array<const char*, 8> kMultiByte { "Shift_JIS", "EUC-JP", "GB18030", "Big5", "EUC-KR", "ISO-2022-JP",
    "ISO-2022-KR", "Big5-HKSCS" };

// One reading of a table without a mark.
struct Candidate {
    QByteArray name;
    qsizetype signs = 0;
    int points = 0; // the detector's, 0 where it does not name the reading
    bool rated = false; // whether the detector names it
    std::optional<double> letters; // how likely its letters are (exchange/LetterFrequencies.h)
    bool namedBySecondDetector = false;
    // How many detectors name it first among the readings without a sign.
    int votes = 0;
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
std::vector<QByteArray> ReadingNames(QByteArrayView bytes, const std::vector<Gissning>& gissningar, bool utf16)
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
    for (const QString& name : EveryCodePage())
        add(name.toLatin1());
    // UTF-16 without a zero byte: a text without a character below U+0100, as
    // one cell of Cyrillic or East Asian letters.
    if (utf16 && bytes.size() % 2 == 0) {
        add("UTF-16LE");
        add("UTF-16BE");
    }
    return names;
}

// The text that a second detector, whose language models cover code pages the
// first does not (the Baltic and DOS ones, KOI8-U, the Mac's), reads the bytes
// as; none where it names no set the converter knows.
std::optional<QString> SecondDetectorsReading(QByteArrayView bytes)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, decltype(&uchardet_delete)> detector(
        uchardet_new(), uchardet_delete);
    if (uchardet_handle_data(detector.get(), bytes.data(), std::size_t(bytes.size())) != 0)
        return std::nullopt;
    uchardet_data_end(detector.get());
    const QByteArray name = uchardet_get_charset(detector.get());
    if (name.isEmpty() || UnicodeNamed(name.toUpper()))
        return std::nullopt;
    QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder(bytes);
    return decoder.hasError() ? std::nullopt : std::optional(std::move(text));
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
    return std::find(kMultiByte.begin(), kMultiByte.end(), QByteArrayView(name)) != kMultiByte.end();
}

// The reading of an East Asian set that the detector rates above every other
// reading without a sign by kVorsprang points, where those readings are all of
// East Asian sets it names, or where the second detector names it too: readings
// that are all Han characters tell themselves apart only by how often their
// characters occur, which the detectors weigh, and a short text of them reads
// cleanly in many a single-byte code page as well (as Thai or Cyrillic letters).
std::optional<Candidate> DetectorsLead(const std::vector<Candidate>& clean)
{
    const auto best = std::max_element(
        clean.begin(), clean.end(), [](const Candidate& a, const Candidate& b) { return a.points < b.points; });
    if (best == clean.end() || !best->rated || !IsEastAsian(best->name))
        return std::nullopt;
    const bool allEastAsian
        = std::all_of(clean.begin(), clean.end(), [](const Candidate& c) { return c.rated && IsEastAsian(c.name); });
    if (!allEastAsian && !best->namedBySecondDetector)
        return std::nullopt;
    for (auto other = clean.begin(); other != clean.end(); ++other)
        if (other != best && other->rated && best->points - other->points < kVorsprang)
            return std::nullopt;
    return *best;
}

// The readings without a sign, those more detectors name first, then the
// likeliest by their letters (those whose letters are not weighed last), then by
// the detector's points. The detectors weigh letter pairs in the languages they
// know; where they disagree, or know none, the letters tell.
void SortByLetters(std::vector<Candidate>& clean)
{
    const auto firstRated = std::max_element(
        clean.begin(), clean.end(), [](const Candidate& a, const Candidate& b) { return a.points < b.points; });
    for (Candidate& candidate : clean)
        candidate.votes = int(candidate.namedBySecondDetector)
            + int(firstRated != clean.end() && firstRated->rated && candidate.name == firstRated->name);
    std::stable_sort(clean.begin(), clean.end(), [](const Candidate& a, const Candidate& b) {
        if (a.votes != b.votes)
            return a.votes > b.votes;
        if (a.letters.has_value() != b.letters.has_value())
            return a.letters.has_value();
        if (a.letters && *a.letters != *b.letters)
            return *a.letters > *b.letters;
        return a.points > b.points;
    });
}

// True where the first of the readings without a sign (sorted by SortByLetters)
// has letters its language writes far more often than the next one's theirs.
bool FirstByLetters(const std::vector<Candidate>& clean)
{
    return clean.size() >= 2 && clean[0].letters && clean[1].letters
        && *clean[0].letters - *clean[1].letters >= kLetterLead;
}

// True where the first of the readings without a sign is likeliest by its
// letters, a detector names it first and neither names another: letters alone
// cannot tell "naïf pièce" from "naďf pičce", nor "niño" from "niżo" in a short
// text, which the detectors weigh as letter pairs of whole words.
bool LeadsByLetters(const std::vector<Candidate>& clean)
{
    if (!FirstByLetters(clean) || clean.front().votes == 0)
        return false;
    const Candidate& best = clean.front();
    return std::none_of(clean.begin() + 1, clean.end(),
        [&best](const Candidate& c) { return c.points > best.points || c.namedBySecondDetector; });
}

// True where the evidence supports the first of the readings without a sign:
// it is the only one, or both detectors name it first and its letters are the
// likeliest. One detector alone is often wrong on a short text ("così più" is
// Lithuanian to one), and so are the letters ("niño" as "niżo").
bool TellsTheFirst(const std::vector<Candidate>& clean)
{
    return clean.size() == 1
        || (clean.size() > 1 && clean[0].votes == 2 && clean[0].letters && clean[1].letters
            && *clean[0].letters > *clean[1].letters);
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
    QStringList names;
    for (const Candidate& candidate : clean)
        names.append(QString::fromLatin1(candidate.name));
    std::erase_if(candidates, isClean);
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.signs != b.signs ? a.signs < b.signs : a.points > b.points;
    });
    for (qsizetype i = 0; i < qsizetype(candidates.size()) && i < kMostOffered; ++i)
        names.append(QString::fromLatin1(candidates[std::size_t(i)].name));
    return names;
}

// Text without a mark or a zero byte that is no valid UTF-8: every encoding it
// may be in is tried, and a reading is taken where it alone shows no sign of a
// wrong one (exchange/ReadingSigns.h), after close neighbours have been told
// apart by the bytes they read otherwise and readings of East Asian sets by the
// detector, and readings in Latin, Cyrillic or Greek letters by how often their
// languages write them; where several remain, or none, the user is offered
// those that remain, the likeliest by their letters first, and those that show
// the fewest. The first is preselected where the letters or both detectors tell
// it. Identical readings count once. Only the texts of readings without a sign
// are held, seldom more than a few.
AvkodadTabell Judged(QByteArrayView bytes, bool utf16)
{
    std::vector<Gissning> gissningar = Gissningar(bytes);
    const bool utf8 = std::erase_if(gissningar, [](const Gissning& g) { return g.namn == "UTF-8"; }) > 0;
    const bool forstaLaser = !gissningar.empty() && Lasning(gissningar.front().namn, bytes);
    if (ArSkadadUtf8(bytes, utf8, forstaLaser ? gissningar.front().namn : QByteArray()))
        return { Utfall::Osaker, QString(), QStringLiteral("UTF-8"), {} };
    const std::optional<QString> second = SecondDetectorsReading(bytes);
    const std::size_t secondHash = second ? qHash(*second) : 0;
    std::vector<Candidate> candidates;
    std::vector<Candidate> clean;
    std::vector<std::pair<QString, QByteArray>> cleanTexts;
    std::vector<std::size_t> seen;
    std::vector<const ByteTable*> seenTables;
    const std::vector<unsigned char> beyondAscii = BeyondAscii(PresentIn(bytes));
    for (const QByteArray& name : ReadingNames(bytes, gissningar, utf16)) {
        // Readings that give the same text are one: those of single-byte code
        // pages are told alike by their tables, without reading them.
        const ByteTable* table = SingleByteTable(name);
        if (table && std::any_of(seenTables.begin(), seenTables.end(), [&](const ByteTable* seenTable) {
                return ReadAlike(*seenTable, *table, beyondAscii);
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
        Candidate candidate { name, SignsOfAWrongReading(*text), rating == gissningar.end() ? 0 : rating->poang,
            rating != gissningar.end(), std::nullopt, second && secondHash == hash && *second == *text };
        if (candidate.signs == 0) {
            candidate.letters = LetterLikelihood(*text);
            clean.push_back(candidate);
            cleanTexts.emplace_back(std::move(*text), name);
        }
        candidates.push_back(candidate);
    }
    DropWrongNeighbours(bytes, clean);
    SortByLetters(clean);
    std::optional<QByteArray> taken = clean.size() == 1 ? std::optional(clean.front().name) : std::nullopt;
    if (!taken)
        if (const std::optional<Candidate> lead = DetectorsLead(clean))
            taken = lead->name;
    if (!taken && LeadsByLetters(clean))
        taken = clean.front().name;
    if (taken) {
        for (auto& [text, name] : cleanTexts)
            if (name == *taken)
                return { Utfall::Last, std::move(text), QString::fromLatin1(name), {} };
    }
    if (candidates.empty())
        return { Utfall::Ogiltig, QString(), QString(), {} };
    AvkodadTabell asked { Utfall::Osaker, QString(), QString(), Offered(std::move(candidates), clean) };
    asked.preselected = TellsTheFirst(clean);
    return asked;
}

// A large table is judged on a sample: its first lines, some kFirstBytes cut
// after a line feed (which none of the code pages here uses inside a character),
// then lines that hold bytes beyond US-ASCII, where the readings differ: each
// line that holds such a byte the sample lacks, and others up to kSampleBytes.
// Of a long line only a piece around that byte is taken, cut where a byte below
// 0x40 stands (which no set of several bytes uses inside a character). So the
// sample holds every byte value of the table, and judging it takes a time
// bounded whatever the table's size.
constexpr qsizetype kFirstBytes = 8 * 1024;
constexpr qsizetype kSampleBytes = 64 * 1024;
constexpr qsizetype kPieceBytes = 512;

qsizetype LineEnd(QByteArrayView bytes, qsizetype from)
{
    const qsizetype lf = bytes.indexOf('\n', from);
    return lf < 0 ? bytes.size() : lf + 1;
}

// The piece of the line [start, end) around the byte at `at`.
QByteArrayView PieceAround(QByteArrayView bytes, qsizetype start, qsizetype end, qsizetype at)
{
    if (end - start <= 2 * kPieceBytes)
        return bytes.sliced(start, end - start);
    const auto isCut = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]) < 0x40; };
    qsizetype from = at;
    while (from > start && at - from < kPieceBytes && !isCut(from - 1))
        --from;
    qsizetype to = at + 1;
    while (to < end && to - at < kPieceBytes && !isCut(to))
        ++to;
    return bytes.sliced(from, to - from);
}

} // namespace

QByteArray JudgedSample(QByteArrayView bytes)
{
    if (bytes.size() <= kSampleBytes)
        return bytes.toByteArray();
    QByteArray sample = bytes.first(std::min(LineEnd(bytes, kFirstBytes - 1), kFirstBytes * 2)).toByteArray();
    BytesPresent present = PresentIn(sample);
    for (qsizetype start = sample.size(); start < bytes.size();) {
        const qsizetype end = LineEnd(bytes, start);
        qsizetype at = -1;
        for (qsizetype i = start; i < end && at < 0; ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b >= 0x80 && (!present[b] || sample.size() < kSampleBytes))
                at = i;
        }
        if (at >= 0) {
            const QByteArrayView piece = PieceAround(bytes, start, end, at);
            sample += piece;
            if (!piece.endsWith('\n'))
                sample += '\n';
            for (const char byte : piece)
                present[static_cast<unsigned char>(byte)] = true;
        }
        start = end;
    }
    return sample;
}

namespace
{

// True where every byte of `bytes` is a character in the single-byte code page
// or, for a set of several bytes, where the whole reads in it.
bool ReadsWhole(QByteArrayView bytes, const BytesPresent& present, const QString& name)
{
    if (const ByteTable* table = SingleByteTable(name.toLatin1())) {
        for (std::size_t b = 1; b < present.size(); ++b)
            if (present[b] && (*table)[b] == 0)
                return false;
        return true;
    }
    return ReadIn(name.toLatin1(), bytes).has_value();
}

// True where the text holds a control character other than tab and the line
// ends, as text seldom does (UTF-16 of Cyrillic letters without a zero byte is
// valid UTF-8 of such controls).
bool HasControls(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
        [](QChar c) { return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r'; });
}

// Text without a mark or a zero byte: valid UTF-8 without controls is UTF-8
// (text in a code page seldom is, as its letters beyond US-ASCII would each have
// to be followed by the right number of bytes from 0x80 to 0xBF); else its readings are
// judged, on a sample where it is large. A reading taken on the sample is taken
// where the whole reads in it without a sign of a wrong reading; else the
// readings offered are those the sample offers that read the whole.
AvkodadTabell WithoutMark(QByteArrayView bytes)
{
    if (bytes.isValidUtf8()) {
        QString text = QString::fromUtf8(bytes);
        if (!HasControls(text))
            return { Utfall::Last, std::move(text), QStringLiteral("UTF-8"), {} };
    }
    const QByteArray sample = JudgedSample(bytes);
    const bool whole = sample.size() == bytes.size();
    AvkodadTabell judged = Judged(sample, whole);
    if (whole || judged.utfall == Utfall::Ogiltig)
        return judged;
    if (judged.utfall == Utfall::Last) {
        std::optional<QString> text = ReadIn(judged.kodning.toLatin1(), bytes);
        if (text && SignsOfAWrongReading(*text) == 0)
            return { Utfall::Last, std::move(*text), judged.kodning, {} };
        judged = { Utfall::Osaker, QString(), QString(), { judged.kodning } };
    }
    const BytesPresent present = PresentIn(bytes);
    const qsizetype offered = judged.candidates.size();
    judged.candidates.removeIf([&](const QString& name) { return !ReadsWhole(bytes, present, name); });
    judged.preselected = judged.preselected && judged.candidates.size() == offered;
    return judged;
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

QStringList EveryCodePage()
{
    QStringList names;
    for (const char* name : SingleByteCodePages())
        names.append(QString::fromLatin1(name));
    for (const char* name : kMultiByte)
        names.append(QString::fromLatin1(name));
    return names;
}
