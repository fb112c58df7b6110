#include "fileformat/ElementLasare.h"

#include "fileformat/XmlLasning.h"
#include "model/Avvikelse.h"
#include "model/Handelse.h"
#include "model/Orsak.h"

#include <array>
#include <vector>

namespace
{

constexpr std::array<std::string_view, 23> kGemensamma { "namn", "parentID", "childID", "beskrivning", "typ", "autopos",
    "autohojd", "fastvidd", "xpos", "ypos", "maxvidd", "fontsize", "rutfont", "h", "w", "linesize", "backcolor",
    "framecolor", "textcolor", "textensYtaH", "textensYtaW", "textensYtaX", "textensYtaY" };

std::vector<std::string_view> MedEgna(std::initializer_list<std::string_view> egna)
{
    std::vector<std::string_view> namn(kGemensamma.begin(), kGemensamma.end());
    namn.insert(namn.end(), egna);
    return namn;
}

struct Barnlista {
    std::vector<std::string_view> skrivna;
    std::vector<std::string> gemena;

    explicit Barnlista(std::vector<std::string_view> namn)
        : skrivna(std::move(namn))
    {
        for (const std::string_view n : skrivna) {
            char buffert[32];
            gemena.emplace_back(LowerCaseName(n, buffert));
        }
    }
};

const Barnlista& Lista(ElementKind kind)
{
    static const Barnlista handelse(MedEgna({ "kolumner", "rad" }));
    static const Barnlista avvikelse(
        MedEgna({ "forvantatutfall", "verkligtutfall", "xpos2", "ypos2", "h2", "w2", "autopos", "namn2", "beskrivning2",
            "fontsize2", "rutfont2", "linesize2", "backcolor2", "framecolor2", "textcolor2" }));
    static const Barnlista orsak(MedEgna({ "faktor", "hornRundning" }));
    static const Barnlista ovriga(MedEgna({}));
    switch (kind) {
    case ElementKind::Handelse:
        return handelse;
    case ElementKind::Avvikelse:
        return avvikelse;
    case ElementKind::Orsak:
        return orsak;
    case ElementKind::Barriar:
    case ElementKind::Fritext:
        break;
    }
    return ovriga;
}

// The label area: only a barrier keeps it (drawing, extent and hit tests use it
// until the barrier is drawn again); the other kinds' stay as they are.
bool TakeLabelArea(QORSObjekt& e, qint64& falt, std::string_view text, bool hasValue)
{
    if (e.kind() == ElementKind::Barriar)
        return TakeInteger(falt, text, hasValue);
    return hasValue && WrittenAsInteger(falt, text);
}

bool TakeCommonField(QORSObjekt& e, std::string_view namn, std::string_view text, bool varde, bool& kand)
{
    kand = true;
    // By length first: each child is then told from a few names of its length.
    switch (namn.size()) {
    case 1:
        if (namn == "h")
            return TakeInteger(e.h, text, varde);
        if (namn == "w")
            return TakeInteger(e.w, text, varde);
        break;
    case 3:
        if (namn == "typ")
            return TakeInteger(e.typ, text, varde);
        break;
    case 4:
        if (namn == "namn")
            return TakeText(e.namn, text, varde);
        if (namn == "xpos")
            return TakeInteger(e.Xpos, text, varde);
        if (namn == "ypos")
            return TakeInteger(e.Ypos, text, varde);
        break;
    case 7:
        if (namn == "autopos")
            return TakeBoolean(e.automatiskPlacering, text, varde);
        if (namn == "maxvidd")
            return TakeInteger(e.minMaxVidd, text, varde);
        if (namn == "rutfont")
            return TakeText(e.rutFont, text, varde);
        break;
    case 8:
        if (namn == "autohojd")
            return TakeBoolean(e.autoHojd, text, varde);
        if (namn == "fastvidd")
            return TakeBoolean(e.fastVidd, text, varde);
        if (namn == "fontsize")
            return TakeInteger(e.fontSize, text, varde);
        if (namn == "linesize")
            return TakeInteger(e.lineSize, text, varde);
        break;
    case 9:
        if (namn == "backcolor")
            return TakeColour(e.backColor, text, varde);
        if (namn == "textcolor")
            return TakeColour(e.textColor, text, varde);
        break;
    case 10:
        if (namn == "framecolor")
            return TakeColour(e.frameColor, text, varde);
        break;
    case 11:
        if (namn == "beskrivning")
            return TakeText(e.beskrivning, text, varde);
        if (namn == "textensytah")
            return TakeLabelArea(e, e.textensYtaH, text, varde);
        if (namn == "textensytaw")
            return TakeLabelArea(e, e.textensYtaW, text, varde);
        if (namn == "textensytax")
            return TakeLabelArea(e, e.textensYtaX, text, varde);
        if (namn == "textensytay")
            return TakeLabelArea(e, e.textensYtaY, text, varde);
        break;
    default:
        break;
    }
    kand = false;
    return false;
}

bool TakeDeviationField(Avvikelse& a, std::string_view namn, std::string_view text, bool varde)
{
    if (namn == "forvantatutfall")
        return TakeText(a.forvantatUtfall, text, varde);
    if (namn == "verkligtutfall")
        return TakeText(a.verkligtUtfall, text, varde);
    if (namn == "xpos2")
        return TakeInteger(a.Xpos2, text, varde);
    if (namn == "ypos2")
        return TakeInteger(a.Ypos2, text, varde);
    if (namn == "h2")
        return TakeInteger(a.h2, text, varde);
    if (namn == "w2")
        return TakeInteger(a.w2, text, varde);
    if (namn == "namn2")
        return TakeText(a.namn2, text, varde);
    if (namn == "beskrivning2")
        return TakeText(a.beskrivning2, text, varde);
    if (namn == "fontsize2")
        return TakeInteger(a.fontSize2, text, varde);
    if (namn == "rutfont2")
        return TakeText(a.rutFont2, text, varde);
    if (namn == "linesize2")
        return TakeInteger(a.lineSize2, text, varde);
    if (namn == "backcolor2")
        return TakeColour(a.backColor2, text, varde);
    if (namn == "framecolor2")
        return TakeColour(a.frameColor2, text, varde);
    if (namn == "textcolor2")
        return TakeColour(a.textColor2, text, varde);
    return false;
}

} // namespace

std::span<const std::string_view> WrittenChildren(ElementKind kind)
{
    return Lista(kind).skrivna;
}

std::span<const std::string> LowerCaseChildren(ElementKind kind)
{
    return Lista(kind).gemena;
}

int ChildPosition(ElementKind kind, std::string_view lowerName, int from)
{
    const std::vector<std::string>& gemena = Lista(kind).gemena;
    const int antal = int(gemena.size());
    for (int i = std::max(from, 0); i < antal; ++i)
        if (gemena[std::size_t(i)] == lowerName)
            return i;
    for (int i = 0; i < std::min(from, antal); ++i)
        if (gemena[std::size_t(i)] == lowerName)
            return i;
    return -1;
}

bool TakeField(QORSObjekt& e, std::string_view namn, std::string_view text, bool varde)
{
    // An older name of fastvidd, read into the same field; the writer writes fastvidd.
    if (namn == "statiskstorlek") {
        TakeBoolean(e.fastVidd, text, varde);
        return false;
    }
    bool kand = false;
    const bool somSkriven = TakeCommonField(e, namn, text, varde, kand);
    if (kand)
        return somSkriven;
    switch (e.kind()) {
    case ElementKind::Handelse:
        return namn == "rad" && TakeInteger(static_cast<Handelse&>(e).rad, text, varde);
    case ElementKind::Avvikelse:
        return TakeDeviationField(static_cast<Avvikelse&>(e), namn, text, varde);
    case ElementKind::Orsak:
        if (namn == "faktor")
            return TakeText(static_cast<Orsak&>(e).faktor, text, varde);
        return namn == "hornrundning" && TakeInteger(e.hornRundning, text, varde);
    case ElementKind::Barriar:
    case ElementKind::Fritext:
        break;
    }
    return false;
}
