#pragma once
// The single-byte code pages a table may be written in, each held as the
// character of every byte: a text is read through its table at a look-up a
// byte, and two code pages read a text alike where their tables agree at every
// byte it holds, which is told without reading it.
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>
#include <span>
#include <vector>

// Each byte's character; 0 where the code page leaves the byte undefined (the
// converter gives a C1 control or a private-use character for it, or nothing).
using ByteTable = std::array<char16_t, 256>;

// Which of the 256 byte values a text holds.
using BytesPresent = std::array<bool, 256>;

// Every single-byte code page a table is judged in, by the names the converter
// knows them by.
std::span<const char* const> SingleByteCodePages();

// The table of the named code page (the name in any letter case); none for a set
// of several bytes a character and for code pages a table is not judged in.
const ByteTable* SingleByteTable(QByteArrayView name);

// The bytes read through `table`; none where one of them is undefined in it.
std::optional<QString> ReadThrough(const ByteTable& table, QByteArrayView bytes);

BytesPresent PresentIn(QByteArrayView bytes);

// The byte values beyond US-ASCII among `present`, where the code pages differ.
std::vector<unsigned char> BeyondAscii(const BytesPresent& present);

// True where the two tables give each of `bytes` the same character.
bool ReadAlike(const ByteTable& one, const ByteTable& other, std::span<const unsigned char> bytes);
