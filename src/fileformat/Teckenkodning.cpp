#include "fileformat/Teckenkodning.h"

#include <optional>

namespace
{

bool Blanktecken(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

QByteArrayView UtanBlanktecken(QByteArrayView text)
{
    while (!text.isEmpty() && Blanktecken(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && Blanktecken(text.back()))
        text.chop(1);
    return text;
}

// The inside of the XML declaration at the start of the text, from after "<?xml"
// up to "?>" (the first ">": no other can stand in it) or the end; none when the
// text has no declaration.
std::optional<QByteArrayView> Deklaration(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    while (!bytes.isEmpty() && Blanktecken(bytes.front()))
        bytes = bytes.sliced(1);
    // "<?xml-stylesheet" and the like are other processing instructions.
    if (!bytes.startsWith("<?xml") || bytes.size() == 5 || !Blanktecken(bytes[5]))
        return std::nullopt;
    const qsizetype slut = bytes.indexOf('>');
    QByteArrayView inuti = bytes.sliced(5, (slut < 0 ? bytes.size() : slut) - 5);
    if (inuti.endsWith('?'))
        inuti.chop(1);
    return inuti;
}

// The encoding that the XML declaration names, as it is written; empty when there is none.
QByteArray DeklareradKodning(const QByteArray& bytes)
{
    const std::optional<QByteArrayView> deklaration = Deklaration(bytes);
    if (!deklaration)
        return {};
    qsizetype plats = -1;
    do
        plats = deklaration->indexOf("encoding", plats + 1);
    while (plats > 0 && !Blanktecken((*deklaration)[plats - 1]));
    if (plats < 0)
        return {};
    QByteArrayView efter = UtanBlanktecken(deklaration->sliced(plats + 8));
    if (efter.startsWith('='))
        efter = UtanBlanktecken(efter.sliced(1));
    if (efter.startsWith('"') || efter.startsWith('\'')) {
        const qsizetype stang = efter.indexOf(efter.front(), 1);
        if (stang > 1)
            return efter.sliced(1, stang - 1).toByteArray();
    }
    // Anything else (unquoted, unclosed, empty) is the name as written, up to the
    // next white space; with nothing there, what the declaration says.
    qsizetype langd = 0;
    while (langd < efter.size() && !Blanktecken(efter[langd]))
        ++langd;
    return langd > 0 ? efter.first(langd).toByteArray() : UtanBlanktecken(deklaration->sliced(plats)).toByteArray();
}

} // namespace

DokumentText DokumentTextIUtf8(const QByteArray& bytes)
{
    return AvkodaDokument(bytes, DeklareradKodning(bytes));
}
