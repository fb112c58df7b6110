// The release: commits the resize or move that the press began.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/ElementPlats.h"
#include "interaction/Bildhandelser.h"
#include "interaction/Bildpunkt.h"
#include "interaction/Gest.h"
#include "interaction/Traff.h"
#include "layout/MinStorlek.h"
#include "layout/Placering.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "platform/Aritmetik.h"
#include "render/Bildmalning.h"
#include "render/Omgivning.h"

#include <QWidget>
#include <algorithm>

namespace
{

constexpr qint64 kMinstaMatt = 30;

qint64 Minst30(qint64 v, qint64 d)
{
    return std::max(Sum(v, d), kMinstaMatt);
}

using Aspects = AnalysisDocument::Aspects;

// A size changed: a barrier's label follows its event, then every element is placed again.
Aspects EfterStorlek(Dokument& dok, QORSObjekt& e)
{
    if (e.kind() == ElementKind::Handelse) {
        auto& handelse = static_cast<Handelse&>(e);
        if (handelse.HarBarriar())
            PlaceraMig(*handelse.Barriaren, GridSize(dok));
    }
    return AnalysisDocument::Place;
}

// The size a resize changes: a deviation's second box when that is the one
// selected, else the element's own box.
struct Ruta {
    qint64& w;
    qint64& h;
};

Ruta ValdRuta(QORSObjekt& e)
{
    if (e.kind() == ElementKind::Avvikelse) {
        auto& a = static_cast<Avvikelse&>(e);
        if (a.andraRutanMarkerad)
            return { a.w2, a.h2 };
    }
    return { e.w, e.h };
}

Aspects AndraBredd(Dokument& dok, QORSObjekt& e, qint64 dx)
{
    e.fastVidd = false;
    if (e.kind() == ElementKind::Barriar) {
        e.textensYtaW = Minst30(e.textensYtaW, dx);
    } else {
        qint64& w = ValdRuta(e).w;
        w = Minst30(w, dx);
        JusteraMinStorlek(e);
    }
    return EfterStorlek(dok, e);
}

Aspects AndraHojd(Dokument& dok, QORSObjekt& e, qint64 dy)
{
    e.autoHojd = false;
    qint64& h = ValdRuta(e).h;
    h = Minst30(h, dy);
    JusteraMinStorlek(e);
    return EfterStorlek(dok, e);
}

// After an event or a text box changed its place in the analysis: new ids, the
// table, the placement.
constexpr Aspects kFlyttad = AnalysisDocument::Renumber | AnalysisDocument::Rows | AnalysisDocument::Place;

// The dropped event takes the target's place in the chain, both found by identity.
Aspects Ordna(Dokument& dok, const std::shared_ptr<QORSObjekt>& e, const std::shared_ptr<QORSObjekt>& t)
{
    QList<std::shared_ptr<Handelse>>& lista = dok.Handelserna;
    const auto index = [&lista](const std::shared_ptr<QORSObjekt>& x) {
        return lista.indexOf(std::static_pointer_cast<Handelse>(x));
    };
    const qsizetype i = index(e);
    const qsizetype j = index(t);
    if (i < 0 || j < 0)
        return {};
    const std::shared_ptr<Handelse> flyttad = lista.takeAt(i);
    lista.insert(j, flyttad);
    return kFlyttad;
}

// A copy goes to the target at the box's former place and the box leaves its
// event: one change, whose one snapshot the release records.
Aspects FlyttaTillHandelse(Dokument& dok, const QORSObjekt& text, Handelse& mal, qint64 ax, qint64 ay)
{
    const std::optional<ElementPlats> plats = HittaElement(dok, text);
    if (!plats)
        return {};
    const std::shared_ptr<Fritext> kopia = static_cast<const Fritext&>(text).Clone();
    mal.AddFritext(kopia);
    kopia->Xpos = Diff(ax, mal.Xpos);
    kopia->Ypos = Diff(ay, mal.Ypos);
    TaBortElement(dok, text, *plats);
    Avmarkera(dok);
    return kFlyttad;
}

Aspects Flytta(DocumentView& fonster, Dokument& dok, const std::shared_ptr<QORSObjekt>& e, int X, int Y)
{
    const Punkt slapp = DokumentPunkt(fonster, X, Y);
    const std::shared_ptr<QORSObjekt> t = InObjekt(dok, slapp.x, slapp.y);
    const bool malArHandelse = t && t->kind() == ElementKind::Handelse;
    if (e->kind() == ElementKind::Handelse)
        return malArHandelse ? Ordna(dok, e, t) : Aspects();
    if (e->kind() != ElementKind::Fritext)
        return {};
    const std::shared_ptr<QORSObjekt> egen = e->parent.lock();
    if (!egen || t == egen)
        return {};
    const qint64 ax = Sum(egen->Xpos, e->Xpos);
    const qint64 ay = Sum(egen->Ypos, e->Ypos);
    if (malArHandelse)
        return FlyttaTillHandelse(dok, *e, static_cast<Handelse&>(*t), ax, ay);
    qint64 nx = Sum(ax, Enheter(fonster, qint64(X) - dok.firstX));
    qint64 ny = Sum(ay, Enheter(fonster, qint64(Y) - dok.firstY));
    if (ShiftKeyDown()) {
        const qint64 g = SnapGrid(dok);
        nx = Snap(nx, e->w, g);
        ny = Snap(ny, e->h, g);
    }
    FlyttaMig(*e, nx, ny, false);
    return AnalysisDocument::Picture;
}

} // namespace

void huvudbilden_MouseUp(DocumentView& fonster, int X, int Y)
{
    fonster.document().apply([&fonster, X, Y](Dokument& dok) -> Aspects {
        dok.isDragging = false;
        // A release where the press was only ends the preview.
        if (X == dok.firstX && Y == dok.firstY)
            return AnalysisDocument::Picture;
        // A selection changed during the drag (Tab, Delete, Undo) is not the
        // element the gesture took hold of: it changes nothing, but is recorded.
        const std::shared_ptr<QORSObjekt> e = dok.valtElement;
        const bool sammaElement = e && e == GestFor(fonster).tryckt.lock();
        Aspects what = AnalysisDocument::Measure | AnalysisDocument::Snapshot | AnalysisDocument::Picture;
        if (sammaElement && dok.isChangingWidth)
            what |= AndraBredd(dok, *e, Enheter(fonster, qint64(X) - dok.firstX));
        else if (sammaElement && dok.isChangingHeight)
            what |= AndraHojd(dok, *e, Enheter(fonster, qint64(Y) - dok.firstY));
        else if (sammaElement)
            what |= Flytta(fonster, dok, e, X, Y);
        return what;
    });
    fonster.picturePane().setCursor(Qt::ArrowCursor);
}
