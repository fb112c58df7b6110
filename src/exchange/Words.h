#pragma once
// What the words of a text in a language of Latin or Cyrillic letters look like,
// which a text read in a wrong code page seldom keeps: its letters beyond US-ASCII
// belong to one language's alphabet, and its case runs one way.
#include <QStringView>

// True where the letters beyond US-ASCII among `letters` that are Latin or
// Cyrillic all belong to one language's alphabet (French, German, Swedish,
// Polish, Czech … Russian, Ukrainian, Serbian …). Each letter costs one look-up
// in a table, whatever the alphabets.
bool FitsAnAlphabet(QStringView letters);

// All lower case, all upper case, or upper case only at the start; letters
// without case are left out.
bool HasConsistentCase(QStringView word);

// Signs that text in a spreadsheet cell hardly ever holds, and a wrong reading
// gives in place of letters: the general currency sign, the broken bar, accents
// and other marks standing alone, the not and pilcrow signs.
inline constexpr QStringView kRareSigns = u"¤¦¨¸¬¶ˇ˘˛˝";
// Signs that stand inside words: apostrophes, the Catalan middle dot and the
// Hebrew geresh and gershayim of abbreviations ("קמ״ש").
inline constexpr QStringView kInWordSigns = u"'´’·׳״";
