#include "exchange/ReadingSigns.h"

#include "exchange/Words.h"

#include <QChar>
#include <algorithm>

namespace
{

char32_t CodePointAt(QStringView text, qsizetype i)
{
    if (i < 0 || i >= text.size())
        return 0;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    return text[i].unicode();
}

char32_t CodePointBefore(QStringView text, qsizetype i)
{
    if (i >= 2 && text[i - 1].isLowSurrogate() && text[i - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[i - 2], text[i - 1]);
    return i >= 1 ? text[i - 1].unicode() : 0;
}

qsizetype Length(char32_t c)
{
    return QChar::requiresSurrogates(c) ? 2 : 1;
}

bool IsHalfwidthKatakana(char32_t c)
{
    return c >= 0xFF66 && c <= 0xFF9F;
}

// The scripts written without spaces between words, in which a sign between
// two letters is punctuation, not a sign inside a word.
bool IsEastAsian(QChar::Script script)
{
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana
        || script == QChar::Script_Hangul || script == QChar::Script_Bopomofo;
}

// A letter of a script that separates its words by spaces.
bool IsSpacedLetter(char32_t c)
{
    return QChar::isLetter(c) && !IsEastAsian(QChar::script(c));
}

bool IsInWordSign(QStringView text, qsizetype i, char32_t c)
{
    return c <= 0xFFFF && kInWordSigns.contains(QChar(char16_t(c))) && IsSpacedLetter(CodePointBefore(text, i))
        && IsSpacedLetter(CodePointAt(text, i + Length(c)));
}

bool IsWordCharacter(QStringView text, qsizetype i, char32_t c)
{
    return QChar::isLetter(c) || QChar::isMark(c) || IsInWordSign(text, i, c);
}

bool IsAsciiLetter(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiSign(char32_t c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F;
}

// The scripts of a word's letters, one bit each (the rare scripts numbered from
// 62 on share one); the half-width katakana count as a script of their own,
// which no word writes with other letters.
quint64 Scripts(QStringView word)
{
    quint64 scripts = 0;
    for (qsizetype i = 0; i < word.size();) {
        const char32_t c = CodePointAt(word, i);
        i += Length(c);
        if (c < 0x80) {
            scripts |= IsAsciiLetter(char16_t(c)) ? quint64(1) << QChar::Script_Latin : 0;
            continue;
        }
        const QChar::Script script = QChar::script(c);
        if (IsHalfwidthKatakana(c))
            scripts |= quint64(1) << 63;
        else if (QChar::isLetter(c) && script > QChar::Script_Common)
            scripts |= quint64(1) << std::min(int(script), 62);
    }
    return scripts;
}

bool HasOneScript(QStringView word)
{
    const quint64 scripts = Scripts(word);
    const quint64 japanese = (quint64(1) << QChar::Script_Han) | (quint64(1) << QChar::Script_Hiragana)
        | (quint64(1) << QChar::Script_Katakana);
    return (scripts & (scripts - 1)) == 0 || (scripts & ~japanese) == 0;
}

// Latin and Cyrillic letters take the general combining marks and Cyrillic's
// own; a mark of another script on one (an Arabic vowel sign where Windows-1256
// reads the "ö" of "Förderband") is a wrong reading's.
bool HasForeignMark(QStringView word)
{
    for (qsizetype i = 1; i < word.size(); ++i) {
        const char16_t mark = word[i].unicode();
        if (mark < 0x80 || !word[i].isMark() || (mark >= 0x300 && mark <= 0x36F) || (mark >= 0x483 && mark <= 0x489))
            continue;
        const QChar::Script base = word[i - 1].script();
        if (base == QChar::Script_Latin || base == QChar::Script_Cyrillic)
            return true;
    }
    return false;
}

bool LooksLikeAWord(QStringView word)
{
    return HasOneScript(word) && HasConsistentCase(word) && FitsAnAlphabet(word) && !HasForeignMark(word);
}

// Format characters that text holds: the soft hyphen, the zero-width space,
// joiners and marks of direction, the word joiner and the byte-order mark.
bool IsUsualFormat(char32_t c)
{
    return c == 0xAD || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF;
}

bool IsOneOf(char32_t c, QStringView signs)
{
    return c <= 0xFFFF && signs.contains(QChar(char16_t(c)));
}

// A character beyond US-ASCII that is no letter, mark or in-word sign, judged by
// what it is and the letters beside it.
bool IsSignOutOfPlace(QStringView text, qsizetype i, char32_t c)
{
    const QChar::Category category = QChar::category(c);
    switch (category) {
    case QChar::Other_Control:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
    case QChar::Other_Surrogate:
        return true;
    case QChar::Other_Format:
        return !IsUsualFormat(c);
    default:
        break;
    }
    if (IsOneOf(c, kRareSigns) || (c >= 0x2500 && c <= 0x259F))
        return true;
    const char32_t before = CodePointBefore(text, i);
    const char32_t after = CodePointAt(text, i + Length(c));
    const bool letterBefore = IsSpacedLetter(before);
    const bool letterAfter = IsSpacedLetter(after);
    if (letterBefore && letterAfter)
        return true;
    if (letterAfter)
        return !(category == QChar::Punctuation_Open || category == QChar::Punctuation_InitialQuote
            || category == QChar::Punctuation_FinalQuote || category == QChar::Punctuation_Dash || IsOneOf(c, u"¿¡°")
            || QChar::isDigit(before));
    if (letterBefore)
        return !(category == QChar::Punctuation_Close || category == QChar::Punctuation_InitialQuote
            || category == QChar::Punctuation_FinalQuote || category == QChar::Punctuation_Dash
            || category == QChar::Punctuation_Other || IsOneOf(c, u"™®©¹²³°"));
    return false;
}

} // namespace

qsizetype SignsOfAWrongReading(QStringView text)
{
    qsizetype signs = 0;
    qsizetype wordStart = -1;
    bool beyondAscii = false; // whether the word begun at wordStart has a character beyond US-ASCII
    const auto inWord = [&](qsizetype i, bool beyond) {
        if (wordStart < 0) {
            wordStart = i;
            beyondAscii = false;
        }
        beyondAscii = beyondAscii || beyond;
    };
    // Only a word with a character beyond US-ASCII is judged: one without is a word.
    const auto endWord = [&](qsizetype end) {
        if (wordStart >= 0 && beyondAscii)
            signs += qsizetype(!LooksLikeAWord(text.sliced(wordStart, end - wordStart)));
        wordStart = -1;
    };
    for (qsizetype i = 0; i < text.size();) {
        // US-ASCII, most of any table, is told without a look-up: a letter, or a
        // character that ends a word and is a sign only as a control. The
        // apostrophe, which may stand inside a word, goes the general way.
        const char16_t u = text[i].unicode();
        if (IsAsciiLetter(u)) {
            inWord(i, false);
            ++i;
            while (i < text.size() && IsAsciiLetter(text[i].unicode()))
                ++i;
            continue;
        }
        if (u < 0x80 && u != '\'') {
            endWord(i);
            signs += qsizetype(IsAsciiSign(u));
            ++i;
            continue;
        }
        const char32_t c = CodePointAt(text, i);
        if (IsWordCharacter(text, i, c)) {
            inWord(i, c >= 0x80);
            i += Length(c);
            continue;
        }
        endWord(i);
        signs += qsizetype(c < 0x80 ? IsAsciiSign(c) : IsSignOutOfPlace(text, i, c));
        i += Length(c);
    }
    endWord(text.size());
    return signs;
}
