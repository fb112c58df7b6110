#pragma once
// A point in document units, x then y. Operations that return a point return a
// new value that the caller owns and may change.
#include <QtGlobal>

struct Point {
    qint64 x = 0;
    qint64 y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};
