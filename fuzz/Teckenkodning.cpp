// Feeds arbitrary bytes to the document decoder as the content of an opened file,
// then takes out the character references that XML forbids, as the reader does.
// Beyond not crashing, what it gives must hold: text in valid UTF-8 (or none for
// an encoding the program does not read), valid UTF-8 passed on as it stood, and
// no forbidden reference left behind.
#include "fileformat/Teckenkodning.h"
#include "fileformat/Teckenreferenser.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Krav(bool uppfyllt)
{
    if (!uppfyllt)
        std::abort();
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

    bool borttagna = false;
    const QByteArray utan = UtanForbjudnaReferenser(text.utf8, &borttagna);
    Krav(borttagna == (utan != text.utf8));
    UtanForbjudnaReferenser(utan, &borttagna);
    Krav(!borttagna);
    return 0;
}
