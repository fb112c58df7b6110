// Edit > Preferences: the window edits the document in place; afterwards, by OK or
// by Cancel alike, the change ends: the drawn fields and sizes follow, every
// element is placed again, the columns are announced and a snapshot is taken.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "layout/MinStorlek.h"
#include "model/Dokument.h"
#include "prefs/wiHPrefs.h"
#include "render/RitaPara.h"

bool _Preferences_Action(DocumentView& fonster)
{
    wiHPrefs prefs(fonster.dialogParent());
    prefs.DoPrefs(fonster);
    fonster.document().change(
        AnalysisDocument::Columns | AnalysisDocument::Place | AnalysisDocument::Snapshot | AnalysisDocument::View,
        [](Dokument& dok) {
            SetAllRitaPara(dok);
            JusteraAllasStorlek(dok);
        });
    return true;
}
