#include "exchange/widgets/Utbyte.h"

#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "platform/UserInteraction.h"
#include "render/Utskriftsyta.h"

#include <QPageSetupDialog>
#include <QPrinter>

void SetupPrinterSetup(HandelseFonster& fonster)
{
    Dictionary& parametrar = fonster.dok.DokumentParametrar;
    QPrinter printer;
    if (const auto stored = PageLayoutFromSetupText(parametrar.value(QStringLiteral("utskriftsInstallning")).toText()))
        printer.setPageLayout(*stored);
    QPageSetupDialog dialog(&printer, &fonster);
    if (Ui().execDialog(dialog) == QDialog::Accepted)
        parametrar.setValue(QStringLiteral("utskriftsInstallning"), PageSetupText(printer.pageLayout()));
    fonster.huvudbilden->update();
}

void mFilePrint(HandelseFonster&) {}

void SkapaLopText(HandelseFonster&) {}

void ExporteraTabell(HandelseFonster&, const QString&) {}

bool _FileExporteraBild_Action(HandelseFonster&)
{
    return true;
}

bool _FileExportBilddelar_Action(HandelseFonster&)
{
    return true;
}

bool _EditKopieraFonsterBild_Action(HandelseFonster&)
{
    return true;
}
