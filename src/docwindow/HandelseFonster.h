#pragma once
// The document window: one per open document, and the controller of its
// analysis. The document itself (events, selection, parameters, column settings,
// undo history, files, title and changed mark) is the plain Dokument `dok`; the
// subsystems' operations take it, and the window's methods of the same names call
// them and then bring the panes, the title and the menus up to date.
//
// The window's content is a fixed area with seven controls anchored to its edges:
// the table, the picture with its two scroll bars, two splitter handles and the
// toolbar. Every window has its own menu bar; its items are recognised by name.
//
// The windowed subsystems see the window only as its DocumentView. Where the
// members are defined:
//   HandelseFonster.cpp  making, laying out and showing the window; the windows
//                        front to back; closing and quitting
//   DocumentFile.cpp     reading, writing and saving the document; its title
//   Changes.cpp          after a change: numbering, placing, the undo snapshot;
//                        Undo and Redo
//   LayoutCommands.cpp   the sizing and placing commands (Parts menu)
//   Meny.cpp             the menu bar: handlers by item name, running an item,
//                        check marks and enabling; the View toggles and the
//                        remaining single-line commands
//   Verktyg.cpp          the toolbar's commands
//   Vy.cpp               the panes: picture, table or split, the splitter handles
//   Rita.cpp             painting the picture; the picture pane
//   Synlig.cpp           scroll ranges, scrolling into view, the scroll position
//   Zoom.cpp             the zoom steps and the zoom commands
#include "docview/DocumentView.h"
#include "fileformat/DokFromXML.h"
#include "model/Dokument.h"

#include <QMainWindow>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <optional>

class BildYta;
class HandelseToolbar;
class Innehall;
class Placard;
class QMenuBar;
class QScrollBar;
class chpListbox;

class HandelseFonster : public QMainWindow, public DocumentView
{
    Q_OBJECT
public:
    // A window opened with a blank document: "Untitled", the default parameters
    // and columns, the picture alone, one undo snapshot and an autosave file, unchanged.
    explicit HandelseFonster(QWidget* parent = nullptr);
    ~HandelseFonster() override;

    // A new document window, shown, that deletes itself when it has closed: how the
    // program opens every window (New, Open, Import, recovered autosave files).
    static HandelseFonster* NyttFonster();

    // Closes every document window, front to back, each brought to the front and
    // asking about unsaved changes with the quitting question; stops at the first
    // window that stays open. False then.
    static bool AvslutaProgrammet();

    Dokument dok;

    // The entry of this window's own menu bar with that name (menus, items and
    // separators alike, at any depth); nullptr when the bar has none.
    QAction* MenyPost(const QString& namn) const;
    // The 39 item names the window handles, in the order they are registered.
    QStringList MenyHanterarNamn() const;

    // --- the view the windowed subsystems work on ---
    Dokument& document() override { return dok; }
    const Dokument& document() const override { return dok; }
    QTextDocument& runningText() override { return *stiladeTexten; }
    chpListbox& tablePane() override { return *huvudtabellen; }
    const chpListbox& tablePane() const override { return *huvudtabellen; }
    QWidget& picturePane() override;
    QPoint scrollPosition() const override;
    void scrollPictureTo(int x, int y) override;
    QWidget* dialogParent() override { return this; }
    void repaintPicture() override;

    // --- the document ---
    // Reads a document file into this window; false when the read failed (the
    // message has been shown) or the document asked to close the window.
    bool ReadFile(const QString& path);
    bool WriteToFile(const QString& path);
    bool mFileSave();
    // A document reopened from a left-over autosave file: no document file, so Save
    // asks for a name, and changed, so closing asks to save.
    void MarkRecovered(const QString& titel);
    // Shows the document's title, with the changed mark, as the window's title.
    void VisaTitel() override;

    void RenumberAll() override;
    void JusteraAllasPositioner() override;
    void SetScrollValues() override;
    void UndoSaveState() override;
    // The tail of a change: every element re-placed, the scroll ranges, the snapshot.
    void PlaceraOchSpara() override;
    void UndoPrevState();
    void UndoNextState();

    // --- panes ---
    void SetVy(int mode);
    void Event_Resized();

    // --- menus ---
    // Runs the item's command: the focused control's handler, then the window's;
    // true when one handled it (the application's own items, New, Open…, Import…
    // and About, run through the menu bar's application handlers). Nothing thrown
    // escapes.
    bool MenyVal(const QString& namn) override;
    // Check marks of the View toggles and the enabled state of Undo and Redo.
    void Event_EnableMenuItems() override;

    // --- closing ---
    // True keeps the window open.
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();

    // --- toolbar ---
    void HandelseToolbar1_Open();
    void HandelseToolbar1_Action(QAction* item);
    void HandelseToolbar1_DropDownMenuAction(QAction* entry);

    // --- picture ---
    void huvudbilden_Paint(QPainter& painter);
    // Scrolls the picture as little as needed for the selected element's box,
    // with its selection frame, to be in view; nothing without a selection.
    void VisaValtElement() override;
    // The same for an element of the analysis, selected or not (a pasted copy).
    void VisaElement(const QORSObjekt& element) override;

    // --- menu handlers, by item name ---
    bool _FileSave_Action();
    bool _FileClose_Action();
    bool _FileSaveAs_Action();
    bool _FileExporteraTabell_Action();
    bool _ElementRedigeraElement_Action();
    bool _ViewHelSkarm_Action();
    bool _ViewVSplit_Action();
    bool _ViewHSplit_Action();
    bool _ElementJusteraPositioner_Action();
    bool _ElementJusteraStorlek_Action();
    bool _ViewZoomain_Action();
    bool _ViewZoomut_Action();
    bool _ViewVerkligStorlek_Action();
    bool _ViewVisautskriftsyta_Action();
    bool _AnalysdelGles_Action();
    bool _AnalysdelIhop_Action();
    bool _EditPasteUtseende_Action() override;
    bool _ViewShowA_Action();
    bool _ViewShowB_Action();
    bool _ViewShowO_Action();
    bool _ViewShowT_Action();

    void mJusteraPositioner() override;
    void mJusteraStorlek() override;
    void mResetStorlek() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The running-text document that the text export builds and shows.
    std::unique_ptr<QTextDocument> stiladeTexten;

    // --- controls, in creation (and focus) order ---
    // The window's own: the subsystems reach the panes through the DocumentView,
    // anything else finds a control by its object name, the member's name.
    chpListbox* huvudtabellen = nullptr;
    BildYta* huvudbilden = nullptr;
    QScrollBar* hScroll = nullptr;
    QScrollBar* vScroll = nullptr;
    Placard* eastwestAdjuster = nullptr;
    Placard* northsouthAdjuster = nullptr;
    HandelseToolbar* HandelseToolbar1 = nullptr;
    // The content area the controls lie on; its size is the W and H of the layout.
    Innehall* innehall = nullptr;

    void Layout();
    void _CreateControls0();
    void AddMenuHandlers();
    void Event_Open();
    void KopplaMenyer(QMenuBar* bar);
    // The least size and the size the window opens at fit the room its screen leaves.
    void PassaSkarmen();

    // The window has been activated: it is now the front one.
    void BlevFramst();
    bool VaxlaVisning(const QString& nyckel);
    // A layout command on the document, then the scroll ranges and a snapshot.
    bool PlaceringsKommando(void (*kommando)(Dokument&));
    void Zooma(double skala, bool pip);
    void ParkeraHandtag(Placard* handtag, bool ostVast, QPoint mus);
    // After Undo or Redo rebuilt the document: the table, the drawn fields and the
    // scroll ranges follow, then the reader's messages; a document that asks to
    // close the window closes it after them.
    void EfterLasning(const std::optional<ReadReport>& lasning);

    QList<std::pair<QString, std::function<bool()>>> m_hanterare;
};
