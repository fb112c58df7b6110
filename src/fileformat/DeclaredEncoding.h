#pragma once
// The text libxml2 reads after a file's XML declaration, where the declaration
// names an encoding that reads the file otherwise than its first bytes show.
// libxml2 reads the declaration in the encoding the first bytes show (a
// byte-order mark, UTF-16's or UTF-32's pattern, EBCDIC's signature, else UTF-8)
// and the rest of the file, from the end of the encoding's name, in the encoding
// named. Checks that must see the characters libxml2 parses read this beside the
// file's bytes, which the first bytes' encoding reads.
//
// Only libxml2's documented functions are used: its detection of the first
// bytes and its converters, each started fresh where libxml2 starts it.
#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// The rest of the file from the end of the declared encoding's name, decoded in
// that encoding to UTF-8 as far as its bytes decode, after "<x " so that the
// characters before its first "<" count as a start tag's: where libxml2 went on
// past that point with the first converter, a tag it began there ends in this
// text. Empty where the file has no such declaration, or the encoding named reads
// it as its first bytes do; none where the text could not be held in memory.
std::optional<QByteArray> TextAfterTheDeclaration(QByteArrayView bytes);
