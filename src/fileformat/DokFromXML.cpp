#include "fileformat/DokFromXML.h"

#include "app/DynStrings.h"
#include "fileformat/AttributeLimit.h"
#include "fileformat/DocumentBuilder.h"
#include "fileformat/Libxml2Lasning.h"
#include "fileformat/XmlLasning.h"
#include "model/Dokument.h"
#include "platform/UserInteraction.h"

#include <QSet>
#include <vector>

namespace
{

// The documents being read right now (one UI thread; a nested event loop of a
// message box may ask).
QSet<const Dokument*>& DokumentSomLases()
{
    static QSet<const Dokument*> dokument;
    return dokument;
}

class LasningsMarkering
{
public:
    explicit LasningsMarkering(const Dokument& d)
        : m_dokument(&d)
    {
        DokumentSomLases().insert(m_dokument);
    }
    ~LasningsMarkering() { DokumentSomLases().remove(m_dokument); }
    LasningsMarkering(const LasningsMarkering&) = delete;
    LasningsMarkering& operator=(const LasningsMarkering&) = delete;

private:
    const Dokument* m_dokument;
};

void VisaTolkningsfel(const QString& fel, int kod)
{
    Ui().showMessage(fel + QStringLiteral(". Error Code: ") + QString::number(kod));
}

// The builder's notices, then what the read gives: Ok only when the analysis holds
// exactly what the text holds.
LasResultat Avsluta(DocumentBuilder& byggare, bool exakt)
{
    if (!byggare.closesWindow())
        byggare.finish();
    for (const QString& notis : byggare.notices())
        Ui().showMessage(notis);
    if (byggare.closesWindow())
        return LasResultat::StangFonster;
    return exakt && byggare.exact() ? LasResultat::Ok : LasResultat::Lagad;
}

// A file, read by libxml2. Whether the analysis holds exactly what the file holds
// for any reader: told to the user where it does not.
LasResultat LasFil(Dokument& dokument, const QByteArray& bytes)
{
    DocumentBuilder byggare(dokument);
    const Libxml2Lasning lasning = LasMedLibxml2(bytes, byggare);
    if (lasning.tooManyAttributes) {
        Ui().showMessage(DynStrings::strErrorManyAttributes().arg(kMostAttributes));
        return LasResultat::Misslyckades;
    }
    if (!lasning.valformad)
        Ui().showMessage(lasning.fel + QStringLiteral("\n") + DynStrings::strErrorFix());
    if (!lasning.last) {
        byggare.restart();
        VisaTolkningsfel(lasning.fel, lasning.felkod);
        return LasResultat::Misslyckades;
    }
    if (lasning.markOchDeklarationOense)
        Ui().showMessage(DynStrings::strErrorMarkOchDeklaration());
    if (lasning.deklarerar || lasning.entitetsreferens)
        Ui().showMessage(DynStrings::strErrorEntitet());
    const bool exakt
        = lasning.valformad && !lasning.markOchDeklarationOense && !lasning.deklarerar && !lasning.entitetsreferens;
    return Avsluta(byggare, exakt);
}

// The snapshot's elements in document order, as events; without recursion.
void Genomga(const pugi::xml_node& rot, DocumentBuilder& byggare)
{
    std::vector<XmlAttribute> attribut;
    const auto borja = [&](const pugi::xml_node& element) {
        attribut.clear();
        for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
            attribut.push_back({ a.name(), a.value() });
        byggare.startElement(element.name(), attribut);
    };
    borja(rot);
    // Each node's neighbours are asked for once.
    pugi::xml_node nod = rot.first_child();
    while (nod) {
        const pugi::xml_node_type slag = nod.type();
        if (slag == pugi::node_element) {
            borja(nod);
            if (const pugi::xml_node barn = nod.first_child()) {
                nod = barn;
                continue;
            }
            byggare.endElement();
        } else if (slag == pugi::node_pcdata || slag == pugi::node_cdata) {
            byggare.text(nod.value(), slag == pugi::node_cdata);
        }
        pugi::xml_node nasta = nod.next_sibling();
        while (!nasta) {
            nod = nod.parent();
            if (nod == rot)
                break;
            byggare.endElement();
            nasta = nod.next_sibling();
        }
        nod = nasta;
    }
    byggare.endElement();
}

LasResultat LasOgonblicksbild(Dokument& dokument, const QByteArray& text)
{
    pugi::xml_document xml;
    const pugi::xml_parse_result resultat = TolkaOgonblicksbild(xml, text);
    if (!resultat) {
        VisaTolkningsfel(QString::fromUtf8(resultat.description()), int(resultat.status));
        return LasResultat::Misslyckades;
    }
    DocumentBuilder byggare(dokument);
    if (const pugi::xml_node rot = xml.document_element())
        Genomga(rot, byggare);
    return Avsluta(byggare, true);
}

} // namespace

bool LasningPagar(const Dokument& dokument)
{
    return DokumentSomLases().contains(&dokument);
}

LasResultat DokFromXML(Dokument& dokument, const QByteArray& text, Textkalla kalla)
{
    const LasningsMarkering markering(dokument);
    // Nothing may point into the old analysis once it is released.
    dokument.valtElement.reset();
    dokument.Handelserna.clear();
    return kalla == Textkalla::Fil ? LasFil(dokument, text) : LasOgonblicksbild(dokument, text);
}
