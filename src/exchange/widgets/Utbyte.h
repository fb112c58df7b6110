#pragma once
// The import, export and printing commands that the window's menus and toolbar
// run. None records an undo snapshot or marks the window changed.
#include "exchange/Tabellexport.h"

#include <QByteArray>
#include <QString>

class AnalysisDocument;
class Dokument;
struct Replacing;
class DocumentView;
class QImage;
class QWidget;
struct FileType;

// The message of a file that was not written: `meddelande` ("The table could not
// be exported to %1: %2") with the path for "%1" and the reason for "%2".
void ReportNotWritten(const QString& meddelande, const QString& path, const QString& orsak);
// Where the window's export dialogs start: the folder of its last export, else
// its document's folder, else the Documents folder.
QString Exportmapp(const Dokument& dok);
// The save dialog of an export (AskForSaveFile), starting in Exportmapp and
// proposing `namn`; the chosen file's folder is where the next export starts.
// Empty when cancelled; *replacing as AskForSaveFile gives it.
QString AskForExportFile(AnalysisDocument& dokument, const QString& namn, const FileType& typ, const QString& suffix,
    QWidget* parent, Replacing* replacing);
// Writes the file safely; when it cannot be written, shows that message with the
// writer's reason and answers false. Without Replacing::Confirmed, a file that
// takes the name meanwhile (other than the one agreed to) gets the replace
// question: OK writes over it, Cancel keeps it and writes nothing (false, no message).
bool WriteFileOrReport(const QString& path, const QByteArray& data, const QString& meddelande, Replacing replacing);

// The page-setup dialog; a confirmed setup is stored in utskriftsInstallning,
// where the picture's page boundaries follow it; a cancelled one leaves the key.
void SetupPrinterSetup(DocumentView& fonster);
// A listing of the stored page setup (the printer's defaults when none is
// stored) in one message: after a line break, one "Label=value" line per value,
// in page units of 96 per inch: the printable area's offsets on the sheet, the
// sheet's offsets from the printable area, the sheet's and the area's sizes,
// the area's size less twice the sheet offsets, the page units' resolution and
// the printer's. Stores nothing; no command calls it.
void VisaPrintSettings(DocumentView& fonster);
// Print: the stored page setup (the page-setup dialog when none is stored;
// cancelling it ends the command), the print dialog, then every page of the
// picture as many times as copies were asked for. A job that cannot start or
// complete gets a message naming it.
void mFilePrint(DocumentView& fonster);
// Create Text Document: builds the running text in the window's stiladeTexten
// and shows a copy in a new text-document window titled like the document.
void SkapaLopText(DocumentView& fonster);
// Export Table: the headings and every row's cells as the table shows them
// (`cell` reads them where the table keeps them), as ";"-separated text; a file
// that cannot be written gets a message naming it. `replacing` as for
// WriteFileOrReport.
void ExporteraTabell(
    const QStringList& rubriker, qsizetype rader, const TabellCell& cell, const QString& path, Replacing replacing);

// Export Picture: the whole drawing as one JPEG or BMP file (as `sparaSomJPG`
// says) at the largest of the scales 3, 2 and 1 that keeps it within 32767
// pixels. False after a message: too big even at scale 1, or no memory for it.
bool _FileExporteraBild_Action(DocumentView& fonster);
// Export Picture In Parts: the drawing cut into page-sized parts of the stored
// page setup (asked for when none is stored), each drawn at scale 5 and saved
// under the title, "_" and its number. True when done or the page setup was
// cancelled; false after a message (no printable area, parts too big, no memory).
bool _FileExportBilddelar_Action(DocumentView& fonster);
// Copy Window: exactly what the picture pane shows, without a drag preview, on the clipboard.
bool _EditKopieraFonsterBild_Action(DocumentView& fonster);
// Asks for a file name (AskForExportFile), proposing the title, `slut` (a part's
// number, or nothing) and ".jpg" or ".bmp", and writes the picture. False when
// the dialog was cancelled (a beep) or the file could not be written (a message
// naming it).
bool SavePictureToFile(DocumentView& fonster, const QImage& bild, const QString& titel, const QString& slut);
