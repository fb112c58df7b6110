#pragma once
// The reading conventions that every node reader follows, on values as final text
// (references read, attributes normalised) in UTF-8: libxml2's reading of a file
// or pugixml's of a snapshot. Numbers go through the tolerant platform helper (a
// text that is no number gives 0; never NaN or infinity; saturated before any
// integer conversion), Booleans and colours through the general value type.
//
// Each Take function stores a value child's text in its field and tells whether
// the writer writes the field back as this very text: only then does a Save keep
// what the document holds. A value child without a value (no character data, no
// CDATA section) leaves the field as it is.
#include "platform/Colour.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>
#include <string_view>

// Parses a snapshot, the program's own writer's text (UTF-8, every value one
// piece of text), as XML reads it: white space that is all an element holds is
// its value.
pugi::xml_parse_result TolkaOgonblicksbild(pugi::xml_document& xml, const QByteArray& text);

// True when the text is XML white space only (blank, tab, line feed, carriage
// return), or empty.
inline bool BaraBlanktecken(QByteArrayView utf8)
{
    // One comparison and one bit test a byte: the run between two elements is asked
    // for at every element.
    constexpr std::uint64_t blanka = 1ULL << ' ' | 1ULL << '\t' | 1ULL << '\n' | 1ULL << '\r';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > ' ' || !(blanka >> byte & 1))
            return false;
    }
    return true;
}

// The UTF-8 as text, a leading U+FEFF included: QString::fromUtf8 takes it for a
// byte-order mark and drops it, but in a value or a name it is a character like
// any other.
QString TextAvUtf8(QByteArrayView utf8);

inline QByteArrayView Bytes(std::string_view text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

// True when the UTF-8 is ASCII and the text holds exactly its characters: cheap
// enough to ask before a conversion it may spare.
bool SameAscii(const QString& text, std::string_view utf8);

// Whether the two names are the same. Names are short and compared at every
// element: a word at a time, without a call.
inline bool SameName(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    const auto word = [](std::string_view text, std::size_t at, auto bits) {
        decltype(bits) loaded;
        std::memcpy(&loaded, text.data() + at, sizeof loaded);
        return loaded;
    };
    if (n >= 8) {
        // The last word overlaps the one before it.
        for (std::size_t i = 0; i + 8 < n; i += 8)
            if (word(a, i, std::uint64_t()) != word(b, i, std::uint64_t()))
                return false;
        return word(a, n - 8, std::uint64_t()) == word(b, n - 8, std::uint64_t());
    }
    if (n >= 4)
        return word(a, 0, std::uint32_t()) == word(b, 0, std::uint32_t())
            && word(a, n - 4, std::uint32_t()) == word(b, n - 4, std::uint32_t());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The name in lower case, in `buffer`; empty when the name is empty, longer than
// the buffer or not ASCII (no name the readers know is either).
std::string_view LowerCaseName(std::string_view name, char (&buffer)[32]);

bool TakeText(QString& field, std::string_view text, bool hasValue);
bool TakeInteger(qint64& field, std::string_view text, bool hasValue);
bool TakeBoolean(bool& field, std::string_view text, bool hasValue);
bool TakeColour(Colour& field, std::string_view text, bool hasValue);

// True when the writer writes the number as this very text.
bool WrittenAsInteger(qint64 value, std::string_view text);
