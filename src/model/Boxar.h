#pragma once
// The boxes an event's drawing shows, gathered into one, in document units (a
// negative size counts on the other side), with the largest pen and text size
// among them. Layout gathers them for every event with all its parts, so that a
// view passes over the events outside it without walking their cause trees.
#include <QtGlobal>
#include <limits>
#include <optional>

class QORSObjekt;

// How far below the boxes an event's drawing reaches at one scale and view (its
// texts may run below their boxes), as the views measured it: in device pixels
// below the device y of `bas`, and below any one part's own device y.
struct MattUnderkant {
    float scale = 0;
    quint8 visade = 0; // the view's shown parts, one bit each
    double linjePenna = 0;
    qint64 bas = 0;
    double under = 0;
    double langst = 0;
};

struct Boxar {
    qint64 left = std::numeric_limits<qint64>::max();
    qint64 right = std::numeric_limits<qint64>::min();
    qint64 top = std::numeric_limits<qint64>::max();
    qint64 bottom = std::numeric_limits<qint64>::min();
    qint64 lineSize = std::numeric_limits<qint64>::min();
    qint64 fontSize = 0;
    // Kept with the boxes, so that it is dropped and gathered again with them
    // and moves with them; the views fill it in when they first need it.
    mutable std::optional<MattUnderkant> underkant;

    // Nothing gathered yet.
    bool tom() const { return left > right; }
    void add(qint64 x, qint64 y, qint64 w, qint64 h, qint64 lineSize, qint64 fontSize);
    // The element's own box (Xpos, Ypos, w, h as stored) with its pen and text size.
    void add(const QORSObjekt& element);
    // The same boxes moved by (dx, dy); an empty gathering stays empty.
    void flytta(qint64 dx, qint64 dy);
};
