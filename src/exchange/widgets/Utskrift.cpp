// File > Print…: the page setup stored with the document (asked for when none is
// stored), the print dialog, then every sheet of the picture.
#include "docwindow/HandelseFonster.h"
#include "exchange/Utskrift.h"
#include "exchange/widgets/Sidinstallning.h"
#include "exchange/widgets/Utbyte.h"
#include "platform/SafeFile.h"
#include "platform/UserInteraction.h"
#include "render/Utskriftsyta.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <optional>


void mFilePrint(HandelseFonster& fonster)
{
    const std::optional<QPageLayout> sida = StoredOrAskedPageSetup(fonster);
    if (!sida)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(fonster.dok.titel);
    printer.setPageLayout(*sida);
    QPrintDialog dialog(&printer, &fonster);
    if (Ui().execDialog(dialog) != QDialog::Accepted)
        return;
    const QSize yta = PrintableArea(printer.pageLayout());
    if (yta.width() < 1 || yta.height() < 1) {
        Ui().showMessage(QStringLiteral("The page setup leaves no printable area: nothing was printed."));
        return;
    }
    // The program draws every copy itself; the printer must not multiply them again.
    const int kopior = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    // Printed to a file, the job goes to a name beside it and replaces the file
    // only once complete: a failed job leaves what stood there as it was.
    const QString fil = printer.outputFileName();
    const QString jobb = fil.isEmpty() ? printer.printerName() : fil;
    const QString kunde = QStringLiteral("The print job could not be started: ") + jobb;
    std::optional<SafeFileReplacement> ersattning;
    if (!fil.isEmpty()) {
        const QString namn = ersattning.emplace(fil).temporaryName();
        if (namn.isEmpty()) {
            Ui().showMessage(kunde);
            return;
        }
        printer.setOutputFileName(namn);
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        Ui().showMessage(kunde);
        return;
    }
    const bool klart = PrintSheets(fonster.dok, painter, printer.resolution() / double(kPageUnitsPerInch), yta, kopior,
                                   [&printer] { return printer.newPage(); });
    if (!painter.end() || !klart || (ersattning && !ersattning->commit()))
        Ui().showMessage(QStringLiteral("The print job did not complete: ") + jobb);
}
