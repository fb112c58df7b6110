#pragma once
// Single-byte code pages that read most bytes alike. ISO-8859-1, ISO-8859-15 and
// Windows-1252 differ in a handful of bytes (0xA4 is "¤" in the first, "€" in the
// second), as ISO-8859-2 and Windows-1250 do (0xB9 is "š" in one, "ą" in the
// other). A charset detector weighs how often letters and their pairs occur, which
// those few bytes hardly change, so it names one of them for text of another. What
// the text holds at those bytes tells them apart: a reading that gives "c½ur",
// "1500 ¤" or "włšcza" is the wrong one.
#include <QByteArray>
#include <QByteArrayView>

struct NeighbourChoice {
    // The code page the text is read in.
    QByteArray codePage;
    // Not empty where it and `codePage` give different texts that show as few
    // signs of a wrong reading: then neither may be taken.
    QByteArray tiedWith;
};

// Of `detected` and its close neighbours in which every byte is a character, the
// one whose reading shows the fewest signs of a wrong one: a letter standing alone
// or against the case of its word, a word whose letters belong to no one
// language's alphabet, a sign inside a word or before one, or one that text
// hardly ever holds ("¤", "¨", "ˇ" …). Neighbours that read the bytes as
// `detected` does are none. A code page without close neighbours is chosen as it
// is.
NeighbourChoice ChooseAmongNeighbours(QByteArrayView bytes, const QByteArray& detected);
