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

void EfterStorlek(DocumentView& fonster, QORSObjekt& e)
{
    if (e.kind() == ElementKind::Handelse) {
        auto& handelse = static_cast<Handelse&>(e);
        if (handelse.HarBarriar())
            PlaceraMig(*handelse.Barriaren, GridSize(fonster.document().dok));
    }
    fonster.document().JusteraAllasPositioner();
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

void AndraBredd(DocumentView& fonster, QORSObjekt& e, qint64 dx)
{
    e.fastVidd = false;
    if (e.kind() == ElementKind::Barriar) {
        e.textensYtaW = Minst30(e.textensYtaW, dx);
    } else {
        qint64& w = ValdRuta(e).w;
        w = Minst30(w, dx);
        JusteraMinStorlek(e);
    }
    EfterStorlek(fonster, e);
}

void AndraHojd(DocumentView& fonster, QORSObjekt& e, qint64 dy)
{
    e.autoHojd = false;
    qint64& h = ValdRuta(e).h;
    h = Minst30(h, dy);
    JusteraMinStorlek(e);
    EfterStorlek(fonster, e);
}

// After an event or a text box changed its place in the analysis: new ids, the
// table, the placement.
void EfterFlytt(DocumentView& fonster)
{
    fonster.document().RenumberAll();
    fonster.document().FyllTabellen();
    fonster.document().JusteraAllasPositioner();
}

// The dropped event takes the target's place in the chain, both found by identity.
void Ordna(DocumentView& fonster, const std::shared_ptr<QORSObjekt>& e, const std::shared_ptr<QORSObjekt>& t)
{
    QList<std::shared_ptr<Handelse>>& lista = fonster.document().dok.Handelserna;
    const auto index = [&lista](const std::shared_ptr<QORSObjekt>& x) {
        return lista.indexOf(std::static_pointer_cast<Handelse>(x));
    };
    const qsizetype i = index(e);
    const qsizetype j = index(t);
    if (i < 0 || j < 0)
        return;
    const std::shared_ptr<Handelse> flyttad = lista.takeAt(i);
    lista.insert(j, flyttad);
    EfterFlytt(fonster);
}

// A copy goes to the target at the box's former place and the box leaves its
// event: one change, whose one snapshot the release records.
void FlyttaTillHandelse(DocumentView& fonster, const QORSObjekt& text, Handelse& mal, qint64 ax, qint64 ay)
{
    Dokument& dok = fonster.document().dok;
    const std::optional<ElementPlats> plats = HittaElement(dok, text);
    if (!plats)
        return;
    const std::shared_ptr<Fritext> kopia = static_cast<const Fritext&>(text).Clone();
    mal.AddFritext(kopia);
    kopia->Xpos = Diff(ax, mal.Xpos);
    kopia->Ypos = Diff(ay, mal.Ypos);
    TaBortElement(dok, text, *plats);
    Avmarkera(dok);
    EfterFlytt(fonster);
}

void Flytta(DocumentView& fonster, const std::shared_ptr<QORSObjekt>& e, int X, int Y)
{
    Dokument& dok = fonster.document().dok;
    const Punkt slapp = DokumentPunkt(fonster, X, Y);
    const std::shared_ptr<QORSObjekt> t = InObjekt(dok, slapp.x, slapp.y);
    const bool malArHandelse = t && t->kind() == ElementKind::Handelse;
    if (e->kind() == ElementKind::Handelse) {
        if (malArHandelse)
            Ordna(fonster, e, t);
        return;
    }
    if (e->kind() != ElementKind::Fritext)
        return;
    const std::shared_ptr<QORSObjekt> egen = e->parent.lock();
    if (!egen || t == egen)
        return;
    const qint64 ax = Sum(egen->Xpos, e->Xpos);
    const qint64 ay = Sum(egen->Ypos, e->Ypos);
    if (malArHandelse) {
        FlyttaTillHandelse(fonster, *e, static_cast<Handelse&>(*t), ax, ay);
        return;
    }
    qint64 nx = Sum(ax, Enheter(fonster, qint64(X) - dok.firstX));
    qint64 ny = Sum(ay, Enheter(fonster, qint64(Y) - dok.firstY));
    if (ShiftKeyDown()) {
        const qint64 g = SnapGrid(dok);
        nx = Snap(nx, e->w, g);
        ny = Snap(ny, e->h, g);
    }
    FlyttaMig(*e, nx, ny, false);
}

} // namespace

void huvudbilden_MouseUp(DocumentView& fonster, int X, int Y)
{
    Dokument& dok = fonster.document().dok;
    dok.isDragging = false;
    if (X != dok.firstX || Y != dok.firstY) {
        // A selection changed during the drag (Tab, Delete, Undo) is not the
        // element the gesture took hold of: it changes nothing.
        const std::shared_ptr<QORSObjekt> e = dok.valtElement;
        const bool sammaElement = e && e == GestFor(fonster).tryckt.lock();
        if (sammaElement && dok.isChangingWidth)
            AndraBredd(fonster, *e, Enheter(fonster, qint64(X) - dok.firstX));
        else if (sammaElement && dok.isChangingHeight)
            AndraHojd(fonster, *e, Enheter(fonster, qint64(Y) - dok.firstY));
        else if (sammaElement)
            Flytta(fonster, e, X, Y);
        fonster.document().SetScrollValues();
        fonster.document().UndoSaveState();
    } else {
        emit fonster.document().pictureChanged();
    }
    fonster.picturePane().setCursor(Qt::ArrowCursor);
}
