#pragma once
// The table's rows: one per element, built from the analysis, and the writing of
// an edited cell back into its element. Nothing here needs a window.
#include <QList>
#include <QStringList>
#include <memory>

class Dokument;
class QORSObjekt;

struct TabellRad {
    // Column 0 on; a column past the list reads empty.
    QStringList celler;
    // The element the row stands for; it is found by identity, never from the id text.
    std::weak_ptr<QORSObjekt> element;
};

// Every element's row in table order: each event, then its text boxes, its
// deviation, its barrier and its causes (a cause before its sub-causes). An event
// row's column 0 is its displayed id; a part row's is three spaces and the id.
QList<TabellRad> TabellRaderna(const Dokument& dok);

// Writes an edited cell's text into the element shown in the row, into the field
// that the row shows in that column. `rubrik` is the column's heading for the
// element's kind: an event's column from 3 on stores its value under it.
// Column 0 and the columns without a field write nothing.
void SkrivCell(QORSObjekt& element, int column, const QString& rubrik, const QString& text);
