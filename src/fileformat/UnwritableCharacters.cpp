#include "fileformat/UnwritableCharacters.h"

#include "fileformat/XmlTecken.h"
#include "layout/Tradvandring.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "text/DynStrings.h"

#include <QHash>
#include <algorithm>

namespace
{

// A text without any unit that could be unwritable is passed over in one sweep.
bool mayHoldUnwritable(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || (u >= 0xD800 && u <= 0xDFFF) || u >= 0xFFFE;
    });
}

QString codeOf(char16_t u)
{
    return QStringLiteral("U+%1").arg(unsigned(u), 4, 16, QLatin1Char('0')).toUpper();
}

// Finds the unwritable texts of one analysis and names them.
class Cleaning
{
public:
    explicit Cleaning(Dokument& dok)
        : m_dok(dok)
    {
    }

    QStringList clean()
    {
        columnNames();
        for (const auto& event : m_dok.Handelserna) {
            eventFields(*event);
            for (const auto& cause : event->Orsaker)
                ForEachInSubtree(*cause, [this](Orsak& o) { causeFields(o); });
            if (event->Barriaren)
                baseFields(*event->Barriaren);
            if (event->Avvikelsen)
                deviationFields(*event->Avvikelsen);
            for (const auto& textBox : event->Fritexter)
                baseFields(*textBox);
        }
        return m_lines;
    }

private:
    void addLine(const QString& place, const QStringList& codes)
    {
        m_lines << place + QStringLiteral(": ") + codes.join(QStringLiteral(", "));
    }

    // True when the text changed.
    bool field(QString& text, const QString& place)
    {
        const QStringList codes = RemoveUnwritableCharacters(text);
        if (!codes.isEmpty())
            addLine(place, codes);
        return !codes.isEmpty();
    }

    static QString place(const QORSObjekt& element, const QString& field)
    {
        return element.GetTranslatedIDNR() + QLatin1Char(' ') + field;
    }

    void baseFields(QORSObjekt& e)
    {
        field(e.namn, place(e, DynStrings::strTitel()));
        field(e.beskrivning, place(e, DynStrings::strKommentar()));
    }

    void causeFields(Orsak& o)
    {
        baseFields(o);
        field(o.faktor, place(o, DynStrings::strFaktor()));
    }

    void deviationFields(Avvikelse& a)
    {
        field(a.namn2, place(a, DynStrings::strTitelF()));
        field(a.beskrivning2, place(a, DynStrings::strKommentarF()));
        field(a.forvantatUtfall, place(a, DynStrings::strFUtfall()));
        field(a.namn, place(a, DynStrings::strTitelV()));
        field(a.beskrivning, place(a, DynStrings::strKommentarV()));
        field(a.verkligtUtfall, place(a, DynStrings::strVUtfall()));
    }

    // The column values, named by their columns; the names themselves were
    // cleaned with the document's list.
    void eventFields(Handelse& h)
    {
        baseFields(h);
        cleanKeys(h.Kolumner);
        for (int i = 0; i < h.Kolumner.count(); ++i) {
            QString value = h.Kolumner.valueAt(i).toText();
            const QString key = h.Kolumner.key(i);
            if (field(value, place(h, key)))
                h.Kolumner.setValue(key, value);
        }
    }

    void columnNames()
    {
        QStringList& names = m_dok.HKolumnNamn;
        for (qsizetype i = 0; i < names.size(); ++i) {
            QString name = names[i];
            const QStringList codes = RemoveUnwritableCharacters(name);
            if (codes.isEmpty())
                continue;
            QStringList others = names;
            others.removeAt(i);
            name = unusedName(name, others);
            // The first of two equal names is the one an event's key stands for.
            if (!m_renamedColumns.contains(names[i]))
                m_renamedColumns.insert(names[i], name);
            names[i] = name;
            addLine(DynStrings::strColumnName() + QLatin1Char(' ') + name, codes);
        }
    }

    // An event keys its values by column name: the keys take the names the
    // columns took, in their places.
    void cleanKeys(Dictionary& columns) const
    {
        const QStringList keys = columns.keys();
        if (std::none_of(keys.cbegin(), keys.cend(), mayHoldUnwritable))
            return;
        QStringList cleanedKeys;
        for (const QString& key : keys)
            cleanedKeys << cleanedKey(key, keys + cleanedKeys);
        Dictionary cleaned;
        for (int i = 0; i < columns.count(); ++i)
            cleaned.setValue(cleanedKeys[i], columns.valueAt(i));
        columns = std::move(cleaned);
    }

    // A key takes its column's new name; a key of no column is cleaned apart
    // from the keys `taken`.
    QString cleanedKey(const QString& key, const QStringList& taken) const
    {
        if (const auto renamed = m_renamedColumns.constFind(key); renamed != m_renamedColumns.cend())
            return *renamed;
        QString cleaned = key;
        if (RemoveUnwritableCharacters(cleaned).isEmpty())
            return key;
        return unusedName(cleaned, taken);
    }

    // A cleaned column name that another column already has would merge the two
    // columns' values in every event: it is numbered apart from the `others`.
    static QString unusedName(const QString& cleaned, const QStringList& others)
    {
        if (!others.contains(cleaned))
            return cleaned;
        QString numbered;
        int n = 2;
        do
            numbered = cleaned + QLatin1Char(' ') + QString::number(n++);
        while (others.contains(numbered));
        return numbered;
    }

    Dokument& m_dok;
    QStringList m_lines;
    // Each name a column lost characters from, with the name it has now.
    QHash<QString, QString> m_renamedColumns;
};

} // namespace

QStringList RemoveUnwritableCharacters(QString& text)
{
    QStringList codes;
    if (!mayHoldUnwritable(text))
        return codes;
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            kept += text[i];
            kept += text[++i];
        } else if (TillatetTecken(u)) {
            kept += text[i];
        } else if (const QString code = codeOf(u); !codes.contains(code)) {
            codes << code;
        }
    }
    if (!codes.isEmpty())
        text = std::move(kept);
    return codes;
}

QStringList RemoveUnwritableCharacters(Dokument& dok)
{
    return Cleaning(dok).clean();
}
