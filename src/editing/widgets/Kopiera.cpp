// Copy, cut and paste. The copied element is one for the whole program, so an
// element copied in one window pastes into any other; the clipboard gets only
// its text (or a picture of the diagram), and Paste never reads the clipboard.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "editing/ElementPlats.h"
#include "editing/Handelselista.h"
#include "editing/widgets/Andringssekvens.h"
#include "editing/widgets/Kommandon.h"
#include "layout/Placering.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "platform/Aritmetik.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/UserInteraction.h"
#include "render/Bildmalning.h"
#include "render/RitaDennaYta.h"
#include "surface/Grafik.h"
#include "text/DynStrings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <new>

std::shared_ptr<QORSObjekt> kopieratElement;

namespace
{
// The picture has this margin, in document units, beyond the drawing's far corner.
constexpr qint64 kBildMarginal = 12;

void VisaMinnesfel(int w, int h)
{
    const double megabyte = double(w) * double(h) * 4.0 / 1024.0 / 1024.0;
    Ui().showMessage(
        DynStrings::strErrorMemory() + QStringLiteral("\n\n") + QString::number(megabyte) + QStringLiteral(" MB"));
}

// The whole diagram at the picture's zoom; false (with the memory message) when
// a picture of that size cannot be made.
bool KopieraBild(const Dokument& dok)
{
    int w = 0;
    int h = 0;
    try {
        const double skala = BildSkala(dok.DokumentParametrar);
        w = Round(double(Sum(dok.ytterstaPunkten.x, kBildMarginal)) * skala);
        h = Round(double(Sum(dok.ytterstaPunkten.y, kBildMarginal)) * skala);
        // A size QImage cannot hold, or memory it cannot get, gives a null image.
        QImage bild(w, h, QImage::Format_RGB32);
        if (bild.isNull()) {
            VisaMinnesfel(w, h);
            return false;
        }
        QPainter painter(&bild);
        Grafik g(&painter, w, h);
        RitaDennaYta(dok, g, 0, 0, float(skala));
        painter.end();
        QGuiApplication::clipboard()->setImage(bild);
        return true;
    } catch (const std::bad_alloc&) {
        VisaMinnesfel(w, h);
        return false;
    }
}

// The selected element's text to the clipboard and a copy of it to kopieratElement.
bool KopieraElement(const QORSObjekt& element)
{
    try {
        const bool andraRutan
            = element.kind() == ElementKind::Avvikelse && static_cast<const Avvikelse&>(element).andraRutanMarkerad;
        QString text
            = (andraRutan ? static_cast<const Avvikelse&>(element).GetRutText2() : element.GetRutText()).text();
        QGuiApplication::clipboard()->setText(text.replace(kChr29, QStringLiteral("\n")));
        kopieratElement = CloneElement(element);
        return true;
    } catch (const std::bad_alloc&) {
        VisaMinnesfel(0, 0);
        return false;
    }
}

// Copy; false when nothing was copied.
bool Kopiera(DocumentView& fonster)
{
    const Dokument& dok = fonster.document().analysis();
    if (!dok.valtElement) {
        // The picture's size is the drawing's measured far corner.
        fonster.document().change(AnalysisDocument::Measure, {});
        return KopieraBild(dok);
    }
    return HittaElement(dok, *dok.valtElement) && KopieraElement(*dok.valtElement);
}

// Attaches a pasted part (any kind but an event) to the selection; false when the selection takes no part
// of that kind (a cause on a deviation, barrier or text box): the paste ends.
// With nothing selected the part's message is shown and nothing attached.
bool SattInDel(Dokument& dok, const std::optional<ElementPlats>& plats, const std::shared_ptr<QORSObjekt>& del)
{
    const ElementKind sort = del->kind();
    if (!plats) {
        const QString meddelande = sort == ElementKind::Avvikelse ? DynStrings::strMessageA()
            : sort == ElementKind::Barriar                        ? DynStrings::strMessageB()
            : sort == ElementKind::Fritext                        ? DynStrings::strMessageT()
                                                                  : DynStrings::strMessageO();
        Ui().showMessage(meddelande);
        return true;
    }
    Handelse& handelse = *plats->handelse;
    switch (sort) {
    case ElementKind::Avvikelse:
        handelse.Avvikelsen = std::static_pointer_cast<Avvikelse>(del);
        del->parent = plats->handelse;
        break;
    case ElementKind::Barriar:
        handelse.Barriaren = std::static_pointer_cast<Barriar>(del);
        del->parent = plats->handelse;
        break;
    case ElementKind::Fritext:
        handelse.AddFritext(std::static_pointer_cast<Fritext>(del));
        break;
    case ElementKind::Orsak: {
        const ElementKind vald = dok.valtElement->kind();
        if (vald != ElementKind::Handelse && vald != ElementKind::Orsak) {
            Ui().showMessage(DynStrings::strMessageO());
            return false;
        }
        dok.valtElement->AddOrsak(std::static_pointer_cast<Orsak>(del));
        break;
    }
    case ElementKind::Handelse:
        break;
    }
    PlaceraMig(*del, GridSize(dok));
    return true;
}

// Inserts a new copy of kopieratElement where its kind and the selection say;
// the copy, or none when nothing went in.
std::shared_ptr<QORSObjekt> SattIn(DocumentView& fonster, Dokument& dok)
{
    std::optional<ElementPlats> plats;
    if (dok.valtElement) {
        plats = HittaElement(dok, *dok.valtElement);
        if (!plats)
            return nullptr;
    }
    const std::shared_ptr<QORSObjekt> kopia = CloneElement(*kopieratElement);
    const qsizetype valdIndex = plats ? plats->handelseIndex : -1;
    qsizetype index = -1; // of a pasted event
    if (kopia->kind() == ElementKind::Handelse)
        index = SattInHandelse(fonster, dok, std::static_pointer_cast<Handelse>(kopia), valdIndex);
    else if (!SattInDel(dok, plats, kopia))
        return nullptr;
    RenumberAll(dok);
    // Placed once it has its place in the chain, as New Event places its event:
    // where the copy stood, it would count in the rows that the pass measures.
    if (index >= 0)
        PlaceraInsatt(dok, index, valdIndex);
    Avmarkera(dok);
    return kopia;
}
} // namespace

void KopieraValtElement(DocumentView& fonster)
{
    Kopiera(fonster);
}

void mEditCut(DocumentView& fonster)
{
    if (Kopiera(fonster))
        RaderaValtElement(fonster, false);
}

void mEditPaste(DocumentView& fonster)
{
    if (!kopieratElement) {
        Ui().showMessage(DynStrings::strMessageNoPaste());
        return;
    }
    std::shared_ptr<QORSObjekt> kopia;
    fonster.document().apply([&fonster, &kopia](Dokument& dok) -> AnalysisDocument::Aspects {
        kopia = SattIn(fonster, dok);
        return kopia ? AnalysisDocument::kEdit : AnalysisDocument::Nothing;
    });
    if (kopia)
        VisaNyttElement(fonster, *kopia);
}
