#pragma once
// What the first bytes of a file show: whether it can be an XML document at all
// (a byte-order mark, then white space and "<" in UTF-8, UTF-16 or UTF-32, or a
// declaration in EBCDIC), so that a large file of another kind is refused before
// it is read whole.
#include "files/FileReading.h"

#include <QByteArrayView>
#include <array>

class XmlStartCheck final : public StartCheck
{
public:
    StartVerdict verdict(QByteArrayView bytesSoFar) override;

    // How many bytes the check has looked at in all: each byte once for each of
    // the six ways it is read, however often it is asked.
    qsizetype bytesLookedAt() const { return lookedAt_; }

private:
    // One way of reading the bytes: in units of `width` bytes, the first byte of a
    // unit the most significant or the least. The bytes before `blankUpTo` (counted
    // after the mark) are known to be white space.
    struct Reading {
        int width;
        bool bigEndian;
        qsizetype blankUpTo = 0;
        bool endsBlank = true; // no unit but white space so far
        bool opensElement = false; // the first unit that is no white space is "<"
    };

    void scan(Reading& reading, QByteArrayView afterMark);

    qsizetype markSize_ = -1;
    std::array<Reading, 6> readings_ { Reading { 1, false }, Reading { 1, true }, Reading { 2, false },
        Reading { 2, true }, Reading { 4, false }, Reading { 4, true } };
    qsizetype lookedAt_ = 0;
};
