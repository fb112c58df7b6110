// Opens each input as a document file, as File > Open does, and reads it with
// libxml2 too. Where libxml2 finds the input well-formed and the program opens
// it with its document file (it read the file exactly), every text the program
// takes equals libxml2's. Where they differ, the program must have refused the
// document or opened it without its file; and it never leaves the file out
// without saying so.
#include "FuzzMiljo.h"
#include "Libxml2Jamforelse.h"
#include "fileformat/DokumentFil.h"
#include "fileformat/Teckenkodning.h"
#include "model/Dokument.h"
#include "platform/UserInteraction.h"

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

// Keeps the messages of one opening; every question is answered as a user who
// cancels.
class Meddelanden final : public CancellingUserInteraction
{
public:
    void showMessage(const QString& text) override { visade << text; }

    QStringList visade;
};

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

    Meddelanden meddelanden;
    SetUserInteraction(&meddelanden);
    Dokument dokument;
    const LasResultat resultat = ReadFile(dokument, fil);
    SetUserInteraction(nullptr);
    if (resultat == LasResultat::StangFonster)
        return 0;
    if (!OppnadMedSinFil(dokument, meddelanden.visade)) {
        Krav(!meddelanden.visade.isEmpty(), QStringLiteral("opened without its file without a word"));
        return 0;
    }
    const Libxml2Jamforelse jamforelse = JamforMedLibxml2(bytes, DokumentTextIUtf8(bytes).utf8);
    Krav(jamforelse.skillnad.isEmpty(), jamforelse.skillnad);
    return 0;
}
