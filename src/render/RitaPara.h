#pragma once
// The drawn-field flags: which fields each element's box shows. The document
// keeps one setting per kind; SetAllRitaPara copies them into every element of
// the analysis after it is rebuilt from XML and after the preferences.
class Dokument;
class Orsak;
class QORSObjekt;

// For every event: grows its flags to the length of `HKolumnRitas` (a column
// name the event has no key for gets the empty value; a stored value is never
// changed), copies the document's flags into it and its causes at every depth,
// barrier, text boxes and deviation, and sets its `toppjustering` from
// `toppJusteradeH`. Flags are copied over the range both lists have. Changes no
// position or size and draws nothing.
void SetAllRitaPara(Dokument& dok);

// What SetAllRitaPara does for the events alone, their parts left as they are.
void SetEventsFieldFlags(Dokument& dok);

// What SetAllRitaPara does for one barrier, deviation or text box, or for one
// cause and its sub-causes (a cause under another takes its owner's flags, a cause
// under an event the document's): a reader sets each part as it completes it,
// while the part is still at hand.
void SetPartFieldFlags(const Dokument& dok, QORSObjekt& part);
void SetCauseFieldFlags(const Dokument& dok, Orsak& orsak, const QORSObjekt& owner);

// Every part of the analysis back at the flags a new part of its kind has: a read
// that ends early gives no element the settings' flags.
void ClearPartFieldFlags(Dokument& dok);
