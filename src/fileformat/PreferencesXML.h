#pragma once
// The preferences node: the document parameters and the column settings.
//
//   preferences > DokumentParametrar (count = keys - 1; one child per key, named by
//   the key, holding the value's text), then AKolumnRitas (A items), BKolumnRitas
//   (B), TKolumnRitas (T), OKolumnRitas (O), HKolumnRitas (H), HKolumnAktiv (aktiv),
//   HKolumnNamn (namn), each with count = last index.
#include <QStringList>
#include <pugixml.hpp>

class Dokument;
class XmlSkrivare;

void SkrivPreferences(const Dokument& dokument, XmlSkrivare& xml);

// Reads a preferences node into the document. Parameters are stored as texts under
// the items' names (new names are added after the others; nothing is removed). The
// deviation, barrier, text box and cause flag lists never grow; the three event
// column lists grow to the file's length and are then evened out to the longest
// (flags with False, names with ""), with the first three columns always shown.
// Each list whose count disagrees with its items adds one message to `meddelanden`.
void LasPreferences(const pugi::xml_node& nod, Dokument& dokument, QStringList& meddelanden);
