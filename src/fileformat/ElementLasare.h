#pragma once
// The element readers: which value children each kind of element node holds, in
// the order the writer writes them, and how each value child's text becomes a
// field. The document builder (DocumentBuilder.h) hands them the children as
// libxml2 or the snapshot walk delivers them.
#include "model/QORSObjekt.h"

#include <span>
#include <string>
#include <string_view>

// The names of the value children of a kind's node as the writer writes them, in
// its order (an event's kolumner list among them). A deviation's node holds
// autopos twice.
std::span<const std::string_view> WrittenChildren(ElementKind kind);

// The same names in lower case, position for position.
std::span<const std::string> LowerCaseChildren(ElementKind kind);

// Where the child of that lower-case name stands among the written children, from
// position `from` on; else its first position before `from` (a repeated or
// misplaced child); -1 when the kind's node holds no such child.
int ChildPosition(ElementKind kind, std::string_view lowerName, int from);

// Stores the value child's text in the element's field: the base fields of every
// kind and each kind's own (parentID, childID and kolumner are the builder's).
// True when the writer writes the field back as this very text; false too for a
// child that names no field of the kind (skipped).
bool TakeField(QORSObjekt& element, std::string_view lowerName, std::string_view text, bool hasValue);
