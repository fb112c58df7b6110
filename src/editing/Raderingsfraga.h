#pragma once
// The question the delete command asks before it removes an element: the kind and
// stored id of the element and, for an event, what goes with it.
#include <QString>

class QORSObjekt;

// "Deleting Event H2, Text Box H2-T1, Deviation H2-A." and the like; a part shows
// its title, cut after 90 characters with "…".
QString RaderingsFraga(const QORSObjekt& element);

// The text's first `antal` characters, counting a surrogate pair as one, and "…"
// when the text is longer.
QString Forkorta(const QString& text, qsizetype antal);
