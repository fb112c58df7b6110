#pragma once
// The preferences node: the document parameters and the column settings.
//
//   preferences > DokumentParametrar (count = keys - 1; one child per key, named by
//   the key, holding the value's text), then AKolumnRitas (A items), BKolumnRitas
//   (B), TKolumnRitas (T), OKolumnRitas (O), HKolumnRitas (H), HKolumnAktiv (aktiv),
//   HKolumnNamn (namn), each with count = last index.
#include <QtGlobal>
#include <string_view>

class Dokument;
class XmlSkrivare;

void SkrivPreferences(const Dokument& dokument, XmlSkrivare& xml);

// Reading, one list at a time as the builder meets them. Parameters are stored as
// texts under the items' names (new names are added after the others; nothing is
// removed). The deviation, barrier, text box and cause flag lists never grow; the
// three event column lists grow to the file's length and are evened out to the
// longest once the node ends (flags with False, names with ""), with the first
// three columns always shown.

// The list's place among the eight in the writer's order, by its lower-case name;
// -1 for no list of the node.
int PreferenceList(std::string_view lowerName);
std::string_view PreferenceListName(int list);
// The items the document holds in a list of flags or names (1 to 7), as a Save writes them.
qsizetype PreferenceListLength(const Dokument& dokument, int list);

// Position in the list and what came before it: the parameters' keys must come in
// the order the document keeps them for a Save to write them as they stand.
struct PreferenceItem {
    int list = 0;
    int position = 0;
    int lastKey = -1;
};

// Stores item `position` of the list; true when a Save writes it back as it
// stands (its name as the writer names the list's items, its value as written).
bool TakePreferenceItem(
    Dokument& dokument, PreferenceItem& item, std::string_view name, std::string_view text, bool hasValue);

// After the node: the three event column lists evened out.
void JamnaKolumnlistorna(Dokument& dokument);
