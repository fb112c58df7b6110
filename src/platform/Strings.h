#pragma once
// Text helpers the subsystems share.
#include "platform/HashadText.h"

#include <QString>
#include <QStringList>

// The 7-character field separator that box texts carry, matched in exact case.
inline const QString kChr29 = QStringLiteral("Chr(29)");
// Where the first kChr29 in text starts, or -1. Faster than a general substring
// search on a box text of millions of characters, which is searched at every paint.
qsizetype IndexOfChr29(QStringView text);

// A text joined from parts with its hash, kept while the parts stay the same. A
// part its owner keeps (a title) is the very string kept here, which compares
// equal at once: a text of millions of characters asked for at every paint is
// neither joined, nor hashed, nor compared again.
class SammanfogadText
{
public:
    HashadText operator()(const QStringList& parts);

private:
    QStringList m_parts;
    HashadText m_text;
};

// Field n (1-based) of text split by separator; empty when absent or n < 1.
QString NthField(const QString& text, const QString& separator, int n);
// Number of fields of text split by separator: 0 for an empty text, else separators + 1.
int CountFields(const QString& text, const QString& separator);

bool EqualsIgnoringCase(const QString& a, const QString& b);
// 1-based position of needle in haystack from start (1-based), ignoring case; 0 when absent.
int InStrIgnoringCase(const QString& haystack, const QString& needle, int start = 1);

// CR LF and lone CR become "\n"; never "\n\n" from one line end.
QString NormaliseLineEnds(const QString& text);
