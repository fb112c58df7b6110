#pragma once
// Rules about the names of the files the user names.
#include <QString>

// The longest file name, in the bytes the system stores, that every file system
// the program writes to accepts.
inline constexpr qsizetype kLangstaFilnamn = 255;

// A name that a save dialog proposes: the stem and the tail (a part number, a
// suffix), the stem shortened between two letters (never within a character or
// a letter made of several) where the whole would be longer than
// kLangstaFilnamn bytes, so that the dialog proposes a name that can be saved.
// The tail is kept whole.
QString ForeslagetFilnamn(const QString& stam, const QString& slut);

// The title a document takes from the file it is read from, saved to or imported
// from: the file's name up to its first "." ("report.final.qorh" and
// "report.2021.txt" both give "report"); the whole name when it has no ".", and
// empty when it begins with one. A "." in a folder's name does not count.
QString TitelAvFil(const QString& path);

// The name made absolute as the system reads it: a relative name gets the
// current folder in front, and nothing else changes. ".." and links are the
// system's to walk (after a link, ".." is the link target's parent, which a
// lexical clean-up would get wrong).
QString AbsoluteName(const QString& path);
