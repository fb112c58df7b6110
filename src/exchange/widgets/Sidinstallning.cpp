/*
 * Keeps a document's page setup as text under one key of DokumentParametrar and turns it back into
 * a QPageLayout when it is needed. Lagrad reads that key, and Fraga is the one place here that
 * writes it, after the dialog is accepted. StoredOrAskedPageSetup opens the dialog just when
 * Lagrad gives nothing, SetupPrinterSetup opens it regardless, and VisaPrintSettings lists the
 * values without storing them.
 */
#include "exchange/widgets/Sidinstallning.h"

#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "exchange/widgets/Utbyte.h"
#include "model/Dokument.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/Skarmyta.h"
#include "render/Utskriftsyta.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <algorithm>

namespace
{
const QString kNyckel = QStringLiteral("utskriftsInstallning");

std::optional<QPageLayout> Lagrad(const DocumentView& fonster)
{
    return PageLayoutFromSetupText(fonster.document().analysis().DokumentParametrar.value(kNyckel).toText());
}

// Shows the page-setup dialog over the stored setup (or the defaults); a
// confirmed setup is stored and returned.
std::optional<QPageLayout> Fraga(DocumentView& fonster)
{
    // Nothing is printed with this printer: the dialog starts from its layout and, once accepted,
    // leaves the user's choice in it, so the stored text and the returned layout are both read
    // from there.
    QPrinter printer;
    if (const auto lagrad = Lagrad(fonster))
        printer.setPageLayout(*lagrad);
    QPageSetupDialog dialog(&printer, fonster.dialogParent());
    KeepLaidOutDialogWithinTheScreen(dialog);
    if (Ui().execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The page boundaries the picture may show follow.
    fonster.document().change(AnalysisDocument::Picture,
        [&printer](Dokument& dok) { dok.DokumentParametrar.setValue(kNyckel, PageSetupText(printer.pageLayout())); });
    return printer.pageLayout();
}
} // namespace

std::optional<QPageLayout> StoredOrAskedPageSetup(DocumentView& fonster)
{
    if (const auto lagrad = Lagrad(fonster))
        return lagrad;
    return Fraga(fonster);
}

void SetupPrinterSetup(DocumentView& fonster)
{
    Fraga(fonster);
}

void VisaPrintSettings(DocumentView& fonster)
{
    QPrinter printer(QPrinter::HighResolution);
    if (const auto lagrad = Lagrad(fonster))
        printer.setPageLayout(*lagrad);
    const QPageLayout sida = printer.pageLayout();
    // The sheet and the printable area in page units; the sheet's corner lies
    // up and left of the printable area's, so its offsets are negative.
    const QRect ark = sida.fullRectPixels(kPageUnitsPerInch);
    const QRect yta = sida.paintRectPixels(kPageUnitsPerInch);
    // On a sheet 816 units wide with side margins of 48, the area is 720 wide and pageLeft is 0 -
    // 48 = -48, so the computed width below is 720 + 96 = 816. With a right margin of 96 instead,
    // it is 672 + 96 = 768, less than the sheet.
    const int pageLeft = ark.x() - yta.x();
    const int pageTop = ark.y() - yta.y();
    // Starting from the printer's own resolution gives a value even when the list of supported
    // ones is empty.
    int storsta = printer.resolution();
    for (const int upplosning : printer.supportedResolutions())
        storsta = std::max(storsta, upplosning);
    const std::pair<const char*, qint64> varden[] = {
        { "Left=", yta.x() },
        { "Top=", yta.y() },
        { "PageLeft=", pageLeft },
        { "PageTop=", pageTop },
        { "PageHeight=", ark.height() },
        { "PageWidth=", ark.width() },
        { "Height=", yta.height() },
        { "Width=", yta.width() },
        { "Computed height=", qint64(yta.height()) - 2 * qint64(pageTop) },
        { "Computed width=", qint64(yta.width()) - 2 * qint64(pageLeft) },
        { "HorizontalResolution=", kPageUnitsPerInch },
        { "VerticalResolution=", kPageUnitsPerInch },
        { "MaxHorizontalResolution=", storsta },
        { "MaxVerticalResolution=", storsta },
    };
    QString text;
    for (const auto& [namn, varde] : varden)
        text += QLatin1Char('\n') + QLatin1String(namn) + QString::number(varde);
    Ui().showMessage(text);
}
