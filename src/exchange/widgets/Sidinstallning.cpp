#include "exchange/widgets/Sidinstallning.h"

#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "exchange/widgets/Utbyte.h"
#include "platform/UserInteraction.h"
#include "render/Utskriftsyta.h"

#include <QPageSetupDialog>
#include <QPrinter>

namespace {
const QString kNyckel = QStringLiteral("utskriftsInstallning");

std::optional<QPageLayout> Lagrad(const HandelseFonster& fonster)
{
    return PageLayoutFromSetupText(fonster.dok.DokumentParametrar.value(kNyckel).toText());
}

// Shows the page-setup dialog over the stored setup (or the defaults); a
// confirmed setup is stored and returned.
std::optional<QPageLayout> Fraga(HandelseFonster& fonster)
{
    QPrinter printer;
    if (const auto lagrad = Lagrad(fonster))
        printer.setPageLayout(*lagrad);
    QPageSetupDialog dialog(&printer, &fonster);
    if (Ui().execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    fonster.dok.DokumentParametrar.setValue(kNyckel, PageSetupText(printer.pageLayout()));
    return printer.pageLayout();
}
} // namespace

std::optional<QPageLayout> StoredOrAskedPageSetup(HandelseFonster& fonster)
{
    if (const auto lagrad = Lagrad(fonster))
        return lagrad;
    return Fraga(fonster);
}

void SetupPrinterSetup(HandelseFonster& fonster)
{
    Fraga(fonster);
    fonster.huvudbilden->update();
}
