#pragma once
// What the windowed subsystems (the table, the picture interaction, the editing
// commands, the exports and printing, the preferences) need of a document
// window beyond its document: where a dialog stands, and the picture's pane and
// scroll position. They take this view, never the window, so the window stands
// on top of them and nothing below it includes it. Everything else they learn
// from the document, and they tell it what they changed (AnalysisDocument.h).
#include <QPoint>

class AnalysisDocument;
class QORSObjekt;
class QWidget;

class DocumentView
{
public:
    // The document shown.
    virtual AnalysisDocument& document() = 0;
    virtual const AnalysisDocument& document() const = 0;
    // The window that a dialog run for this document stands over.
    virtual QWidget* dialogParent() = 0;
    // The picture pane: its size, focus, cursor and the children that follow a gesture.
    virtual QWidget& picturePane() = 0;
    // The document point, in pixels of the picture, at the picture's top left corner.
    virtual QPoint scrollPosition() const = 0;
    // Scrolls the picture so that this point lies at its top left corner, within
    // the scroll ranges: the vertical scroll first, then the horizontal.
    virtual void scrollPictureTo(int x, int y) = 0;

protected:
    DocumentView() = default;
    virtual ~DocumentView() = default;
    DocumentView(const DocumentView&) = delete;
    DocumentView& operator=(const DocumentView&) = delete;
};

// Scrolls the picture as little as needed for the element's box, with its
// selection frame, to be in view (a pasted copy, selected or not).
void VisaElement(DocumentView& fonster, const QORSObjekt& element);
// The same for the selected element; nothing without a selection.
void VisaValtElement(DocumentView& fonster);
