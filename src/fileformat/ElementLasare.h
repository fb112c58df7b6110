#pragma once
// The element readers: which value children each kind of element node holds, in
// the order the writer writes them, and how each value child's text becomes a
// field. The document builder (DocumentBuilder.h) hands them the children as
// libxml2 or the snapshot walk delivers them. A child is told by its name once,
// when it starts; its text is then taken by the field it names.
#include "model/QORSObjekt.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The field a value child holds. parentID, childID and kolumner are the builder's;
// statiskstorlek is an older name of fastvidd, read but never written.
enum class Child : std::uint8_t {
    None,
    Namn,
    ParentId,
    ChildId,
    Beskrivning,
    Typ,
    Autopos,
    Autohojd,
    Fastvidd,
    Xpos,
    Ypos,
    Maxvidd,
    Fontsize,
    Rutfont,
    H,
    W,
    Linesize,
    Backcolor,
    Framecolor,
    Textcolor,
    TextensYtaH,
    TextensYtaW,
    TextensYtaX,
    TextensYtaY,
    Kolumner,
    Rad,
    Forvantatutfall,
    Verkligtutfall,
    Xpos2,
    Ypos2,
    H2,
    W2,
    Namn2,
    Beskrivning2,
    Fontsize2,
    Rutfont2,
    Linesize2,
    Backcolor2,
    Framecolor2,
    Textcolor2,
    Faktor,
    HornRundning,
    Statiskstorlek,
};

struct ChildName {
    std::string_view written; // as the writer writes it
    std::string lowerCase;
    Child child;
};

// The value children of a kind's node as the writer writes them, in its order (an
// event's kolumner list among them). A deviation's node holds autopos twice. No
// kind has more than 64, so a 64-bit mask can tell which have been read.
std::span<const ChildName> Children(ElementKind kind);

// Which children of a node have been read: bit i for the child at position i.
using ChildrenRead = std::uint64_t;

// The first position among the written children of the child of that lower-case
// name that has not been read yet; where every one of that name has been, its
// first position (a repeated child); -1 when the kind's node holds no such child.
int ChildPosition(ElementKind kind, std::string_view lowerName, ChildrenRead read);

// The child of a lower-case name the kind's node is not written with: an older
// name the reader still takes, or none.
Child UnwrittenChild(std::string_view lowerName);

// Stores the value child's text in the element's field: the base fields of every
// kind and each kind's own (parentID, childID and kolumner are the builder's).
// True when the writer writes the field back as this very text; false too for a
// child that names no field of the kind (skipped).
bool TakeField(QORSObjekt& element, Child child, std::string_view text, bool hasValue);
