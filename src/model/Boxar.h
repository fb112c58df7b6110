#pragma once
// The boxes an event's drawing shows, gathered into one, in document units (a
// negative size counts on the other side), with the largest pen and text size
// among them. Layout gathers them for every event with all its parts, so that a
// view passes over the events outside it without walking their cause trees.
#include <QtGlobal>
#include <limits>

class QORSObjekt;

struct Boxar {
    // A number no boxes had before (generation).
    static quint64 NewGeneration();
    // The number given last: while it stays, no boxes anywhere were made, added
    // to or moved.
    static quint64 LatestGeneration();

    qint64 left = std::numeric_limits<qint64>::max();
    qint64 right = std::numeric_limits<qint64>::min();
    qint64 top = std::numeric_limits<qint64>::max();
    qint64 bottom = std::numeric_limits<qint64>::min();
    qint64 lineSize = std::numeric_limits<qint64>::min();
    qint64 fontSize = 0;
    // Which boxes these are: a number of their own, given anew when they are made,
    // added to or moved and never given twice, under which a view keeps what it
    // measured of the event for the next paint.
    quint64 generation = NewGeneration();

    // Nothing gathered yet.
    bool tom() const { return left > right; }
    void add(qint64 x, qint64 y, qint64 w, qint64 h, qint64 lineSize, qint64 fontSize);
    // The element's own box (Xpos, Ypos, w, h as stored) with its pen and text size.
    void add(const QORSObjekt& element);
    // The same boxes moved by (dx, dy); an empty gathering stays empty.
    void flytta(qint64 dx, qint64 dy);
};
