// A document written and read back has the same elements in the same order with
// the same values, and the same parameters and column settings.
#include "AnalysGenerator.h"
#include "FileformatHjalp.h"
#include "ReadingShown.h"
#include "StriktXml.h"
#include "editing/Handelselista.h"
#include "editing/Undo.h"
#include "fileformat/DokFromXML.h"
#include "fileformat/DokToXML.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "text/DynStrings.h"

#include <QFile>
#include <QRegularExpression>

namespace
{

// Every base field away from every kind's default, different per seed.
void FyllBas(QORSObjekt& e, int s)
{
    // XML parsers turn a bare carriage return plus line feed into a single line feed, so this
    // title comes back equal only if the writer protects the carriage return. The description does
    // the same for markup characters and a tab between spaces.
    e.namn = QStringLiteral("title %1\r\nsecond line").arg(s);
    e.beskrivning = QStringLiteral("desc %1 <&> \t tab").arg(s);
    // Gives 3, 4 or 5 and repeats after three seeds, so elements three seeds apart share a typ;
    // the other fields tell them apart.
    e.typ = s % 3 + 3;
    e.automatiskPlacering = false;
    e.autoHojd = false;
    e.fastVidd = false;
    // A negative position, to show that the sign survives writing and reading.
    e.Xpos = -37 - s;
    e.Ypos = 1234 + s;
    e.minMaxVidd = 210 + s;
    e.fontSize = 13 + s;
    e.rutFont = QStringLiteral("DejaVu Sans %1").arg(s);
    e.h = 41 + s;
    e.w = 151 + s;
    e.lineSize = 4 + s;
    // The seed is added to the lowest byte. FulltDokument uses seeds 0 to 19, so no sum carries
    // into the next byte: 0x44 + 19 is 0x57. Each of the three colours has a different top byte,
    // so a lost or swapped byte shows.
    e.backColor = Colour(0x11223344u + s);
    e.frameColor = Colour(0xFF000001u + s);
    e.textColor = Colour(0x7F00FF00u + s);
    // Only a barrier keeps its label area; the other kinds read it back as 0.
    if (e.kind() == ElementKind::Barriar) {
        // The four values differ from each other for the same seed, so a reader that swaps two of
        // them is caught.
        e.textensYtaX = 40 + s;
        e.textensYtaY = 90 + s;
        e.textensYtaW = 57 + s;
        e.textensYtaH = 18 + s;
    }
    // Each element FulltDokument builds takes its own seed, so the ids are unique. Keep them so
    // for causes: the reader rebuilds their tree from ids, as the last test in this file shows.
    e.IDNRStr = QStringLiteral("id%1").arg(s);
}

// Takes the original as a and the element read back as b; the order matters when medTextyta is
// false, since then b alone is checked. Pass true for barriers. The checks are EXPECT, so one run
// reports each field that differs instead of stopping at the first.
void JamforBas(const QORSObjekt& a, const QORSObjekt& b, bool medTextyta)
{
    EXPECT_EQ(a.kind(), b.kind());
    EXPECT_EQ(a.IDNRStr, b.IDNRStr);
    EXPECT_EQ(a.namn, b.namn);
    EXPECT_EQ(a.beskrivning, b.beskrivning);
    EXPECT_EQ(a.typ, b.typ);
    EXPECT_EQ(a.automatiskPlacering, b.automatiskPlacering);
    EXPECT_EQ(a.autoHojd, b.autoHojd);
    EXPECT_EQ(a.fastVidd, b.fastVidd);
    EXPECT_EQ(a.Xpos, b.Xpos);
    EXPECT_EQ(a.Ypos, b.Ypos);
    EXPECT_EQ(a.minMaxVidd, b.minMaxVidd);
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.rutFont, b.rutFont);
    EXPECT_EQ(a.h, b.h);
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.lineSize, b.lineSize);
    EXPECT_EQ(a.backColor.value(), b.backColor.value());
    EXPECT_EQ(a.frameColor.value(), b.frameColor.value());
    EXPECT_EQ(a.textColor.value(), b.textColor.value());
    if (medTextyta) {
        EXPECT_EQ(a.textensYtaX, b.textensYtaX);
        EXPECT_EQ(a.textensYtaY, b.textensYtaY);
        EXPECT_EQ(a.textensYtaW, b.textensYtaW);
        EXPECT_EQ(a.textensYtaH, b.textensYtaH);
    } else {
        EXPECT_EQ(b.textensYtaX + b.textensYtaY + b.textensYtaW + b.textensYtaH, 0);
    }
}

// Makes a cause with the base fields and the two fields of its own filled from one seed. The cause
// has no owner yet; the caller attaches it with AddOrsak.
std::shared_ptr<Orsak> NyOrsak(int s)
{
    auto o = Orsak::Create(QString());
    FyllBas(*o, s);
    o->faktor = QStringLiteral("factor %1").arg(s);
    o->hornRundning = 3 + s;
    return o;
}

// Builds two linked events, each with a cause forest, a barrier, a deviation and two text boxes.
// One running seed gives event 0 the values 0 to 9 and event 1 the values 10 to 19, so an element
// that lands in the wrong place has the wrong values.
std::unique_ptr<Dokument> FulltDokument()
{
    auto d = NyttDokument();
    // Each added column needs an entry in all three lists. The active and drawn flags are opposite
    // for both columns, so mixing up the two lists shows. This must come before DefineKolumner
    // below, which takes the names from this list.
    d->HKolumnNamn << QStringLiteral("Added A") << QStringLiteral("Added B");
    d->HKolumnAktiv << false << true;
    d->HKolumnRitas << true << false;
    d->HKolumnAktiv[4] = false;
    d->HKolumnRitas[0] = false;
    d->AKolumnRitas[0] = true;
    d->BKolumnRitas[4] = true;
    d->TKolumnRitas[2] = false;
    d->OKolumnRitas[4] = true;
    // The parameters cover an integer, a decimal number, a colour, a boolean and a text, because
    // each kind has its own conversion to and from the written text.
    d->DokumentParametrar.setValue(QStringLiteral("gridSize"), qint64(25));
    // Needs 16 significant digits: written with 15 or fewer it would read back as 0.512 and the
    // exact comparison in the test would fail.
    d->DokumentParametrar.setValue(QStringLiteral("bildSkala"), 0.5120000000000001);
    d->DokumentParametrar.setValue(QStringLiteral("linjeColor"), Colour(0x05102030));
    d->DokumentParametrar.setValue(QStringLiteral("visaOrsaker"), false);
    d->DokumentParametrar.setValue(QStringLiteral("egenNyckel"), QStringLiteral("kept"));

    int s = 0;
    std::shared_ptr<Handelse> foregaende;
    for (int i = 0; i < 2; ++i) {
        auto h = Handelse::Create(QString());
        FyllBas(*h, s++);
        h->rad = i;
        h->DefineKolumner(d->HKolumnNamn);
        // Gives the columns from index 3 on a value that names its event and column, such as
        // "value 0/3" followed by a line break and "more".
        for (qsizetype c = 3; c < d->HKolumnNamn.size(); ++c)
            h->Kolumner.setValue(d->HKolumnNamn[c], QStringLiteral("value %1/%2\nmore").arg(i).arg(c));
        // This column is not in the document's own list, so it comes back only if the writer goes
        // by what the event holds and not by HKolumnNamn.
        h->Kolumner.setValue(QStringLiteral("Only in this event"), QStringLiteral("x"));
        // For event 0 the first tree holds seeds 1 to 4: 1 has the children 2 and 4, and 2 has the
        // child 3. Seed 5 becomes a second root. This gives nesting, siblings and several roots,
        // and the order of the statements fixes which seed goes where.
        auto a = NyOrsak(s++);
        auto a1 = NyOrsak(s++);
        a1->AddOrsak(NyOrsak(s++));
        a->AddOrsak(a1);
        a->AddOrsak(NyOrsak(s++));
        h->AddOrsak(a);
        h->AddOrsak(NyOrsak(s++));
        auto b = Barriar::Create(QString(), h);
        FyllBas(*b, s++);
        h->Barriaren = b;
        auto av = Avvikelse::Create(QString(), h);
        FyllBas(*av, s++);
        av->forvantatUtfall = QStringLiteral("expected\nout");
        av->verkligtUtfall = QStringLiteral("real out");
        // The deviation's second box gets values unlike those of its first, so a reader that fills
        // one box from the other's fields is caught. They are the same in both events.
        av->Xpos2 = -8;
        av->Ypos2 = 99;
        av->w2 = 111;
        av->h2 = 66;
        av->namn2 = QStringLiteral("second title");
        av->beskrivning2 = QStringLiteral("second desc");
        av->fontSize2 = 17;
        av->rutFont2 = QStringLiteral("Carlito");
        av->lineSize2 = 6;
        av->backColor2 = Colour(0xAABBCCDD);
        av->frameColor2 = Colour(0x01020304);
        av->textColor2 = Colour(0xFEDCBA98);
        h->Avvikelsen = av;
        for (int t = 0; t < 2; ++t) {
            auto f = Fritext::Create(QString());
            FyllBas(*f, s++);
            h->AddFritext(f);
        }
        // Links neighbours both ways. The first event keeps no parent and the last no child, which
        // EveryKindWithEveryField checks after reading.
        if (foregaende) {
            h->parent = foregaende;
            foregaende->child = h;
        }
        foregaende = h;
        d->Handelserna.append(h);
    }
    return d;
}

// Both cause forests, node by node in pre-order.
void JamforOrsaker(const QList<std::shared_ptr<Orsak>>& a, const QList<std::shared_ptr<Orsak>>& b)
{
    // The sizes are asserted because the loops index both lists together. A failed ASSERT leaves
    // this helper only; the calling test goes on.
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Pre-order together with depth describes a tree completely, so equal sequences mean equal
        // trees. The first tree of FulltDokument gives the depths 0, 1, 2, 1.
        const auto ra = CauseTreePreOrder(a[i]);
        const auto rb = CauseTreePreOrder(b[i]);
        ASSERT_EQ(ra.size(), rb.size());
        for (qsizetype k = 0; k < ra.size(); ++k) {
            const Orsak& x = *ra[k].orsak;
            const Orsak& y = *rb[k].orsak;
            JamforBas(x, y, false);
            EXPECT_EQ(ra[k].depth, rb[k].depth);
            EXPECT_EQ(x.faktor, y.faktor);
            EXPECT_EQ(x.hornRundning, y.hornRundning);
            // The owner is the event for a root and another cause for the rest. It is compared by
            // id because the two documents hold different objects. Each cause must have a living
            // owner here, since the locked pointer is used directly.
            EXPECT_EQ(x.parent.lock()->IDNRStr, y.parent.lock()->IDNRStr);
        }
    }
}

} // namespace

// Adds nothing to MedDialoger, which supplies the script that collects the messages shown while
// reading.
class Rundtur : public MedDialoger
{
};

// Writes the full document, reads it into a new one and compares the two field by field. The
// result must be Ok with no message, so a reading that had to repair something fails even if the
// values agree.
TEST_F(Rundtur, EveryKindWithEveryField)
{
    const auto original = FulltDokument();
    const QByteArray text = DokToXMLText(*original);
    auto last = NyttDokument();
    ASSERT_EQ(Shown(DokFromXML(*last, text)), LasResultat::Ok);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(" | ").toStdString();

    ASSERT_EQ(last->Handelserna.size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Handelse& a = *original->Handelserna[i];
        const Handelse& b = *last->Handelserna[i];
        JamforBas(a, b, false);
        EXPECT_EQ(a.rad, b.rad);
        EXPECT_EQ(a.Kolumner, b.Kolumner);
        JamforOrsaker(a.Orsaker, b.Orsaker);
        JamforBas(*a.Barriaren, *b.Barriaren, true);
        // Compares addresses, not values: the owner must be the very event in the document that
        // was read.
        EXPECT_EQ(b.Barriaren->parent.lock().get(), &b);
        const Avvikelse& x = *a.Avvikelsen;
        const Avvikelse& y = *b.Avvikelsen;
        JamforBas(x, y, false);
        EXPECT_EQ(y.parent.lock().get(), &b);
        EXPECT_EQ(x.forvantatUtfall, y.forvantatUtfall);
        EXPECT_EQ(x.verkligtUtfall, y.verkligtUtfall);
        EXPECT_EQ(QList<qint64>({ x.Xpos2, x.Ypos2, x.w2, x.h2, x.fontSize2, x.lineSize2 }),
            QList<qint64>({ y.Xpos2, y.Ypos2, y.w2, y.h2, y.fontSize2, y.lineSize2 }));
        EXPECT_EQ(
            QStringList({ x.namn2, x.beskrivning2, x.rutFont2 }), QStringList({ y.namn2, y.beskrivning2, y.rutFont2 }));
        EXPECT_EQ(x.backColor2.value(), y.backColor2.value());
        EXPECT_EQ(x.frameColor2.value(), y.frameColor2.value());
        EXPECT_EQ(x.textColor2.value(), y.textColor2.value());
        ASSERT_EQ(b.Fritexter.size(), 2);
        for (qsizetype t = 0; t < 2; ++t) {
            JamforBas(*a.Fritexter[t], *b.Fritexter[t], false);
            EXPECT_EQ(b.Fritexter[t]->parent.lock().get(), &b);
        }
    }
    // The elements draw the fields that the document's settings say.
    EXPECT_EQ(last->Handelserna[1]->dennaKolumnRitas, original->HKolumnRitas);
    // This is a nested cause, so the settings must reach further down than the roots.
    EXPECT_EQ(last->Handelserna[1]->Orsaker[0]->Orsaker[0]->dennaKolumnRitas, original->OKolumnRitas);
    EXPECT_EQ(last->Handelserna[1]->Barriaren->dennaKolumnRitas, original->BKolumnRitas);

    // The chain is whole in both directions, as after renumbering.
    EXPECT_EQ(last->Handelserna[0]->parent.lock(), nullptr);
    EXPECT_EQ(last->Handelserna[0]->child.lock(), last->Handelserna[1]);
    EXPECT_EQ(last->Handelserna[1]->parent.lock(), last->Handelserna[0]);
    EXPECT_EQ(last->Handelserna[1]->child.lock(), nullptr);

    // Parameters come back as texts that convert to the values written.
    const Dictionary& p = last->DokumentParametrar;
    // Only the names are compared as a whole. The values differ in type, since the original holds
    // numbers, colours and booleans where the read document holds texts, so they are converted one
    // by one below.
    EXPECT_EQ(p.keys(), original->DokumentParametrar.keys());
    EXPECT_EQ(p.value(QStringLiteral("gridSize")).toInteger(), 25);
    EXPECT_EQ(p.value(QStringLiteral("bildSkala")).toDouble(), 0.5120000000000001);
    // FulltDokument does not set this parameter; 1.5 is the value that NyttDokument gives.
    EXPECT_EQ(p.value(QStringLiteral("annanLinjeStorlek")).toDouble(), 1.5);
    EXPECT_EQ(p.value(QStringLiteral("linjeColor")).toColour().value(), 0x05102030u);
    EXPECT_FALSE(p.value(QStringLiteral("visaOrsaker")).toBoolean());
    EXPECT_EQ(p.value(QStringLiteral("egenNyckel")).toText(), QStringLiteral("kept"));
    EXPECT_EQ(last->HKolumnNamn, original->HKolumnNamn);
    EXPECT_EQ(last->HKolumnAktiv, original->HKolumnAktiv);
    EXPECT_EQ(last->HKolumnRitas, original->HKolumnRitas);
    EXPECT_EQ(last->AKolumnRitas, original->AKolumnRitas);
    EXPECT_EQ(last->BKolumnRitas, original->BKolumnRitas);
    EXPECT_EQ(last->TKolumnRitas, original->TKolumnRitas);
    EXPECT_EQ(last->OKolumnRitas, original->OKolumnRitas);

    // What was read writes the same bytes again (undo depends on it).
    EXPECT_EQ(QString::fromUtf8(DokToXMLText(*last)), QString::fromUtf8(text));
}

// Texts that break careless XML writers, and characters that XML 1.0 cannot carry.
const QString kFientlig = QStringLiteral("&amp; & < > \" ' &h00FF ]]> <!-- x --> \U0001F600 \u00e5 a\tb\r\nc")
    + QChar(1) + QChar(0x1F) + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xDFFF) + QChar(0xD800) + QChar(0);
// What it reads back as: the forbidden characters are dropped.
const QString kFientligLast = QStringLiteral("&amp; & < > \" ' &h00FF ]]> <!-- x --> \U0001F600 \u00e5 a\tb\r\nc");

// Expects an element already filled by FyllBas: the old description stays behind the hostile text,
// so the test can see that reading goes on after the dropped characters. The id is left alone,
// which keeps the ids of causes distinct. In kFientlig the low surrogate stands before the high
// one, so the two do not form a pair.
void GorFientlig(QORSObjekt& e)
{
    e.namn = kFientlig;
    e.beskrivning = kFientlig + e.beskrivning;
    e.rutFont = kFientlig;
}

TEST_F(Rundtur, HostileTextsGiveWellFormedXmlThatReadsBackEqual)
{
    auto original = FulltDokument();
    original->DokumentParametrar.setValue(QStringLiteral("egenNyckel"), kFientlig);
    for (const auto& h : original->Handelserna) {
        GorFientlig(*h);
        // Both events get the same id here, and the reader must still return two events without a
        // repair.
        h->IDNRStr = kFientlig;
        // The column's name is hostile too, so names need the same cleaning as values; the lookup
        // below uses the cleaned name.
        h->Kolumner.setValue(kFientlig, kFientlig);
        for (const auto& o : h->Orsaker) {
            GorFientlig(*o);
            o->faktor = kFientlig;
        }
        GorFientlig(*h->Barriaren);
        GorFientlig(*h->Avvikelsen);
        h->Avvikelsen->forvantatUtfall = kFientlig;
        h->Avvikelsen->namn2 = kFientlig;
        for (const auto& f : h->Fritexter)
            GorFientlig(*f);
    }
    const QByteArray text = DokToXMLText(*original);
    // StriktXmlFel gives an empty text when it finds no error.
    EXPECT_EQ(StriktXmlFel(text), QString());

    auto last = NyttDokument();
    ASSERT_EQ(Shown(DokFromXML(*last, text)), LasResultat::Ok);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(" | ").toStdString();
    EXPECT_EQ(last->DokumentParametrar.value(QStringLiteral("egenNyckel")).toText(), kFientligLast);
    ASSERT_EQ(last->Handelserna.size(), 2);
    const Handelse& h = *last->Handelserna[1];
    EXPECT_EQ(h.IDNRStr, kFientligLast);
    EXPECT_EQ(h.namn, kFientligLast);
    EXPECT_EQ(h.rutFont, kFientligLast);
    // The forbidden characters stand last in kFientlig, so once they are dropped the cleaned text
    // runs straight into the "desc" from FyllBas.
    EXPECT_TRUE(h.beskrivning.startsWith(kFientligLast + QStringLiteral("desc")));
    EXPECT_EQ(h.Kolumner.value(kFientligLast).toText(), kFientligLast);
    EXPECT_EQ(h.Orsaker[1]->faktor, kFientligLast);
    EXPECT_EQ(h.Orsaker[0]->namn, kFientligLast);
    EXPECT_EQ(h.Barriaren->namn, kFientligLast);
    EXPECT_EQ(h.Avvikelsen->forvantatUtfall, kFientligLast);
    EXPECT_EQ(h.Avvikelsen->namn2, kFientligLast);
    EXPECT_EQ(h.Fritexter[1]->rutFont, kFientligLast);
    // Colours are texts that begin with "&": escaped, and read back as the same values.
    EXPECT_EQ(h.Avvikelsen->textColor2.value(), 0xFEDCBA98u);
    EXPECT_EQ(last->DokumentParametrar.value(QStringLiteral("linjeColor")).toColour().value(), 0x05102030u);
    // The forbidden characters were already gone from the first text, so writing the read document
    // has nothing more to drop and gives the same bytes.
    EXPECT_EQ(QString::fromUtf8(DokToXMLText(*last)), QString::fromUtf8(text));
}

// A file written by an earlier build: colours as a bare "&h…" and control
// characters as character references, neither of which a strict parser accepts.
TEST_F(Rundtur, FilesOfEarlierBuildsStillRead)
{
    QFile fil(QStringLiteral(ELVOR_FIXTURES "/ff_aldre_skrivare.qorh"));
    ASSERT_TRUE(fil.open(QIODevice::ReadOnly));
    const QByteArray text = fil.readAll();
    // Guards the fixture itself: were it saved again as well-formed XML, the rest would no longer
    // show that the reader accepts the old form.
    ASSERT_NE(StriktXmlFel(text), QString());

    auto last = NyttDokument();
    // Lagad and not Ok, because characters had to be left out; the values checked below must
    // survive the repair.
    ASSERT_EQ(Shown(DokFromXML(*last, text)), LasResultat::Lagad);
    ASSERT_EQ(last->Handelserna.size(), 1);
    const Handelse& h = *last->Handelserna[0];
    // The references to control characters are left out, as a damaged text is told.
    ASSERT_FALSE(script.messages().isEmpty());
    EXPECT_TRUE(script.messages()[0].endsWith(DynStrings::strErrorFix()));
    EXPECT_EQ(h.namn, QStringLiteral("Valve stuck"));
    EXPECT_EQ(h.backColor.value(), 0x00FFEEDDu);
    EXPECT_EQ(h.textColor.value(), 0x000000FFu);
    EXPECT_EQ(last->DokumentParametrar.value(QStringLiteral("linjeColor")).toColour().value(), 0x00102030u);
    ASSERT_EQ(h.Orsaker.size(), 1);
    EXPECT_EQ(h.Orsaker[0]->frameColor.value(), 0x12345678u);
    EXPECT_EQ(h.Orsaker[0]->namn, QStringLiteral("Seal"));

    // Written again, the same document is well-formed.
    const QByteArray nytt = DokToXMLText(*last);
    EXPECT_EQ(StriktXmlFel(nytt), QString());
    auto igen = NyttDokument();
    // The second reading gives Ok: one Save is enough to turn the old form into one that needs no
    // repair.
    ASSERT_EQ(Shown(DokFromXML(*igen, nytt)), LasResultat::Ok);
    EXPECT_EQ(igen->Handelserna[0]->namn, QStringLiteral("Valve stuck"));
    EXPECT_EQ(igen->Handelserna[0]->backColor.value(), 0x00FFEEDDu);
}

TEST_F(Rundtur, GeneratedAnalysisWritesTheSameBytesAfterReading)
{
    const auto original = GenerateAnalys(20);
    const QByteArray text = DokToXMLText(*original);
    auto last = NyttDokument();
    ASSERT_EQ(Shown(DokFromXML(*last, text)), LasResultat::Ok);
    EXPECT_EQ(DokToXMLText(*last), text);
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(Rundtur, CauseChainHundredThousandDeep)
{
    const auto original = GenerateCauseChain(100000);
    const QByteArray text = DokToXMLText(*original);
    auto last = NyttDokument();
    ASSERT_EQ(Shown(DokFromXML(*last, text)), LasResultat::Ok);
    ASSERT_EQ(last->Handelserna.size(), 1);
    ASSERT_EQ(last->Handelserna[0]->Orsaker.size(), 1);
    qint64 djup = 0;
    // Follows the first child of each cause until one has none, counting as it goes. A loop is
    // used because a recursive walk would need a stack frame for each of the 100000 levels.
    for (const Orsak* o = last->Handelserna[0]->Orsaker[0].get(); o;
         o = o->Orsaker.isEmpty() ? nullptr : o->Orsaker[0].get())
        ++djup;
    EXPECT_EQ(djup, 100000);
}

// What a file holds outlives a Save and an Undo: a parameter of any name, a
// leading U+FEFF in a name (an unknown parameter, never the real one), an empty
// font and an empty value of a column that the document does not list.
TEST_F(Rundtur, NamesAndEmptyValuesSurviveSaveAndUndo)
{
    auto dok = NyttDokument();
    // Kept from before the reading, to show afterwards that the name with a leading U+FEFF did not
    // overwrite the real gridSize.
    const QString rutnat = dok->DokumentParametrar.value(QStringLiteral("gridSize")).toText();
    // The literals are split before "e" because a hex escape takes in all hex digits that follow:
    // unsplit, \x9F and "e" would be read as one escape. No split is needed before "gridSize", as
    // g is not a hex digit.
    ASSERT_EQ(Shown(DokFromXML(*dok,
                  Dok("<preferences><DokumentParametrar count='1'><Gr\xC3\xB6\xC3\x9F"
                      "e>7</Gr\xC3\xB6\xC3\x9F"
                      "e><\xEF\xBB\xBFgridSize>5</\xEF\xBB\xBFgridSize></DokumentParametrar></preferences>"
                      "<handelse><rutfont><![CDATA[]]></rutfont><kolumner count='2'>"
                      "<kolumnnamn>Unlisted</kolumnnamn><kolumndata><![CDATA[]]></kolumndata></kolumner></handelse>"))),
        LasResultat::Ok);
    // Run on the document as first read, after a Save and after an Undo, so all three must hold
    // the same. An ASSERT in it leaves the lambda only.
    auto hallerAllt = [&](const Dokument& d) {
        EXPECT_EQ(d.DokumentParametrar.value(QStringLiteral("Größe")).toText(), QStringLiteral("7"));
        EXPECT_EQ(d.DokumentParametrar.value(QStringLiteral("\uFEFFgridSize")).toText(), QStringLiteral("5"));
        EXPECT_EQ(d.DokumentParametrar.value(QStringLiteral("gridSize")).toText(), rutnat);
        ASSERT_EQ(d.Handelserna.size(), 1);
        EXPECT_EQ(d.Handelserna[0]->rutFont, QString());
        // The key is asserted first, so that a lost column cannot pass for one with an empty
        // value.
        ASSERT_TRUE(d.Handelserna[0]->Kolumner.hasKey(QStringLiteral("Unlisted")));
        EXPECT_EQ(d.Handelserna[0]->Kolumner.value(QStringLiteral("Unlisted")).toText(), QString());
    };
    hallerAllt(*dok);

    // Saved and read again as a file.
    auto sparad = NyttDokument();
    ASSERT_EQ(Shown(DokFromXML(*sparad, DokToXMLText(*dok))), LasResultat::Ok);
    hallerAllt(*sparad);

    // An edit, then Undo: the snapshot reader.
    UndoSaveState(*dok);
    dok->Handelserna[0]->namn = QStringLiteral("edited");
    // The snapshot before the edit and this one after it give Undo a state to step back to.
    UndoSaveState(*dok);
    ASSERT_EQ(Shown(UndoPrevState(*dok)), LasResultat::Ok);
    hallerAllt(*dok);
    // The checks in hallerAllt hold for the edited document too; the empty name is what proves
    // that Undo took the edit back.
    EXPECT_EQ(dok->Handelserna[0]->namn, QString());
}

// A cause tree that branches below the deepest numbered level reads back as the
// same tree: each cause there has an id of its own. An older file, where such
// causes share their ancestor's id, cannot tell the tree and opens without its
// file, saying so.
TEST_F(Rundtur, ACauseTreeBranchingBelowTheNumberedLevelsReadsBackAsItself)
{
    // The chain goes three causes past the deepest numbered level, so there is a stretch where ids
    // need more than the numbered levels to be distinct.
    const auto original = GenerateCauseChain(Orsak::kDeepestNumberedLevel + 3);
    auto& handelse = *original->Handelserna[0];
    // In a chain the index here equals the depth, the root being 0. The list is taken before the
    // sibling is added and so is one shorter than the tree that is read back.
    const auto kedja = CauseTreePreOrder(handelse.Orsaker[0]);
    // A sibling of the cause on the level below the deepest numbered one.
    kedja[Orsak::kDeepestNumberedLevel - 1].orsak->AddOrsak(Orsak::Create(QStringLiteral("Sibling")));
    // Must come after the sibling is added and before writing, so that the new cause has an id in
    // the file.
    RenumberAll(*original);
    const QByteArray text = DokToXMLText(*original);

    auto last = NyttDokument();
    ASSERT_EQ(Shown(DokFromXML(*last, text)), LasResultat::Ok);
    EXPECT_EQ(DokToXMLText(*last), text);
    const auto lasta = CauseTreePreOrder(last->Handelserna[0]->Orsaker[0]);
    // The sibling is the second child of its owner, so pre-order puts it after the whole rest of
    // the chain, last in the list. Its depth then shows that it hangs on the right cause.
    ASSERT_EQ(lasta.size(), kedja.size() + 1);
    EXPECT_EQ(lasta.back().orsak->namn, QStringLiteral("Sibling"));
    EXPECT_EQ(lasta.back().depth, Orsak::kDeepestNumberedLevel);

    // Imitates the older file by cutting each "~" and the digits after it: an id that ends in "~2"
    // loses that ending and becomes equal to others.
    const QByteArray aldre = QString::fromUtf8(text).remove(QRegularExpression(QStringLiteral("~\\d+"))).toUtf8();
    auto gammal = NyttDokument();
    EXPECT_EQ(Shown(DokFromXML(*gammal, aldre)), LasResultat::Lagad);
    ASSERT_EQ(script.messages().size(), 1);
    // Compares the message only up to its first "%", the fixed part before the first placeholder,
    // so the check does not depend on what is filled in.
    EXPECT_TRUE(script.messages()[0].startsWith(DynStrings::strReadCauseOwnerUnclear().section(u'%', 0, 0)));
}
