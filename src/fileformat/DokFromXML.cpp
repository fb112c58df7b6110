#include "fileformat/DokFromXML.h"

#include "app/DynStrings.h"
#include "app/Version.h"
#include "fileformat/ElementLasare.h"
#include "fileformat/PreferencesXML.h"
#include "fileformat/Teckenreferenser.h"
#include "fileformat/XmlLasning.h"
#include "fileformat/XmlTecken.h"
#include "model/Dokument.h"
#include "platform/UserInteraction.h"
#include "render/RitaPara.h"

#include <QSet>

namespace {

// The documents being read right now (one UI thread; a nested event loop of a
// message box may ask).
QSet<const Dokument*>& DokumentSomLases()
{
    static QSet<const Dokument*> dokument;
    return dokument;
}

class LasningsMarkering {
public:
    explicit LasningsMarkering(const Dokument& d) : m_dokument(&d) { DokumentSomLases().insert(m_dokument); }
    ~LasningsMarkering() { DokumentSomLases().remove(m_dokument); }
    LasningsMarkering(const LasningsMarkering&) = delete;
    LasningsMarkering& operator=(const LasningsMarkering&) = delete;

private:
    const Dokument* m_dokument;
};

// False when the creator is the sibling product: the read ends and the window closes.
bool LasDokumentinformation(const pugi::xml_node& nod)
{
    if (AttributText(nod, "creator").compare(u"ZUDUR", Qt::CaseInsensitive) == 0) {
        Ui().showMessage(DynStrings::strErrorZUDUR());
        return false;
    }
    const QString version = AttributText(nod, "version");
    if (version.compare(ProgrammetsVersion(), Qt::CaseInsensitive) != 0)
        Ui().showMessage(DynStrings::strErrorVersion() + version + QStringLiteral(")"));
    return true;
}

} // namespace

bool LasningPagar(const Dokument& dokument)
{
    return DokumentSomLases().contains(&dokument);
}

QByteArray Globala::TvattaString(const QByteArray& text)
{
    QByteArray tvattad;
    tvattad.reserve(text.size());
    for (const char c : text) {
        // A byte from 0x80 is part of a longer character.
        const auto kod = static_cast<unsigned char>(c);
        if (kod >= 0x80 || TillatetTecken(kod))
            tvattad.append(c);
    }
    return tvattad;
}

LasResultat DokFromXML(Dokument& dokument, const QByteArray& text, Textkalla kalla)
{
    const LasningsMarkering markering(dokument);
    // Nothing may point into the old analysis once it is released.
    dokument.valtElement.reset();
    dokument.Handelserna.clear();

    pugi::xml_document xml;
    QByteArray tolkad = text;
    pugi::xml_parse_result resultat = TolkaDokument(xml, tolkad);
    if (!resultat) {
        Ui().showMessage(QString::fromUtf8(resultat.description()) + QStringLiteral("\n") + DynStrings::strErrorFix());
        tolkad = Globala::TvattaString(text);
        resultat = TolkaDokument(xml, tolkad);
        if (!resultat) {
            Ui().showMessage(QString::fromUtf8(resultat.description()) + QStringLiteral(". Error Code: ")
                             + QString::number(int(resultat.status)));
            return LasResultat::Misslyckades;
        }
    }
    // The writer never refers to a forbidden character: only a file can.
    if (kalla == Textkalla::Fil && HarForbjudnaReferenser(tolkad, xml))
        Ui().showMessage(DynStrings::strErrorTeckenreferens() + QStringLiteral("\n") + DynStrings::strErrorFix());

    LasTillstand tillstand(dokument);
    bool varnaOkandNod = true;
    for (pugi::xml_node nod = ForstaPost(xml.document_element()); nod; nod = NastaPost(nod)) {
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
            LasPreferences(nod, dokument);
        } else if (namn == "dokumentinformation") {
            if (!LasDokumentinformation(nod))
                return LasResultat::StangFonster;
        } else if (varnaOkandNod) {
            Ui().showMessage(QStringLiteral("node ") + QString::fromUtf8(nod.name()));
            varnaOkandNod = false;
        }
    }
    // The elements take the drawn-field flags and the top alignment of the settings just read.
    SetAllRitaPara(dokument);
    return LasResultat::Ok;
}
