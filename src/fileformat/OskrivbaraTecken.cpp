/*
 * Strips UTF-16 units that may not be written from the texts of an analysis, in place, and returns
 * rows telling what was lost where. The string overload does the removal and lists the codes
 * removed; the document overload walks the column names and then each event with its causes,
 * barrier, deviation and free texts, passing every text to the string overload. Column names go
 * first, since the values are later reported under cleaned keys. An empty list means that nothing
 * was changed.
 */
#include "fileformat/OskrivbaraTecken.h"

#include "app/DynStrings.h"
#include "fileformat/XmlTecken.h"
#include "layout/Tradvandring.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

#include <algorithm>

namespace
{

bool ArHog(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool ArLag(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Every edit scans the whole analysis: a text without any unit that could be
// unwritable is passed over in one sweep.
bool KanHaOskrivbara(const QString& text)
{
    // True only means that a closer look is needed: tab, line feed and both halves of a valid
    // surrogate pair also match. The const iterators keep the shared string from being detached by
    // the scan.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || (u >= 0xD800 && u <= 0xDFFF) || u >= 0xFFFE;
    });
}

QString Kod(char16_t u)
{
    // Four hexadecimal digits, padded with zeros: 0x0B gives "U+000B".
    return QStringLiteral("U+%1").arg(unsigned(u), 4, 16, QLatin1Char('0')).toUpper();
}

// Finds the unwritable texts of one analysis and names them.
class Rensning
{
public:
    explicit Rensning(Dokument& dok)
        : m_dok(dok)
    {
    }

    QStringList rensa()
    {
        kolumnnamn();
        for (const auto& handelse : m_dok.Handelserna) {
            handelseFalt(*handelse);
            for (const auto& orsak : handelse->Orsaker)
                ForEachInSubtree(*orsak, [this](Orsak& o) { orsakFalt(o); });
            if (handelse->Barriaren)
                basFalt(*handelse->Barriaren);
            if (handelse->Avvikelsen)
                avvikelseFalt(*handelse->Avvikelsen);
            for (const auto& fritext : handelse->Fritexter)
                basFalt(*fritext);
        }
        return m_rader;
    }

private:
    void rad(const QString& var, const QStringList& koder)
    {
        m_rader << var + QStringLiteral(": ") + koder.join(QStringLiteral(", "));
    }

    // True when the text changed.
    bool falt(QString& text, const QString& var)
    {
        const QStringList koder = TaBortOskrivbaraTecken(text);
        if (!koder.isEmpty())
            rad(var, koder);
        return !koder.isEmpty();
    }

    // The label is built before the text is cleaned, from the element's translated ID and the
    // field's title.
    static QString var(const QORSObjekt& element, const QString& falt)
    {
        return element.GetTranslatedIDNR() + QLatin1Char(' ') + falt;
    }

    void basFalt(QORSObjekt& e)
    {
        falt(e.namn, var(e, DynStrings::strTitel()));
        falt(e.beskrivning, var(e, DynStrings::strKommentar()));
    }

    void orsakFalt(Orsak& o)
    {
        basFalt(o);
        falt(o.faktor, var(o, DynStrings::strFaktor()));
    }

    // Does not go through basFalt: here namn and beskrivning need labels of their own, to tell
    // them from namn2 and beskrivning2.
    void avvikelseFalt(Avvikelse& a)
    {
        falt(a.namn2, var(a, DynStrings::strTitelF()));
        falt(a.beskrivning2, var(a, DynStrings::strKommentarF()));
        falt(a.forvantatUtfall, var(a, DynStrings::strFUtfall()));
        falt(a.namn, var(a, DynStrings::strTitelV()));
        falt(a.beskrivning, var(a, DynStrings::strKommentarV()));
        falt(a.verkligtUtfall, var(a, DynStrings::strVUtfall()));
    }

    // The column values, named by their columns; the names themselves were
    // cleaned with the document's list.
    void handelseFalt(Handelse& h)
    {
        basFalt(h);
        // Must come before the loop, which reads the keys back both as labels and to store the
        // values.
        nycklar(h.Kolumner);
        for (int i = 0; i < h.Kolumner.count(); ++i) {
            // varde is a separate string, so a cleaned value has to be stored again; values that
            // lost nothing are left as they were.
            QString varde = h.Kolumner.valueAt(i).toText();
            const QString nyckel = h.Kolumner.key(i);
            if (falt(varde, var(h, nyckel)))
                h.Kolumner.setValue(nyckel, varde);
        }
    }

    void kolumnnamn()
    {
        for (QString& namn : m_dok.HKolumnNamn) {
            const QStringList koder = TaBortOskrivbaraTecken(namn);
            // The removal has already run, so the row shows the cleaned name.
            if (!koder.isEmpty())
                rad(DynStrings::strColumnName() + QLatin1Char(' ') + namn, koder);
        }
    }

    // An event keys its values by column name: the keys lose what the names lost,
    // in their places.
    static void nycklar(Dictionary& kolumner)
    {
        const QStringList keys = kolumner.keys();
        if (std::none_of(keys.cbegin(), keys.cend(), KanHaOskrivbara))
            return;
        // Built anew in index order, so that each value keeps its position under the cleaned key.
        // No row is added here.
        Dictionary rena;
        for (int i = 0; i < kolumner.count(); ++i) {
            QString nyckel = kolumner.key(i);
            TaBortOskrivbaraTecken(nyckel);
            rena.setValue(nyckel, kolumner.valueAt(i));
        }
        kolumner = std::move(rena);
    }

    Dokument& m_dok;
    QStringList m_rader;
};

} // namespace

QStringList TaBortOskrivbaraTecken(QString& text)
{
    QStringList koder;
    if (!KanHaOskrivbara(text))
        return koder;
    QString kvar;
    kvar.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // A high unit followed by a low one is kept whole, without asking TillatetTecken, and the
        // inner ++i steps past the second half. The bound check lets a high unit at the very end
        // fall through to the test of single units.
        if (ArHog(u) && i + 1 < text.size() && ArLag(text[i + 1].unicode())) {
            kvar += text[i];
            kvar += text[++i];
        } else if (TillatetTecken(u)) {
            // A unit that reaches neither append is dropped. Its code is listed once, in order of
            // first appearance: three refused units of the same value give one entry.
            kvar += text[i];
        } else if (const QString kod = Kod(u); !koder.contains(kod)) {
            koder << kod;
        }
    }
    // No codes means that nothing was dropped, so the caller's string is left untouched.
    if (!koder.isEmpty())
        text = std::move(kvar);
    return koder;
}

QStringList TaBortOskrivbaraTecken(Dokument& dok)
{
    return Rensning(dok).rensa();
}
