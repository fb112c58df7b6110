#pragma once
// Characters that an analysis can hold but a document cannot (XmlTecken.h): the
// C0 controls other than tab, line feed and carriage return, U+FFFE, U+FFFF and
// unpaired surrogates. Paste, the table import and the fields let them in; the
// writer would have to drop them from every file and undo snapshot. Taken out of
// the analysis at the change that brought them in, and named to the user, they
// never vanish unseen, and the analysis is always what its file holds.
#include <QString>
#include <QStringList>

class Dokument;

// Takes the characters out of `text`; returns their codes ("U+0001"), each once,
// in the order they first appear; none when the text is left as it was.
QStringList RemoveUnwritableCharacters(QString& text);

// Takes them out of every text the document stores of the analysis: the elements'
// texts and the event columns' names and values. Returns one line for each text
// that changed, in document order, naming the element and the field and the
// codes taken out ("E1 Title: U+0001, U+FFFF").
QStringList RemoveUnwritableCharacters(Dokument& dok);
