// File > Print…: the page setup stored with the document (asked for when none is
// stored), the print dialog, then the sheets it asked for.
#include "exchange/Utskrift.h"

#include "app/DynStrings.h"
#include "app/NameTaken.h"
#include "app/NotWritten.h"
#include "app/SaveQuestions.h"
#include "docview/DocumentView.h"
#include "exchange/PdfKomplett.h"
#include "exchange/widgets/Sidinstallning.h"
#include "exchange/widgets/Utbyte.h"
#include "layout/Placering.h"
#include "model/Dokument.h"
#include "platform/FileOutputDevice.h"
#include "platform/Numbers.h"
#include "platform/SafeFile.h"
#include "platform/UserInteraction.h"
#include "render/Utskriftsyta.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <optional>

void mFilePrint(DocumentView& fonster)
{
    const std::optional<QPageLayout> sida = StoredOrAskedPageSetup(fonster);
    if (!sida)
        return;
    Dokument& dok = fonster.document();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(dok.titel);
    printer.setPageLayout(*sida);
    QPrintDialog dialog(&printer, fonster.dialogParent());
    // Offered is what the job honours: a range of pages and the copies, which it
    // prints itself, each page's copies in a row; no selection, current page or
    // collating.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
        | QAbstractPrintDialog::PrintShowPageSize);
    if (const QSize fore = PrintableArea(*sida); fore.width() >= 1 && fore.height() >= 1)
        dialog.setMinMax(1, SaturateToInt(PageCount(PageGrid(dok, fore))));
    if (Ui().execDialog(dialog) != QDialog::Accepted)
        return;
    // The pages are those of the page the job prints on, as the dialog left it.
    const QSize yta = PrintableArea(printer.pageLayout());
    if (yta.width() < 1 || yta.height() < 1) {
        Ui().showMessage(DynStrings::strErrorNoPrintableArea());
        return;
    }
    Sidval val;
    val.kopior = std::max(1, printer.copyCount());
    if (printer.printRange() == QPrinter::PageRange)
        val.sidor = printer.pageRanges();
    val.sistForst = printer.pageOrder() == QPrinter::LastPageFirst;
    // The program draws every copy and orders the pages itself; the printer must
    // not do either again.
    printer.setCopyCount(1);
    printer.setPageOrder(QPrinter::FirstPageFirst);
    AnpassaPositionSetYtterstaPunkten(dok);
    const qint64 antal = ChosenPageCount(PageGrid(dok, yta), val);
    if (antal == 0) {
        Ui().showMessage(DynStrings::strErrorNoPagesChosen());
        return;
    }
    if (antal > kFlestSidor) {
        Ui().showMessage(DynStrings::strErrorPrintLimit().arg(QString::number(antal), QString::number(kFlestSidor)));
        return;
    }
    // Printed to a file, the job goes to a name beside it and replaces the file
    // only once complete: a failed job leaves what stood there as it was.
    const QString fil = printer.outputFileName();
    const QString jobb = fil.isEmpty() ? printer.printerName() : fil;
    const QString kunde = DynStrings::strErrorPrintNotStarted().arg(jobb);
    // A file that could not be written: the message, and below it why, as for every failed write.
    const auto medOrsak = [&fil](const QString& meddelande, const WriteFailure& fel) {
        return meddelande + QLatin1Char('\n') + NotWrittenReason(fel, fil);
    };
    std::optional<SafeFileReplacement> ersattning;
    // The file at the name is the one the print dialog asked about, but where the
    // name is a link: the file it leads to is asked about here. A file that takes
    // the name while the job runs is replaced only when the user says so.
    Replacing ersatt = Replacing::NotAsked;
    if (!fil.isEmpty() && !AgreesToPrintThroughLink(fil, &ersatt, fonster.dialogParent()))
        return;
    // A job printed to a file is written by Qt's PDF writer into the file made
    // for it, through a device that keeps the system's reason for a failed write
    // (a full disk), which the writer itself passes over.
    std::optional<FileOutputDevice> utdata;
    std::optional<QPdfWriter> pdf;
    if (!fil.isEmpty()) {
        const QString namn = ersattning.emplace(fil).outputName();
        if (!namn.isEmpty() && utdata.emplace(namn).error() == 0) {
            pdf.emplace(&*utdata);
            pdf->setTitle(dok.titel);
            pdf->setResolution(printer.resolution());
            pdf->setPageLayout(printer.pageLayout());
        }
        if (!pdf) {
            Ui().showMessage(
                medOrsak(kunde, namn.isEmpty() ? ersattning->madeFailure() : WriteFailure::system(utdata->error())));
            return;
        }
    }
    QPagedPaintDevice& ark = pdf ? static_cast<QPagedPaintDevice&>(*pdf) : printer;
    QPainter painter;
    if (!painter.begin(&ark)) {
        Ui().showMessage(kunde);
        return;
    }
    const bool klart
        = PrintSheets(dok, painter, (pdf ? pdf->resolution() : printer.resolution()) / double(kPageUnitsPerInch), yta,
            val, [&ark] { return ark.newPage(); });
    const bool avslutat = painter.end();
    if (utdata)
        utdata->close();
    // The PDF writer passes over failed writes and still ends as done: a file
    // that the disk cut short, or that misses pieces, is found by its own form.
    const bool hel
        = avslutat && klart && (!utdata || (utdata->error() == 0 && PdfFileComplete(ersattning->outputName())));
    if (!hel) {
        const QString meddelande = DynStrings::strErrorPrintIncomplete().arg(jobb);
        ersattning.reset(); // nothing of the job stays beside the file while the message is up
        Ui().showMessage(
            utdata && utdata->error() != 0 ? medOrsak(meddelande, WriteFailure::system(utdata->error())) : meddelande);
        return;
    }
    if (!ersattning)
        return;
    WriteFailure fel;
    const WriteOutcome utfall = WriteAskingIfTaken(fil, ersatt, [&ersattning, &fel](const Replacing& ersattningen) {
        ersattning->commit(ersattningen, &fel);
        return OutcomeOf(fel);
    });
    // NameTaken: the user kept the file that took the name, and the job is dropped.
    if (utfall == WriteOutcome::Failed)
        Ui().showMessage(medOrsak(DynStrings::strErrorPrintIncomplete().arg(jobb), fel));
}
