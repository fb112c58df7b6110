// Export Picture, Export Picture In Parts and Copy Window: the drawn analysis as
// picture files or on the clipboard, drawn by the routine that paints the pane.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "exchange/Bildexport.h"
#include "exchange/Utskriftslage.h"
#include "exchange/widgets/Sidinstallning.h"
#include "exchange/widgets/Utbyte.h"
#include "files/SafeFile.h"
#include "layout/Placering.h"
#include "model/Dokument.h"
#include "platform/FileNames.h"
#include "platform/UserInteraction.h"
#include "render/Bildmalning.h"
#include "render/Utskriftsyta.h"
#include "text/DynStrings.h"
#include "text/FileTypes1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

// Asks for a file name, encodes the picture and writes it. `slut` goes between the title and the
// suffix in the suggested name, which is how numbered parts differ. False when the dialog gives no
// name, or the encoding or the writing fails.
bool SavePictureToFile(DocumentView& fonster, const QImage& bild, const QString& titel, const QString& slut)
{
    const bool jpeg = fonster.document().analysis().DokumentParametrar.value(QStringLiteral("sparaSomJPG")).toBoolean();
    const FileType& typ = jpeg ? FileTypes1::Jpeg() : FileTypes1::ImageXBmp();
    const QString suffix = jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
    // Carries what the dialog settled about replacing an existing file on to the write.
    Replacing replacing = Replacing::NotAsked;
    const QString fil = AskForExportFile(
        fonster.document(), ForeslagetFilnamn(titel, slut + suffix), typ, suffix, fonster.dialogParent(), &replacing);
    if (fil.isEmpty()) {
        Ui().beep();
        return false;
    }
    // Encoded in memory first, so a failed encoding ends here before the chosen file is written
    // to.
    const QByteArray data = EncodePicture(bild, jpeg);
    if (data.isEmpty()) {
        ReportNotWritten(DynStrings::strPictureNotSaved(), fil, DynStrings::strPictureNotEncoded());
        return false;
    }
    return WriteFileOrReport(fil, data, DynStrings::strPictureNotSaved(), replacing);
}

bool _FileExporteraBild_Action(DocumentView& fonster)
{
    // The picture's size is the drawing's measured far corner.
    fonster.document().change(AnalysisDocument::Measure, {});
    const Dokument& dok = fonster.document().analysis();
    const Point ytterst = dok.ytterstaPunkten;
    // The size comes with the scale it was worked out for, and both go to DrawPicture together.
    // Without a usable size, the message tells what the picture would measure at scale one.
    const std::optional<BildMatt> matt = WholePictureSize(ytterst);
    if (!matt) {
        const BildMatt ett = ScaleOneSize(ytterst);
        Ui().showMessage(BoundsMessage(ett.w, ett.h));
        return false;
    }
    std::optional<QImage> bild = DrawPicture(dok, matt->w, matt->h, 0, 0, float(matt->skala));
    if (!bild) {
        Ui().showMessage(MemoryMessage(ytterst));
        return false;
    }
    SavePictureToFile(fonster, *bild, dok.titel, QString());
    return true;
}

// Saves the drawing as a series of pictures, each covering one printable page area, asking for a
// file name for each. The size checks come before the document is touched, and the parts are then
// drawn and saved inside one change.
bool _FileExportBilddelar_Action(DocumentView& fonster)
{
    const std::optional<QPageLayout> sida = StoredOrAskedPageSetup(fonster);
    // Having no page setup ends the command quietly and is not reported as a failure.
    if (!sida)
        return true;
    const QSize yta = PrintableArea(*sida);
    if (yta.width() < 1 || yta.height() < 1) {
        Ui().showMessage(DynStrings::strErrorNoPrintableAreaParts());
        return false;
    }
    const qint64 w = yta.width();
    const qint64 h = yta.height();
    // Every part has the same pixel size, so one check before the loop covers them all.
    if (kDelSkala * w > kStorstaSida || kDelSkala * h > kStorstaSida) {
        Ui().showMessage(BoundsMessage(kDelSkala * w, kDelSkala * h));
        return false;
    }
    // A return inside the lambda leaves only the lambda, so the outcome is carried out in this
    // variable.
    bool klart = true;
    // The parts carry no page boundaries, which are switched off while they are
    // drawn and saved and then put back; the selection frame stays.
    fonster.document().change(AnalysisDocument::Measure | AnalysisDocument::Picture, [&](Dokument& dok) {
        const Utskriftslage lage(dok, false);
        // The grid is built from the far corner, which must be measured first.
        AnpassaPositionSetYtterstaPunkten(dok);
        const Point ytterst = dok.ytterstaPunkten;
        const Rutnat rutnat = PartGrid(ytterst, w, h);
        // Checked before the first part is drawn, so that a refused export leaves no files behind.
        if (const qint64 antal = PageCount(rutnat); antal > kFlestSidor) {
            Ui().showMessage(
                DynStrings::strErrorPartsLimit().arg(QString::number(antal), QString::number(kFlestSidor)));
            klart = false;
            return;
        }
        qint64 nummer = 0;
        for (qint64 rad = 0; rad < rutnat.rader; ++rad) {
            for (qint64 kolumn = 0; kolumn < rutnat.kolumner; ++kolumn) {
                // Numbers run row by row from 1: in a grid of 3 columns, the first part of the
                // second row is 4.
                ++nummer;
                // The picture's size is multiplied by kDelSkala, but its origin stays in document
                // units: with w = 700 the third column starts at 1400 whatever the scale. One part
                // is held at a time, so memory use does not grow with the number of parts; those
                // saved before a failure stay on disk.
                const std::optional<QImage> del
                    = DrawPicture(dok, kDelSkala * w, kDelSkala * h, kolumn * w, rad * h, float(kDelSkala));
                if (!del) {
                    Ui().showMessage(MemoryMessage(ytterst));
                    klart = false;
                    return;
                }
                SavePictureToFile(fonster, *del, dok.titel, PartNumber(nummer));
            }
        }
    });
    return klart;
}

// Copies what the pane shows, not the whole drawing: the pane's size, its scroll position and the
// document's picture scale choose the section.
bool _EditKopieraFonsterBild_Action(DocumentView& fonster)
{
    fonster.document().change(AnalysisDocument::Measure, {});
    const Dokument& dok = fonster.document().analysis();
    const double skala = BildSkala(dok.DokumentParametrar);
    // A pane never shown still gives a picture.
    const qint64 w = std::max(1, fonster.picturePane().width());
    const qint64 h = std::max(1, fonster.picturePane().height());
    const QPoint rullat = fonster.scrollPosition();
    // RGB32 has no alpha channel, so the picture on the clipboard is opaque.
    const std::optional<QImage> bild
        = DrawPicture(dok, w, h, rullat.x(), rullat.y(), float(skala), QImage::Format_RGB32);
    if (!bild) {
        Ui().showMessage(MemoryMessage(dok.ytterstaPunkten));
        return true;
    }
    QGuiApplication::clipboard()->setImage(*bild);
    return true;
}
