#pragma once
// The text libxml2 reads from a file it decodes (any encoding but UTF-8), in
// UTF-8: decoded by a fresh converter of the same encoding, from the first byte,
// as far as the bytes decode, as libxml2's reading ends where they stop decoding.
// Checks that must see the characters libxml2 parses, not the bytes they are
// written in, read this.
#include <QByteArray>
#include <QByteArrayView>
#include <libxml/encoding.h>
#include <optional>

// None when the text could not be decoded whole for want of memory.
std::optional<QByteArray> DecodedAsLibxml2Reads(QByteArrayView bytes, const xmlCharEncodingHandler& encoder);
