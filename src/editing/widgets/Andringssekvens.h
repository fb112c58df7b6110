#pragma once
// What the editing commands share: new elements' titles and flags, inserting a
// new event where the user says, and bringing a new element into view once the
// document has ended the change. Moving the selection is Markera/Avmarkera
// beside Dokument.
#include <QList>
#include <QString>
#include <memory>

class Dokument;
class Handelse;
class DocumentView;
class QORSObjekt;

// The title a new element starts with: "New " and its kind.
QString NyTitel(const QString& sort);

// The element's field flags 0 .. antal - 1 from the document's drawn-field flags
// of its kind; a flag the document lacks is False.
void TaFlaggor(QORSObjekt& element, const QList<bool>& ritas, qsizetype antal);

// Asks in the placement dialog where the event goes (First, Last, Before or
// After the selected event, whose index is valdIndex, -1 for none) and inserts
// it into Handelserna there. The dialog has no Cancel: the event always goes in.
// Returns the index it took.
qsizetype SattInHandelse(
    DocumentView& fonster, Dokument& dok, const std::shared_ptr<Handelse>& handelse, qsizetype valdIndex);

// Places the event just inserted at `index` and numbered, before the placement
// pass: the event after its predecessor, then each event from index
// valdIndex + 2 on (valdIndex as above; from index + 1 on when the inserted
// event starts a row) moves with its parts to follow the one before it,
// vertically centred on it. So every row that the pass measures for the
// new-row rule holds its events near their places, the inserted one too.
void PlaceraInsatt(Dokument& dok, qsizetype index, qsizetype valdIndex);

// After a command that made `nytt` ended its change: the new element is brought
// into the picture's view when it has joined the analysis.
void VisaNyttElement(DocumentView& fonster, const QORSObjekt& nytt);
