#pragma once
// What the table's columns mean: how many there are, their headings for each
// element kind, and the order in which an event's column values follow column 2.
// Nothing here needs a window.
#include <QList>
#include <QString>
#include <QStringList>

class Dokument;
class QORSObjekt;

// The heading of a column that shows no field and cannot be edited.
inline const QString kTomRubrik = QStringLiteral(" ");

// The width a column gets when it first appears, whether in a new table or added
// by the preferences; the first column starts narrower.
constexpr int kKolumnBredd = 180;

// The number of True entries of HKolumnAktiv.
int CheckKolumnAntal(const Dokument& dok);
// The table's column count: the larger of 5 and CheckKolumnAntal.
int TabellKolumner(const Dokument& dok);
// The indexes (3 and up) of the active event columns in the order the table
// shows them: the standard ones first when extraKolumnerSist is set, else the
// added ones first.
QList<int> AktivaHandelseKolumner(const Dokument& dok);
// The headings of one kind, column 0 first, without the blank ones after them:
// "A" deviation, "B" barrier, "O" cause, "T" text box (letter case ignored),
// anything else events.
QStringList KolumnRubriker(const Dokument& dok, const QString& kind);
// The heading over a column for a kind; the blank heading past the kind's own.
QString KolumnRubrik(const Dokument& dok, const QString& kind, int column);
// The type letter of an element's kind: "H", "A", "B", "O" or "T".
QString SortBokstav(const QORSObjekt& element);
// The display letter of a type letter ("H" -> "E", "U" -> "T", letter case
// ignored); any other text comes back unchanged.
QString TranslateIDNR(const QString& letter);
