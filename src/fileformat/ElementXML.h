#pragma once
// The XML nodes of the analysis elements. Every kind writes the common children of
// QORSObjekt (namn, parentID and childID when linked, beskrivning, typ, autopos,
// autohojd, fastvidd, xpos, ypos, maxvidd, fontsize, rutfont, h, w, linesize, the
// three colours and the four label-area values) under the kind's own name, then
// the children of its own fields. No node is nested in another: ownership is
// carried by the order of the nodes and, for causes, by parentID.
class QORSObjekt;
class Orsak;
class XmlSkrivare;

// The element's node: handelse (+ kolumner, rad), avvikelse (+ the second box and
// both outcomes), barriar, fritext, or orsak (+ faktor, hornRundning).
void GetXML(const QORSObjekt& element, XmlSkrivare& xml);

// The cause and its whole subtree, one orsak node each, in pre-order (a cause
// before its sub-causes, sub-causes in list order). Walks with an explicit stack,
// so any depth is safe.
void GetAllXML(const Orsak& orsak, XmlSkrivare& xml);
