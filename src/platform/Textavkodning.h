#pragma once
// The decoder of the tables a user imports. It never puts a character in the
// place of one it could not read without saying so.
//
// The encoding, in this order:
// - a byte-order mark names UTF-8, UTF-16 or UTF-32;
// - without one, the zero bytes may show them: UTF-32 where every character has
//   its zero bytes, UTF-16 where the zero bytes stand mostly at one place of the
//   units, a line break or separator is a unit, no 8-bit one follows the last unit
//   with a zero byte, and every unit is an assigned character outside the
//   private-use areas;
// - otherwise UTF-8, where each byte that forms no UTF-8 sequence is read on its
//   own as Windows-1252, so a stray byte garbles none of the letters around it.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct AvkodadText {
    enum class Utfall {
        Utf8, // valid UTF-8 (a byte-order mark dropped)
        Konverterad, // from the encoding the bytes show, every letter as it stood
        Blandad, // bytes that are no character of the encoding (`kodning`): those read as Windows-1252
        Skadad, // not valid in its encoding: U+FFFD stands where a character could not be read
        OkandKodning, // names an encoding that the program does not read; no text
    };
    Utfall utfall = Utfall::Utf8;
    QString text;
    QString kodning; // the encoding the text was read in, or the name that was not known
};

AvkodadText AvkodaTabell(QByteArrayView bytes);
