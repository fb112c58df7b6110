#include "render/Bildmalning.h"

#include "layout/Matning.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "platform/Aritmetik.h"
#include "render/Omgivning.h"
#include "render/RitaDennaYta.h"
#include "render/Ritverktyg.h"
#include "surface/Grafik.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace
{

constexpr Colour kPreviewColour = Colour::fromRgb(0xFF, 0xA0, 0x20);

// A box of the preview in document units.
struct Ruta {
    qint64 x = 0;
    qint64 y = 0;
    qint64 w = 0;
    qint64 h = 0;
};

struct Vy {
    qint64 hv;
    qint64 vv;
    float s;

    void outline(Grafik& g, const Ruta& r) const
    {
        g.drawRect(ToDevice(r.x, hv, s), ToDevice(r.y, vv, s), ToDevice(r.w, s), ToDevice(r.h, s));
    }
    // A drag of n pixels in document units.
    qint64 units(qint64 n) const { return Round(double(n) / double(s)); }
};

// What a resize takes hold of: the box, and the text, font and size that give
// its automatic height.
struct Grepp {
    Ruta ruta;
    HashadText text;
    QString font;
    qint64 fontSize = 0;
    bool autoHojd = false;
    bool label = false; // a barrier's label: its height has no 12 added
};

std::optional<Grepp> GreppOm(const QORSObjekt& element)
{
    switch (element.kind()) {
    case ElementKind::Avvikelse: {
        const auto& a = static_cast<const Avvikelse&>(element);
        if (a.andraRutanMarkerad)
            return Grepp { { a.Xpos2, a.Ypos2, a.w2, a.h2 }, a.GetRutText2(), a.rutFont2, a.fontSize2, a.autoHojd };
        break;
    }
    case ElementKind::Fritext: {
        const std::shared_ptr<QORSObjekt> event = element.parent.lock();
        if (!event)
            return std::nullopt;
        return Grepp { { Sum(event->Xpos, element.Xpos), Sum(event->Ypos, element.Ypos), element.w, element.h },
            element.GetRutText(), element.rutFont, element.fontSize, element.autoHojd };
    }
    case ElementKind::Barriar:
        // The label area as the view drawn a moment ago recorded it; without an
        // automatic height the label keeps its present height.
        return Grepp { { element.textensYtaX, element.textensYtaY, element.textensYtaW, element.textensYtaH },
            element.GetRutText(), element.rutFont, element.fontSize, element.autoHojd, true };
    default:
        break;
    }
    return Grepp { { element.Xpos, element.Ypos, element.w, element.h }, element.GetRutText(), element.rutFont,
        element.fontSize, element.autoHojd };
}

void RitaBreddForhandsvisning(const Dokument& dok, Grafik& g, const Vy& vy, const QORSObjekt& element)
{
    const std::optional<Grepp> grepp = GreppOm(element);
    if (!grepp)
        return;
    Ruta ruta = grepp->ruta;
    ruta.w = Trunc(std::max(double(Sum(ruta.w, vy.units(dok.mPosX - dok.firstX))), 30.0));
    if (grepp->autoHojd) {
        // Measured plain at the unzoomed size, wrapped at the new width.
        g.setTextFont(grepp->font);
        g.setTextSize(float(grepp->fontSize));
        g.setBold(false);
        const double height = g.textHeight(MatText(grepp->text), double(ruta.w));
        ruta.h = Trunc(grepp->label ? height : height + 12.0);
    }
    vy.outline(g, ruta);
}

void RitaHojdForhandsvisning(const Dokument& dok, Grafik& g, const Vy& vy, const QORSObjekt& element)
{
    const std::optional<Grepp> grepp = GreppOm(element);
    if (!grepp)
        return;
    Ruta ruta = grepp->ruta;
    if (grepp->label) // the height table has no row of its own for a barrier: its bar
        ruta = { element.Xpos, element.Ypos, element.w, element.h };
    ruta.h = Trunc(std::max(double(Sum(ruta.h, vy.units(dok.mPosY - dok.firstY))), 30.0));
    vy.outline(g, ruta);
}

void RitaFlyttForhandsvisning(const Dokument& dok, Grafik& g, const Vy& vy, const HitTest& inObjekt)
{
    const std::shared_ptr<QORSObjekt> element = dok.valtElement;
    if (!element)
        return;
    const bool shift = ShiftKeyDown();
    const qint64 grid = SnapGrid(dok);
    // Only events and text boxes move with the mouse.
    std::shared_ptr<QORSObjekt> event;
    if (element->kind() == ElementKind::Fritext) {
        event = element->parent.lock();
        if (!event)
            return;
    } else if (element->kind() != ElementKind::Handelse) {
        return;
    }
    qint64 x = event ? Sum(event->Xpos, element->Xpos) : element->Xpos;
    qint64 y = event ? Sum(event->Ypos, element->Ypos) : element->Ypos;
    x = Sum(x, vy.units(dok.mPosX - dok.firstX));
    y = Sum(y, vy.units(dok.mPosY - dok.firstY));
    if (shift) {
        // The box's centre goes onto a grid line, also along an axis without movement.
        x = Snap(x, element->w, grid);
        y = Snap(y, element->h, grid);
    }
    if (event)
        vy.outline(g, { event->Xpos, event->Ypos, event->w, event->h });
    vy.outline(g, { x, y, element->w, element->h });

    if (!inObjekt)
        return;
    const qint64 px = Trunc(double(vy.hv) + double(dok.mPosX) / double(vy.s));
    const qint64 py = Trunc(double(vy.vv) + double(dok.mPosY) / double(vy.s));
    const std::shared_ptr<QORSObjekt> target = inObjekt(px, py);
    if (target && target->kind() == ElementKind::Handelse)
        vy.outline(g, { target->Xpos, target->Ypos, target->w, target->h });
}

} // namespace

double BildSkala(const Dictionary& parametrar)
{
    const double skala = parametrar.value(QStringLiteral("bildSkala")).toDouble();
    return std::isfinite(skala) && skala > 0 ? skala : kStandardSkala;
}

float BildZoom(const Dokument& dok)
{
    const float zoom = float(BildSkala(dok.DokumentParametrar));
    return std::isfinite(zoom) && zoom > 0.0f ? zoom : float(kStandardSkala);
}

qint64 Snap(qint64 v, qint64 size, qint64 grid)
{
    if (grid <= 0)
        return v;
    const double half = double(size) / 2.0;
    return Trunc(double(Round((half + double(v)) / double(grid))) * double(grid) - Round(half));
}

qint64 SnapGrid(const Dokument& dok)
{
    return dok.DokumentParametrar.value(QStringLiteral("gridSize")).toInteger();
}

void RitaForhandsvisning(const Dokument& dok, Grafik& g, qint64 hScroll, qint64 vScroll, const HitTest& inObjekt)
{
    const Vy vy { hScroll, vScroll, BildZoom(dok) };
    g.setColour(kPreviewColour);
    g.setPenHeight(3);
    g.setPenWidth(3);
    if (dok.isChangingWidth || dok.isChangingHeight) {
        // A resize shows nothing once its selection has gone.
        if (!dok.valtElement)
            return;
        if (dok.isChangingWidth)
            RitaBreddForhandsvisning(dok, g, vy, *dok.valtElement);
        else
            RitaHojdForhandsvisning(dok, g, vy, *dok.valtElement);
        return;
    }
    RitaFlyttForhandsvisning(dok, g, vy, inObjekt);
}

void RitaBilden(const Dokument& dok, Grafik& g, qint64 hScroll, qint64 vScroll, const HitTest& inObjekt)
{
    try {
        RitaDennaYta(dok, g, hScroll, vScroll, BildZoom(dok), Surface::PicturePane);
        if (dok.isDragging)
            RitaForhandsvisning(dok, g, hScroll, vScroll, inObjekt);
    } catch (const std::exception&) {
        // What was drawn stays; a paint never ends the program.
    } catch (...) {
    }
}
