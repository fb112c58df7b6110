/*
 * Import runs in two steps: ReadImportFile turns a file into a table without touching any
 * document, and ImportFile then builds the analysis from that table. A refused or abandoned import
 * therefore ends before a window is needed. Where the encoding is unsure, the user picks among the
 * possible readings and the same bytes are read again in the chosen one.
 */
#include "exchange/widgets/Import.h"

#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "exchange/Importtabell.h"
#include "exchange/ReadingPreviews.h"
#include "files/FileReading.h"
#include "files/NotRead.h"
#include "layout/MinStorlek.h"
#include "model/Dokument.h"
#include "platform/FileNames.h"
#include "platform/UserInteraction.h"
#include "text/DynStrings.h"

#include <QDir>

std::optional<ImportTabell> ReadImportFile(const QString& path)
{
    const FileContent fil = ReadRegularFile(path);
    if (!fil.read) {
        Ui().showMessage(DynStrings::strTableNotImported().arg(QDir::toNativeSeparators(path), NotReadReason(fil)));
        return std::nullopt;
    }
    ImportTabell tabell = ReadImportTable(fil.data);
    // Tested before the question about encodings, so nobody has to choose a reading for a table
    // already found too large.
    if (tabell.element > kImportGrans) {
        Ui().showMessage(ImportLimitMessage(tabell));
        return std::nullopt;
    }
    if (!tabell.candidates.isEmpty()) {
        const QList<ReadingChoice> readings = ReadingsToChooseAmong(fil.data, tabell.candidates, tabell.preselected);
        const int chosen
            = Ui().chooseReading(DynStrings::strImportChooseReading().arg(QDir::toNativeSeparators(path)), readings);
        // A negative answer means that no reading was chosen, which ends the import without a
        // message.
        if (chosen < 0)
            return std::nullopt;
        tabell = ReadImportTableIn(fil.data, readings[chosen].name);
    }
    if (!tabell.avkodad) {
        const QString namn = QDir::toNativeSeparators(path);
        if (!tabell.osakerKodning)
            Ui().showMessage(DynStrings::strErrorImportKodning().arg(namn));
        else
            Ui().showMessage(DynStrings::strErrorImportOsakerKodning().arg(namn, *tabell.osakerKodning));
        return std::nullopt;
    }
    // The chosen reading made a new table, whose element count may differ from the first, so the
    // limit is tested again.
    if (tabell.element > kImportGrans) {
        Ui().showMessage(ImportLimitMessage(tabell));
        return std::nullopt;
    }
    return tabell;
}

void ImportFile(DocumentView& fonster, const QString& path, const ImportTabell& tabell)
{
    AnalysisDocument& dokument = fonster.document();
    dokument.change(AnalysisDocument::Title, [&path](Dokument& dok) { dok.titel = TitelAvFil(path); });
    Ui().showMessage(ImportMessage(tabell));
    // The imported analysis, sized and placed, is the only snapshot.
    dokument.begin(AnalysisDocument::Rows | AnalysisDocument::Place, [&tabell](Dokument& dok) {
        // Sizes are adjusted only once the elements exist.
        BuildImport(dok, tabell);
        JusteraAllasStorlek(dok);
    });
}
