#pragma once
// The window's table operations. The headings, the widths text and the count of
// shown columns are complete; the rows (one per element) and the selection come
// with the table subsystem.
#include <QString>

class Dokument;
class HandelseFonster;

// The number of True entries of HKolumnAktiv.
int CheckKolumnAntal(const Dokument& dok);
// The column count (at least 5) and the headings for one element kind: "A"
// deviation, "B" barrier, "O" cause, "T" text box, anything else events.
void SetKolumnNamnen(HandelseFonster& fonster, const QString& kind);
// Rebuilds the rows, keeping the widths text around the refill.
void FyllTabellen(HandelseFonster& fonster);
// kolumnVidder := "80" then ", 180" for each further column; blanks the headings after the first.
void InitKolumnVidder(HandelseFonster& fonster);
// Selects the row of the window's selected element, or no row.
void SetTabellSelection(HandelseFonster& fonster);
// Select the next or the previous row (and with it the selected element), then
// repaint the picture.
void NastaElement(HandelseFonster& fonster);
void ForegaendeElement(HandelseFonster& fonster);
// Puts the clipboard's text into the cell being edited; nothing without text or editor.
void PasteITabellen(HandelseFonster& fonster);
