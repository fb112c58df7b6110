#pragma once
// File > Import… in the new window that the application made for it.
#include "exchange/Importtabell.h"

#include <QString>
#include <optional>

class DocumentView;

// Reads the ";"-separated table in the file. A file that cannot be read or is
// no regular file (a pipe is refused at once), that holds no text, or whose
// table would make more than kImportGrans elements, gets a message naming it
// and gives nothing, so the application makes no window for it.
std::optional<ImportTabell> ReadImportFile(const QString& path);

// Fills a new, empty window from the table read from the file: the title
// becomes the file name up to its first ".", a message tells how many rows and
// columns will be imported, then the analysis is built, listed, sized and laid
// out. The undo history becomes one snapshot of the imported analysis (also in
// the autosave file); the window stays unchanged and without a document file.
void ImportFile(DocumentView& fonster, const QString& path, const ImportTabell& tabell);
