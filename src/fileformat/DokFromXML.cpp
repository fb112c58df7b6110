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
#include <cstring>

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

// True when the text holds a character that XML forbids as it stands: one that
// the cleaning leaves out, and the writer too.
bool HarForbjudnaTecken(const QByteArray& text)
{
    // One pass without branches, which the compiler turns into one over many bytes
    // at a time: it runs over every file that is opened. U+FFFE and U+FFFF (EF BF
    // BE, EF BF BF) are looked for only where a byte EF stands at all.
    const auto* byte = reinterpret_cast<const unsigned char*>(text.constData());
    unsigned char styrtecken = 0;
    unsigned char ef = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned char b = byte[i];
        styrtecken |= static_cast<unsigned char>((b < 0x20) & (b != '\t') & (b != '\n') & (b != '\r'));
        ef |= static_cast<unsigned char>(b == 0xEF);
    }
    if (styrtecken)
        return true;
    if (!ef)
        return false;
    const QByteArrayView vy(text);
    for (qsizetype i = vy.indexOf('\xEF'); i >= 0 && i + 2 < vy.size(); i = vy.indexOf('\xEF', i + 1))
        if (vy[i + 1] == '\xBF' && (vy[i + 2] == '\xBE' || vy[i + 2] == '\xBF'))
            return true;
    return false;
}

// True when the DOCTYPE declares entities or attribute types: the readers expand
// no entity (so that no document can make them build texts without end) and read
// no declaration, where another reader reads what a reference stands for and
// gives a declared attribute its default or its normalised value.
bool DeklarerarEntiteter(const pugi::xml_document& xml)
{
    for (pugi::xml_node nod = xml.first_child(); nod; nod = nod.next_sibling())
        if (nod.type() == pugi::node_doctype
            && (std::strstr(nod.value(), "<!ENTITY") || std::strstr(nod.value(), "<!ATTLIST")))
            return true;
    return false;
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
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A byte from 0x80 is part of a longer character; of those only U+FFFE
        // and U+FFFF (EF BF BE and EF BF BF) are forbidden.
        const auto kod = static_cast<unsigned char>(text[i]);
        if (kod == 0xEF && i + 2 < text.size() && text[i + 1] == '\xBF'
            && (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
            i += 2;
            continue;
        }
        if (kod >= 0x80 || TillatetTecken(kod))
            tvattad.append(char(kod));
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
    // A text that does not parse, or that holds characters XML forbids (which the
    // writer never writes: only a file can), is read once more without them.
    const bool tvatta = !resultat || (kalla == Textkalla::Fil && HarForbjudnaTecken(text));
    if (tvatta) {
        const QString orsak = resultat ? DynStrings::strErrorTecken() : QString::fromUtf8(resultat.description());
        Ui().showMessage(orsak + QStringLiteral("\n") + DynStrings::strErrorFix());
        tolkad = Globala::TvattaString(text);
        resultat = TolkaDokument(xml, tolkad);
        if (!resultat) {
            Ui().showMessage(QString::fromUtf8(resultat.description()) + QStringLiteral(". Error Code: ")
                + QString::number(int(resultat.status)));
            return LasResultat::Misslyckades;
        }
    }
    // Whether the analysis holds the text exactly as it stands in the file.
    bool exakt = !tvatta;
    // Nor does it refer to forbidden characters or declare entities.
    if (kalla == Textkalla::Fil && HarForbjudnaReferenser(tolkad, xml)) {
        Ui().showMessage(DynStrings::strErrorTeckenreferens() + QStringLiteral("\n") + DynStrings::strErrorFix());
        exakt = false;
    }
    if (kalla == Textkalla::Fil && (DeklarerarEntiteter(xml) || HarEntitetsreferenser(tolkad, xml))) {
        Ui().showMessage(DynStrings::strErrorEntitet());
        exakt = false;
    }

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
    return exakt ? LasResultat::Ok : LasResultat::Lagad;
}
