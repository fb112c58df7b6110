// Drawing events, causes, text boxes and deviations.
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "model/Orsak.h"
#include "platform/Aritmetik.h"
#include "render/Markeringsram.h"
#include "render/RitaMig.h"
#include "render/Ritverktyg.h"
#include "surface/Ankare.h"
#include "surface/Grafik.h"
#include "surface/InitGraphics.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// The connector from a cause's bottom centre p up to the top edge (device y
// `top`) of the box it explains, whose horizontal centre is `centre`: vertical at
// the cause's own x when the two lie within 1 unit, else slanted to the centre.
// It starts half a pen height inside the cause; an event rounds after taking
// the half off, a cause rounds the half first.
enum class HalfPen { RoundAfter, RoundFirst };

void RitaOrsakskoppling(Grafik& g, const Point& p, qint64 centre, int top, qint64 ox, qint64 oy, float s, Colour c0,
    double p0, HalfPen half)
{
    const bool vertical = std::abs(double(centre) - double(p.x)) < 2.0;
    const int x2 = ToDevice(vertical ? p.x : centre, ox, s);
    const int px = ToDevice(p.x, ox, s);
    const int py = ToDevice(p.y, oy, s);
    g.setColour(c0);
    g.setPenHeight(p0);
    g.setPenWidth(g.penHeight());
    const double start = half == HalfPen::RoundAfter ? Round(py - p0 / 2.0) : double(py) - Round(p0 / 2.0);
    g.drawLine(px, start, x2, top);
}

qint64 Centre(const QORSObjekt& element)
{
    return Round(double(element.Xpos) + double(element.w) / 2.0);
}

// Box, text and selection frame of one cause (its subtree is drawn before).
void RitaOrsaksruta(const Orsak& orsak, const DeviceBox& box, Grafik& g, qint64 ox, qint64 oy, float s)
{
    InitGraphics(orsak, g, s);
    const int arc = ToDevice(orsak.hornRundning, s);
    g.setColour(orsak.backColor);
    g.fillRoundRect(box.X, box.Y, box.W, box.H, arc, arc);
    g.setColour(orsak.frameColor);
    g.drawRoundRect(box.X, box.Y, box.W, box.H, arc, arc);
    g.setColour(orsak.textColor);
    // Causes are measured with a bold first line but drawn plain throughout.
    RitaRutText(g, orsak.GetRutText(), box.X + Round(6.0 * s), box.Y, box.W - Round(12.0 * s), s, FirstLine::Plain);
    if (orsak.markeratElement)
        RitaMarkeringsram(g, orsak, ox, oy, s);
}

// `markerad`: the deviation whose selection frame goes round this box.
void RitaAvvikelseruta(Grafik& g, const DeviceBox& box, Colour back, Colour frame, Colour text,
    const HashadText& rutText, bool bold, const Avvikelse* markerad, qint64 ox, qint64 oy, float s)
{
    g.setColour(back);
    g.fillRect(box.X, box.Y, box.W, box.H);
    g.setColour(frame);
    g.drawRect(box.X, box.Y, box.W, box.H);
    g.setColour(text);
    RitaRutText(g, rutText, box.X + Round(6.0 * s), box.Y, box.W - Round(12.0 * s), s,
        bold ? FirstLine::BoldTruncated : FirstLine::Plain);
    if (markerad)
        RitaMarkeringsram(g, *markerad, ox, oy, s);
}

// Whether anything of a cause can reach the painted area: its box with frame,
// pen and selection frame, its text (one glyph past the wrap width, and below
// the box by at most one line per character), and its connector.
bool CauseMayShow(const Orsak& o, const DeviceBox& box, const QRectF& connector, const QRectF& area, float s)
{
    const double margin = 10.0 * double(s) + std::max(0.0, std::ceil(double(o.lineSize) * double(s))) + 4.0;
    const double em = std::max(1.0, std::abs(double(o.fontSize)) * double(s)) * 96.0 / 72.0;
    const double characters = double(o.IDNRStr.size() + o.namn.size() + o.beskrivning.size() + o.faktor.size()) + 40.0;
    const double textBottom
        = double(box.Y) + std::abs(double(o.fontSize) * double(s)) + 6.0 * double(s) + characters * 2.0 * em;
    QRectF ink(QPointF(std::min(box.X, box.X + box.W), std::min(box.Y, box.Y + box.H)),
        QPointF(std::max(box.X, box.X + box.W), std::max<double>(box.Y + box.H, textBottom)));
    ink |= connector;
    return ink.adjusted(-margin - 2.0 * em, -margin - 2.0 * em, margin + 2.0 * em, margin).intersects(area);
}

} // namespace

void RitaMig(const Handelse& handelse, Grafik& g, qint64 ox, qint64 oy, float s, bool visaAvvikelser,
    bool visaBarriarer, bool visaOrsaker, bool visaTextrutor)
{
    const Colour c0 = g.colour();
    const double p0 = g.penHeight();
    const DeviceBox box = ToDeviceBox(handelse.Xpos, handelse.Ypos, handelse.w, handelse.h, ox, oy, s);

    if (visaOrsaker && handelse.HarOrsaker()) {
        const qint64 centre = Centre(handelse);
        for (const std::shared_ptr<Orsak>& orsak : handelse.Orsaker) {
            if (!orsak)
                continue;
            RitaOrsakskoppling(g, GetLinkPunkt(*orsak), centre, box.Y, ox, oy, s, c0, p0, HalfPen::RoundAfter);
            RitaMig(*orsak, g, ox, oy, s);
        }
    }

    g.setColour(c0);
    g.setPenHeight(p0);
    g.setPenWidth(g.penHeight());

    if (visaAvvikelser && handelse.HarAvvikelse()) {
        const Avvikelse& avvikelse = *handelse.Avvikelsen;
        const double pw = g.penWidth();
        const double middle = double(box.X) + double(box.W) / 2.0;
        const double bottom = double(box.Y) + double(box.H) - pw;
        // The first box's connector ends one pen width left of the centre, the second's at it.
        if (RitaForstaRutan(avvikelse)) {
            const Point p = GetLinkPunkt(avvikelse);
            g.drawLine(ToDevice(p.x, ox, s), ToDevice(p.y, oy, s), middle - pw, bottom);
        }
        if (RitaAndraRutan(avvikelse)) {
            const Point p = GetLinkPunkt2(avvikelse);
            g.drawLine(ToDevice(p.x, ox, s), ToDevice(p.y, oy, s), middle, bottom);
        }
        RitaMig(avvikelse, g, ox, oy, s);
    }

    InitGraphics(handelse, g, s);
    g.setColour(handelse.backColor);
    const int arc = ToDevice(handelse.hornRundning, s);
    if (handelse.hornRundning == 0)
        g.fillRect(box.X, box.Y, box.W, box.H);
    else
        g.fillRoundRect(box.X, box.Y, box.W, box.H, arc, arc);
    g.setColour(handelse.frameColor);
    if (handelse.hornRundning == 0)
        g.drawRect(box.X, box.Y, box.W, box.H);
    else
        g.drawRoundRect(box.X, box.Y, box.W, box.H, arc, arc);

    g.setColour(handelse.textColor);
    const bool bold = handelse.Flag(0) || handelse.Flag(1);
    RitaRutText(g, handelse.GetRutText(), box.X + Round(6.0 * s), box.Y, box.W - Round(12.0 * s), s,
        bold ? FirstLine::BoldRounded : FirstLine::Plain);
    if (handelse.markeratElement)
        RitaMarkeringsram(g, handelse, ox, oy, s);

    if (visaBarriarer && handelse.HarBarriar())
        RitaMig(*handelse.Barriaren, g, ox, oy, s);
    if (visaTextrutor && handelse.HarFritexter())
        for (const std::shared_ptr<Fritext>& fritext : handelse.Fritexter)
            if (fritext)
                RitaMig(*fritext, g, ox, oy, s);
}

void RitaMig(const Orsak& orsak, Grafik& g, qint64 ox, qint64 oy, float s)
{
    // Every connector of the tree takes the colour and pen the surface has now:
    // the event's drawing has just set them, and each connector sets them again.
    const Colour c0 = g.colour();
    const double p0 = Trunc(g.penHeight());
    // A cause that cannot reach the painted area is passed over (its subtree is
    // still visited): a deep tree costs what shows of it.
    const QRectF area = g.paintedArea();

    struct Frame {
        const Orsak* orsak;
        DeviceBox box;
        bool shown;
        qsizetype next = 0;
    };
    const auto frameOf = [&](const Orsak& o, const QRectF& connector) {
        const DeviceBox box = ToDeviceBox(o.Xpos, o.Ypos, o.w, o.h, ox, oy, s);
        return Frame { &o, box, CauseMayShow(o, box, connector, area, s) };
    };
    std::vector<Frame> stack { frameOf(orsak, QRectF()) };
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.orsak->Orsaker.size()) {
            const Orsak* sub = top.orsak->Orsaker[top.next++].get();
            if (!sub)
                continue;
            const Point p = GetLinkPunkt(*sub);
            const qint64 centre = Centre(*top.orsak);
            const QRectF connector(
                QPointF(ToDevice(p.x, ox, s), ToDevice(p.y, oy, s) - p0), QPointF(ToDevice(centre, ox, s), top.box.Y));
            const Frame next = frameOf(*sub, connector.normalized().adjusted(-p0, -p0, p0, p0));
            if (next.shown)
                RitaOrsakskoppling(g, p, centre, top.box.Y, ox, oy, s, c0, p0, HalfPen::RoundFirst);
            stack.push_back(next);
            continue;
        }
        if (top.shown)
            RitaOrsaksruta(*top.orsak, top.box, g, ox, oy, s);
        stack.pop_back();
    }
}

void RitaMig(const Fritext& fritext, Grafik& g, qint64 ox, qint64 oy, float s)
{
    const std::shared_ptr<QORSObjekt> event = fritext.parent.lock();
    if (!event)
        return;
    const DeviceBox box
        = ToDeviceBox(Sum(event->Xpos, fritext.Xpos), Sum(event->Ypos, fritext.Ypos), fritext.w, fritext.h, ox, oy, s);
    InitGraphics(fritext, g, s);
    g.setColour(fritext.textColor);
    RitaRutText(g, fritext.GetRutText(), box.X, box.Y, box.W, s, FirstLine::Plain);
    if (fritext.markeratElement)
        RitaMarkeringsram(g, fritext, ox, oy, s);
}

void RitaMig(const Avvikelse& avvikelse, Grafik& g, qint64 ox, qint64 oy, float s)
{
    if (RitaForstaRutan(avvikelse)) {
        InitGraphics(avvikelse, g, s);
        const DeviceBox box = ToDeviceBox(avvikelse.Xpos, avvikelse.Ypos, avvikelse.w, avvikelse.h, ox, oy, s);
        RitaAvvikelseruta(g, box, avvikelse.backColor, avvikelse.frameColor, avvikelse.textColor,
            avvikelse.GetRutText(), avvikelse.Flag(0) || avvikelse.Flag(4),
            avvikelse.markeratElement && !avvikelse.andraRutanMarkerad ? &avvikelse : nullptr, ox, oy, s);
    }
    if (RitaAndraRutan(avvikelse))
        RitaMig2(avvikelse, g, ox, oy, s);
}

void RitaMig2(const Avvikelse& avvikelse, Grafik& g, qint64 ox, qint64 oy, float s)
{
    ApplyLook(g, avvikelse.lineSize2, avvikelse.rutFont2, avvikelse.fontSize2, s);
    const DeviceBox box = ToDeviceBox(avvikelse.Xpos2, avvikelse.Ypos2, avvikelse.w2, avvikelse.h2, ox, oy, s);
    RitaAvvikelseruta(g, box, avvikelse.backColor2, avvikelse.frameColor2, avvikelse.textColor2,
        avvikelse.GetRutText2(), avvikelse.Flag(0) || avvikelse.Flag(1),
        avvikelse.markeratElement && avvikelse.andraRutanMarkerad ? &avvikelse : nullptr, ox, oy, s);
}

void RitaMig(QORSObjekt& element, Grafik& g, qint64 ox, qint64 oy, float s)
{
    switch (element.kind()) {
    case ElementKind::Handelse:
        RitaMig(static_cast<const Handelse&>(element), g, ox, oy, s, true, true, true, true);
        break;
    case ElementKind::Avvikelse:
        RitaMig(static_cast<const Avvikelse&>(element), g, ox, oy, s);
        break;
    case ElementKind::Barriar:
        RitaMig(static_cast<Barriar&>(element), g, ox, oy, s);
        break;
    case ElementKind::Orsak:
        RitaMig(static_cast<const Orsak&>(element), g, ox, oy, s);
        break;
    case ElementKind::Fritext:
        RitaMig(static_cast<const Fritext&>(element), g, ox, oy, s);
        break;
    }
}
