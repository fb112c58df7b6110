#pragma once
// The document window: one per open document, and what shows it. The document
// (AnalysisDocument: events, selection, parameters, column settings, undo
// history, files, title and changed mark) is the only writer of its analysis and
// announces what changed; the window's panes, title and menus follow it.
//
// The window's content is a fixed area with seven controls anchored to its edges:
// the table, the picture with its two scroll bars, two splitter handles and the
// toolbar. Every window has its own menu bar; its items are recognised by name.
//
// The windowed subsystems see the window only as its DocumentView and its
// document. Where the members are defined:
//   HandelseFonster.cpp  making, laying out and showing the window; the windows
//                        front to back; closing and quitting
//   DocumentFile.cpp     reading, writing and saving the document
//   Changes.cpp          following the document's announcements, the title; Undo and Redo
//   Meny.cpp             the menu bar: handlers by item name, running an item,
//                        check marks and enabling; the View toggles and the
//                        remaining single-line commands
//   Verktyg.cpp          the toolbar's commands
//   Vy.cpp               the panes: picture, table or split, the splitter handles
//   Rita.cpp             painting the picture
//   Synlig.cpp           the picture's scroll ranges
//   Zoom.cpp             the zoom steps and the zoom commands
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "fileformat/DokFromXML.h"

#include <QMainWindow>
#include <functional>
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
    // and columns, the picture alone, one undo snapshot, unchanged (no autosave
    // file until the first change: there is nothing to recover).
    explicit HandelseFonster(QWidget* parent = nullptr);
    ~HandelseFonster() override;

    // A new document window, shown, that deletes itself when it has closed: how the
    // program opens every window (New, Open, Import, recovered autosave files).
    static HandelseFonster* NyttFonster();

    // Closes every document window, front to back, each brought to the front and
    // asking about unsaved changes with the quitting question; stops at the first
    // window that stays open. False then.
    static bool AvslutaProgrammet();

private:
    AnalysisDocument m_document;
    // The analysis of the document shown.
    const Dokument& analysis() const { return m_document.analysis(); }

public:
    // The entry of this window's own menu bar with that name (menus, items and
    // separators alike, at any depth); nullptr when the bar has none.
    QAction* MenyPost(const QString& namn) const;
    // The 39 item names the window handles, in the order they are registered.
    QStringList MenyHanterarNamn() const;

    QTextDocument& runningText() { return m_document.runningText; }
    chpListbox& tablePane() { return *huvudtabellen; }

    // --- the document ---
    // Reads a document file into this window; false when the read failed (the
    // message has been shown) or the document asked to close the window.
    bool ReadFile(const QString& path);
    bool WriteToFile(const QString& path);
    bool mFileSave();
    // A document reopened from a left-over autosave file: no document file, so Save
    // asks for a name, and changed, so closing asks to save.
    void MarkRecovered(const QString& titel);

    void UndoPrevState();
    void UndoNextState();

    // --- panes ---
    void SetVy(int mode);
    void Event_Resized();

    // --- menus ---
    // Runs the item's command after ending a running cell edit; true when the
    // window handled it (the application's own items, New, Open…, Import…
    // and About, run through the menu bar's application handlers). Nothing thrown
    // escapes.
    bool MenyVal(const QString& namn);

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

    // --- menu handlers, by item name ---
    bool _FileSave_Action();
    bool _FileClose_Action();
    bool _FileSaveAs_Action();
    bool _FileExporteraTabell_Action();
    bool _ElementRedigeraElement_Action();
    bool _ViewHelSkarm_Action();
    bool _ViewVSplit_Action();
    bool _ViewHSplit_Action();
    bool _ViewZoomain_Action();
    bool _ViewZoomut_Action();
    bool _ViewVerkligStorlek_Action();
    bool _ViewVisautskriftsyta_Action();
    bool _AnalysdelGles_Action();
    bool _AnalysdelIhop_Action();
    bool _ViewShowA_Action();
    bool _ViewShowB_Action();
    bool _ViewShowO_Action();
    bool _ViewShowT_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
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
    // The panes, the title and the menus follow the document's announcements.
    void followDocument();
    // The scroll ranges follow the drawing's extent; the picture paints again.
    void updateScrollRanges();
    // Shows the document's title, with the changed mark, as the window's title.
    void VisaTitel();
    // Check marks of the View toggles and the enabled state of Undo and Redo.
    void Event_EnableMenuItems();
    // The least size and the size the window opens at fit the room its screen leaves.
    void PassaSkarmen();

    // The window has been activated: it is now the front one.
    void BlevFramst();
    bool VaxlaVisning(const QString& nyckel);
    void Zooma(double skala, bool pip);
    void ParkeraHandtag(Placard* handtag, bool ostVast, QPoint mus);
    // After Undo or Redo rebuilt the document, which the panes have followed: the
    // reader's messages; a document that asks to close the window closes it after them.
    void EfterLasning(const std::optional<ReadReport>& lasning);

    QList<std::pair<QString, std::function<bool()>>> m_hanterare;
};
