#pragma once
// Signs that a text is not what its bytes were written as, but their reading in
// another encoding. Text that people write shows none of them; a wrong reading
// seldom avoids them all:
// - a control character other than tab and the line ends, a format character
//   that text does not use, an unassigned or private-use character;
// - letters of two scripts in one word ("ｮiｾkov", "대嘉"), apart from the Han
//   characters and kana that Japanese writes together;
// - a word whose letters beyond US-ASCII belong to no one language's alphabet
//   ("gêœ" passes, "Ïîæàð" does not), or whose case runs both ways ("уТЕЧКА");
// - a sign inside a word ("w³¹cza"), one that begins a word and is no quotation
//   mark, bracket or dash ("®i¾kov"), one that ends a word and is no punctuation,
//   no trade or copyright mark and no superscript figure, or one that text hardly
//   ever holds ("¤", box drawing).
// Only characters beyond US-ASCII are judged (apart from the controls): the
// readings of one file differ there alone.
#include <QStringView>

// The number of such signs in `text`: one for each word that shows one and each
// character that is one.
qsizetype SignsOfAWrongReading(QStringView text);
