#include "exchange/Importtabell.h"

#include "editing/Handelselista.h"
#include "exchange/Tabellavkodning.h"
#include "layout/Placering.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "render/RitaPara.h"
#include "text/DynStrings.h"

#include <array>

namespace
{

constexpr QLatin1Char kSeparator(';');
constexpr qint64 kFritextY = 50;

// The first five fields of a row, those it does not have empty, and how many it has.
struct Borjan {
    std::array<QString, 5> falt;
    int antal = 0;
    // Field k, counted from 1.
    const QString& operator[](int k) const { return falt[std::size_t(k - 1)]; }
    bool arFritext() const { return falt[0].isEmpty() && !falt[1].isEmpty(); }
};

// Reads the row's first fields into `borjan`; a field it keeps from the row before
// keeps its memory, so that counting a long table allocates next to nothing.
void LasBorjan(ImportLasare& lasare, Borjan& borjan)
{
    borjan.antal = 0;
    for (QString& falt : borjan.falt)
        falt.resize(0);
    while (borjan.antal < int(borjan.falt.size()) && lasare.nastaFalt(borjan.falt[std::size_t(borjan.antal)]))
        ++borjan.antal;
}

class Bygge
{
public:
    explicit Bygge(Dokument& dok)
        : m_dok(dok)
        , m_distans(Distans(dok))
    {
    }

    void rad(ImportLasare& lasare)
    {
        Borjan borjan;
        LasBorjan(lasare, borjan);
        if (borjan.arFritext())
            fritext(borjan[2]);
        else
            handelse(borjan, lasare);
    }

    // A file of text boxes alone keeps them on an event with an empty title.
    void avsluta()
    {
        if (m_vantande)
            lagg(std::exchange(m_vantande, nullptr), QString());
    }

private:
    std::shared_ptr<Handelse> ny(const QString& titel) const
    {
        auto handelse = Handelse::Create(titel);
        handelse->DefineKolumner(m_dok.HKolumnNamn);
        return handelse;
    }

    void lagg(const std::shared_ptr<Handelse>& handelse, const QString& titel)
    {
        handelse->namn = RemoveLineEnds(titel);
        AddHandelse(m_dok, handelse, -1);
        PlaceraMig(*handelse, m_distans);
    }

    void fritext(const QString& text)
    {
        // Every imported text box belongs to the first event; before the first event
        // row that is the event the next event row will complete.
        std::shared_ptr<Handelse> forsta = m_dok.Handelserna.isEmpty() ? nullptr : m_dok.Handelserna.first();
        if (!forsta) {
            if (!m_vantande)
                m_vantande = ny(QString());
            forsta = m_vantande;
        }
        auto ruta = Fritext::Create(text, forsta);
        forsta->AddFritext(ruta);
        ruta->Xpos = m_aktuell ? m_aktuell->Xpos : 0;
        ruta->Ypos = kFritextY;
    }

    // The causes are read from the row one field at a time, from field 6 on.
    void handelse(const Borjan& falt, ImportLasare& lasare)
    {
        const std::shared_ptr<Handelse> handelse = m_vantande ? std::exchange(m_vantande, nullptr) : ny(QString());
        lagg(handelse, falt[1]);
        m_aktuell = handelse;
        handelse->beskrivning = falt[2];
        if (!falt[3].isEmpty() || !falt[4].isEmpty()) {
            handelse->Avvikelsen = Avvikelse::Create(QStringLiteral("Importerad Avvikelse"), handelse);
            handelse->Avvikelsen->forvantatUtfall = falt[3];
            handelse->Avvikelsen->verkligtUtfall = falt[4];
        }
        if (!falt[5].isEmpty())
            handelse->Barriaren = Barriar::Create(falt[5], handelse);
        QString orsaksFalt;
        for (qint64 k = 6; lasare.nastaFalt(orsaksFalt); ++k) {
            if (orsaksFalt.isEmpty())
                continue;
            auto orsak = Orsak::Create(orsaksFalt, handelse);
            orsak->beskrivning = QString::number(k - 4);
            handelse->AddOrsak(orsak);
        }
    }

    Dokument& m_dok;
    const qint64 m_distans;
    std::shared_ptr<Handelse> m_aktuell;
    std::shared_ptr<Handelse> m_vantande;
};

} // namespace

bool ImportLasare::radslut(qsizetype i) const
{
    return m_text[i] == QLatin1Char('\n') || m_text[i] == QLatin1Char('\r');
}

bool ImportLasare::nastaRad()
{
    QString rest;
    while (nastaFalt(rest)) { }
    if (m_rader > 0 && m_pos >= m_text.size())
        return false;
    ++m_rader;
    m_iRad = true;
    m_ordagrant = false;
    return true;
}

bool ImportLasare::nastaFalt(QString& falt)
{
    if (!m_iRad)
        return false;
    falt.resize(0); // keeps its memory for the next field
    const qsizetype n = m_text.size();
    if (m_ordagrant || m_pos >= n || m_text[m_pos] != QLatin1Char('"') || !lasCiterat(falt))
        lasOciterat(falt);
    if (m_pos < n && m_text[m_pos] == kSeparator) {
        ++m_pos;
        return true;
    }
    m_iRad = false;
    if (m_pos < n) {
        if (m_text[m_pos] == QLatin1Char('\r') && m_pos + 1 < n && m_text[m_pos + 1] == QLatin1Char('\n'))
            ++m_pos;
        ++m_pos;
    }
    return true;
}

// Up to the next ";", line end or the end of the text.
void ImportLasare::lasOciterat(QString& falt)
{
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos] != kSeparator && !radslut(m_pos))
        ++m_pos;
    falt += QStringView(m_text).sliced(start, m_pos - start);
}

// From the opening quote at m_pos; false, leaving m_pos and `falt` as they were,
// when no quote closes it.
bool ImportLasare::lasCiterat(QString& falt)
{
    const qsizetype n = m_text.size();
    for (qsizetype i = m_pos + 1; i < n; ++i) {
        const QChar c = m_text[i];
        if (c == QLatin1Char('"')) {
            if (i + 1 < n && m_text[i + 1] == QLatin1Char('"')) {
                falt += c;
                ++i;
                continue;
            }
            m_pos = i + 1;
            lasOciterat(falt);
            return true;
        }
        if (c == QLatin1Char('\r') && i + 1 < n && m_text[i + 1] == QLatin1Char('\n'))
            ++i;
        falt += c == QLatin1Char('\r') ? QLatin1Char('\n') : c;
    }
    falt.resize(0);
    m_ordagrant = true;
    return false;
}

namespace
{

// Counts the rows, columns and elements of the decoded table.
ImportTabell Counted(QString text)
{
    ImportTabell tabell;
    tabell.text = std::move(text);
    ImportLasare lasare(tabell.text);
    qint64 handelser = 0;
    qint64 fritexter = 0;
    Borjan borjan;
    QString falt;
    while (lasare.nastaRad()) {
        LasBorjan(lasare, borjan);
        const bool fritext = borjan.arFritext();
        if (fritext) {
            ++fritexter;
        } else {
            ++handelser;
            tabell.element += 1 + int(!borjan[3].isEmpty() || !borjan[4].isEmpty()) + int(!borjan[5].isEmpty());
        }
        qint64 antal = borjan.antal;
        for (; lasare.nastaFalt(falt); ++antal)
            if (!fritext && !falt.isEmpty())
                ++tabell.element;
        if (tabell.rader++ == 0)
            tabell.kolumner = antal;
    }
    // Text boxes without any event row keep an event of their own.
    tabell.element += fritexter + int(handelser == 0 && fritexter > 0);
    return tabell;
}

} // namespace

ImportTabell ReadImportTable(const QByteArray& data)
{
    AvkodadTabell avkodad = AvkodaTabell(data);
    if (avkodad.utfall == AvkodadTabell::Utfall::Last)
        return Counted(std::move(avkodad.text));
    ImportTabell tabell;
    if (!avkodad.candidates.isEmpty())
        tabell = Counted(QString::fromLatin1(data));
    tabell.text.clear();
    tabell.avkodad = false;
    if (avkodad.utfall == AvkodadTabell::Utfall::Osaker) {
        tabell.osakerKodning = std::move(avkodad.kodning);
        tabell.candidates = std::move(avkodad.candidates);
        tabell.preselected = avkodad.preselected;
    }
    return tabell;
}

ImportTabell ReadImportTableIn(const QByteArray& data, const QString& encoding)
{
    std::optional<QString> text = ReadInCandidate(data, encoding);
    if (!text) {
        ImportTabell tabell;
        tabell.avkodad = false;
        return tabell;
    }
    return Counted(std::move(*text));
}

QString ImportMessage(const ImportTabell& tabell)
{
    return QString::number(tabell.rader) + DynStrings::strDiaImport1() + QString::number(tabell.kolumner)
        + DynStrings::strDiaImport2();
}

QString ImportLimitMessage(const ImportTabell& tabell)
{
    return DynStrings::strErrorImportLimit().arg(QString::number(tabell.element), QString::number(kImportGrans));
}

void BuildImport(Dokument& dok, const ImportTabell& tabell)
{
    Bygge bygge(dok);
    ImportLasare lasare(tabell.text);
    while (lasare.nastaRad())
        bygge.rad(lasare);
    bygge.avsluta();
    RenumberAll(dok);
    // The field flags and the top alignment are not stored in documents: every
    // reading gives the elements the document's. Given them here too, the imported
    // boxes are sized for the fields that Undo, Redo and reopening will draw.
    SetAllRitaPara(dok);
}
