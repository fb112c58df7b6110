#include "exchange/Words.h"

#include <QChar>
#include <array>

namespace
{

// The letters beyond US-ASCII of languages written with Latin or Cyrillic
// letters in the code pages spreadsheets write, in lower case: French, German,
// Spanish, Portuguese, Italian, Catalan, Dutch, Danish and Norwegian, Swedish,
// Finnish, Estonian, Icelandic, Polish, Czech, Slovak, Croatian and Slovene,
// Hungarian, Romanian, Albanian, Turkish (its dotted capital I stands as it is,
// its small letter being US-ASCII's), Lithuanian, Latvian; Russian, Ukrainian,
// Belarusian, Bulgarian, Serbian, Macedonian.
constexpr std::array<QStringView, 28> kAlphabets { {
    u"àâæçéèêëîïôœùûüÿ",
    u"äöüß",
    u"áéíñóúü",
    u"àáâãçéêíóôõú",
    u"àèéìíîòóùú",
    u"àçèéíïòóúü",
    u"áäéëïóöüú",
    u"åæøéóôàè",
    u"åäöé",
    u"åäöšž",
    u"äöõüšž",
    u"áæéíóöúýþð",
    u"ąćęłńóśźż",
    u"áčďéěíňóřšťúůýž",
    u"áäčďéíĺľňóôŕšťúýž",
    u"čćđšž",
    u"áéíóöőúüű",
    u"ăâîşţșț",
    u"çë",
    u"âçğıîöşûüİ",
    u"ąčęėįšųūž",
    u"āčēģīķļņšūž",
    u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
    u"абвгґдеєжзиіїйклмнопрстуфхцчшщьюя",
    u"абвгдеёжзійклмнопрстуўфхцчшыьэюя",
    u"абвгдежзийклмнопрстуфхцчшщъьюя",
    u"абвгдђежзијклљмнњопрстћуфхцчџш",
    u"абвгдѓежзѕијклљмнњопрстќуфхцчџш",
} };

// The Latin letters of single-byte code pages all lie below U+0250, the Cyrillic
// ones below U+0500.
constexpr std::size_t kLetterRange = 0x500;

bool IsAlphabetLetter(QChar c)
{
    if (c.unicode() <= 0x7F || !(c.isLower() || c.isUpper()))
        return false;
    const QChar::Script script = c.script();
    return script == QChar::Script_Latin || script == QChar::Script_Cyrillic;
}

// The alphabets a letter belongs to, one bit each.
using Alphabets = quint32;
static_assert(kAlphabets.size() <= 32);

const std::array<Alphabets, kLetterRange>& AlphabetsOfEachLetter()
{
    static const std::array<Alphabets, kLetterRange> alphabetsOf = [] {
        std::array<Alphabets, kLetterRange> made {};
        for (std::size_t a = 0; a < kAlphabets.size(); ++a)
            for (const QChar letter : kAlphabets[a])
                made[letter.unicode()] |= Alphabets(1) << a;
        return made;
    }();
    return alphabetsOf;
}

} // namespace

bool FitsAnAlphabet(QStringView letters)
{
    const std::array<Alphabets, kLetterRange>& alphabetsOf = AlphabetsOfEachLetter();
    Alphabets common = ~Alphabets(0);
    for (const QChar c : letters) {
        if (!IsAlphabetLetter(c))
            continue;
        const QChar lower = c.toLower().unicode() > 0x7F ? c.toLower() : c;
        if (lower.unicode() < kLetterRange)
            common &= alphabetsOf[lower.unicode()];
    }
    return common != 0;
}

bool HasConsistentCase(QStringView word)
{
    qsizetype upper = 0;
    qsizetype lower = 0;
    bool upperAfterLower = false;
    bool upperAfterFirst = false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i].isUpper()) {
            upperAfterLower = upperAfterLower || lower > 0;
            upperAfterFirst = upperAfterFirst || i > 0;
            ++upper;
        } else if (word[i].isLower()) {
            ++lower;
        }
    }
    return lower == 0 || upper == 0 || (!upperAfterLower && !upperAfterFirst);
}
