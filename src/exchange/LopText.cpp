/*
 * Writes the whole analysis as one running text and puts it in a text document with bold headings.
 * BuildRunningText walks the events, and for each one a writer appends the event, its barrier, its
 * deviation and its causes to a single string. Each heading's start and length go into two
 * parallel lists in the Dokument, which the last step reads back to set the bold type. Those
 * offsets count from the start of the string, so it must reach the text document whole and in the
 * same order.
 */
#include "exchange/LopText.h"

#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Orsak.h"
#include "text/DynStrings.h"

#include <QTextCursor>
#include <QTextDocument>

namespace
{

const QString kRadslut = QStringLiteral("\n");

class Lopande
{
public:
    explicit Lopande(Dokument& dok)
        : m_dok(dok)
        , m_kolumner(HandelseKolumnOrdning(dok))
    {
        // Without this a second build would add its ranges to those of the previous text.
        m_dok.startPos.clear();
        m_dok.langd.clear();
    }

    void SetThisPlainText(const QString& s)
    {
        m_text += s;
        m_text += kRadslut;
    }

    void SetThisBoldText(const QString& s)
    {
        // The start must be taken before the text is appended. The length leaves out the line end:
        // a first heading "H1: Fire" gives start 0 and length 8, and the next text begins at 9.
        m_dok.startPos.append(m_text.size());
        m_dok.langd.append(s.size());
        SetThisPlainText(s);
    }

    void FormatText(QTextDocument& text) const
    {
        text.setUndoRedoEnabled(false);
        text.setPlainText(m_text);
        QTextCursor cursor(&text);
        cursor.beginEditBlock();
        QTextCharFormat fet;
        fet.setFontWeight(QFont::Bold);
        for (qsizetype i = 0; i < m_dok.startPos.size() && i < m_dok.langd.size(); ++i) {
            cursor.setPosition(int(m_dok.startPos[i]));
            cursor.setPosition(int(m_dok.startPos[i] + m_dok.langd[i]), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(fet);
        }
        // Merged over everything after the headings; as it sets no weight, they stay bold.
        QTextCharFormat typsnitt;
        typsnitt.setFontFamilies({ QStringLiteral("Calibri") });
        typsnitt.setFontPointSize(12);
        cursor.select(QTextCursor::Document);
        cursor.mergeCharFormat(typsnitt);
        cursor.endEditBlock();
        text.setUndoRedoEnabled(true);
    }

    void SkrivHandelse(const Handelse& h)
    {
        SetThisBoldText(RunningTextHeading(h.IDNRStr, QLatin1Char('H'), DynStrings::strH(), h.namn));
        if (!h.beskrivning.isEmpty())
            SetThisPlainText(h.beskrivning);
        // An event without a value in a column gets neither the column's heading nor an empty
        // line.
        for (const int j : m_kolumner) {
            const QString& namn = m_dok.HKolumnNamn[j];
            const QString varde = h.Kolumner.value(namn).toText();
            if (varde.isEmpty())
                continue;
            SetThisBoldText(namn);
            SetThisPlainText(varde);
        }
        SetThisPlainText(QString());
        if (h.HarBarriar())
            SkrivBarriar(*h.Barriaren);
        if (h.HarAvvikelse())
            SkrivAvvikelse(*h.Avvikelsen);
        for (const std::shared_ptr<Orsak>& orsak : h.Orsaker)
            if (orsak)
                for (const CauseRecord& post : CauseTreePreOrder(orsak))
                    SkrivOrsak(*post.orsak);
        SetThisPlainText(QStringLiteral("---"));
        SetThisPlainText(QString());
    }

private:
    // An empty text gives no line at all, where SetThisPlainText would write a blank one.
    static QString Rad(const QString& text) { return text.isEmpty() ? QString() : text + kRadslut; }

    void SkrivBarriar(const Barriar& b)
    {
        SetThisBoldText(RunningTextHeading(b.IDNRStr, QLatin1Char('B'), DynStrings::strB(), b.namn));
        SetThisPlainText(Rad(b.beskrivning) + Globala::barriarTyp2String(b.typ) + kRadslut);
    }

    void SkrivAvvikelse(const Avvikelse& a)
    {
        SetThisBoldText(RunningTextHeading(a.IDNRStr, QLatin1Char('A'), DynStrings::strA(), a.namn));
        QString del = Rad(a.beskrivning);
        if (!a.forvantatUtfall.isEmpty())
            del += m_dok.AKolumnNamn.value(3) + QStringLiteral(": ") + a.forvantatUtfall + kRadslut;
        if (!a.verkligtUtfall.isEmpty())
            del += m_dok.AKolumnNamn.value(6) + QStringLiteral(": ") + a.verkligtUtfall + kRadslut;
        // Each part already ends its own line, so the line end added here leaves a blank line
        // after the deviation.
        SetThisPlainText(del);
    }

    void SkrivOrsak(const Orsak& o)
    {
        SetThisBoldText(RunningTextHeading(o.IDNRStr, QLatin1Char('O'), DynStrings::strO(), o.namn));
        SetThisPlainText(Rad(o.beskrivning) + Rad(o.faktor));
    }

    Dokument& m_dok;
    const QList<int> m_kolumner; // the event columns written after a description
    QString m_text;
};

} // namespace

// Only the first `bokstav` is replaced: "H12" with the replacement "E" and the title "Fire" gives
// "E12: Fire". A number without that letter is kept as it is.
QString RunningTextHeading(const QString& idnr, QChar bokstav, const QString& ersattning, const QString& titel)
{
    QString rubrik = idnr;
    const qsizetype plats = rubrik.indexOf(bokstav);
    if (plats >= 0)
        rubrik.replace(plats, 1, ersattning);
    return rubrik + QStringLiteral(": ") + titel;
}

// Changes `dok` too: its startPos and langd describe this text afterwards.
void BuildRunningText(Dokument& dok, QTextDocument& text)
{
    Lopande lopande(dok);
    for (const std::shared_ptr<Handelse>& h : dok.Handelserna)
        if (h)
            lopande.SkrivHandelse(*h);
    lopande.FormatText(text);
}
