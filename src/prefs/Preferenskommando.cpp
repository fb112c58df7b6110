// Edit > Preferences: the window edits the document in place; afterwards, by OK or
// by Cancel alike, the document announces its columns and a snapshot is taken.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "layout/MinStorlek.h"
#include "model/Dokument.h"
#include "prefs/wiHPrefs.h"
#include "render/RitaPara.h"
#include "table/Kolumner.h"

bool _Preferences_Action(DocumentView& fonster)
{
    AnalysisDocument& dokument = fonster.document();
    Dokument& dok = dokument.dok;
    const int tidigareAntal = TabellKolumner(dok);

    wiHPrefs prefs(fonster.dialogParent());
    prefs.DoPrefs(fonster);

    SetAllRitaPara(dok);
    JusteraAllasStorlek(dok);
    emit dokument.columnsChanged(tidigareAntal);
    dokument.PlaceraOchSpara();
    return true;
}
