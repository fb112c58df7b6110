#include "table/Rader.h"

#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "table/Kolumner.h"

namespace
{
const QString kIndrag = QStringLiteral("   ");

TabellRad Delrad(const std::shared_ptr<QORSObjekt>& del, QStringList falt)
{
    falt.prepend(kIndrag + del->GetTranslatedIDNR());
    return { falt, del };
}
} // namespace

QList<TabellRad> TabellRaderna(const Dokument& dok)
{
    const QList<int> kolumner = AktivaHandelseKolumner(dok);
    QList<TabellRad> rader;
    for (const std::shared_ptr<Handelse>& handelse : dok.Handelserna) {
        QStringList celler { handelse->GetTranslatedIDNR(), handelse->namn, handelse->beskrivning };
        for (int c : kolumner)
            celler.append(handelse->Kolumner.value(dok.HKolumnNamn[c]).toText());
        rader.append({ celler, handelse });
        for (const std::shared_ptr<Fritext>& fritext : handelse->Fritexter)
            rader.append(Delrad(fritext, { fritext->namn, fritext->beskrivning }));
        // Each cell stands under its heading: the expected outcome's box first.
        if (const auto& a = handelse->Avvikelsen)
            rader.append(Delrad(
                a, { a->namn2, a->beskrivning2, a->forvantatUtfall, a->namn, a->beskrivning, a->verkligtUtfall }));
        if (const auto& b = handelse->Barriaren)
            rader.append(Delrad(b, { b->namn, b->beskrivning, Globala::barriarTyp2String(b->typ) }));
        for (const std::shared_ptr<Orsak>& topp : handelse->Orsaker)
            for (const CauseRecord& post : CauseTreePreOrder(topp))
                rader.append(Delrad(post.orsak, { post.orsak->namn, post.orsak->beskrivning, post.orsak->faktor }));
    }
    return rader;
}

void SkrivCell(QORSObjekt& element, int column, const QString& rubrik, const QString& text)
{
    if (column < 1)
        return;
    if (element.kind() == ElementKind::Avvikelse) {
        auto& a = static_cast<Avvikelse&>(element);
        QString* falt[] = { &a.namn2, &a.beskrivning2, &a.forvantatUtfall, &a.namn, &a.beskrivning };
        *(column <= 5 ? falt[column - 1] : &a.verkligtUtfall) = text;
        return;
    }
    if (column == 1) {
        element.namn = text;
        return;
    }
    if (column == 2) {
        element.beskrivning = text;
        return;
    }
    switch (element.kind()) {
    case ElementKind::Handelse:
        static_cast<Handelse&>(element).Kolumner.setValue(rubrik, text);
        break;
    case ElementKind::Orsak:
        static_cast<Orsak&>(element).faktor = text;
        break;
    case ElementKind::Barriar:
        element.typ = Globala::barriarString2Typ(text);
        break;
    case ElementKind::Avvikelse:
    case ElementKind::Fritext:
        break;
    }
}
