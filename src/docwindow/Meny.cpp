// The window's side of its menu bar: the handlers bound to item names, the
// dispatch of a choice, the check marks and the enabling of Undo and Redo.
#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "editing/widgets/Kommandon.h"
#include "exchange/widgets/Utbyte.h"
#include "files/SafeFile.h"
#include "layout/Avstand.h"
#include "layout/Placering.h"
#include "menubar/HMenuBar.h"
#include "platform/FileNames.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/Sakert.h"
#include "prefs/wiHPrefs.h"
#include "render/Utskriftsyta.h"
#include "table/Tabell.h"
#include "table/TabellModell.h"
#include "table/chpListbox.h"
#include "text/FileTypes1.h"

#include <QMenu>
#include <QMenuBar>

namespace
{
// The View items whose check marks follow a document parameter.
const QList<std::pair<const char*, const char*>>& Bockar()
{
    // Pairs of item name and parameter key. KopplaMenyer makes these items checkable and
    // Event_EnableMenuItems sets their marks, so a new toggle needs an entry here as well as a
    // handler.
    static const QList<std::pair<const char*, const char*>> bockar = {
        { "ViewShowA", "visaAvvikelser" },
        { "ViewShowB", "visaBarriarer" },
        { "ViewShowO", "visaOrsaker" },
        { "ViewShowT", "visaTextrutor" },
        { "ViewVisautskriftsyta", "visaUtskriftsYta" },
    };
    return bockar;
}
} // namespace

// Assigns the whole table at once, so a second call would replace the entries, not double them.
// The handlers capture the window itself, which is sound because the table is a member and goes
// with it.
void HandelseFonster::AddMenuHandlers()
{
    // Adapts a command that takes the view and returns nothing. The handler reports true whatever
    // the command did, so the item counts as handled even if there was nothing to do.
    auto fonster = [this](void (*kommando)(DocumentView&)) {
        return [this, kommando] {
            kommando(*this);
            return true;
        };
    };
    m_hanterare = {
        { QStringLiteral("FileSave"), [this] { return _FileSave_Action(); } },
        { QStringLiteral("FileClose"), [this] { return _FileClose_Action(); } },
        { QStringLiteral("FileSaveAs"), [this] { return _FileSaveAs_Action(); } },
        { QStringLiteral("FileExporteraBild"), [this] { return _FileExporteraBild_Action(*this); } },
        { QStringLiteral("ElementNyHandelse"), fonster(mNyHandelse) },
        { QStringLiteral("ElementNyOrsak"), fonster(mNyOrsak) },
        { QStringLiteral("ElementNyBarriar"), fonster(mNyBarrier) },
        { QStringLiteral("ElementNyAvvikelse"), fonster(mNyAvvikelse) },
        { QStringLiteral("Preferences"), [this] { return _Preferences_Action(*this); } },
        { QStringLiteral("ElementRedigeraElement"), [this] { return _ElementRedigeraElement_Action(); } },
        { QStringLiteral("FileExporteraTabell"), [this] { return _FileExporteraTabell_Action(); } },
        { QStringLiteral("FileExporteraText"), fonster(SkapaLopText) },
        { QStringLiteral("ViewHelSkarm"), [this] { return _ViewHelSkarm_Action(); } },
        { QStringLiteral("ViewVSplit"), [this] { return _ViewVSplit_Action(); } },
        { QStringLiteral("ViewHSplit"), [this] { return _ViewHSplit_Action(); } },
        { QStringLiteral("ElementJusteraPositioner"),
            [this] {
                PlaceringsKommando(*this, mJusteraPositioner);
                return true;
            } },
        { QStringLiteral("EditCut"), fonster(mEditCut) },
        { QStringLiteral("EditPaste"), fonster(mEditPaste) },
        { QStringLiteral("FilePageSetup"), fonster(SetupPrinterSetup) },
        { QStringLiteral("FilePrint"), fonster(mFilePrint) },
        { QStringLiteral("ViewZoomain"), [this] { return _ViewZoomain_Action(); } },
        { QStringLiteral("ViewZoomut"), [this] { return _ViewZoomut_Action(); } },
        { QStringLiteral("ElementJusteraStorlek"), fonster(mJusteraStorlek) },
        { QStringLiteral("ViewVerkligStorlek"), [this] { return _ViewVerkligStorlek_Action(); } },
        { QStringLiteral("ViewVisautskriftsyta"), [this] { return _ViewVisautskriftsyta_Action(); } },
        { QStringLiteral("AnalysdelGles"), [this] { return _AnalysdelGles_Action(); } },
        { QStringLiteral("AnalysdelIhop"), [this] { return _AnalysdelIhop_Action(); } },
        { QStringLiteral("EditKopieraFonsterBild"), [this] { return _EditKopieraFonsterBild_Action(*this); } },
        { QStringLiteral("ElementNyText"), fonster(mNyText) },
        { QStringLiteral("FileExportBilddelar"), [this] { return _FileExportBilddelar_Action(*this); } },
        { QStringLiteral("EditRedo"),
            [this] {
                UndoNextState();
                return true;
            } },
        { QStringLiteral("EditUndo"),
            [this] {
                UndoPrevState();
                return true;
            } },
        { QStringLiteral("EditClear"), fonster(RaderaValtElement) },
        { QStringLiteral("EditPasteUtseende"), fonster(PasteAppearance) },
        { QStringLiteral("EditCopy"), fonster(KopieraValtElement) },
        { QStringLiteral("ViewShowA"), [this] { return _ViewShowA_Action(); } },
        { QStringLiteral("ViewShowB"), [this] { return _ViewShowB_Action(); } },
        { QStringLiteral("ViewShowO"), [this] { return _ViewShowO_Action(); } },
        { QStringLiteral("ViewShowT"), [this] { return _ViewShowT_Action(); } },
    };
}

QStringList HandelseFonster::MenyHanterarNamn() const
{
    QStringList namn;
    for (const auto& [post, hanterare] : m_hanterare)
        namn.append(post);
    return namn;
}

// Must run once for a given bar: the connections below are to lambdas, which Qt cannot recognise
// as duplicates, so a second run would make one choice run its command twice.
void HandelseFonster::KopplaMenyer(QMenuBar* bar)
{
    for (const auto& [post, nyckel] : Bockar())
        if (QAction* action = FindMenuEntry(*bar, QLatin1String(post)))
            action->setCheckable(true);
    // The search goes to any depth, so a submenu comes up as a menu of its own. That is why an
    // entry that opens a menu is skipped below: its items are wired on the submenu's own turn.
    for (QMenu* meny : bar->findChildren<QMenu*>()) {
        connect(meny, &QMenu::aboutToShow, this, &HandelseFonster::Event_EnableMenuItems);
        for (QAction* action : meny->actions()) {
            if (action->isSeparator() || action->menu() || action->objectName().isEmpty())
                continue;
            // The lambda keeps a copy of the name as it is now; renaming the action later would
            // not change which command it runs.
            const QString namn = action->objectName();
            connect(action, &QAction::triggered, this, [this, namn] { MenyVal(namn); });
        }
    }
}

QAction* HandelseFonster::MenyPost(const QString& namn) const
{
    const QMenuBar* bar = menuBar();
    return bar ? FindMenuEntry(*bar, namn) : nullptr;
}

// The name is looked up in m_hanterare. A name without an entry leaves hanterat false and gives
// false, so the caller can tell that the command is not the window's. A run that KorSakert reports
// as not completed gives true, so that a failed command is not taken for an unknown one.
bool HandelseFonster::MenyVal(const QString& namn)
{
    bool hanterat = false;
    const bool klart = KorSakert([this, &namn, &hanterat] {
        // A command first ends a running cell edit, which writes what was typed.
        huvudtabellen->StangCellEditor();
        // The search ends at the first handler that returns true; one that returns false lets it
        // go on to later entries of the same name. The iterator points into the table, so no
        // handler may change m_hanterare.
        for (auto it = m_hanterare.cbegin(); !hanterat && it != m_hanterare.cend(); ++it)
            if (it->first == namn)
                hanterat = it->second();
    });
    return hanterat || !klart;
}

// Runs before a menu shows and when the window becomes active, and takes its state from the
// document each time, so a command need not update the menus itself.
void HandelseFonster::Event_EnableMenuItems()
{
    const QMenuBar* bar = menuBar();
    if (!bar)
        return;
    // This general enabling comes first; after the Undo and Redo steps below it could switch them
    // on again.
    for (QAction* action : bar->findChildren<QAction*>())
        if (action->property(kAutoEnableProperty).toBool())
            action->setEnabled(true);
    const Dictionary& parametrar = analysis().DokumentParametrar;
    // Qt flips a checkable item's mark by itself when it is chosen. Setting it from the parameter
    // makes the document decide what is shown.
    for (const auto& [post, nyckel] : Bockar())
        if (QAction* action = MenyPost(QLatin1String(post)))
            action->setChecked(parametrar.value(QLatin1String(nyckel)).toBoolean());
    // undoPoint is an index into undoStates. With three snapshots, index 2 allows only Undo, index
    // 1 allows both and index 0 allows only Redo.
    if (QAction* angra = MenyPost(QStringLiteral("EditUndo")))
        angra->setEnabled(analysis().undoPoint > 0);
    if (QAction* gorOm = MenyPost(QStringLiteral("EditRedo")))
        gorOm->setEnabled(analysis().undoPoint < analysis().undoStates.size() - 1);
}

void HandelseFonster::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; isActiveWindow
    // picks out the gain. The menus are refreshed here too because a disabled action ignores its
    // shortcut, and a shortcut opens no menu that would refresh it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        BlevFramst();
        Event_EnableMenuItems();
    }
}

bool HandelseFonster::VaxlaVisning(const QString& nyckel)
{
    // A view setting: no snapshot, no change mark, nothing re-placed.
    m_document.change(AnalysisDocument::View, [&nyckel](Dokument& dok) {
        Dictionary& parametrar = dok.DokumentParametrar;
        // Inverts the stored parameter, not the item's check mark, so the result does not depend
        // on whether the marks are up to date.
        parametrar.setValue(nyckel, !parametrar.value(nyckel).toBoolean());
    });
    return true;
}

bool HandelseFonster::_ViewShowA_Action()
{
    return VaxlaVisning(QStringLiteral("visaAvvikelser"));
}

bool HandelseFonster::_ViewShowB_Action()
{
    return VaxlaVisning(QStringLiteral("visaBarriarer"));
}

bool HandelseFonster::_ViewShowO_Action()
{
    return VaxlaVisning(QStringLiteral("visaOrsaker"));
}

bool HandelseFonster::_ViewShowT_Action()
{
    return VaxlaVisning(QStringLiteral("visaTextrutor"));
}

bool HandelseFonster::_ViewVisautskriftsyta_Action()
{
    // The toggle comes first, so the test below reads the new value; turning the overlay off
    // therefore asks for nothing.
    VaxlaVisning(QStringLiteral("visaUtskriftsYta"));
    const Dictionary& parametrar = analysis().DokumentParametrar;
    // Turning the overlay on without a usable page setup ("nil" in any letter case,
    // or a text that holds none) asks for one first; the page setup repaints the picture.
    if (parametrar.value(QStringLiteral("visaUtskriftsYta")).toBoolean()
        && !PageLayoutFromSetupText(parametrar.value(QStringLiteral("utskriftsInstallning")).toText()))
        SetupPrinterSetup(*this);
    return true;
}

bool HandelseFonster::_ElementRedigeraElement_Action()
{
    // With no element selected the command beeps and still returns true: the item was handled,
    // though there was nothing to edit.
    if (!analysis().valtElement)
        Ui().beep();
    else
        RedigeraElement(*this, analysis().valtElement);
    return true;
}

bool HandelseFonster::_FileExporteraTabell_Action()
{
    // The plain-text type, with the ".csv" files that earlier exports wrote.
    FileType typ = FileTypes1::TextPlain();
    const QString suffix = QStringLiteral(".csv");
    // Puts ".csv" in front of the type's own extensions, separated by a semicolon: ".txt" would
    // become ".csv;.txt". The type is a local copy, so the addition applies to this export alone.
    typ.extensions = suffix + QLatin1Char(';') + typ.extensions;
    Replacing replacing = Replacing::NotAsked;
    // A title "Pump" goes in as "t_Pump" for the suggested name. The call can also set replacing,
    // which is handed on to ExporteraTabell with the chosen path. An empty path means there is no
    // file to write, and the command only beeps.
    const QString fil = AskForExportFile(
        m_document, ForeslagetFilnamn(QStringLiteral("t_") + analysis().titel, suffix), typ, suffix, this, &replacing);
    if (fil.isEmpty())
        Ui().beep();
    else {
        // The event headings, whatever element the table showed the headings of.
        SetKolumnNamnen(*huvudtabellen, QStringLiteral("H"));
        // Headings, row count and cells come from the table's model, read after the headings were
        // set above; reading Rubriker() earlier could export those of another element type.
        const TabellModell& tabell = huvudtabellen->Modell();
        ExporteraTabell(
            tabell.Rubriker(), tabell.rowCount(),
            [&tabell](qsizetype r, qsizetype c) { return tabell.Cell(int(r), int(c)); }, fil, replacing);
    }
    return true;
}

bool HandelseFonster::_AnalysdelGles_Action()
{
    // AnalysdelGles is handed over as a function, not called here; PlaceringsKommando runs it.
    PlaceringsKommando(*this, AnalysdelGles);
    return true;
}

bool HandelseFonster::_AnalysdelIhop_Action()
{
    PlaceringsKommando(*this, AnalysdelIhop);
    return true;
}
