// Opens each input as a document file, as File > Open does, and reads it with
// libxml2 too. A document that libxml2 refuses is refused or opened without its
// file, and the program never leaves the file out without saying so. Where the
// program opens a document with its file, everything libxml2 reads from it is in
// libxml2's reading of what a Save writes, unchanged (an element's fields in any
// order, each once), and what it writes of the analysis reads back as the same
// analysis by both its readers.
#include "FuzzMiljo.h"
#include "Libxml2Jamforelse.h"
#include "fileformat/DokumentFil.h"
#include "model/Dokument.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{

void Krav(bool uppfyllt, const QString& varfor)
{
    if (uppfyllt)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(varfor));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTemporaryDir mapp;
    static const QString fil = mapp.filePath(QStringLiteral("dokument.qorh"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile ut(fil);
        if (!ut.open(QIODevice::WriteOnly | QIODevice::Truncate) || ut.write(bytes) != bytes.size())
            std::abort();
    }

    Dokument dokument;
    FillDocumentDefaults(dokument);
    const ReadReport lasning = ReadFile(dokument, fil);
    if (lasning.outcome == LasResultat::StangFonster)
        return 0;
    if (!OppnadMedSinFil(dokument)) {
        Krav(!lasning.messages.isEmpty(), QStringLiteral("opened without its file without a word"));
        return 0;
    }
    const Libxml2Jamforelse jamforelse = JamforMedLibxml2(bytes, dokument);
    Krav(jamforelse.valformad, QStringLiteral("libxml2 refuses the document, which opened with its file"));
    Krav(jamforelse.skillnad.isEmpty(), jamforelse.skillnad);
    const QString rundtur = JamforRundtur(dokument);
    Krav(rundtur.isEmpty(), rundtur);
    return 0;
}
