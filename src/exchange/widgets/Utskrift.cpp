// File > Print…: the page setup stored with the document (asked for when none is
// stored), the print dialog, then every sheet of the picture.
#include "docwindow/HandelseFonster.h"
#include "exchange/Utskrift.h"
#include "exchange/widgets/Sidinstallning.h"
#include "exchange/widgets/Utbyte.h"
#include "platform/UserInteraction.h"
#include "render/Utskriftsyta.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {
QString Jobb(const QPrinter& printer)
{
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}
} // namespace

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
    QPainter painter;
    if (!painter.begin(&printer)) {
        Ui().showMessage(QStringLiteral("The print job could not be started: ") + Jobb(printer));
        return;
    }
    const bool klart = PrintSheets(fonster.dok, painter, printer.resolution() / 96.0, yta, kopior,
                                   [&printer] { return printer.newPage(); });
    if (!painter.end() || !klart)
        Ui().showMessage(QStringLiteral("The print job did not complete: ") + Jobb(printer));
}
