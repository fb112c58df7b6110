#include "fileformat/ElementLasare.h"

#include "fileformat/XmlLasning.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "model/Orsak.h"

namespace
{

// A part of a damaged document has no owner: tell the user once per read.
void VisaOregelbunden(LasTillstand& tillstand)
{
    if (tillstand.oregelbundenVisad)
        return;
    tillstand.oregelbundenVisad = true;
    tillstand.meddelanden << QStringLiteral(
        "Irregular document: parts without an event or owner were attached to the current event or left out.");
}

// A kolumn child is no field of any element: show what it holds (an empty one has
// nothing to show).
void VisaKolumnDiagnos(const pugi::xml_node& barn, QStringList& meddelanden)
{
    if (!HarVarde(barn))
        return;
    meddelanden << QStringLiteral("kol1 ") + StyckeText(barn.first_child()) + QStringLiteral(" kol2 ")
            + StyckeText(barn.last_child());
}

// The children that every kind reads into its base fields. True when `namn` is one
// of them (the field changes only when the child has a value).
bool LasGemensamtFalt(QORSObjekt& e, std::string_view namn, const pugi::xml_node& barn)
{
    const bool varde = HarVarde(barn);
    if (namn == "namn") {
        if (varde)
            e.namn = VardeText(barn);
    } else if (namn == "beskrivning") {
        if (varde)
            e.beskrivning = VardeText(barn);
    } else if (namn == "typ") {
        if (varde)
            e.typ = VardeHeltal(barn);
    } else if (namn == "autopos") {
        if (varde)
            e.automatiskPlacering = VardeSanning(barn);
    } else if (namn == "autohojd") {
        if (varde)
            e.autoHojd = VardeSanning(barn);
    } else if (namn == "fastvidd" || namn == "statiskstorlek") {
        if (varde)
            e.fastVidd = VardeSanning(barn);
    } else if (namn == "xpos") {
        if (varde)
            e.Xpos = VardeHeltal(barn);
    } else if (namn == "ypos") {
        if (varde)
            e.Ypos = VardeHeltal(barn);
    } else if (namn == "maxvidd") {
        if (varde)
            e.minMaxVidd = VardeHeltal(barn);
    } else if (namn == "fontsize") {
        if (varde)
            e.fontSize = VardeHeltal(barn);
    } else if (namn == "rutfont") {
        if (varde)
            e.rutFont = VardeText(barn);
    } else if (namn == "h") {
        if (varde)
            e.h = VardeHeltal(barn);
    } else if (namn == "w") {
        if (varde)
            e.w = VardeHeltal(barn);
    } else if (namn == "linesize") {
        if (varde)
            e.lineSize = VardeHeltal(barn);
    } else if (namn == "backcolor") {
        if (varde)
            e.backColor = VardeFarg(barn);
    } else if (namn == "framecolor") {
        if (varde)
            e.frameColor = VardeFarg(barn);
    } else if (namn == "textcolor") {
        if (varde)
            e.textColor = VardeFarg(barn);
    } else {
        return false;
    }
    return true;
}

// Visits the children in document order: the base fields, the kolumn diagnostic
// where the kind shows it, then the kind's own children through `egna`. Children
// with other names are skipped.
template <typename Egna>
void LasBarn(QORSObjekt& e, const pugi::xml_node& nod, bool kolumnDiagnos, QStringList& meddelanden, Egna&& egna)
{
    for (pugi::xml_node barn = nod.first_child(); barn; barn = barn.next_sibling()) {
        char buffert[32];
        const std::string_view namn = GemenaNamn(barn, buffert);
        if (namn.empty())
            continue;
        if (kolumnDiagnos && namn == "kolumn") {
            VisaKolumnDiagnos(barn, meddelanden);
            continue;
        }
        if (!LasGemensamtFalt(e, namn, barn))
            egna(namn, barn);
    }
}

void LasKolumner(Handelse& handelse, const pugi::xml_node& kolumner, const char* agare, QStringList& meddelanden)
{
    KontrolleraAntal(kolumner, double(AntalPoster(kolumner)), agare, meddelanden);
    // Pairs by position: key, value. An unpaired last key is ignored; a key without
    // text is the empty column name, as the writer wrote it.
    pugi::xml_node nyckel = ForstaPost(kolumner);
    while (nyckel) {
        const pugi::xml_node data = NastaPost(nyckel);
        if (!data)
            break;
        if (HarVarde(data))
            handelse.Kolumner.setValue(HarVarde(nyckel) ? VardeText(nyckel) : QString(), VardeText(data));
        nyckel = NastaPost(data);
    }
}

// The event a barrier, deviation or text box node belongs to; none (and the
// irregular-document message) before the first event.
std::shared_ptr<Handelse> AgandeHandelse(LasTillstand& tillstand)
{
    if (!tillstand.aktuellHandelse) {
        VisaOregelbunden(tillstand);
        tillstand.utelamnad = true;
    }
    return tillstand.aktuellHandelse;
}

QString Idnr(const pugi::xml_node& nod)
{
    return AttributText(nod, "idnr");
}

} // namespace

void LasHandelse(const pugi::xml_node& nod, LasTillstand& tillstand)
{
    Dokument& dokument = tillstand.dokument;
    auto handelse = Handelse::Create(QString());
    tillstand.aktuellHandelse = handelse;
    if (!dokument.Handelserna.isEmpty()) {
        const auto& foregaende = dokument.Handelserna.last();
        handelse->parent = foregaende;
        foregaende->child = handelse;
    }
    dokument.Handelserna.append(handelse);
    handelse->IDNRStr = Idnr(nod);
    handelse->DefineKolumner(dokument.HKolumnNamn);
    LasBarn(*handelse, nod, false, tillstand.meddelanden, [&](std::string_view namn, const pugi::xml_node& barn) {
        if (namn == "kolumner")
            LasKolumner(*handelse, barn, nod.name(), tillstand.meddelanden);
        else if (namn == "rad" && HarVarde(barn))
            handelse->rad = VardeHeltal(barn);
    });
    tillstand.orsaksmarkor = handelse;
}

void LasOrsak(const pugi::xml_node& nod, LasTillstand& tillstand)
{
    auto orsak = Orsak::Create(QString());
    orsak->IDNRStr = Idnr(nod);
    LasBarn(*orsak, nod, true, tillstand.meddelanden, [&](std::string_view namn, const pugi::xml_node& barn) {
        if (!HarVarde(barn))
            return;
        if (namn == "faktor")
            orsak->faktor = VardeText(barn);
        else if (namn == "parentid")
            tillstand.parentIDText = VardeText(barn);
        else if (namn == "hornrundning")
            orsak->hornRundning = VardeHeltal(barn);
    });

    // The owner is the cursor or one of its owners, up to the event at the top.
    std::shared_ptr<QORSObjekt> agare = tillstand.orsaksmarkor;
    while (agare && agare->IDNRStr.compare(tillstand.parentIDText, Qt::CaseInsensitive) != 0)
        agare = agare->kind() == ElementKind::Orsak ? agare->parent.lock() : nullptr;
    if (!agare) {
        VisaOregelbunden(tillstand);
        agare = tillstand.aktuellHandelse;
        tillstand.utelamnad = tillstand.utelamnad || !agare;
        if (!agare)
            return;
    }
    agare->AddOrsak(orsak);
    tillstand.orsaksmarkor = orsak;
}

void LasBarriar(const pugi::xml_node& nod, LasTillstand& tillstand)
{
    const auto handelse = AgandeHandelse(tillstand);
    if (!handelse)
        return;
    auto barriar = Barriar::Create(QString(), handelse);
    handelse->Barriaren = barriar;
    barriar->IDNRStr = Idnr(nod);
    LasBarn(*barriar, nod, true, tillstand.meddelanden, [&](std::string_view namn, const pugi::xml_node& barn) {
        if (!HarVarde(barn))
            return;
        // Only a barrier keeps its label area: drawing, extent and hit tests use it
        // until the barrier is drawn again.
        if (namn == "textensytah")
            barriar->textensYtaH = VardeHeltal(barn);
        else if (namn == "textensytaw")
            barriar->textensYtaW = VardeHeltal(barn);
        else if (namn == "textensytax")
            barriar->textensYtaX = VardeHeltal(barn);
        else if (namn == "textensytay")
            barriar->textensYtaY = VardeHeltal(barn);
    });
}

void LasAvvikelse(const pugi::xml_node& nod, LasTillstand& tillstand)
{
    const auto handelse = AgandeHandelse(tillstand);
    if (!handelse)
        return;
    auto a = Avvikelse::Create(QString(), handelse);
    handelse->Avvikelsen = a;
    a->IDNRStr = Idnr(nod);
    LasBarn(*a, nod, true, tillstand.meddelanden, [&](std::string_view namn, const pugi::xml_node& barn) {
        if (!HarVarde(barn))
            return;
        if (namn == "forvantatutfall")
            a->forvantatUtfall = VardeText(barn);
        else if (namn == "verkligtutfall")
            a->verkligtUtfall = VardeText(barn);
        else if (namn == "xpos2")
            a->Xpos2 = VardeHeltal(barn);
        else if (namn == "ypos2")
            a->Ypos2 = VardeHeltal(barn);
        else if (namn == "h2")
            a->h2 = VardeHeltal(barn);
        else if (namn == "w2")
            a->w2 = VardeHeltal(barn);
        else if (namn == "namn2")
            a->namn2 = VardeText(barn);
        else if (namn == "beskrivning2")
            a->beskrivning2 = VardeText(barn);
        else if (namn == "fontsize2")
            a->fontSize2 = VardeHeltal(barn);
        else if (namn == "rutfont2")
            a->rutFont2 = VardeText(barn);
        else if (namn == "linesize2")
            a->lineSize2 = VardeHeltal(barn);
        else if (namn == "backcolor2")
            a->backColor2 = VardeFarg(barn);
        else if (namn == "framecolor2")
            a->frameColor2 = VardeFarg(barn);
        else if (namn == "textcolor2")
            a->textColor2 = VardeFarg(barn);
    });
}

void LasFritext(const pugi::xml_node& nod, LasTillstand& tillstand)
{
    const auto handelse = AgandeHandelse(tillstand);
    if (!handelse)
        return;
    auto fritext = Fritext::Create(QString(), handelse);
    handelse->AddFritext(fritext);
    fritext->IDNRStr = Idnr(nod);
    LasBarn(*fritext, nod, true, tillstand.meddelanden, [](std::string_view, const pugi::xml_node&) {});
}
