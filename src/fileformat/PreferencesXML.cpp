#include "fileformat/PreferencesXML.h"

#include "fileformat/XmlLasning.h"
#include "fileformat/XmlSkrivare.h"
#include "model/Dokument.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{

void SkrivFlaggor(const char* lista, const char* post, const QList<bool>& flaggor, XmlSkrivare& xml)
{
    xml.Oppna(lista);
    xml.Attribut("count", qint64(flaggor.size()) - 1);
    for (const bool flagga : flaggor)
        xml.Varde(post, flagga);
    xml.Stang(lista);
}

void SkrivNamn(const char* lista, const char* post, const QStringList& namn, XmlSkrivare& xml)
{
    xml.Oppna(lista);
    xml.Attribut("count", qint64(namn.size()) - 1);
    for (const QString& text : namn)
        xml.Varde(post, text);
    xml.Stang(lista);
}

// Where a list's count check reports to: the name of the node that holds the
// lists, and the reading's messages.
struct CountCheck {
    const char* owner;
    QStringList& messages;
};

// Calls `post(k, item)` for every item that has a text, after the count check.
template <typename Post> void LasLista(const pugi::xml_node& lista, const CountCheck& agare, Post&& post)
{
    KontrolleraAntal(lista, double(AntalPoster(lista) - 1), agare.owner, agare.messages);
    qsizetype k = 0;
    for (pugi::xml_node item = ForstaPost(lista); item; item = NastaPost(item), ++k)
        post(k, item);
}

// A list of fixed length: items beyond its end are ignored.
void LasFastaFlaggor(const pugi::xml_node& lista, const CountCheck& agare, QList<bool>& flaggor)
{
    LasLista(lista, agare, [&](qsizetype k, const pugi::xml_node& item) {
        if (k < flaggor.size() && HarVarde(item))
            flaggor[k] = VardeSanning(item);
    });
}

void LasVaxandeFlaggor(const pugi::xml_node& lista, const CountCheck& agare, QList<bool>& flaggor)
{
    LasLista(lista, agare, [&](qsizetype k, const pugi::xml_node& item) {
        if (flaggor.size() <= k)
            flaggor.resize(k + 1, false);
        if (HarVarde(item))
            flaggor[k] = VardeSanning(item);
    });
}

void LasVaxandeNamn(const pugi::xml_node& lista, const CountCheck& agare, QStringList& namn)
{
    LasLista(lista, agare, [&](qsizetype k, const pugi::xml_node& item) {
        if (namn.size() <= k)
            namn.resize(k + 1);
        if (HarVarde(item))
            namn[k] = VardeText(item);
    });
}

// The three event column lists are parallel everywhere else; a file may make them
// unequal, so they are brought to the longest.
void JamnaKolumnlistorna(Dokument& d)
{
    const qsizetype langst = std::max({ d.HKolumnRitas.size(), d.HKolumnAktiv.size(), d.HKolumnNamn.size() });
    d.HKolumnRitas.resize(langst, false);
    d.HKolumnAktiv.resize(langst, false);
    d.HKolumnNamn.resize(langst);
    for (qsizetype i = 0; i < std::min<qsizetype>(3, langst); ++i)
        d.HKolumnAktiv[i] = true;
}

} // namespace

void SkrivPreferences(const Dokument& d, XmlSkrivare& xml)
{
    xml.Oppna("preferences");
    // Each parameter is an element named after its key. A key that no XML name can
    // carry came from a damaged file and names no setting: it is left out.
    const Dictionary& parametrar = d.DokumentParametrar;
    std::vector<std::pair<QByteArray, int>> poster;
    for (int i = 0; i < parametrar.count(); ++i)
        if (ArXmlNamn(parametrar.key(i)))
            poster.emplace_back(parametrar.key(i).toUtf8(), i);
    xml.Oppna("DokumentParametrar");
    xml.Attribut("count", qint64(poster.size()) - 1);
    for (const auto& [nyckel, i] : poster)
        xml.Varde(std::string_view(nyckel.constData(), std::size_t(nyckel.size())), parametrar.valueAt(i).toText());
    xml.Stang("DokumentParametrar");
    SkrivFlaggor("AKolumnRitas", "A", d.AKolumnRitas, xml);
    SkrivFlaggor("BKolumnRitas", "B", d.BKolumnRitas, xml);
    SkrivFlaggor("TKolumnRitas", "T", d.TKolumnRitas, xml);
    SkrivFlaggor("OKolumnRitas", "O", d.OKolumnRitas, xml);
    SkrivFlaggor("HKolumnRitas", "H", d.HKolumnRitas, xml);
    SkrivFlaggor("HKolumnAktiv", "aktiv", d.HKolumnAktiv, xml);
    SkrivNamn("HKolumnNamn", "namn", d.HKolumnNamn, xml);
    xml.Stang("preferences");
}

void LasPreferences(const pugi::xml_node& nod, Dokument& d, QStringList& meddelanden)
{
    const CountCheck agare { nod.name(), meddelanden };
    for (pugi::xml_node lista = nod.first_child(); lista; lista = lista.next_sibling()) {
        char buffert[32];
        const std::string_view namn = GemenaNamn(lista, buffert);
        if (namn == "dokumentparametrar") {
            LasLista(lista, agare, [&](qsizetype, const pugi::xml_node& item) {
                if (HarVarde(item))
                    d.DokumentParametrar.setValue(TextAvUtf8(item.name()), Value(VardeText(item)));
            });
        } else if (namn == "akolumnritas") {
            LasFastaFlaggor(lista, agare, d.AKolumnRitas);
        } else if (namn == "bkolumnritas") {
            LasFastaFlaggor(lista, agare, d.BKolumnRitas);
        } else if (namn == "tkolumnritas") {
            LasFastaFlaggor(lista, agare, d.TKolumnRitas);
        } else if (namn == "okolumnritas") {
            LasFastaFlaggor(lista, agare, d.OKolumnRitas);
        } else if (namn == "hkolumnritas") {
            LasVaxandeFlaggor(lista, agare, d.HKolumnRitas);
        } else if (namn == "hkolumnaktiv") {
            LasVaxandeFlaggor(lista, agare, d.HKolumnAktiv);
        } else if (namn == "hkolumnnamn") {
            LasVaxandeNamn(lista, agare, d.HKolumnNamn);
        }
    }
    JamnaKolumnlistorna(d);
}
