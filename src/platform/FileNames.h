#pragma once
// Rules about the names of the files the user names.
#include <QByteArray>
#include <QString>
#include <optional>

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

// A name the system gave as bytes (a command-line argument, HOME), where Qt can
// keep it: the text that encodes back to exactly these bytes. Qt reads bytes that
// are not valid UTF-8 as U+FFFD, and that text encodes to another file's name:
// such a name is none (nullopt).
std::optional<QString> ExactName(const QByteArray& bytes);

// A name's bytes for a message: valid UTF-8 as its text, every other byte as "\xNN".
QString ShownName(const QByteArray& bytes);

// Where path, as a dialog gives it, may have been read from a name Qt cannot
// keep: a name on the way that is not valid UTF-8 and that Qt shows as the name
// in path (which, encoded, is another file's name). The bytes of the path up to
// that name; nullopt where every name is what it says.
std::optional<QByteArray> NameQtCannotKeep(const QString& path);
