// Feeds arbitrary bytes to the document decoder as the content of an opened file,
// then reads the character references of the text as the reader reads a value's.
// Beyond not crashing, what it gives must hold: text in valid UTF-8 (or none for
// an encoding the program does not read), valid UTF-8 passed on as it stood, and
// no character that XML forbids coming out of a reference.
#include "fileformat/Teckenkodning.h"

#include "fileformat/Teckenreferenser.h"
#include "fileformat/XmlTecken.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

void Krav(bool uppfyllt)
{
    if (!uppfyllt)
        std::abort();
}

// The characters of the text that XML 1.0 does not allow.
qsizetype Forbjudna(const QString& text)
{
    qsizetype antal = 0;
    for (const char32_t c : text.toUcs4())
        antal += !TillatetTecken(c);
    return antal;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DokumentText text = DokumentTextIUtf8(bytes);
    using Utfall = DokumentText::Utfall;
    Krav(text.utfall != Utfall::OkandKodning || text.utf8.isEmpty());
    Krav(QByteArrayView(text.utf8).isValidUtf8());
    if (text.utfall == Utfall::Utf8)
        Krav(text.utf8 == (bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes));

    // Character data ends at a NUL, as the parser's does. What stands raw in it is
    // kept; a reference adds only characters that XML allows.
    const char* teckendata = text.utf8.constData();
    const QString last = TeckendataText(teckendata);
    Krav(Forbjudna(last) == Forbjudna(TextAvUtf8(teckendata)));
    QByteArray utf8;
    LasTeckendata(teckendata, utf8);
    Krav(TextAvUtf8(utf8) == last);
    return 0;
}
