#pragma once
// Whether a PDF file that the print job wrote is whole. Qt's PDF writer passes
// over failed writes and still reports the job as done, so a full disk or a
// failing device leaves a cut file, or one with pieces missing, that looks
// printed. Only the writer's own form is known here: a cross-reference table
// (not a stream) whose every entry leads to its object, found through the
// "startxref" of the last trailer, and "%%EOF" at the end.
#include <QByteArrayView>
#include <QString>

// True when the text is such a whole PDF: it begins with "%PDF-", the last
// "startxref" leads to "xref" and is followed by "%%EOF", a line end and
// nothing more, and every entry in use of that table leads to
// "<number> <generation> obj" of its own object.
bool PdfComplete(QByteArrayView pdf);

// PdfComplete of what the file at path holds; false when it cannot be read.
bool PdfFileComplete(const QString& path);
