#include "fileformat/PreferencesXML.h"

#include "fileformat/XmlLasning.h"
#include "fileformat/XmlSkrivare.h"
#include "model/Dokument.h"

#include <algorithm>
#include <array>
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

} // namespace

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

namespace
{

constexpr std::array<std::string_view, 8> kLists { "DokumentParametrar", "AKolumnRitas", "BKolumnRitas", "TKolumnRitas",
    "OKolumnRitas", "HKolumnRitas", "HKolumnAktiv", "HKolumnNamn" };
constexpr std::array<std::string_view, 8> kItemNames { "", "A", "B", "T", "O", "H", "aktiv", "namn" };

// A list of fixed length: an item beyond its end is not stored.
bool TakeFixedFlag(QList<bool>& flaggor, int k, std::string_view text, bool varde)
{
    return k < flaggor.size() && TakeBoolean(flaggor[k], text, varde);
}

bool TakeGrowingFlag(QList<bool>& flaggor, int k, std::string_view text, bool varde)
{
    if (flaggor.size() <= k)
        flaggor.resize(k + 1, false);
    return TakeBoolean(flaggor[k], text, varde);
}

// A parameter is stored under the item's name; a Save writes the keys in the
// document's order, so a key that comes before an earlier one would move.
bool TakeParameter(
    Dictionary& parametrar, PreferenceItem& item, std::string_view namn, std::string_view text, bool varde)
{
    const QString nyckel = TextAvUtf8(Bytes(namn));
    if (varde)
        parametrar.setValue(nyckel, Value(TextAvUtf8(Bytes(text))));
    const int plats = parametrar.indexOf(nyckel);
    const bool inOrder = plats > item.lastKey;
    item.lastKey = std::max(item.lastKey, plats);
    return inOrder && (varde || parametrar.valueAt(plats).toText().isEmpty());
}

} // namespace

int PreferenceList(std::string_view lowerName)
{
    for (std::size_t i = 0; i < kLists.size(); ++i) {
        char buffert[32];
        if (LowerCaseName(kLists[i], buffert) == lowerName)
            return int(i);
    }
    return -1;
}

std::string_view PreferenceListName(int list)
{
    return kLists[std::size_t(list)];
}

qsizetype PreferenceListLength(const Dokument& d, int list)
{
    if (list == 7)
        return d.HKolumnNamn.size();
    const std::array<const QList<bool>*, 6> flags { &d.AKolumnRitas, &d.BKolumnRitas, &d.TKolumnRitas, &d.OKolumnRitas,
        &d.HKolumnRitas, &d.HKolumnAktiv };
    return flags[std::size_t(list - 1)]->size();
}

bool TakePreferenceItem(Dokument& d, PreferenceItem& item, std::string_view namn, std::string_view text, bool varde)
{
    const int k = item.position++;
    const bool namnSomSkrivet = item.list == 0 || namn == kItemNames[std::size_t(item.list)];
    switch (item.list) {
    case 0:
        return TakeParameter(d.DokumentParametrar, item, namn, text, varde);
    case 1:
        return TakeFixedFlag(d.AKolumnRitas, k, text, varde) && namnSomSkrivet;
    case 2:
        return TakeFixedFlag(d.BKolumnRitas, k, text, varde) && namnSomSkrivet;
    case 3:
        return TakeFixedFlag(d.TKolumnRitas, k, text, varde) && namnSomSkrivet;
    case 4:
        return TakeFixedFlag(d.OKolumnRitas, k, text, varde) && namnSomSkrivet;
    case 5:
        return TakeGrowingFlag(d.HKolumnRitas, k, text, varde) && namnSomSkrivet;
    case 6:
        // The first three columns are always shown: a file that hides one is not kept as it stands.
        return TakeGrowingFlag(d.HKolumnAktiv, k, text, varde) && (k >= 3 || d.HKolumnAktiv[k]) && namnSomSkrivet;
    default:
        if (d.HKolumnNamn.size() <= k)
            d.HKolumnNamn.resize(k + 1);
        return TakeText(d.HKolumnNamn[k], text, varde) && namnSomSkrivet;
    }
}
