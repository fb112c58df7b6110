/*
 * Gives each box its width and height by measuring its text on a surface set up by MatYta.
 * JusteraMinStorlek picks the rule by element kind, and ResetMinStorlek turns the automatic flags
 * on and then goes the same way. The two whole-document passes share WalkAnalysis and differ only
 * in which of these they apply. Only sizes and flags change here, so positions have to be laid out
 * afterwards.
 */
#include "layout/MinStorlek.h"

#include "layout/Matning.h"
#include "layout/Tradvandring.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "platform/Aritmetik.h"
#include "platform/Numbers.h"
#include "surface/Grafik.h"
#include "surface/InitGraphics.h"

namespace
{

constexpr qint64 kMargin = 12;

// The base rule for one box: width from minMaxVidd under fastVidd, then the
// height of the text wrapped at w - 12 (in whole numbers), plus 12, under autoHojd.
void SizeBox(
    const Grafik& g, const HashadText& text, bool fastVidd, bool autoHojd, qint64 minMaxVidd, qint64& w, qint64& h)
{
    // The width is settled first because the height below wraps at it: with minMaxVidd 120 the
    // text wraps at 108, and a text 30 high gives h 42.
    if (fastVidd)
        w = minMaxVidd;
    if (autoHojd)
        h = Trunc(g.textHeight(text, double(Diff(w, kMargin))) + 12.0);
}

void SizeBase(QORSObjekt& e)
{
    const Grafik g = MatYta(e, true);
    SizeBox(g, MatText(e.GetRutText()), e.fastVidd, e.autoHojd, e.minMaxVidd, e.w, e.h);
}

void SizeAvvikelse(Avvikelse& a)
{
    Grafik g = MatYta(a, true);
    SizeBox(g, MatText(a.GetRutText()), a.fastVidd, a.autoHojd, a.minMaxVidd, a.w, a.h);
    // The second box has its own line size, font and font size, but shares the flags and
    // minMaxVidd with the first.
    ApplyLook(g, a.lineSize2, a.rutFont2, a.fontSize2, 1.0f);
    g.setColour(Colour(0x01000000));
    g.setBold(true);
    SizeBox(g, MatText(a.GetRutText2()), a.fastVidd, a.autoHojd, a.minMaxVidd, a.w2, a.h2);
}

void SizeFritext(QORSObjekt& t)
{
    const Grafik g = MatYta(t, true);
    const HashadText text = MatText(t.GetRutText());
    if (t.fastVidd)
        t.w = Trunc(g.textWidth(text));
    t.h = Trunc(g.textHeight(text, double(Diff(t.w, kMargin))) + 12.0);
}

template <typename Size> void WalkAnalysis(Dokument& dok, Size size)
{
    for (const auto& handelse : dok.Handelserna) {
        if (!handelse)
            continue;
        size(*handelse);
        // Only top causes are visited, since sizing a cause walks its whole subtree; going deeper
        // here would measure sub-causes repeatedly.
        for (const auto& orsak : handelse->Orsaker)
            if (orsak)
                size(*orsak);
        if (handelse->Avvikelsen)
            size(*handelse->Avvikelsen);
        if (handelse->Barriaren)
            size(*handelse->Barriaren);
        for (const auto& fritext : handelse->Fritexter)
            if (fritext)
                size(*fritext);
    }
}

} // namespace

void JusteraMinStorlek(QORSObjekt& element)
{
    switch (element.kind()) {
    case ElementKind::Handelse:
        SizeBase(element);
        break;
    case ElementKind::Avvikelse:
        SizeAvvikelse(static_cast<Avvikelse&>(element));
        break;
    case ElementKind::Barriar:
        element.w = 12;
        element.h = 40;
        break;
    case ElementKind::Orsak:
        ForEachInSubtree(static_cast<Orsak&>(element), [](Orsak& orsak) { SizeBase(orsak); });
        break;
    case ElementKind::Fritext:
        SizeFritext(element);
        break;
    }
}

void ResetMinStorlek(QORSObjekt& element)
{
    // The flags must be on before sizing, which reads them.
    element.fastVidd = true;
    element.autoHojd = true;
    JusteraMinStorlek(element);
}

qint64 GetBoxHeight(const QORSObjekt& element, qint64 wrapWidth)
{
    switch (element.kind()) {
    case ElementKind::Barriar:
        return element.h;
    case ElementKind::Avvikelse:
        // Rounding comes before the 12 is added, so a text height of 30.6 gives 43 here but 42 in
        // the default case.
        return Trunc(Round(MatYta(element, true).textHeight(MatText(element.GetRutText()), double(wrapWidth))) + 12.0);
    default:
        return Trunc(MatYta(element, true).textHeight(MatText(element.GetRutText()), double(wrapWidth)) + 12.0);
    }
}

void JusteraAllasStorlek(Dokument& dok)
{
    WalkAnalysis(dok, [](QORSObjekt& e) { JusteraMinStorlek(e); });
}

void ResetAllasStorlek(Dokument& dok)
{
    WalkAnalysis(dok, [](QORSObjekt& e) { ResetMinStorlek(e); });
}
