#pragma once
// The import, export and printing commands that the window's menus and toolbar
// run. The page setup is complete; printing, the exports and the text document
// come with the import and export work and are handled without effect until then.
#include <QString>

class HandelseFonster;

// The page-setup dialog; a confirmed setup is stored in utskriftsInstallning, a
// cancelled one leaves the key; the picture is repainted either way.
void SetupPrinterSetup(HandelseFonster& fonster);
void mFilePrint(HandelseFonster& fonster);
void SkapaLopText(HandelseFonster& fonster);
void ExporteraTabell(HandelseFonster& fonster, const QString& path);
bool _FileExporteraBild_Action(HandelseFonster& fonster);
bool _FileExportBilddelar_Action(HandelseFonster& fonster);
bool _EditKopieraFonsterBild_Action(HandelseFonster& fonster);
