#pragma once
// The drawn-field flags: which fields each element's box shows. The document
// keeps one setting per kind; SetAllRitaPara copies them into every element of
// the analysis after it is rebuilt from XML and after the preferences.
class Dokument;

// For every event: grows its flags to the length of `HKolumnRitas` (a column
// name the event has no key for gets the empty value; a stored value is never
// changed), copies the document's flags into it and its causes at every depth,
// barrier, text boxes and deviation, and sets its `toppjustering` from
// `toppJusteradeH`. Flags are copied over the range both lists have. Changes no
// position or size and draws nothing.
void SetAllRitaPara(Dokument& dok);
