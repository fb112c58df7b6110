/*
 * Maps the names of an element's child nodes to fields and stores their texts there. Children
 * lists a kind's names, ChildPosition finds a name in that list, and TakeField stores the text for
 * the Child found. The position in the list is also the child's bit in the ChildrenRead mask, so
 * the order of the lists ties the lookup to the record of what has been read. A false from
 * TakeField means that the text was not taken as it stands, even if a field was changed.
 */
#include "fileformat/ElementLasare.h"

#include "fileformat/XmlLasning.h"
#include "model/Avvikelse.h"
#include "model/Handelse.h"
#include "model/Orsak.h"

#include <array>
#include <utility>
#include <vector>

namespace
{

using Skriven = std::pair<std::string_view, Child>;

// The names as written, mixed case included; the lower-case form is made once for each list. These
// 23 take positions 0 to 22 in every kind's list.
constexpr std::array<Skriven, 23> kGemensamma { { { "namn", Child::Namn }, { "parentID", Child::ParentId },
    { "childID", Child::ChildId }, { "beskrivning", Child::Beskrivning }, { "typ", Child::Typ },
    { "autopos", Child::Autopos }, { "autohojd", Child::Autohojd }, { "fastvidd", Child::Fastvidd },
    { "xpos", Child::Xpos }, { "ypos", Child::Ypos }, { "maxvidd", Child::Maxvidd }, { "fontsize", Child::Fontsize },
    { "rutfont", Child::Rutfont }, { "h", Child::H }, { "w", Child::W }, { "linesize", Child::Linesize },
    { "backcolor", Child::Backcolor }, { "framecolor", Child::Framecolor }, { "textcolor", Child::Textcolor },
    { "textensYtaH", Child::TextensYtaH }, { "textensYtaW", Child::TextensYtaW }, { "textensYtaX", Child::TextensYtaX },
    { "textensYtaY", Child::TextensYtaY } } };

// Puts the shared names first and the kind's own after them, so an own name starts at position 23:
// kolumner is 23 and rad 24 for an event. The longest list, the deviation's, has 23 + 15 = 38
// names, within the mask's 64 bits.
std::vector<ChildName> WithOwnChildren(std::initializer_list<Skriven> egna)
{
    std::vector<ChildName> barn;
    const auto lagg = [&](const Skriven& s) {
        char buffert[32];
        // The lower-case name is copied into a string of its own, since the buffer is gone when
        // the call ends.
        barn.push_back({ s.first, std::string(LowerCaseName(s.first, buffert)), s.second });
    };
    for (const Skriven& s : kGemensamma)
        lagg(s);
    for (const Skriven& s : egna)
        lagg(s);
    Q_ASSERT(barn.size() <= 64); // which have been read is a mask of 64 bits
    return barn;
}

// Each list is built on first use and then kept unchanged, so the references and spans handed out
// stay valid while the program runs.
const std::vector<ChildName>& Lista(ElementKind kind)
{
    static const std::vector<ChildName> handelse(
        WithOwnChildren({ { "kolumner", Child::Kolumner }, { "rad", Child::Rad } }));
    // autopos stands here a second time on purpose of position: the shared one is at 5, this one
    // at 23 + 6 = 29. Both lead to Child::Autopos, and ChildPosition tells them apart by what has
    // been read.
    static const std::vector<ChildName> avvikelse(WithOwnChildren({ { "forvantatutfall", Child::Forvantatutfall },
        { "verkligtutfall", Child::Verkligtutfall }, { "xpos2", Child::Xpos2 }, { "ypos2", Child::Ypos2 },
        { "h2", Child::H2 }, { "w2", Child::W2 }, { "autopos", Child::Autopos }, { "namn2", Child::Namn2 },
        { "beskrivning2", Child::Beskrivning2 }, { "fontsize2", Child::Fontsize2 }, { "rutfont2", Child::Rutfont2 },
        { "linesize2", Child::Linesize2 }, { "backcolor2", Child::Backcolor2 }, { "framecolor2", Child::Framecolor2 },
        { "textcolor2", Child::Textcolor2 } }));
    static const std::vector<ChildName> orsak(
        WithOwnChildren({ { "faktor", Child::Faktor }, { "hornRundning", Child::HornRundning } }));
    static const std::vector<ChildName> ovriga(WithOwnChildren({}));
    switch (kind) {
    case ElementKind::Handelse:
        return handelse;
    case ElementKind::Avvikelse:
        return avvikelse;
    case ElementKind::Orsak:
        return orsak;
    case ElementKind::Barriar:
    // These kinds have no names of their own and share the list of common ones.
    case ElementKind::Fritext:
        break;
    }
    return ovriga;
}

// The label area: only a barrier keeps it (drawing, extent and hit tests use it
// until the barrier is drawn again); the other kinds' stay as they are.
bool TakeLabelArea(QORSObjekt& e, qint64& falt, std::string_view text, bool hasValue)
{
    if (e.kind() == ElementKind::Barriar)
        return TakeInteger(falt, text, hasValue);
    // No value is a false here, before the text is compared with the field.
    return hasValue && WrittenAsInteger(falt, text);
}

// Stores the text in the field that belongs to the child and passes on the answer of the Take
// function for its type. ParentId and ChildId are in the shared list but have no case here, so
// they give false and change nothing.
bool TakeCommonField(QORSObjekt& e, Child child, std::string_view text, bool varde)
{
    switch (child) {
    case Child::Namn:
        return TakeText(e.namn, text, varde);
    case Child::Beskrivning:
        return TakeText(e.beskrivning, text, varde);
    case Child::Typ:
        return TakeInteger(e.typ, text, varde);
    case Child::Autopos:
        return TakeBoolean(e.automatiskPlacering, text, varde);
    case Child::Autohojd:
        return TakeBoolean(e.autoHojd, text, varde);
    case Child::Fastvidd:
        return TakeBoolean(e.fastVidd, text, varde);
    case Child::Xpos:
        return TakeInteger(e.Xpos, text, varde);
    case Child::Ypos:
        return TakeInteger(e.Ypos, text, varde);
    case Child::Maxvidd:
        // The names differ: maxvidd in the text is minMaxVidd in the element.
        return TakeInteger(e.minMaxVidd, text, varde);
    case Child::Fontsize:
        return TakeInteger(e.fontSize, text, varde);
    case Child::Rutfont:
        return TakeText(e.rutFont, text, varde);
    case Child::H:
        return TakeInteger(e.h, text, varde);
    case Child::W:
        return TakeInteger(e.w, text, varde);
    case Child::Linesize:
        return TakeInteger(e.lineSize, text, varde);
    case Child::Backcolor:
        return TakeColour(e.backColor, text, varde);
    case Child::Framecolor:
        return TakeColour(e.frameColor, text, varde);
    case Child::Textcolor:
        return TakeColour(e.textColor, text, varde);
    case Child::TextensYtaH:
        return TakeLabelArea(e, e.textensYtaH, text, varde);
    case Child::TextensYtaW:
        return TakeLabelArea(e, e.textensYtaW, text, varde);
    case Child::TextensYtaX:
        return TakeLabelArea(e, e.textensYtaX, text, varde);
    case Child::TextensYtaY:
        return TakeLabelArea(e, e.textensYtaY, text, varde);
    default:
        return false;
    }
}

// The same for the fields only a deviation has. Its second autopos is not among them: it carries
// the shared Child::Autopos, whose case is in TakeCommonField.
bool TakeDeviationField(Avvikelse& a, Child child, std::string_view text, bool varde)
{
    switch (child) {
    case Child::Forvantatutfall:
        return TakeText(a.forvantatUtfall, text, varde);
    case Child::Verkligtutfall:
        return TakeText(a.verkligtUtfall, text, varde);
    case Child::Xpos2:
        return TakeInteger(a.Xpos2, text, varde);
    case Child::Ypos2:
        return TakeInteger(a.Ypos2, text, varde);
    case Child::H2:
        return TakeInteger(a.h2, text, varde);
    case Child::W2:
        return TakeInteger(a.w2, text, varde);
    case Child::Namn2:
        return TakeText(a.namn2, text, varde);
    case Child::Beskrivning2:
        return TakeText(a.beskrivning2, text, varde);
    case Child::Fontsize2:
        return TakeInteger(a.fontSize2, text, varde);
    case Child::Rutfont2:
        return TakeText(a.rutFont2, text, varde);
    case Child::Linesize2:
        return TakeInteger(a.lineSize2, text, varde);
    case Child::Backcolor2:
        return TakeColour(a.backColor2, text, varde);
    case Child::Framecolor2:
        return TakeColour(a.frameColor2, text, varde);
    case Child::Textcolor2:
        return TakeColour(a.textColor2, text, varde);
    default:
        return false;
    }
}

} // namespace

std::span<const ChildName> Children(ElementKind kind)
{
    return Lista(kind);
}

// Gives the first position of the name that has not been read, so that a repeated name moves on to
// its next place. For a deviation, autopos gives 5 at first and 29 once bit 5 is set; with both
// bits set it gives 5 again. An unknown name gives -1. The name must already be in lower case.
int ChildPosition(ElementKind kind, std::string_view lowerName, ChildrenRead read)
{
    const std::vector<ChildName>& children = Lista(kind);
    int first = -1;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i].lowerCase != lowerName)
            continue;
        // The 1 is widened to the mask's type before the shift, as a deviation's positions pass 31
        // and would overflow a 32-bit int.
        if ((read & (ChildrenRead(1) << i)) == 0)
            return int(i);
        // Remembers the first place already read, the answer when no free one follows.
        if (first < 0)
            first = int(i);
    }
    return first;
}

// Knows the one name that is read but stands in no kind's list, so ChildPosition gives -1 for it.
Child UnwrittenChild(std::string_view lowerName)
{
    return lowerName == "statiskstorlek" ? Child::Statiskstorlek : Child::None;
}

// Relies on the order of the Child values: the shared ones up to TextensYtaY, and the deviation's
// in one run from Forvantatutfall to Textcolor2. A new value put in the wrong place would go to
// the wrong function.
bool TakeField(QORSObjekt& e, Child child, std::string_view text, bool varde)
{
    // The fields every kind has, most of what a document holds, come first.
    if (child <= Child::TextensYtaY)
        return TakeCommonField(e, child, text, varde);
    // A kind's own children are taken by that kind's elements only.
    switch (child) {
    case Child::Rad:
        // The kind is tested before the cast, which is valid only for an event; for another kind
        // the text is not even read.
        return e.kind() == ElementKind::Handelse && TakeInteger(static_cast<Handelse&>(e).rad, text, varde);
    case Child::Faktor:
        return e.kind() == ElementKind::Orsak && TakeText(static_cast<Orsak&>(e).faktor, text, varde);
    case Child::HornRundning:
        // The field is reached without a cast, yet only a cause takes it from the text.
        return e.kind() == ElementKind::Orsak && TakeInteger(e.hornRundning, text, varde);
    case Child::Statiskstorlek:
        // Read into fastvidd; the writer writes fastvidd.
        TakeBoolean(e.fastVidd, text, varde);
        // False although fastVidd may have been set: this name will not be written back, so the
        // element does not hold the text as it stood.
        return false;
    default:
        break;
    }
    if (child >= Child::Forvantatutfall && child <= Child::Textcolor2)
        return e.kind() == ElementKind::Avvikelse && TakeDeviationField(static_cast<Avvikelse&>(e), child, text, varde);
    // A child with no case, such as Kolumner, ends as not taken, with the element unchanged.
    return false;
}
