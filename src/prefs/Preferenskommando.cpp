// Edit > Preferences: the window edits the document in place; afterwards, by OK or
// by Cancel alike, the document window is brought up to date and a snapshot taken.
#include "docview/DocumentView.h"
#include "layout/MinStorlek.h"
#include "model/Dokument.h"
#include "prefs/wiHPrefs.h"
#include "render/RitaPara.h"
#include "table/Kolumner.h"
#include "table/Tabell.h"
#include "table/chpListbox.h"

#include <QStringList>

namespace
{
// The widths text keeps the widths of the columns that were there and gives each
// gained column the standard width.
QString VidderMedNyaKolumner(const QString& vidder, int tidigareAntal, int nyaKolumner)
{
    QStringList delar = vidder.split(QLatin1Char(','));
    for (QString& del : delar)
        del = del.trimmed();
    delar = delar.mid(0, tidigareAntal);
    for (int i = 0; i < nyaKolumner; ++i)
        delar.append(QString::number(kKolumnBredd));
    return delar.join(QStringLiteral(", "));
}
} // namespace

bool _Preferences_Action(DocumentView& fonster)
{
    Dokument& dok = fonster.document();
    const int tidigareAntal = TabellKolumner(dok);

    wiHPrefs prefs(fonster.dialogParent());
    prefs.DoPrefs(fonster);

    SetAllRitaPara(dok);
    SetKolumnNamnen(fonster, QStringLiteral("H"));
    JusteraAllasStorlek(dok);
    const int nyttAntal = CheckKolumnAntal(dok);
    if (tidigareAntal < nyttAntal) {
        chpListbox& tabell = fonster.tablePane();
        tabell.SetColumnWidths(VidderMedNyaKolumner(tabell.ColumnWidths(), tidigareAntal, nyttAntal - tidigareAntal));
    }
    // A table built for other columns or another column order would write one
    // column's value under another heading: refill it whenever they changed, also
    // while the picture shows.
    if (dok.visaTabell || !TabellenAktuell(fonster))
        FyllTabellen(fonster);
    fonster.PlaceraOchSpara();
    return true;
}
