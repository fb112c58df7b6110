#pragma once
// File > Import… in the new window that the application made for it.
#include <QString>

class HandelseFonster;

// Fills a new, empty window from the ";"-separated table in the file: the title
// becomes the file name up to its first ".", a message tells how many rows and
// columns will be imported, then the analysis is built, listed, sized and laid
// out. The undo history becomes one snapshot of the imported analysis (also in
// the autosave file); the window stays unchanged and without a document file.
// A file that cannot be read or is no regular file (a pipe is refused at once),
// that holds no text, or whose table would make more than kImportGrans elements,
// gets a message and leaves the window as it was. False when the file was refused.
bool ImportFile(HandelseFonster& fonster, const QString& path);
