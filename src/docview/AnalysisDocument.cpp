#include "docview/AnalysisDocument.h"

#include "editing/Autosparfil.h"
#include "editing/Handelselista.h"
#include "editing/Spara.h"
#include "editing/Undo.h"
#include "fileformat/DokumentFil.h"
#include "layout/Placering.h"
#include "platform/UserInteraction.h"
#include "text/DynStrings.h"

#include <QDir>

void AnalysisDocument::change(Aspects what, const std::function<void(Dokument&)>& edit)
{
    if (edit)
        edit(dok_);
    finish(what);
}

void AnalysisDocument::apply(const std::function<Aspects(Dokument&)>& edit)
{
    finish(edit(dok_));
}

void AnalysisDocument::select(std::shared_ptr<QORSObjekt> element)
{
    Markera(dok_, std::move(element));
    announce(Selection | Picture);
}

void AnalysisDocument::finish(Aspects what)
{
    if (what & Renumber)
        ::RenumberAll(dok_);
    if (what & Place)
        ::JusteraAllasPositioner(dok_);
    // Placing drops the boxes that painting and hit tests read: the margin pass
    // gathers them again, so a placed analysis is always measured. A document
    // without its parameters yet (a window still being made) has no margins to
    // measure with.
    if ((what & (Place | Measure)) && !dok_.DokumentParametrar.isEmpty())
        AnpassaPositionSetYtterstaPunkten(dok_);
    // The panes are told before the snapshot: the table hands its column widths to
    // the document when it fills, and the snapshot records them.
    announce(what & ~Aspects(Snapshot));
    if (!(what & Snapshot))
        return;
    // Texts that the snapshot had to change are shown anew.
    if (::UndoSaveState(dok_))
        announce(Rows | Picture);
    emit historyChanged();
}

void AnalysisDocument::announce(Aspects what)
{
    if (what & Columns)
        emit columnsChanged();
    // Rows built for other columns would put a value under another heading.
    if (what & (Renumber | Rows | Columns))
        emit rowsChanged();
    if (what & Selection)
        emit selectionChanged();
    if (what & (Place | Measure))
        emit extentChanged();
    if (what & View)
        emit viewChanged();
    if (what & (Renumber | Place | Measure | Rows | Picture | Selection | View | Columns))
        emit pictureChanged();
    if (what & Title)
        emit titleChanged();
}

void AnalysisDocument::startHistory()
{
    dok_.undoPoint = -1;
    ::UndoSaveState(dok_);
    dok_.andrad = false;
    emit historyChanged();
}

void AnalysisDocument::begin(Aspects what, const std::function<void(Dokument&)>& edit)
{
    change(what & ~Aspects(Snapshot), edit);
    // A snapshot that had to change texts shows them anew, as any snapshot does.
    startHistory();
}

std::optional<ReadReport> AnalysisDocument::restored(std::optional<ReadReport> lasning)
{
    // A document that asks to close the window is not shown.
    if (lasning && lasning->outcome != LasResultat::StangFonster)
        finish(Columns | Rows | Measure | Picture);
    emit historyChanged();
    return lasning;
}

std::optional<ReadReport> AnalysisDocument::undo()
{
    return restored(::UndoPrevState(dok_));
}

std::optional<ReadReport> AnalysisDocument::redo()
{
    return restored(::UndoNextState(dok_));
}

namespace
{

// What a reading of a file starts from and changes of a document, beside its
// analysis: the parameters and the column settings.
void TaInstallningar(Dokument& till, const Dokument& fran)
{
    till.DokumentParametrar = fran.DokumentParametrar;
    till.HKolumnNamn = fran.HKolumnNamn;
    till.OKolumnNamn = fran.OKolumnNamn;
    till.AKolumnNamn = fran.AKolumnNamn;
    till.BKolumnNamn = fran.BKolumnNamn;
    till.HKolumnAktiv = fran.HKolumnAktiv;
    till.HKolumnRitas = fran.HKolumnRitas;
    till.AKolumnRitas = fran.AKolumnRitas;
    till.BKolumnRitas = fran.BKolumnRitas;
    till.OKolumnRitas = fran.OKolumnRitas;
    till.TKolumnRitas = fran.TKolumnRitas;
}

// Reads the file into a document of its own on another thread, with progress and
// Cancel once it takes long: the window keeps painting its own meanwhile.
ReadReport LasMedFramsteg(Dokument& dok, const QString& path)
{
    Dokument last;
    TaInstallningar(last, dok);
    ReadReport lasning;
    const bool klar = Ui().runWithProgress(DynStrings::strReadingFile().arg(QDir::toNativeSeparators(path)),
        [&](const Progress& progress) { lasning = ::ReadFile(last, path, progress); });
    lasning.cancelled = lasning.cancelled || !klar;
    if (lasning.cancelled)
        return lasning;
    TaInstallningar(dok, last);
    dok.valtElement.reset();
    dok.Handelserna = std::move(last.Handelserna);
    dok.dokumentfil = last.dokumentfil;
    dok.documentFileContent = last.documentFileContent;
    dok.documentFileIdentity = last.documentFileIdentity;
    if (!last.titel.isEmpty())
        dok.titel = last.titel;
    return lasning;
}

} // namespace

ReadReport AnalysisDocument::open(const QString& path)
{
    ReadReport lasning = LasMedFramsteg(dok_, path);
    if (lasning.cancelled) {
        // Nothing was opened.
        dok_.andrad = false;
        return lasning;
    }
    if (lasning.outcome == LasResultat::StangFonster) {
        // The document belongs to another program: nothing of it is kept.
        dok_.andrad = false;
        return lasning;
    }
    begin(Columns | Renumber | Place | Picture, {});
    return lasning;
}

bool AnalysisDocument::saveTo(const QString& path)
{
    const bool skrivet = SaveDocumentTo(dok_, path, Replacing::Confirmed);
    announce(Title);
    return skrivet;
}

bool AnalysisDocument::save()
{
    const bool sparat = ::mFileSave(dok_);
    announce(Title);
    return sparat;
}

bool AnalysisDocument::saveAs()
{
    const bool sparat = ::mFileSaveAs(dok_);
    announce(Title);
    return sparat;
}

void AnalysisDocument::markRecovered(const QString& titel)
{
    dok_.dokumentfil.clear();
    dok_.titel = titel;
    dok_.andrad = true;
    // Changed, it holds what a crash must bring back again.
    AutosaveCurrentState(dok_);
    announce(Title);
}

void AnalysisDocument::endBySystem()
{
    if (dok_.andrad)
        LeaveAutosaveFile(dok_);
    else
        TaBortAutosparfil(dok_);
    dok_.andrad = false;
}

void AnalysisDocument::close()
{
    TaBortAutosparfil(dok_);
}

void AnalysisDocument::endPendingEdits()
{
    emit pendingEditsEnd();
}

void AnalysisDocument::stepSelection(int steg)
{
    emit selectionStepped(steg);
}
