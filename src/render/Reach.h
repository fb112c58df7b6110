#pragma once
// How far an event's drawing reaches on a surface: the test by which a view
// passes over the events that would change no pixel of it. Text can run below
// its box by any number of lines, so the bottom edge is measured with the text
// engine that draws it; the other edges follow from the boxes and margins.
#include "layout/Omfang.h"

#include <QRectF>
#include <QtGlobal>
#include <optional>
#include <vector>

class Dictionary;
class Dokument;
class Handelse;

// How far below the boxes an event's drawing reaches at one scale and view (its
// texts may run below their boxes), as a view measured it: in device pixels
// below the device y of `base`, and below any one part's own device y.
struct MeasuredBottomEdge {
    float scale = 0;
    quint8 shown = 0; // the view's shown parts, one bit each
    double linePen = 0;
    qint64 base = 0;
    double lowest = 0;
    double longest = 0;
};

// What a view shows of every event, and the pen its connectors start with.
struct ViewSettings : ShownParts {
    double linePen = 0; // device pixels, the larger side of the connectors' pen

    // The document's show flags and its line pens at the scale.
    static ViewSettings Of(const Dictionary& parametrar, float scale);
    friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

// The lowest device y that an event's drawing at a scale reaches (its boxes with
// frames and selection frames, its texts with every wrapped line, its barrier's
// label), kept independent of the vertical offset.
class BottomEdge
{
public:
    BottomEdge(const Handelse& handelse, const ViewSettings& view, float scale);
    // As measured before and kept.
    explicit BottomEdge(const MeasuredBottomEdge& measured);
    // The edge on a surface whose top-left corner shows document y `oy`.
    double at(qint64 oy, float scale) const;
    // What to keep of it, with the scale and view it was measured at.
    MeasuredBottomEdge asMeasured(float scale, quint8 shown, double linePen) const;

private:
    // A part whose device top is the mapped `y`, reaching `below` pixels under it.
    void add(qint64 y, float s, double below);

    qint64 m_base;
    double m_lowest = 0; // the lowest reach, in device pixels below m_base's device y
    double m_longest = 0; // the longest reach below any one part's own device y
};

// What of an event's reach does not depend on where the surface lies: its boxes
// and its bottom edge at one scale.
struct Reach {
    Boxar boxar;
    BottomEdge bottomEdge;
};

// Every event's reach at one scale, measured once for drawings that follow one
// another without a change of the analysis between them (the pages of a print
// job).
class Reaches
{
public:
    Reaches(const Dokument& dok, float scale);
    // The measured reach of the event at `index` when the list still holds that
    // event there and the view is the one measured; else null.
    const Reach* find(qsizetype index, const Handelse& handelse, const ViewSettings& view, float scale) const;

private:
    struct Entry {
        const Handelse* handelse; // null for a missing entry of the list
        std::optional<Reach> reach;
    };
    float m_scale;
    ViewSettings m_view;
    std::vector<Entry> m_entries;
};

// Whether nothing of the event's drawing reaches `area` (device pixels) at the
// offset (ox, oy) and the scale. `measured` is its reach as measured before,
// when at hand; without it the boxes are those the last margin pass gathered
// with all the event's parts (they hold the boxes of any view), or when there
// are none yet gathered here; the bottom edge is measured only when every box
// ends above the area, and kept under the gathered boxes' generation for the
// next view at that scale.
bool EventOutside(const Handelse& e, const ViewSettings& view, const QRectF& area, qint64 ox, qint64 oy, float s,
    const Reach* measured);

// The events of the list a view must walk, [first, end): every event before
// `first`, and the arrow into it, ends above the area; every event from `end` on,
// and the arrow into it from `end` + 1 on, lies below it. `arrowReach` is how far
// an arrow's drawing can reach beyond its two ends. Found by binary searches over
// what was measured of every event at this scale and view, kept from one paint to
// the next while no boxes anywhere have been made or moved: scrolling over an
// unchanged analysis measures nothing, and a view's walk costs what is in view.
// An event whose boxes layout has not gathered bounds neither end.
struct EventRange {
    qsizetype first = 0;
    qsizetype end = 0;
};
EventRange EventsReaching(
    const Dokument& dok, const ViewSettings& view, const QRectF& area, qint64 oy, float s, double arrowReach);

// The bottom edge a view measured and kept for the event whose kept boxes are
// these, when one was measured since layout gathered or moved them; else none.
std::optional<MeasuredBottomEdge> KeptBottomEdgeOf(const Boxar& boxar);
