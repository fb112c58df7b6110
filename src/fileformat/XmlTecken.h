#pragma once
// The characters an XML 1.0 document may hold, and their UTF-8: the writer drops
// the others, which no XML reader would read.
#include <cstdint>

constexpr std::uint32_t kStorstaKod = 0x10FFFF;

// Tab, line feed, carriage return, and everything from U+0020 but the surrogates,
// U+FFFE and U+FFFF.
constexpr bool TillatetTecken(std::uint32_t kod)
{
    // Below U+0020 a mask of the three; the writer asks for every character it
    // writes, so the common case takes two comparisons.
    if (kod < 0x20)
        return (0x2600u >> kod) & 1u;
    return kod <= 0xD7FF || (kod >= 0xE000 && kod <= 0xFFFD) || (kod >= 0x10000 && kod <= kStorstaKod);
}

// Writes the character's UTF-8 at `ut` (room for 4 bytes); returns what follows it.
inline char* SkrivUtf8(char* ut, std::uint32_t kod)
{
    if (kod < 0x80) {
        *ut++ = char(kod);
    } else if (kod < 0x800) {
        *ut++ = char(0xC0 | (kod >> 6));
        *ut++ = char(0x80 | (kod & 0x3F));
    } else if (kod < 0x10000) {
        *ut++ = char(0xE0 | (kod >> 12));
        *ut++ = char(0x80 | ((kod >> 6) & 0x3F));
        *ut++ = char(0x80 | (kod & 0x3F));
    } else {
        *ut++ = char(0xF0 | (kod >> 18));
        *ut++ = char(0x80 | ((kod >> 12) & 0x3F));
        *ut++ = char(0x80 | ((kod >> 6) & 0x3F));
        *ut++ = char(0x80 | (kod & 0x3F));
    }
    return ut;
}
