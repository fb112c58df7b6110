#pragma once
// How likely a text's letters are in the languages a table is written in. Two
// readings of one file that both look like words ("lågt" and "lĺgt", "утечка"
// and its KOI8-R bytes read as Windows-1251) still differ in how often each
// language writes the letters they give: Swedish writes "å" in one letter of
// seventy-five, Slovak "ĺ" in hardly one of ten thousand; Russian writes "о", "е"
// and "а" in one letter of four, a scrambled reading its rarest letters as
// often. The figures are rounded shares of letters in running text.
#include <QStringView>
#include <optional>

// The natural logarithm of the likelihood of `text`'s Latin letters beyond
// US-ASCII, its Cyrillic, Greek and Hebrew letters, its half-width katakana and its
// signs beyond US-ASCII, in the one language that gives them the highest (a
// letter of another language, as in a sheet of several, counts at a thousandth
// of the highest share another language gives it). None where the text holds
// letters or marks of another script beyond US-ASCII, whose languages are not
// weighed here.
std::optional<double> LetterLikelihood(QStringView text);
