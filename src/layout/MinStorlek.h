#pragma once
// Minimum sizes: every box takes its size from its own text, as the element's
// fastVidd (width from the standard width, or from the text for a text box) and
// autoHojd (height from the wrapped text) allow. Text is measured at scale 1 in
// bold; the box is 12 units wider and taller than its text needs.
#include <QtGlobal>

class QORSObjekt;
class Dokument;

// Sizes the element's box by its kind's rule: an event by the base rule, a
// deviation both boxes, a barrier 12 x 40 always, a cause itself and then its
// whole subtree, a text box its width from its text and its height always.
void JusteraMinStorlek(QORSObjekt& element);
// fastVidd and autoHojd on, then JusteraMinStorlek.
void ResetMinStorlek(QORSObjekt& element);
// The box height the element's text needs wrapped at wrapWidth itself (not
// wrapWidth - 12); a deviation measures its first box, a barrier answers h.
qint64 GetBoxHeight(const QORSObjekt& element, qint64 wrapWidth);

// JusteraMinStorlek of every event, its top causes (with their subtrees), its
// deviation, its barrier and its text boxes, event by event.
void JusteraAllasStorlek(Dokument& dok);
// The same walk with ResetMinStorlek; sub-causes keep their own flags.
void ResetAllasStorlek(Dokument& dok);
