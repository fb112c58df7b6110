#include "exchange/Importtabell.h"

#include "app/DynStrings.h"
#include "editing/Handelselista.h"
#include "layout/Placering.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

#include <QStringDecoder>
#include <array>

namespace {

const QString kSeparator = QStringLiteral(";");
constexpr qint64 kFritextY = 50;

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the five codes it
// leaves undefined keep their C1 control characters.
constexpr std::array<char16_t, 32> kCp1252Hog = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeCp1252(QByteArrayView data)
{
    QString text(data.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : data) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b <= 0x9F ? kCp1252Hog[b - 0x80] : char16_t(b));
    }
    return text;
}

// The fields of a row; a field the row does not have reads as empty.
class Falt {
public:
    explicit Falt(const QString& rad) : m_falt(rad.split(kSeparator)) {}
    qsizetype antal() const { return m_falt.size(); }
    // Field k, counted from 1.
    QString operator[](qsizetype k) const { return k >= 1 && k <= m_falt.size() ? m_falt[k - 1] : QString(); }

private:
    QStringList m_falt;
};

class Bygge {
public:
    explicit Bygge(Dokument& dok) : m_dok(dok), m_distans(Distans(dok)) {}

    void rad(const QString& text)
    {
        const Falt falt(text);
        if (falt[1].isEmpty() && !falt[2].isEmpty())
            fritext(falt[2]);
        else
            handelse(falt);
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

    void handelse(const Falt& falt)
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
        for (qsizetype k = 6; k <= falt.antal(); ++k) {
            if (falt[k].isEmpty())
                continue;
            auto orsak = Orsak::Create(falt[k], handelse);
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

QString DecodeImportText(const QByteArray& data)
{
    QByteArrayView bytes(data);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? DecodeCp1252(bytes) : text;
}

QStringList ImportRows(const QString& text)
{
    QStringList rader;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        rader.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n || rader.isEmpty())
        rader.append(text.mid(start));
    return rader;
}

ImportTabell ReadImportTable(const QByteArray& data)
{
    ImportTabell tabell;
    tabell.rader = ImportRows(DecodeImportText(data));
    tabell.kolumner = int(tabell.rader.first().count(kSeparator)) + 1;
    return tabell;
}

QString ImportMessage(const ImportTabell& tabell)
{
    return QString::number(tabell.rader.size()) + DynStrings::strDiaImport1() + QString::number(tabell.kolumner)
        + DynStrings::strDiaImport2();
}

void BuildImport(Dokument& dok, const ImportTabell& tabell)
{
    Bygge bygge(dok);
    for (const QString& rad : tabell.rader)
        bygge.rad(rad);
    bygge.avsluta();
    RenumberAll(dok);
}
