#pragma once
// What the picture's gestures carry between Qt's events beyond the document's
// own gesture fields: the element the press chose, whether a press was taken
// (its drags and release follow), a double click waiting for its release, and
// the parts of a wheel step not yet scrolled.
#include <QObject>
#include <memory>

class DocumentView;
class QORSObjekt;

class Gest : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    std::weak_ptr<QORSObjekt> tryckt;
    bool tagen = false;
    bool dubbelklick = false;
    double hjulRestX = 0;
    double hjulRestY = 0;
};

// The window's gesture state, made on first use as a child of its picture.
Gest& GestFor(DocumentView& fonster);

// Ends a gesture whose release will not reach the picture (a modal dialog took
// the mouse, the window lost the focus, the release went elsewhere): nothing is
// moved or recorded, the drag preview goes and the next press starts afresh.
// Nothing happens when no gesture is under way.
void AvbrytGest(DocumentView& fonster);
