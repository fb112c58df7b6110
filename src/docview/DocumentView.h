#pragma once
// What the windowed subsystems (the table, the picture interaction, the editing
// commands, the exports and printing, the preferences) see of a document window:
// its document, the panes they work in, and the requests that bring the window up
// to date after they changed something. They take this view, never the window,
// so the window stands on top of them and nothing below it includes it.
//
// The requests keep the window's own names: RenumberAll, JusteraAllasPositioner,
// SetScrollValues, UndoSaveState, PlaceraOchSpara… run the same steps whichever
// subsystem asks.
#include <QPoint>

class Dokument;
class QORSObjekt;
class QString;
class QTextDocument;
class QWidget;
class chpListbox;

class DocumentView
{
public:
    // --- the document ---
    // The analysis shown: its events, its selection (`valtElement`), its
    // parameters, column settings and undo history.
    virtual Dokument& document() = 0;
    virtual const Dokument& document() const = 0;
    // The running-text document that the text export builds and shows.
    virtual QTextDocument& runningText() = 0;

    // --- the panes ---
    // The table pane; the table subsystem fills and reads it.
    virtual chpListbox& tablePane() = 0;
    virtual const chpListbox& tablePane() const = 0;
    // The picture pane: its size, focus, cursor and the children that follow a gesture.
    virtual QWidget& picturePane() = 0;
    // The document point, in pixels of the picture, at the picture's top left corner.
    virtual QPoint scrollPosition() const = 0;
    // Scrolls the picture so that this point lies at its top left corner, within
    // the scroll ranges: the vertical scroll first, then the horizontal.
    virtual void scrollPictureTo(int x, int y) = 0;
    // The window that a dialog run for this document stands over.
    virtual QWidget* dialogParent() = 0;

    // --- requests ---
    // The picture paints again.
    virtual void repaintPicture() = 0;
    // Every element's number follows its place.
    virtual void RenumberAll() = 0;
    // Every element is placed again.
    virtual void JusteraAllasPositioner() = 0;
    // The scroll ranges follow the drawing's extent; the picture paints again.
    virtual void SetScrollValues() = 0;
    // The undo snapshot (and the autosave) of the document as it stands; the
    // title and the menus follow.
    virtual void UndoSaveState() = 0;
    // The tail of a change: every element re-placed, the scroll ranges, the snapshot.
    virtual void PlaceraOchSpara() = 0;
    // Scrolls the picture as little as needed for the selected element, or for
    // that element, to be in view.
    virtual void VisaValtElement() = 0;
    virtual void VisaElement(const QORSObjekt& element) = 0;
    // The document's title, with the changed mark, as the window's title.
    virtual void VisaTitel() = 0;
    // Check marks and enabled state of the window's menu items.
    virtual void Event_EnableMenuItems() = 0;
    // Runs the menu item's command as the window's menus would; true when handled.
    virtual bool MenyVal(const QString& namn) = 0;

    // --- element commands the picture's context menu offers ---
    virtual void mResetStorlek() = 0;
    virtual void mJusteraStorlek() = 0;
    virtual void mJusteraPositioner() = 0;
    virtual bool _EditPasteUtseende_Action() = 0;

protected:
    DocumentView() = default;
    virtual ~DocumentView() = default;
    DocumentView(const DocumentView&) = delete;
    DocumentView& operator=(const DocumentView&) = delete;
};
