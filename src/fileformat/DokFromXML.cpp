#include "fileformat/DokFromXML.h"

#include "app/DynStrings.h"
#include "app/Version.h"
#include "fileformat/ElementLasare.h"
#include "fileformat/Libxml2Lasning.h"
#include "fileformat/PreferencesXML.h"
#include "fileformat/XmlLasning.h"
#include "model/Dokument.h"
#include "render/RitaPara.h"

#include <string_view>

namespace
{

// False when the creator is the sibling product: the read ends and the window closes.
bool LasDokumentinformation(const pugi::xml_node& nod, QStringList& meddelanden)
{
    if (AttributText(nod, "creator").compare(u"ZUDUR", Qt::CaseInsensitive) == 0) {
        meddelanden << DynStrings::strErrorZUDUR();
        return false;
    }
    const QString version = AttributText(nod, "version");
    if (version.compare(ProgrammetsVersion(), Qt::CaseInsensitive) != 0)
        meddelanden << DynStrings::strErrorVersion() + version + QStringLiteral(")");
    return true;
}

// The top-level nodes in document order, through the element readers; true when
// the analysis holds every one of them (no node was skipped). StangFonster when
// the document came from the sibling product.
enum class Lasning { Hel, Utelamnad, StangFonster };

Lasning LasNoderna(Dokument& dokument, const pugi::xml_node& rot, QStringList& meddelanden)
{
    LasTillstand tillstand(dokument, meddelanden);
    bool okandNod = false;
    for (pugi::xml_node nod = ForstaPost(rot); nod; nod = NastaPost(nod)) {
        char buffert[32];
        const std::string_view namn = GemenaNamn(nod, buffert);
        if (namn == "handelse") {
            LasHandelse(nod, tillstand);
        } else if (namn == "orsak") {
            LasOrsak(nod, tillstand);
        } else if (namn == "barriar") {
            LasBarriar(nod, tillstand);
        } else if (namn == "avvikelse") {
            LasAvvikelse(nod, tillstand);
        } else if (namn == "fritext") {
            LasFritext(nod, tillstand);
        } else if (namn == "preferences") {
            LasPreferences(nod, dokument, meddelanden);
        } else if (namn == "dokumentinformation") {
            if (!LasDokumentinformation(nod, meddelanden))
                return Lasning::StangFonster;
        } else if (!okandNod) {
            meddelanden << QStringLiteral("node ") + TextAvUtf8(nod.name());
            okandNod = true;
        }
    }
    // The elements take the drawn-field flags and the top alignment of the settings just read.
    SetAllRitaPara(dokument);
    return okandNod || tillstand.utelamnad ? Lasning::Utelamnad : Lasning::Hel;
}

LasResultat Resultat(Lasning lasning, bool exakt)
{
    if (lasning == Lasning::StangFonster)
        return LasResultat::StangFonster;
    return exakt && lasning == Lasning::Hel ? LasResultat::Ok : LasResultat::Lagad;
}

QString Tolkningsfel(const QString& fel, int kod)
{
    return fel + QStringLiteral(". Error Code: ") + QString::number(kod);
}

// A root element this program never writes: one with attributes, which a Save
// would drop, or one that holds no element and is not named as the program names
// its root (an empty page or settings file of another program).
bool AnnatSlagsRot(const pugi::xml_node& rot)
{
    return rot.first_attribute() || (!rot.find_child([](const pugi::xml_node& barn) {
        return barn.type() == pugi::node_element;
    }) && std::string_view(rot.name()) != "root");
}

// A file, read by libxml2. Whether the analysis holds exactly what the file holds
// for any reader: told to the user where it does not.
LasResultat LasFil(Dokument& dokument, const QByteArray& bytes, QStringList& meddelanden)
{
    pugi::xml_document xml;
    const Libxml2Lasning lasning = LasMedLibxml2(bytes, xml);
    if (!lasning.valformad)
        meddelanden << lasning.fel + QStringLiteral("\n") + DynStrings::strErrorFix();
    if (!lasning.last) {
        meddelanden << Tolkningsfel(lasning.fel, lasning.felkod);
        return LasResultat::Misslyckades;
    }
    if (lasning.markOchDeklarationOense)
        meddelanden << DynStrings::strErrorMarkOchDeklaration();
    if (lasning.deklarerar || lasning.entitetsreferens)
        meddelanden << DynStrings::strErrorEntitet();
    if (!lasning.iNamnrymd.isEmpty())
        meddelanden << QStringLiteral("node ") + lasning.iNamnrymd;
    const pugi::xml_node rot = xml.document_element();
    const bool annatSlag = AnnatSlagsRot(rot);
    if (annatSlag)
        meddelanden << QStringLiteral("node ") + TextAvUtf8(rot.name());
    const bool exakt = lasning.valformad && !lasning.markOchDeklarationOense && !lasning.deklarerar
        && !lasning.entitetsreferens && lasning.iNamnrymd.isEmpty() && !annatSlag;
    return Resultat(LasNoderna(dokument, rot, meddelanden), exakt);
}

LasResultat LasOgonblicksbild(Dokument& dokument, const QByteArray& text, QStringList& meddelanden)
{
    pugi::xml_document xml;
    const pugi::xml_parse_result resultat = TolkaOgonblicksbild(xml, text);
    if (!resultat) {
        meddelanden << Tolkningsfel(QString::fromUtf8(resultat.description()), int(resultat.status));
        return LasResultat::Misslyckades;
    }
    return Resultat(LasNoderna(dokument, xml.document_element(), meddelanden), true);
}

} // namespace

ReadReport DokFromXML(Dokument& dokument, const QByteArray& text, Textkalla kalla)
{
    // Nothing may point into the old analysis once it is released.
    dokument.valtElement.reset();
    dokument.Handelserna.clear();
    ReadReport rapport;
    rapport.outcome = kalla == Textkalla::Fil ? LasFil(dokument, text, rapport.messages)
                                              : LasOgonblicksbild(dokument, text, rapport.messages);
    return rapport;
}
