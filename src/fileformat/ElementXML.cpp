/*
 * Turns one analysis element, or a cause with everything below it, into XML through a writer that
 * the caller supplies. GetXML opens a node named after the element's kind, writes the shared
 * fields, lets the kind pick the extra ones, and closes the node again. GetAllXML repeats that for
 * each cause in a tree, so its nodes come out as siblings. The order of the calls is the file's
 * child order, which the table behind Children() in ElementLasare.h must match.
 */
#include "fileformat/ElementXML.h"

#include "fileformat/XmlSkrivare.h"
#include "model/Avvikelse.h"
#include "model/Handelse.h"
#include "model/Orsak.h"

#include <vector>

namespace
{

void SkrivGemensammaBarn(const QORSObjekt& e, XmlSkrivare& xml)
{
    xml.Varde("namn", e.namn);
    // The links are weak pointers: one that is unset or whose element is gone locks to null, and
    // the child is then left out rather than written empty.
    if (const auto parent = e.parent.lock())
        xml.Varde("parentID", parent->IDNRStr);
    if (const auto child = e.child.lock())
        xml.Varde("childID", child->IDNRStr);
    xml.Varde("beskrivning", e.beskrivning);
    xml.Varde("typ", e.typ);
    xml.Varde("autopos", e.automatiskPlacering);
    xml.Varde("autohojd", e.autoHojd);
    xml.Varde("fastvidd", e.fastVidd);
    xml.Varde("xpos", e.Xpos);
    xml.Varde("ypos", e.Ypos);
    xml.Varde("maxvidd", e.minMaxVidd);
    xml.Varde("fontsize", e.fontSize);
    xml.Varde("rutfont", e.rutFont);
    xml.Varde("h", e.h);
    xml.Varde("w", e.w);
    xml.Varde("linesize", e.lineSize);
    xml.Varde("backcolor", e.backColor);
    xml.Varde("framecolor", e.frameColor);
    xml.Varde("textcolor", e.textColor);
    xml.Varde("textensYtaH", e.textensYtaH);
    xml.Varde("textensYtaW", e.textensYtaW);
    xml.Varde("textensYtaX", e.textensYtaX);
    xml.Varde("textensYtaY", e.textensYtaY);
}

void SkrivHandelsensBarn(const Handelse& handelse, XmlSkrivare& xml)
{
    const Dictionary& kolumner = handelse.Kolumner;
    const int n = kolumner.count();
    xml.Oppna("kolumner");
    // Counts the nodes inside the list, not the columns: each column gives a name and a data node,
    // so 3 columns give 6. The product is taken in 64 bits so that doubling cannot overflow int.
    xml.Attribut("count", qint64(2) * n);
    for (int i = 0; i < n; ++i) {
        xml.Varde("kolumnnamn", kolumner.key(i));
        xml.Varde("kolumndata", kolumner.valueAt(i).toText());
    }
    xml.Stang("kolumner");
    xml.Varde("rad", handelse.rad);
}

void SkrivAvvikelsensBarn(const Avvikelse& a, XmlSkrivare& xml)
{
    xml.Varde("forvantatutfall", a.forvantatUtfall);
    xml.Varde("verkligtutfall", a.verkligtUtfall);
    xml.Varde("xpos2", a.Xpos2);
    xml.Varde("ypos2", a.Ypos2);
    xml.Varde("h2", a.h2);
    xml.Varde("w2", a.w2);
    // The second autopos of this node, with the same value as the one among the common children;
    // the reader's table expects both.
    xml.Varde("autopos", a.automatiskPlacering);
    xml.Varde("namn2", a.namn2);
    xml.Varde("beskrivning2", a.beskrivning2);
    xml.Varde("fontsize2", a.fontSize2);
    xml.Varde("rutfont2", a.rutFont2);
    xml.Varde("linesize2", a.lineSize2);
    xml.Varde("backcolor2", a.backColor2);
    xml.Varde("framecolor2", a.frameColor2);
    xml.Varde("textcolor2", a.textColor2);
}

const char* NodNamn(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Handelse:
        return "handelse";
    case ElementKind::Avvikelse:
        return "avvikelse";
    case ElementKind::Barriar:
        return "barriar";
    case ElementKind::Orsak:
        return "orsak";
    case ElementKind::Fritext:
        return "fritext";
    }
    // Reached only for a kind that no case above names.
    return "element";
}

} // namespace

void GetXML(const QORSObjekt& element, XmlSkrivare& xml)
{
    const char* namn = NodNamn(element.kind());
    xml.Oppna(namn);
    xml.Attribut("idnr", element.IDNRStr);
    SkrivGemensammaBarn(element, xml);
    switch (element.kind()) {
    case ElementKind::Handelse:
        // The casts are unchecked, so kind() must agree with the object's real class.
        SkrivHandelsensBarn(static_cast<const Handelse&>(element), xml);
        break;
    case ElementKind::Avvikelse:
        SkrivAvvikelsensBarn(static_cast<const Avvikelse&>(element), xml);
        break;
    case ElementKind::Orsak: {
        const auto& orsak = static_cast<const Orsak&>(element);
        xml.Varde("faktor", orsak.faktor);
        // The corner rounding set in the cause dialog; readers of older files skip it.
        xml.Varde("hornRundning", orsak.hornRundning);
        break;
    }
    case ElementKind::Barriar:
    case ElementKind::Fritext:
        break;
    }
    xml.Stang(namn);
}

void GetAllXML(const Orsak& orsak, XmlSkrivare& xml)
{
    std::vector<const Orsak*> stack { &orsak };
    while (!stack.empty()) {
        const Orsak* aktuell = stack.back();
        stack.pop_back();
        GetXML(*aktuell, xml);
        // Pushed last to first, because the stack hands back the latest: for sub-causes B and C, C
        // goes in before B, so B and all below it are written before C. The signed index starts at
        // -1 for an empty list, which ends the loop at once.
        for (qsizetype i = aktuell->Orsaker.size() - 1; i >= 0; --i)
            stack.push_back(aktuell->Orsaker[i].get());
    }
}
