#include "exchange/LetterFrequencies.h"

#include <QChar>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace
{

// A letter in lower case and its share of the letters of running text, in
// ten-thousandths.
struct Share {
    char16_t letter;
    int perTenThousand;
};

// The Latin letters beyond US-ASCII of the languages the single-byte code pages
// write, and every letter of Russian, Ukrainian, Greek and Hebrew (a Cyrillic text read
// in a Greek code page gives Greek letters).
constexpr Share kFrench[]
    = { { u'à', 49 }, { u'â', 5 }, { u'æ', 1 }, { u'ç', 9 }, { u'é', 190 }, { u'è', 27 }, { u'ê', 22 }, { u'ë', 1 },
          { u'î', 5 }, { u'ï', 1 }, { u'ô', 2 }, { u'œ', 2 }, { u'ù', 6 }, { u'û', 6 }, { u'ü', 1 }, { u'ÿ', 1 } };
constexpr Share kGerman[] = { { u'ä', 58 }, { u'ö', 44 }, { u'ü', 100 }, { u'ß', 31 } };
constexpr Share kSpanish[]
    = { { u'á', 50 }, { u'é', 43 }, { u'í', 73 }, { u'ñ', 31 }, { u'ó', 83 }, { u'ú', 17 }, { u'ü', 1 } };
constexpr Share kPortuguese[] = { { u'à', 7 }, { u'á', 12 }, { u'â', 56 }, { u'ã', 73 }, { u'ç', 53 }, { u'é', 34 },
    { u'ê', 45 }, { u'í', 13 }, { u'ó', 30 }, { u'ô', 64 }, { u'õ', 4 }, { u'ú', 21 } };
constexpr Share kItalian[] = { { u'à', 64 }, { u'è', 26 }, { u'é', 2 }, { u'ì', 3 }, { u'í', 1 }, { u'î', 1 },
    { u'ò', 2 }, { u'ó', 1 }, { u'ù', 17 }, { u'ú', 1 } };
constexpr Share kCatalan[] = { { u'à', 60 }, { u'ç', 30 }, { u'è', 50 }, { u'é', 60 }, { u'í', 40 }, { u'ï', 10 },
    { u'ò', 30 }, { u'ó', 40 }, { u'ú', 20 }, { u'ü', 5 } };
constexpr Share kDutch[] = { { u'á', 2 }, { u'ä', 1 }, { u'é', 5 }, { u'ë', 5 }, { u'ï', 3 }, { u'ó', 2 }, { u'ö', 1 },
    { u'ü', 1 }, { u'ú', 1 } };
constexpr Share kDanish[]
    = { { u'å', 120 }, { u'æ', 90 }, { u'ø', 90 }, { u'é', 5 }, { u'ó', 1 }, { u'ô', 1 }, { u'à', 1 }, { u'è', 1 } };
constexpr Share kSwedish[] = { { u'å', 134 }, { u'ä', 180 }, { u'ö', 131 }, { u'é', 5 } };
constexpr Share kFinnish[] = { { u'å', 1 }, { u'ä', 360 }, { u'ö', 40 }, { u'š', 1 }, { u'ž', 1 } };
constexpr Share kEstonian[] = { { u'ä', 100 }, { u'ö', 20 }, { u'õ', 90 }, { u'ü', 110 }, { u'š', 2 }, { u'ž', 1 } };
constexpr Share kIcelandic[] = { { u'á', 180 }, { u'æ', 90 }, { u'é', 60 }, { u'í', 160 }, { u'ó', 100 }, { u'ö', 80 },
    { u'ú', 60 }, { u'ý', 20 }, { u'þ', 170 }, { u'ð', 440 } };
constexpr Share kPolish[] = { { u'ą', 99 }, { u'ć', 40 }, { u'ę', 111 }, { u'ł', 182 }, { u'ń', 20 }, { u'ó', 85 },
    { u'ś', 66 }, { u'ź', 6 }, { u'ż', 83 } };
constexpr Share kCzech[]
    = { { u'á', 220 }, { u'č', 46 }, { u'ď', 4 }, { u'é', 120 }, { u'ě', 120 }, { u'í', 160 }, { u'ň', 8 }, { u'ó', 3 },
          { u'ř', 38 }, { u'š', 69 }, { u'ť', 4 }, { u'ú', 5 }, { u'ů', 20 }, { u'ý', 100 }, { u'ž', 100 } };
constexpr Share kSlovak[] = { { u'á', 210 }, { u'ä', 10 }, { u'č', 90 }, { u'ď', 20 }, { u'é', 70 }, { u'í', 160 },
    { u'ĺ', 1 }, { u'ľ', 30 }, { u'ň', 10 }, { u'ó', 20 }, { u'ô', 20 }, { u'ŕ', 1 }, { u'š', 80 }, { u'ť', 30 },
    { u'ú', 70 }, { u'ý', 160 }, { u'ž', 90 } };
constexpr Share kCroatian[] = { { u'č', 100 }, { u'ć', 50 }, { u'đ', 20 }, { u'š', 60 }, { u'ž', 60 } };
constexpr Share kHungarian[] = { { u'á', 340 }, { u'é', 360 }, { u'í', 60 }, { u'ó', 100 }, { u'ö', 100 }, { u'ő', 90 },
    { u'ú', 30 }, { u'ü', 60 }, { u'ű', 10 } };
constexpr Share kRomanian[]
    = { { u'ă', 200 }, { u'â', 50 }, { u'î', 100 }, { u'ş', 120 }, { u'ţ', 100 }, { u'ș', 120 }, { u'ț', 100 } };
constexpr Share kAlbanian[] = { { u'ç', 40 }, { u'ë', 900 } };
constexpr Share kTurkish[] = { { u'ı', 510 }, { u'ş', 180 }, { u'ç', 115 }, { u'ğ', 112 }, { u'ü', 199 }, { u'ö', 78 },
    { u'â', 5 }, { u'î', 1 }, { u'û', 1 } };
constexpr Share kLithuanian[] = { { u'ą', 60 }, { u'č', 40 }, { u'ę', 20 }, { u'ė', 170 }, { u'į', 60 }, { u'š', 110 },
    { u'ų', 100 }, { u'ū', 50 }, { u'ž', 80 } };
constexpr Share kLatvian[] = { { u'ā', 390 }, { u'č', 20 }, { u'ē', 170 }, { u'ģ', 10 }, { u'ī', 150 }, { u'ķ', 20 },
    { u'ļ', 30 }, { u'ņ', 40 }, { u'š', 150 }, { u'ū', 60 }, { u'ž', 20 } };
constexpr Share kRussian[] = { { u'о', 1097 }, { u'е', 845 }, { u'а', 801 }, { u'и', 735 }, { u'н', 670 },
    { u'т', 626 }, { u'с', 547 }, { u'р', 473 }, { u'в', 454 }, { u'л', 440 }, { u'к', 349 }, { u'м', 321 },
    { u'д', 298 }, { u'п', 281 }, { u'у', 262 }, { u'я', 201 }, { u'ы', 190 }, { u'ь', 174 }, { u'г', 170 },
    { u'з', 165 }, { u'б', 159 }, { u'ч', 144 }, { u'й', 121 }, { u'х', 97 }, { u'ж', 94 }, { u'ш', 73 }, { u'ю', 64 },
    { u'ц', 48 }, { u'щ', 36 }, { u'э', 32 }, { u'ф', 26 }, { u'ъ', 4 }, { u'ё', 4 } };
constexpr Share kUkrainian[] = { { u'о', 940 }, { u'а', 830 }, { u'н', 710 }, { u'и', 620 }, { u'і', 570 },
    { u'в', 470 }, { u'т', 490 }, { u'е', 490 }, { u'р', 460 }, { u'с', 420 }, { u'к', 370 }, { u'л', 360 },
    { u'у', 360 }, { u'д', 310 }, { u'м', 300 }, { u'п', 270 }, { u'я', 230 }, { u'з', 230 }, { u'ь', 170 },
    { u'г', 150 }, { u'б', 160 }, { u'ч', 120 }, { u'х', 110 }, { u'й', 110 }, { u'ж', 80 }, { u'ц', 80 }, { u'ю', 80 },
    { u'ї', 80 }, { u'ш', 70 }, { u'є', 40 }, { u'ф', 30 }, { u'щ', 40 }, { u'ґ', 1 } };

constexpr Share kGreek[] = { { u'α', 1178 }, { u'ο', 980 }, { u'ι', 777 }, { u'ε', 797 }, { u'τ', 868 }, { u'σ', 410 },
    { u'ς', 249 }, { u'ν', 645 }, { u'η', 495 }, { u'υ', 431 }, { u'ρ', 425 }, { u'π', 400 }, { u'κ', 390 },
    { u'μ', 340 }, { u'λ', 280 }, { u'ω', 200 }, { u'γ', 180 }, { u'δ', 170 }, { u'χ', 110 }, { u'θ', 130 },
    { u'φ', 80 }, { u'β', 70 }, { u'ξ', 40 }, { u'ζ', 40 }, { u'ψ', 10 }, { u'ά', 200 }, { u'έ', 150 }, { u'ή', 120 },
    { u'ί', 200 }, { u'ό', 180 }, { u'ύ', 80 }, { u'ώ', 60 }, { u'ϊ', 5 }, { u'ϋ', 2 }, { u'ΐ', 1 }, { u'ΰ', 1 } };

constexpr Share kHebrew[]
    = { { u'י', 1100 }, { u'ו', 1000 }, { u'ה', 870 }, { u'ל', 650 }, { u'מ', 600 }, { u'א', 600 }, { u'ר', 560 },
          { u'ת', 520 }, { u'ב', 470 }, { u'ש', 460 }, { u'נ', 440 }, { u'ע', 340 }, { u'כ', 280 }, { u'ד', 260 },
          { u'ח', 250 }, { u'ם', 240 }, { u'ק', 200 }, { u'פ', 170 }, { u'ס', 140 }, { u'ן', 120 }, { u'ג', 120 },
          { u'ט', 120 }, { u'צ', 120 }, { u'ז', 90 }, { u'ך', 80 }, { u'ף', 30 }, { u'ץ', 20 } };

constexpr std::array<std::span<const Share>, 26> kLanguages { kFrench, kGerman, kSpanish, kPortuguese, kItalian,
    kCatalan, kDutch, kDanish, kSwedish, kFinnish, kEstonian, kIcelandic, kPolish, kCzech, kSlovak, kCroatian,
    kHungarian, kRomanian, kAlbanian, kTurkish, kLithuanian, kLatvian, kRussian, kUkrainian, kGreek, kHebrew };

// A letter that a language does not write counts at this part of the highest
// share another language gives it: a sheet of several languages holds some, a
// wrong reading gives many.
constexpr double kForeignPart = 1.0 / 1000;
// A letter that no language here writes counts at one in a hundred thousand; a
// sign beyond US-ASCII ("°", "€", "½", "«") at one in ten thousand, so that a
// reading that gives a sign where another gives a letter is weighed as well.
constexpr double kUnknownShare = 1e-5;
constexpr double kSignShare = 1e-4;
// Half-width katakana, whose shares are not held here, count each at an even
// share of their 58: a Cyrillic text of small letters read in Shift_JIS gives
// them alone, none more often than another, where its right reading gives the
// few letters its language writes most.
constexpr char16_t kFirstHalfwidthKatakana = 0xFF66;
constexpr char16_t kLastHalfwidthKatakana = 0xFF9F;
const double kHalfwidthKatakanaShare = 1.0 / (kLastHalfwidthKatakana - kFirstHalfwidthKatakana + 1);

double ShareOf(char16_t letter, std::span<const Share> language)
{
    const auto found
        = std::find_if(language.begin(), language.end(), [letter](const Share& s) { return s.letter == letter; });
    return found == language.end() ? 0 : found->perTenThousand / 10000.0;
}

double ForeignShare(char16_t letter)
{
    double highest = 0;
    for (const std::span<const Share> language : kLanguages)
        highest = std::max(highest, ShareOf(letter, language));
    return highest > 0 ? highest * kForeignPart : kUnknownShare;
}

bool IsWeighed(QChar c)
{
    const QChar::Script script = c.script();
    return script == QChar::Script_Cyrillic || script == QChar::Script_Greek || script == QChar::Script_Hebrew
        || (script == QChar::Script_Latin && c.unicode() > 0x7F);
}

} // namespace

std::optional<double> LetterLikelihood(QStringView text)
{
    QHash<char16_t, int> counts;
    int signs = 0;
    int katakana = 0;
    for (const QChar c : text) {
        if (c.unicode() <= 0x7F || c.isSpace())
            continue;
        if (c.unicode() >= kFirstHalfwidthKatakana && c.unicode() <= kLastHalfwidthKatakana)
            ++katakana;
        else if (c.isLetter() && IsWeighed(c))
            ++counts[c.toLower().unicode()];
        else if (c.isLetter() || c.isMark() || c.isSurrogate())
            return std::nullopt;
        else
            ++signs;
    }
    std::optional<double> best;
    for (const std::span<const Share> language : kLanguages) {
        double likelihood = signs * std::log(kSignShare) + katakana * std::log(kHalfwidthKatakanaShare);
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const double share = ShareOf(it.key(), language);
            likelihood += it.value() * std::log(share > 0 ? share : ForeignShare(it.key()));
        }
        best = std::max(best.value_or(likelihood), likelihood);
    }
    return best;
}
