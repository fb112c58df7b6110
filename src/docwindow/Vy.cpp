// The pane arrangements: the picture or the table alone, the two side by side,
// or the table above the picture, with a draggable handle between them.
#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "docwindow/Innehall.h"
#include "docwindow/Placard.h"
#include "table/chpListbox.h"
#include "text/DynStrings.h"

#include <QScrollBar>

namespace
{
// Lays out the table, the picture, its two scroll bars and the two handles for an arrangement
// chosen by number: 1 is one pane alone, 2 is side by side, and other values put the table on top.
// A handle's own position is the stored split, so ParkeraHandtag and Event_Resized move the handle
// first and then call SetVy, which reads it. The document's visaTabell picks the pane shown in
// mode 1, and a split view sets it to true.
constexpr int kListtjocklek = 16; // room for a scroll bar
constexpr int kHandtag = 6; // a handle's thickness
constexpr int kYttreMarginal = 26; // a split view's picture ends this far from the far edge
// The least distance a dragged handle keeps from either edge, as long as the window has room for
// both.
constexpr int kHandtagsAvstand = 150;

void Geometri(QWidget* control, int x, int y, int w, int h)
{
    // A small window can make the computed sizes negative: a width of 10 less the 16 for a scroll
    // bar gives -6, which becomes 0.
    control->setGeometry(x, y, std::max(0, w), std::max(0, h));
}
} // namespace

void HandelseFonster::SetVy(int mode)
{
    huvudtabellen->StangCellEditor();
    // Read before any pane is shown or hidden, so the end of the method can tell whether the
    // picture has just appeared.
    const bool bildDold = !huvudbilden->isVisible();
    const bool visaTabell = analysis().visaTabell;
    const int W = innehall->width();
    const int H = innehall->height();
    const QRect tabell = huvudtabellen->geometry();

    if (mode == 1) {
        eastwestAdjuster->hide();
        northsouthAdjuster->hide();
        innehall->setLas(huvudtabellen, { true, true, true, true });
        Geometri(huvudtabellen, tabell.x(), tabell.y(), W, H);
        // The picture and its bars are laid out even when the table is the pane shown, so their
        // sizes are current for the range computation below.
        Geometri(huvudbilden, 0, 0, W - kListtjocklek, H - kListtjocklek);
        Geometri(hScroll, 0, hScroll->y(), W - kListtjocklek, kListtjocklek);
        Geometri(vScroll, vScroll->x(), 0, kListtjocklek, H - kListtjocklek);
        huvudtabellen->setVisible(visaTabell);
        for (QWidget* bild :
            { static_cast<QWidget*>(huvudbilden), static_cast<QWidget*>(hScroll), static_cast<QWidget*>(vScroll) })
            bild->setVisible(!visaTabell);
        if (visaTabell)
            huvudtabellen->setFocus();
        else
            huvudbilden->setFocus();
    } else {
        // With the flag true in a split view, the next ViewHelSkarm turns it to false and leaves
        // the picture alone.
        if (!visaTabell)
            m_document.change(AnalysisDocument::Nothing, [](Dokument& dok) { dok.visaTabell = true; });
        for (QWidget* ruta : { static_cast<QWidget*>(huvudtabellen), static_cast<QWidget*>(huvudbilden),
                 static_cast<QWidget*>(hScroll), static_cast<QWidget*>(vScroll) })
            ruta->show();
        huvudtabellen->setFocus();
        if (mode == 2) {
            const int X = eastwestAdjuster->x();
            northsouthAdjuster->hide();
            eastwestAdjuster->show();
            innehall->setLas(eastwestAdjuster, { true, true, false, true });
            Geometri(eastwestAdjuster, X, 0, kHandtag, H - kListtjocklek);
            innehall->setLas(huvudtabellen, { true, true, false, true });
            Geometri(huvudtabellen, tabell.x(), tabell.y(), X, H);
            const int bildX = X + kHandtag;
            // With W at 800 and the handle at 300, the picture starts at 306 and is 800 - 306 - 26
            // = 468 wide, so it ends at 774.
            Geometri(huvudbilden, bildX, 0, W - bildX - kYttreMarginal, H - kListtjocklek);
            Geometri(hScroll, huvudbilden->x(), hScroll->y(), huvudbilden->width(), kListtjocklek);
            Geometri(vScroll, vScroll->x(), 0, kListtjocklek, H - kListtjocklek);
        } else {
            const int Y = northsouthAdjuster->y();
            eastwestAdjuster->hide();
            northsouthAdjuster->show();
            innehall->setLas(northsouthAdjuster, { true, true, true, false });
            Geometri(northsouthAdjuster, 0, Y, W - kListtjocklek, kHandtag);
            innehall->setLas(huvudtabellen, { true, true, true, false });
            Geometri(huvudtabellen, tabell.x(), tabell.y(), W, Y);
            const int bildY = Y + kHandtag;
            // The same sum downwards: with H at 600 and the handle at 200, the picture starts at
            // 206 and is 368 high.
            Geometri(huvudbilden, 0, bildY, W - kListtjocklek, H - bildY - kYttreMarginal);
            Geometri(hScroll, 0, hScroll->y(), W - kListtjocklek, kListtjocklek);
            Geometri(vScroll, vScroll->x(), huvudbilden->y(), kListtjocklek, huvudbilden->height());
        }
    }
    // Must follow the geometry, since the ranges depend on the picture's new width and height.
    updateScrollRanges();
    // The selection, chosen perhaps in the table alone, comes into view with the picture.
    if (bildDold && huvudbilden->isVisible())
        VisaValtElement(*this);
}

void HandelseFonster::ParkeraHandtag(Placard* handtag, bool ostVast, QPoint mus)
{
    // The lower bound first, the upper last: when the window is too small for both,
    // the far edge wins.
    if (ostVast) {
        // In a width of 800 the handle stays between 150 and 650; in a width of 250 the bounds
        // cross and it lands at 100.
        const int x = std::min(std::max(mus.x(), kHandtagsAvstand), innehall->width() - kHandtagsAvstand);
        handtag->move(x, handtag->y());
        SetVy(2);
    } else {
        const int y = std::min(std::max(mus.y(), kHandtagsAvstand), innehall->height() - kHandtagsAvstand);
        handtag->move(handtag->x(), y);
        SetVy(3);
    }
}

void HandelseFonster::Event_Resized()
{
    const int W = innehall->width();
    const int H = innehall->height();
    // A handle is brought back inside even while hidden, so a later split view
    // starts inside the window.
    if (W - kHandtagsAvstand < eastwestAdjuster->x()) {
        // Only the far edge is checked: at a width of 500 a handle at 400 moves to 350, while a
        // wider window leaves it in place.
        eastwestAdjuster->move(W - kHandtagsAvstand, eastwestAdjuster->y());
        if (eastwestAdjuster->isVisibleTo(innehall))
            SetVy(2);
    }
    if (H - kHandtagsAvstand < northsouthAdjuster->y()) {
        northsouthAdjuster->move(northsouthAdjuster->x(), H - kHandtagsAvstand);
        if (northsouthAdjuster->isVisibleTo(innehall))
            SetVy(3);
    }
    // Needed even when no handle moved, because the ranges depend on the picture's size.
    updateScrollRanges();
}

bool HandelseFonster::_ViewHelSkarm_Action()
{
    // Toggled before SetVy(1), which reads the flag to choose the pane. The menu text then names
    // the opposite action.
    m_document.change(AnalysisDocument::Nothing, [](Dokument& dok) { dok.visaTabell = !dok.visaTabell; });
    SetVy(1);
    if (QAction* post = MenyPost(QStringLiteral("ViewHelSkarm")))
        post->setText(analysis().visaTabell ? DynStrings::strMenuViewHideTable() : DynStrings::strMenuViewShowTable());
    return true;
}

bool HandelseFonster::_ViewVSplit_Action()
{
    SetVy(2);
    return true;
}

bool HandelseFonster::_ViewHSplit_Action()
{
    SetVy(3);
    return true;
}
