// File > Print…: the page setup stored with the document (asked for when none is
// stored), the print dialog, then the sheets it asked for.
#include "exchange/Utskrift.h"

#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/NameTaken.h"
#include "editing/NotWritten.h"
#include "editing/SaveQuestions.h"
#include "exchange/widgets/PrintFile.h"
#include "exchange/widgets/Sidinstallning.h"
#include "exchange/widgets/Utbyte.h"
#include "layout/Placering.h"
#include "model/Dokument.h"
#include "platform/Numbers.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/Skarmyta.h"
#include "render/Utskriftsyta.h"
#include "text/DynStrings.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <optional>

namespace
{

// Qt's dialog, on OK, asks its own question about a file at the file name (by
// the name alone, never where a link leads) and tries the name by making a file
// there and removing the name, which turns a link that leads nowhere into an
// empty file where it led, the link gone. A print to a file goes past that
// check: the program asks its one question after the dialog
// (AgreesToPrintInto). A print to a printer keeps Qt's checks.
void AcceptWithoutTryingTheFile(QPrintDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!buttons || !QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr))
        return;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog] {
        const auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        const bool toFile = fileName && fileName->isEnabled() && !fileName->text().isEmpty();
        if (toFile || !QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
            dialog.accept();
    });
}

// The print dialog over the printer, which holds the page setup `sida`. False
// when it was cancelled.
bool AskForJob(QPrinter& printer, const Dokument& dok, const QPageLayout& sida, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    // Offered is what the job honours: a range of pages and the copies, which it
    // prints itself, each page's copies in a row; no selection, current page or
    // collating.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
        | QAbstractPrintDialog::PrintShowPageSize);
    if (const QSize fore = PrintableArea(sida); fore.width() >= 1 && fore.height() >= 1)
        dialog.setMinMax(1, SaturateToInt(PageCount(PageGrid(dok, fore))));
    KeepLaidOutDialogWithinTheScreen(dialog);
    AcceptWithoutTryingTheFile(dialog);
    return Ui().execDialog(dialog) == QDialog::Accepted;
}

// The pages of a job: the printable area of the page it prints on, and which of
// the pages over the drawing it prints.
struct Paging {
    QSize area;
    Sidval choice;
};

// What the dialog chose. The program draws every copy and orders the pages
// itself, so the printer is left to do neither again.
Sidval TakeChoice(QPrinter& printer)
{
    Sidval val;
    val.kopior = std::max(1, printer.copyCount());
    if (printer.printRange() == QPrinter::PageRange)
        val.sidor = printer.pageRanges();
    val.sistForst = printer.pageOrder() == QPrinter::LastPageFirst;
    printer.setCopyCount(1);
    printer.setPageOrder(QPrinter::FirstPageFirst);
    return val;
}

// The pages the dialog chose, of the page the job prints on as the dialog left
// it. None after a message: no printable area, no page chosen, or more pages
// than a job prints.
std::optional<Paging> ChosenPaging(QPrinter& printer, const Dokument& dok)
{
    const QSize yta = PrintableArea(printer.pageLayout());
    if (yta.width() < 1 || yta.height() < 1) {
        Ui().showMessage(DynStrings::strErrorNoPrintableArea());
        return std::nullopt;
    }
    const Sidval val = TakeChoice(printer);
    const qint64 antal = ChosenPageCount(PageGrid(dok, yta), val);
    if (antal == 0) {
        Ui().showMessage(DynStrings::strErrorNoPagesChosen());
        return std::nullopt;
    }
    if (antal > kFlestSidor) {
        Ui().showMessage(DynStrings::strErrorPrintLimit().arg(QString::number(antal), QString::number(kFlestSidor)));
        return std::nullopt;
    }
    return Paging { yta, val };
}

// How drawing the sheets of a job ended.
enum class Drawn { NotStarted, CutShort, Whole };

// Draws every sheet of the job on the device, at its resolution.
Drawn DrawSheets(QPagedPaintDevice& ark, int resolution, Dokument& dok, const Paging& paging)
{
    QPainter painter;
    if (!painter.begin(&ark))
        return Drawn::NotStarted;
    const bool klart = PrintSheets(dok, painter, resolution / double(kPageUnitsPerInch), paging.area, paging.choice,
        [&ark] { return ark.newPage(); });
    const bool avslutat = painter.end();
    return klart && avslutat ? Drawn::Whole : Drawn::CutShort;
}

// A file that could not be written: the message, and below it why, as for every failed write.
QString WithReason(const QString& meddelande, const WriteFailure& failure, const QString& fil)
{
    return meddelande + QLatin1Char('\n') + NotWrittenReason(failure, fil);
}

// The job sent to the printer the dialog chose.
void PrintOnPrinter(QPrinter& printer, Dokument& dok, const Paging& paging)
{
    const QString jobb = printer.printerName();
    const Drawn drawn = DrawSheets(printer, printer.resolution(), dok, paging);
    if (drawn == Drawn::NotStarted)
        Ui().showMessage(DynStrings::strErrorPrintNotStarted().arg(jobb));
    else if (drawn == Drawn::CutShort)
        Ui().showMessage(DynStrings::strErrorPrintIncomplete().arg(jobb));
}

// Puts the complete file of the job in place of the name, asking about a file
// that took the name meanwhile: where the user keeps that file, the job is
// dropped without a message.
void ReplaceWithJob(PrintFile& output, const QString& fil, const Replacing& replacing)
{
    WriteFailure failure;
    const WriteOutcome outcome = WriteAskingIfTaken(fil, replacing, [&output, &failure](const Replacing& agreed) {
        output.commit(agreed, &failure);
        return OutcomeOf(failure);
    });
    if (outcome == WriteOutcome::Failed)
        Ui().showMessage(WithReason(DynStrings::strErrorPrintIncomplete().arg(fil), failure, fil));
}

// The job printed to the file the dialog named, after the one question about
// what stands there (the whole path of the file replaced, where a link leads).
// A file that takes the name while the job runs is replaced only when the user
// says so.
void PrintToFile(const QPrinter& printer, Dokument& dok, const Paging& paging, const QString& fil, QWidget* parent)
{
    Replacing replacing = Replacing::NotAsked;
    if (!AgreesToPrintInto(fil, &replacing, parent))
        return;
    const QString kunde = DynStrings::strErrorPrintNotStarted().arg(fil);
    std::optional<PrintFile> output;
    QPdfWriter* pdf = output.emplace(fil, dok.titel, printer.resolution(), printer.pageLayout()).writer();
    if (!pdf) {
        Ui().showMessage(WithReason(kunde, output->madeFailure(), fil));
        return;
    }
    const Drawn drawn = DrawSheets(*pdf, pdf->resolution(), dok, paging);
    if (drawn == Drawn::NotStarted) {
        Ui().showMessage(kunde);
        return;
    }
    output->close();
    if (drawn != Drawn::Whole || !output->whole()) {
        const QString meddelande = DynStrings::strErrorPrintIncomplete().arg(fil);
        const WriteFailure failure = output->writeFailure();
        output.reset(); // nothing of the job stays beside the file while the message is up
        Ui().showMessage(failure.failed() ? WithReason(meddelande, failure, fil) : meddelande);
        return;
    }
    ReplaceWithJob(*output, fil, replacing);
}

} // namespace

void mFilePrint(DocumentView& fonster)
{
    const std::optional<QPageLayout> sida = StoredOrAskedPageSetup(fonster);
    if (!sida)
        return;
    AnalysisDocument& dokument = fonster.document();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(dokument.analysis().titel);
    printer.setPageLayout(*sida);
    if (!AskForJob(printer, dokument.analysis(), *sida, fonster.dialogParent()))
        return;
    // The pages are counted over the drawing as measured.
    dokument.change(AnalysisDocument::Measure, {});
    const std::optional<Paging> paging = ChosenPaging(printer, dokument.analysis());
    if (!paging)
        return;
    // The sheets carry neither the page boundaries nor the selection frame, which
    // are switched off while they are drawn and then put back.
    const QString fil = printer.outputFileName();
    dokument.change(AnalysisDocument::Picture, [&](Dokument& dok) {
        if (fil.isEmpty())
            PrintOnPrinter(printer, dok, *paging);
        else
            PrintToFile(printer, dok, *paging, fil, fonster.dialogParent());
    });
}
