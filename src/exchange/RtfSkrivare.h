#pragma once
// A styled text as Rich Text Format. The output is plain ASCII: "\", "{" and "}"
// are escaped, every other character outside printable ASCII is written as
// \uN? (astral characters as their two surrogates). The font table names the
// text's fonts, Calibri first; each paragraph ends with \par; bold runs lie
// between \b and \b0, sizes are \fs in half points.
#include <QByteArray>

class QTextDocument;

QByteArray RtfText(const QTextDocument& text);
