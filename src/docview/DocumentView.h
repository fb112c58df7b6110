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
class QScrollBar;
class QWidget;

// Not an interface that the window implements: the window hands over its
// document, itself and its picture's controls, so what the subsystems call is
// defined here, below them, and none of their calls leads up into the window.
class DocumentView
{
public:
    // The document shown.
    AnalysisDocument& document() { return document_; }
    const AnalysisDocument& document() const { return document_; }
    // The window that a dialog run for this document stands over.
    QWidget* dialogParent() { return &window_; }
    // The picture pane: its size, focus, cursor and the children that follow a gesture.
    QWidget& picturePane();
    // The document point, in pixels of the picture, at the picture's top left corner.
    QPoint scrollPosition() const;
    // Scrolls the picture so that this point lies at its top left corner, within
    // the scroll ranges: the vertical scroll first, then the horizontal.
    void scrollPictureTo(int x, int y);

protected:
    DocumentView(QWidget& window, AnalysisDocument& document);
    ~DocumentView() = default;
    DocumentView(const DocumentView&) = delete;
    DocumentView& operator=(const DocumentView&) = delete;

    // The window's picture pane and its scroll bars, once the window made them;
    // the picture's members above are called only after this.
    void showPictureIn(QWidget& pane, QScrollBar& horizontal, QScrollBar& vertical);

private:
    QWidget& window_;
    AnalysisDocument& document_;
    QWidget* picturePane_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
};

// Scrolls the picture as little as needed for the element's box, with its
// selection frame, to be in view (a pasted copy, selected or not).
void VisaElement(DocumentView& fonster, const QORSObjekt& element);
// The same for the selected element; nothing without a selection.
void VisaValtElement(DocumentView& fonster);
