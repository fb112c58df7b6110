// Feeds arbitrary bytes to the table import as the content of an imported file,
// then sizes and lays out what it built, as the window does after an import; a
// table whose reading is asked for gets the previews the chooser shows.
// Beyond not crashing, the text read must be the whole file read in the one
// encoding the decoder names, never a mix.
#include "exchange/Importtabell.h"

#include "exchange/ReadingPreviews.h"
#include "exchange/Tabellavkodning.h"
#include "layout/MinStorlek.h"
#include "layout/Placering.h"
#include "model/Dokument.h"

#include <QByteArray>
#include <QStringDecoder>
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const AvkodadTabell avkodad = AvkodaTabell(bytes);
    if (avkodad.utfall == AvkodadTabell::Utfall::Last) {
        // The decoder drops one byte-order mark at the start, as the import does.
        QStringDecoder decoder(avkodad.kodning.toLatin1().constData());
        Krav(decoder.isValid() && QString(decoder(bytes)) == avkodad.text && !decoder.hasError());
    }
    // A refusal for want of certainty names what the detector found, where it found
    // anything: it finds nothing only in 8-bit text.
    Krav(avkodad.utfall != AvkodadTabell::Utfall::Osaker || !avkodad.kodning.isEmpty() || !bytes.contains('\0'));

    const ImportTabell tabell = ReadImportTable(bytes);
    if (!tabell.candidates.isEmpty()) {
        // Each reading offered comes first, in its order, and shows as many rows
        // as the others, each row with its line and a list of marks for each field.
        const QList<ReadingChoice> choices = ReadingsToChooseAmong(bytes, tabell.candidates, tabell.preselected);
        for (qsizetype i = 0; i < choices.size(); ++i) {
            const ReadingChoice& choice = choices[i];
            Krav(choice.offered == (i < tabell.candidates.size()));
            Krav(!choice.offered || choice.name == tabell.candidates[i]);
            Krav(choice.rows.size() == choice.lines.size() && choice.rows.size() == choice.marked.size()
                && choice.rows.size() <= kPreviewRows);
            for (qsizetype r = 0; r < choice.rows.size(); ++r) {
                Krav(choice.rows[r].size() == choice.marked[r].size());
                for (qsizetype f = 0; f < choice.rows[r].size(); ++f)
                    for (const qsizetype at : choice.marked[r][f])
                        Krav(at >= 0 && at < choice.rows[r][f].size());
            }
        }
    }
    if (!tabell.avkodad || tabell.element > kImportGrans)
        return 0;
    Dokument dokument;
    FillDocumentDefaults(dokument);
    BuildImport(dokument, tabell);
    JusteraAllasStorlek(dokument);
    JusteraAllasPositioner(dokument);
    AnpassaPositionSetYtterstaPunkten(dokument);
    return 0;
}
