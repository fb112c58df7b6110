/*
 * Turns single-byte code pages into 256-entry look-up tables, so that the converter runs only
 * while the tables are built. The first look-up by name builds them all, and later ones search the
 * finished list. Reading a text is then one array access a byte, and comparing two code pages for
 * a text takes only the byte values it holds, gathered once and narrowed to those from 0x80 up.
 */
#include "exchange/SingleByteCodePages.h"

#include <QStringDecoder>
#include <algorithm>
#include <utility>
#include <vector>

namespace
{

// Windows' code pages, which its spreadsheets write "CSV" in; the ISO and KOI8
// sets of Unix systems; the DOS code pages of "CSV (MS-DOS)" and the Mac's of
// "CSV (Macintosh)".
constexpr std::array<const char*, 46> kSingleByte { "windows-1252", "ISO-8859-1", "ISO-8859-15", "windows-1250",
    "ISO-8859-2", "windows-1251", "KOI8-R", "KOI8-U", "ISO-8859-5", "ISO-8859-7", "windows-1253", "ISO-8859-9",
    "windows-1254", "ISO-8859-8", "windows-1255", "ISO-8859-6", "windows-1256", "windows-1257", "ISO-8859-13",
    "ISO-8859-4", "windows-1258", "windows-874", "ISO-8859-3", "ISO-8859-10", "ISO-8859-14", "IBM437", "IBM850",
    "IBM852", "IBM855", "IBM857", "IBM866", "IBM775", "IBM737", "IBM869", "IBM862", "IBM720", "IBM860", "IBM861",
    "IBM863", "IBM865", "IBM1125", "macintosh", "x-mac-centraleurroman", "x-mac-cyrillic", "x-mac-greek",
    "x-mac-turkish" };

bool IsUndefined(char16_t u)
{
    return (u >= 0x80 && u <= 0x9F) || (u >= 0xE000 && u <= 0xF8FF) || u == QChar::ReplacementCharacter;
}

// A decoder of its own for each byte: resetState() leaves the error of an
// undefined byte standing for every byte after it.
ByteTable TableOf(const char* codePage)
{
    ByteTable table {};
    for (int b = 0; b < 256; ++b) {
        QStringDecoder decoder(codePage, QStringConverter::Flag::Stateless);
        const char byte = char(b);
        const QString character = decoder(QByteArrayView(&byte, 1));
        // An entry that fails this test keeps the 0 it was initialised with. ISO-8859-1 gives
        // U+0093 for byte 0x93, so its entry stays 0, while Windows-1252 gives U+201C and fills
        // it.
        if (!decoder.hasError() && character.size() == 1 && !IsUndefined(character[0].unicode()))
            table[std::size_t(b)] = character[0].unicode();
    }
    return table;
}

} // namespace

std::span<const char* const> SingleByteCodePages()
{
    return kSingleByte;
}

const ByteTable* SingleByteTable(QByteArrayView name)
{
    // Built once, at the first call, and const from then on, so the pointers handed out stay valid
    // and can be kept by callers.
    static const std::vector<std::pair<QByteArrayView, ByteTable>> tables = [] {
        std::vector<std::pair<QByteArrayView, ByteTable>> made;
        for (const char* codePage : kSingleByte)
            made.emplace_back(codePage, TableOf(codePage));
        return made;
    }();
    for (const auto& [codePage, table] : tables)
        if (codePage.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

std::optional<QString> ReadThrough(const ByteTable& table, QByteArrayView bytes)
{
    // Each byte gives exactly one UTF-16 unit, so the size is known beforehand and the loop fills
    // every position before the text is returned.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        // Byte 0 is exempt because its own character is U+0000, which looks the same as an
        // undefined entry.
        if (table[b] == 0 && b != 0)
            return std::nullopt;
        *out++ = table[b];
    }
    return text;
}

BytesPresent PresentIn(QByteArrayView bytes)
{
    BytesPresent present {};
    for (const char byte : bytes)
        present[static_cast<unsigned char>(byte)] = true;
    return present;
}

std::vector<unsigned char> BeyondAscii(const BytesPresent& present)
{
    std::vector<unsigned char> bytes;
    for (std::size_t b = 0x80; b < present.size(); ++b)
        if (present[b])
            bytes.push_back(static_cast<unsigned char>(b));
    return bytes;
}

// A byte undefined in both tables counts as alike (0 equals 0), and an empty `bytes` gives true.
bool ReadAlike(const ByteTable& one, const ByteTable& other, std::span<const unsigned char> bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [&](unsigned char b) { return one[b] == other[b]; });
}
