// The reader on documents that its own writer never makes: letter case, missing
// and misplaced nodes, count mismatches, broken text, foreign documents.
#include "FileformatHjalp.h"
#include "ReadingShown.h"
#include "StriktXml.h"
#include "fileformat/DokFromXML.h"
#include "fileformat/DokToXML.h"
#include "fileformat/XmlLasning.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "model/Orsak.h"
#include "text/DynStrings.h"

#include <iterator>
#include <limits>
#include <sstream>
#include <tuple>

namespace
{

// Takes one level of causes only, in list order, so a test checks a nested level with a call of
// its own on that cause's Orsaker.
QStringList Namn(const QList<std::shared_ptr<Orsak>>& orsaker)
{
    QStringList namn;
    for (const auto& o : orsaker)
        namn << o->namn;
    return namn;
}

// Settings whose drawn-field flags of the parts are all `varde`.
QByteArray Installningar(const char* varde)
{
    QByteArray text("<preferences>");
    // The seven A flags and the five of B, T and O are the full lengths of these lists, so the
    // reading has nothing to add to them or cut off.
    for (const auto& [lista, post, antal] : { std::tuple("AKolumnRitas", "A", 7), std::tuple("BKolumnRitas", "B", 5),
             std::tuple("TKolumnRitas", "T", 5), std::tuple("OKolumnRitas", "O", 5) }) {
        // The count of a settings list is the index of its last item, not the number of items:
        // seven A flags go under count='6'. With count='7' the reading would report the list as
        // irregular.
        text += QByteArray("<") + lista + " count='" + QByteArray::number(antal - 1) + "'>";
        for (int i = 0; i < antal; ++i)
            text += QByteArray("<") + post + ">" + varde + "</" + post + ">";
        text += QByteArray("</") + lista + ">";
    }
    return text + "</preferences>";
}

// The name of the node whose count disagrees follows the "@". For a settings list that is
// "preferences", not the list itself; for an event's columns it is the event node, spelled as in
// the text.
const QString kIrreg = QStringLiteral("Irregular file: data count <> child count. @");

// The notices of a node not kept, or not written back, as it stands.
QString NotKept(const char* node, const QString& where)
{
    // The place is a kind's name, followed by a space and the id where the element has one, or a
    // DynStrings text for the document or its settings. Tests that pass only the kind are about
    // elements without an id.
    return DynStrings::strReadNotKept().arg(QString::fromUtf8(node), where);
}

QString NotAsWritten(const char* node, const QString& where)
{
    return DynStrings::strReadNotAsWritten().arg(QString::fromUtf8(node), where);
}

} // namespace

class Lasare : public MedDialoger
{
protected:
    // The reader hands its messages back in its report; going through Shown is what brings them to
    // the scripted dialogs, where script.messages() finds them. Messages add up over several calls
    // in one test until script.clearShown() is called.
    LasResultat Las(const QByteArray& text) { return Shown(DokFromXML(*dok, text)); }

    // Googletest builds the fixture anew for each test, so a test starts from the defaults. Within
    // a test a new reading replaces the events but can leave other state, such as document
    // parameters, so loops that compare more than events put a new document here.
    std::unique_ptr<Dokument> dok = NyttDokument();
};

TEST_F(Lasare, NamesInAnyLetterCaseAndAnyRootName)
{
    // Mixed letter case stands in element names, in the root and in the cause's reference to its
    // owner: "h1" has to find the event "H1". The barrier, deviation and free text name no owner
    // and go to the event just read.
    ASSERT_EQ(Las(Dok("<HANDELSE idnr='H1'><NAMN>event</NAMN><XPos>12</XPos><Kolumner count='2'>"
                      "<kolumnnamn>What happened?</kolumnnamn><kolumndata>leak</kolumndata></Kolumner></HANDELSE>"
                      "<ORSAK idnr='H1-O1'><PARENTID>h1</PARENTID><Namn>cause</Namn><FAKTOR>Human</FAKTOR></ORSAK>"
                      "<Barriar><TYP>2</TYP><TextensYtaX>40</TextensYtaX></Barriar>"
                      "<AVVIKELSE><Namn2>exp</Namn2></AVVIKELSE><FRITEXT><Beskrivning>note</Beskrivning></FRITEXT>")
                      .replace("<root>", "<Dokument>")
                      .replace("</root>", "</Dokument>")),
        LasResultat::Lagad);
    // Many names here differ from the writer's spelling, yet the user gets a single message, not
    // one for each difference.
    EXPECT_EQ(script.messages().size(), 1);
    ASSERT_EQ(dok->Handelserna.size(), 1);
    const Handelse& h = *dok->Handelserna[0];
    EXPECT_EQ(h.namn, QStringLiteral("event"));
    EXPECT_EQ(h.Xpos, 12);
    // Column values are looked up by the column's name, so the kolumndata node has to be paired
    // with the kolumnnamn node before it.
    EXPECT_EQ(h.Kolumner.value(QStringLiteral("What happened?")).toText(), QStringLiteral("leak"));
    ASSERT_EQ(h.Orsaker.size(), 1);
    EXPECT_EQ(h.Orsaker[0]->faktor, QStringLiteral("Human"));
    EXPECT_EQ(h.Barriaren->typ, 2);
    EXPECT_EQ(h.Barriaren->textensYtaX, 40);
    EXPECT_EQ(h.Avvikelsen->namn2, QStringLiteral("exp"));
    ASSERT_EQ(h.Fritexter.size(), 1);
    EXPECT_EQ(h.Fritexter[0]->beskrivning, QStringLiteral("note"));
}

TEST_F(Lasare, NumbersAreTruncatedAndEmptyValuesKeepTheDefault)
{
    struct Fall {
        const char* xpos;
        qint64 forvantat;
    };
    // Fractions are cut towards zero, so 12.9 gives 12 and -3.7 gives -3. Text that is no number
    // gives 0, while an empty element changes nothing: the default -1 stays, and after a 5 the 5
    // stays. Of two filled elements the later wins. 1e400 is beyond the range of a double and ends
    // at the largest qint64 instead of wrapping round.
    const Fall fall[] = {
        { "<xpos>12.9</xpos>", 12 },
        { "<xpos>-3.7</xpos>", -3 },
        // Whole numbers the writer writes otherwise.
        { "<xpos>007</xpos>", 7 },
        { "<xpos>-0</xpos>", 0 },
        { "<xpos>-012</xpos>", -12 },
        { "<xpos>abc</xpos>", 0 },
        { "<xpos></xpos>", -1 },
        { "<xpos/>", -1 },
        { "<xpos>1e400</xpos>", std::numeric_limits<qint64>::max() },
        { "<xpos>5</xpos><xpos></xpos>", 5 },
        { "<xpos>5</xpos><xpos>6</xpos>", 6 },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.xpos);
        const QByteArray barn = f.xpos;
        // The same child goes into an event and into a free text, so both kinds have to follow one
        // rule for numbers. The document is not renewed between rounds; index 0 is this round's
        // event because a reading replaces the earlier ones.
        ASSERT_EQ(Las(Dok("<handelse>" + barn + "</handelse><fritext>" + barn + "</fritext>")), LasResultat::Lagad);
        EXPECT_EQ(dok->Handelserna[0]->Xpos, f.forvantat);
        EXPECT_EQ(dok->Handelserna[0]->Fritexter[0]->Xpos, f.forvantat);
    }
}

TEST_F(Lasare, EmptyElementsGiveEachKindsOwnDefaults)
{
    // The deviation's name elements and font element are present but empty, which has to give the
    // same defaults as leaving them out, not empty strings.
    ASSERT_EQ(Las(Dok("<handelse idnr='H1'/><orsak><parentID>H1</parentID></orsak><barriar idnr='H1-B'/>"
                      "<avvikelse><namn></namn><namn2/><rutfont2/></avvikelse><fritext/>")),
        LasResultat::Lagad);
    const Handelse& h = *dok->Handelserna[0];
    EXPECT_EQ(h.IDNRStr, QStringLiteral("H1"));
    EXPECT_EQ(h.minMaxVidd, 120);
    // The first three column names have no entry in an event's Kolumner, so its keys begin at the
    // fourth name. Other tests here rely on the same offset.
    EXPECT_EQ(h.Kolumner.keys(), dok->HKolumnNamn.mid(3));
    EXPECT_EQ(h.Orsaker[0]->hornRundning, 20);
    EXPECT_EQ(h.Orsaker[0]->lineSize, 1);
    const Barriar& b = *h.Barriaren;
    EXPECT_EQ(b.IDNRStr, QStringLiteral("H1-B"));
    // Compared as one list, so that a failure shows all five values together. The position -1 is
    // the default of an unplaced part, while the label area starts at 0.
    EXPECT_EQ(QList<qint64>({ b.typ, b.w, b.h, b.Xpos, b.textensYtaW }), QList<qint64>({ 1, 12, 40, -1, 0 }));
    // The deviation's default names are program texts, so they are compared with DynStrings and
    // not with literals.
    EXPECT_EQ(h.Avvikelsen->namn, DynStrings::strVUtfall());
    EXPECT_EQ(h.Avvikelsen->namn2, DynStrings::strFUtfall());
    EXPECT_EQ(h.Avvikelsen->rutFont2, QStringLiteral("Calibri"));
    const Fritext& t = *h.Fritexter[0];
    EXPECT_EQ(QList<qint64>({ t.typ, t.lineSize, t.minMaxVidd, t.Xpos, t.Ypos }), QList<qint64>({ 1, 5, 150, -1, -1 }));
}

TEST_F(Lasare, LaterOfFastviddAndStatiskstorlekWinsInEveryKind)
{
    for (const char* kind : { "handelse", "orsak", "barriar", "avvikelse", "fritext" }) {
        for (const bool fastviddSist : { true, false }) {
            SCOPED_TRACE(std::string(kind) + (fastviddSist ? " fastvidd last" : " statiskstorlek last"));
            // Both elements set the same field, fastVidd, and they carry opposite values here.
            // Whichever is read last decides: fastvidd last gives true, statiskstorlek last gives
            // false, so the expected value equals fastviddSist.
            const QByteArray barn = fastviddSist ? "<statiskstorlek>False</statiskstorlek><fastvidd>True</fastvidd>"
                                                 : "<fastvidd>True</fastvidd><statiskstorlek>False</statiskstorlek>";
            const QByteArray nod = QByteArray("<") + kind + "><parentID>H1</parentID>" + barn + "</" + kind + ">";
            // An event can stand alone, but the other four kinds need an event before them, or
            // they would be left out and there would be nothing to inspect.
            const QByteArray text = QByteArray(kind) == "handelse" ? Dok(nod) : Dok("<handelse idnr='H1'/>" + nod);
            ASSERT_EQ(Las(text), LasResultat::Lagad);
            const Handelse& h = *dok->Handelserna[0];
            // Points into the document without owning anything, so it is good only until the next
            // reading replaces the events. It starts at the event, which covers the one kind that
            // has no branch below.
            const QORSObjekt* e = &h;
            if (QByteArray(kind) == "orsak")
                e = h.Orsaker[0].get();
            else if (QByteArray(kind) == "barriar")
                e = h.Barriaren.get();
            else if (QByteArray(kind) == "avvikelse")
                e = h.Avvikelsen.get();
            else if (QByteArray(kind) == "fritext")
                e = h.Fritexter[0].get();
            EXPECT_EQ(e->fastVidd, fastviddSist);
        }
    }
}

TEST_F(Lasare, CausesFindTheirOwnersFromTheCursorUpwards)
{
    // A barrier between causes changes nothing; a cause without parentID uses the
    // last one read; ids are compared ignoring case.
    ASSERT_EQ(Las(Dok("<handelse idnr='H1'/>"
                      "<orsak idnr='H1-O1'><namn>A</namn><parentID>H1</parentID></orsak>"
                      "<orsak idnr='H1-O1.1'><namn>A1</namn><parentID>H1-O1</parentID></orsak>"
                      "<barriar/>"
                      "<orsak idnr='H1-O1.2'><namn>A2</namn><parentID>h1-o1</parentID></orsak>"
                      "<orsak><namn>A3</namn></orsak>"
                      "<orsak idnr='H1-O2'><namn>B</namn><parentID>H1</parentID></orsak>"
                      "<handelse idnr='H2'/><orsak><namn>C</namn><parentID>H2</parentID></orsak>")),
        LasResultat::Lagad);
    // Several parts of this document lack something the writer would give, and still there is one
    // message in all.
    EXPECT_EQ(script.messages().size(), 1);
    const Handelse& h1 = *dok->Handelserna[0];
    // B names H1 after three causes were read under H1-O1, so the search has to climb from the
    // cause read last back to the event. A search that stayed at the cursor would put B beneath A.
    EXPECT_EQ(Namn(h1.Orsaker), QStringList({ "A", "B" }));
    // A2 finds its owner through "h1-o1" in spite of the letter case and the barrier before it. A3
    // has no parentID and takes over the one of A2, which makes it the third child of A.
    EXPECT_EQ(Namn(h1.Orsaker[0]->Orsaker), QStringList({ "A1", "A2", "A3" }));
    // The link to the owner is weak, so it is locked to compare it. It has to be set for a cause
    // that was attached without a parentID as well.
    EXPECT_EQ(h1.Orsaker[0]->Orsaker[2]->parent.lock(), h1.Orsaker[0]);
    EXPECT_EQ(Namn(dok->Handelserna[1]->Orsaker), QStringList({ "C" }));
}

TEST_F(Lasare, PartsWithoutOwnerAreSkippedOrGoToTheCurrentEventWithOneMessage)
{
    // The first four parts stand before any event and are dropped. H9 matches nothing, so both
    // later causes go to the current event H1; sharing an unknown owner does not put the second
    // beneath the first.
    ASSERT_EQ(Las(Dok("<orsak><namn>lost</namn><parentID>H1</parentID></orsak><barriar/><avvikelse/><fritext/>"
                      "<handelse idnr='H1'/><orsak><namn>stray</namn><parentID>H9</parentID></orsak>"
                      "<orsak><namn>under stray</namn><parentID>H9</parentID></orsak>")),
        LasResultat::Lagad);
    // Six parts are misplaced, four dropped and two moved, and they share one message. The size is
    // asserted first because the next line indexes the list.
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith(QStringLiteral("Irregular document")));
    ASSERT_EQ(dok->Handelserna.size(), 1);
    const Handelse& h = *dok->Handelserna[0];
    // The dropped parts must not turn up later on the event that follows them.
    EXPECT_FALSE(h.HarBarriar() || h.HarAvvikelse() || h.HarFritexter());
    EXPECT_EQ(Namn(h.Orsaker), QStringList({ "stray", "under stray" }));
}

TEST_F(Lasare, PartsGoToTheLatestEventAndALaterBarrierOrDeviationReplaces)
{
    // The settings node between the parts does not end the current event, so b3, a2 and the free
    // texts still reach the second one. The free text that names H1 goes there too: for this kind
    // the latest event counts, not the parentID.
    ASSERT_EQ(Las(Dok("<handelse/><orsak><parentID></parentID></orsak><barriar><namn>b1</namn></barriar>"
                      "<handelse/><barriar><namn>b2</namn></barriar><avvikelse><namn>a1</namn></avvikelse>"
                      "<preferences/><fritext><parentID>H1</parentID></fritext><barriar><namn>b3</namn></barriar>"
                      "<avvikelse><namn>a2</namn></avvikelse><fritext/>")),
        LasResultat::Lagad);
    const auto& h = dok->Handelserna;
    EXPECT_EQ(h[0]->Barriaren->namn, QStringLiteral("b1"));
    // An event holds one barrier and one deviation, so b3 takes the place of b2 and a2 that of a1.
    // Free texts are a list, and both of them stay.
    EXPECT_EQ(h[1]->Barriaren->namn, QStringLiteral("b3"));
    EXPECT_EQ(h[1]->Avvikelsen->namn, QStringLiteral("a2"));
    EXPECT_EQ(h[1]->Fritexter.size(), 2);
    EXPECT_FALSE(h[0]->HarFritexter());
    // Events form a chain in the order they are read, with weak links both ways. Both directions
    // are checked because each is stored on its own.
    EXPECT_EQ(h[1]->parent.lock(), h[0]);
    EXPECT_EQ(h[0]->child.lock(), h[1]);
}

// An element's fields are read by name wherever they stand: such a document opens
// exactly and without a notice, as the same fields in the writer's order do, and
// a Save writes the writer's order. A field twice, or one no element has, is not
// kept as it stands, and the notice names it and its element.
TEST_F(Lasare, AnElementsFieldsAreReadInAnyOrderEachOnce)
{
    // Each round gets a new document and an empty message list, so nothing of an earlier round can
    // make it pass. The checks are EXPECT because a lambda that returns a value cannot use the
    // ASSERT macros, which return without one.
    const auto readAndSaved = [this](const char* text) {
        script.clearShown();
        dok = NyttDokument();
        EXPECT_EQ(Las(Dok(text)), LasResultat::Ok);
        EXPECT_EQ(script.messages(), QStringList());
        return DokToXMLText(*dok);
    };
    // The deviation holds autopos twice, and that counts as exact. A third one, among the inexact
    // cases below, is a repeat and is told.
    const QByteArray reordered
        = readAndSaved("<handelse idnr='H3'><rad>2</rad><xpos>5</xpos><namn>E</namn></handelse>"
                       "<orsak idnr='H3-O1'><parentID>H3</parentID><namn>C1</namn></orsak>"
                       "<avvikelse idnr='H3-A'><autopos>False</autopos><namn2>n2</namn2>"
                       "<parentID>H3</parentID><autopos>False</autopos><namn>a</namn></avvikelse>"
                       "<fritext idnr='H3-T1'><h>40</h><fastvidd>False</fastvidd><w>90</w></fritext>");
    const Handelse& h = *dok->Handelserna.at(0);
    EXPECT_EQ(h.Xpos, 5);
    EXPECT_EQ(h.rad, 2);
    EXPECT_EQ(h.Orsaker.at(0)->namn, QStringLiteral("C1"));
    EXPECT_EQ(h.Avvikelsen->namn2, QStringLiteral("n2"));
    EXPECT_FALSE(h.Avvikelsen->automatiskPlacering);
    EXPECT_EQ(h.Fritexter.at(0)->h, 40);
    EXPECT_FALSE(h.Fritexter.at(0)->fastVidd);
    // Two saved texts are compared, not the texts that were read, so equality means the order of
    // the input left no trace in the document. The call replaces dok, which ends the life of the
    // event that h refers to; h must not be used after it.
    EXPECT_EQ(reordered,
        readAndSaved("<handelse idnr='H3'><namn>E</namn><xpos>5</xpos><rad>2</rad></handelse>"
                     "<orsak idnr='H3-O1'><namn>C1</namn><parentID>H3</parentID></orsak>"
                     "<avvikelse idnr='H3-A'><namn>a</namn><parentID>H3</parentID><autopos>False</autopos>"
                     "<namn2>n2</namn2><autopos>False</autopos></avvikelse>"
                     "<fritext idnr='H3-T1'><fastvidd>False</fastvidd><h>40</h><w>90</w></fritext>"));

    // A repeat is told even when both fields hold the same value, since a Save would write the
    // field once. Each case holds one departure, which is why the notice is compared as the whole
    // message list.
    const struct {
        const char* text;
        QString notice;
    } inexact[] = {
        { "<handelse idnr='H1'><namn>a</namn><xpos>1</xpos><namn>a</namn></handelse>",
            DynStrings::strReadRepeated().arg("namn", DynStrings::strH() + " H1") },
        // Back in the writer's order after a field out of it, at a field read before.
        { "<handelse idnr='H1'/><orsak idnr='H1-O1'><parentID>H1</parentID><namn>a</namn><parentID>H1</parentID>"
          "</orsak>",
            DynStrings::strReadRepeated().arg("parentID", DynStrings::strO() + " H1-O1") },
        { "<handelse idnr='H1'><anteckning>x</anteckning><namn>a</namn></handelse>",
            NotKept("anteckning", DynStrings::strH() + " H1") },
        { "<handelse idnr='H1'/><avvikelse idnr='H1-A'><autopos>True</autopos><xpos>1</xpos><autopos>True</autopos>"
          "<autopos>True</autopos></avvikelse>",
            DynStrings::strReadRepeated().arg("autopos", DynStrings::strA() + " H1-A") },
        { "<handelse idnr='H1'/><orsak idnr='H1-O1'><namn>a</namn><parentID>H1</parentID><parentID>H1</parentID>"
          "</orsak>",
            DynStrings::strReadRepeated().arg("parentID", DynStrings::strO() + " H1-O1") },
    };
    for (const auto& f : inexact) {
        SCOPED_TRACE(f.text);
        script.clearShown();
        dok = NyttDokument();
        EXPECT_EQ(Las(Dok(f.text)), LasResultat::Lagad);
        EXPECT_EQ(script.messages(), QStringList({ f.notice }));
    }
}

// The program's own save with an item added to one event column list, or taken
// from a list of the parts: the reading completes the lists, so the document is
// not read as it stands, and the notice names the list.
TEST_F(Lasare, AColumnListTheReadingCompletesIsTold)
{
    auto own = NyttDokument();
    own->Handelserna.append(Handelse::Create(QStringLiteral("E")));
    // Gives the event an entry for the document's own columns, as an event made in the program
    // has, so that the unchanged text reads as Ok and the changed ones differ by their list alone.
    own->Handelserna[0]->DefineKolumner(own->HKolumnNamn);
    const QByteArray saved = DokToXMLText(*own);
    // The list with its last item repeated or taken away, its count following.
    const auto changed = [&saved](const char* list, bool more) {
        // Edits a parsed copy of the saved text, so each case starts from the same bytes and
        // differs from them only in the one list.
        pugi::xml_document xml;
        EXPECT_TRUE(xml.load_buffer(saved.constData(), std::size_t(saved.size())));
        pugi::xml_node node = xml.document_element().child("preferences").child(list);
        if (more)
            node.append_copy(node.last_child()).text().set("True");
        else
            node.remove_child(node.last_child());
        // Counted after the change, so that the count agrees with the new number of items. With
        // the old count the reading would add the irregular-count message and hide what this test
        // is about.
        const auto items = std::distance(node.children().begin(), node.children().end());
        // As in the writer's text, the attribute is the index of the last item: with n items it is
        // n - 1.
        node.attribute("count").set_value(items - 1);
        std::ostringstream out;
        // Raw format adds no line breaks or indentation, which would be a second difference from
        // the saved text.
        xml.save(out, "", pugi::format_raw);
        return QByteArray::fromStdString(out.str());
    };
    const qsizetype columns = own->HKolumnNamn.size();
    const struct {
        const char* name;
        QByteArray text;
        LasResultat outcome;
        QStringList notices;
    } cases[] = {
        { "as saved", saved, LasResultat::Ok, {} },
        { "a column shown more", changed("HKolumnAktiv", true), LasResultat::Lagad,
            { DynStrings::strReadListLengthened().arg("HKolumnRitas").arg(columns).arg(columns + 1) } },
        { "a barrier flag less", changed("BKolumnRitas", false), LasResultat::Lagad,
            { DynStrings::strReadListLengthened()
                    .arg("BKolumnRitas")
                    .arg(own->BKolumnRitas.size() - 1)
                    .arg(own->BKolumnRitas.size()) } },
    };
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        script.clearShown();
        dok = NyttDokument();
        EXPECT_EQ(Las(f.text), f.outcome);
        EXPECT_EQ(script.messages(), f.notices);
    }
}

TEST_F(Lasare, OnlyTheFirstUnknownTopLevelNodeIsReported)
{
    ASSERT_EQ(Las(Dok("<extra/><handelse/><annan/>")), LasResultat::Lagad);
    // The second unknown node, annan, brings no message, and the event between the two is still
    // read.
    EXPECT_EQ(script.messages(), QStringList({ "node extra" }));
    EXPECT_EQ(dok->Handelserna.size(), 1);
}

TEST_F(Lasare, KolumnChildShowsItsDiagnosticExceptInAnEvent)
{
    ASSERT_EQ(Las(Dok("<handelse><kolumn>ignored</kolumn></handelse>"
                      "<orsak><kolumn>abc</kolumn><namn>n</namn></orsak><fritext><kolumn><a>1</a>x</kolumn></fritext>"
                      "<barriar><kolumn/></barriar>")),
        LasResultat::Lagad);
    // Plain text appears in both halves of the diagnostic. For mixed content, an element followed
    // by x, the first half is empty and the second is x. The barrier's empty kolumn shows nothing,
    // and in an event the node is handled like any other unknown field.
    EXPECT_EQ(
        script.messages(), QStringList({ NotKept("kolumn", DynStrings::strH()), "kol1 abc kol2 abc", "kol1  kol2 x" }));
    // The name stands after the kolumn node, so this shows that the diagnostic does not end the
    // reading of the element.
    EXPECT_EQ(dok->Handelserna[0]->Orsaker[0]->namn, QStringLiteral("n"));
}

TEST_F(Lasare, ColumnValues)
{
    // Count mismatch: one message naming the event node, the pair still read; an
    // unpaired last key is ignored; a key without text is the empty name; a value
    // without text keeps the empty value.
    ASSERT_EQ(Las(Dok("<Handelse><kolumner count='4'><kolumnnamn>Own</kolumnnamn><kolumndata>1</kolumndata>"
                      "<kolumnnamn>Who was involved?</kolumnnamn><kolumndata/><kolumnnamn/><kolumndata>e</kolumndata>"
                      "<kolumnnamn>Unpaired</kolumnnamn></kolumner></Handelse>")),
        LasResultat::Lagad);
    // The notice that the node is not written back as it stands comes before the count message;
    // both name the node with its capital letter, as the document spells it.
    EXPECT_EQ(script.messages(),
        QStringList({ NotAsWritten("Handelse", DynStrings::strReadInDocument()), kIrreg + "Handelse" }));
    const Dictionary& k = dok->Handelserna[0]->Kolumner;
    // "Who was involved?" is among the default columns and keeps its place there. Only Own and the
    // empty name are new, and they are appended in reading order.
    EXPECT_EQ(k.keys(), dok->HKolumnNamn.mid(3) + QStringList({ "Own", "" }));
    EXPECT_EQ(k.value(QStringLiteral("Own")).toText(), QStringLiteral("1"));
    EXPECT_EQ(k.value(QStringLiteral("")).toText(), QStringLiteral("e"));
    EXPECT_FALSE(k.hasKey(QStringLiteral("Unpaired")));
}

TEST_F(Lasare, EventsTakeTheColumnNamesInForceWhenTheyAreRead)
{
    // The fourth of the four names, Own, is the first one that gets an entry in an event. The
    // first event was read before the settings and keeps the default names; a later change of the
    // list does not rename its keys.
    ASSERT_EQ(Las(Dok("<handelse/><preferences><HKolumnNamn count='3'><namn>a</namn><namn>b</namn><namn>c</namn>"
                      "<namn>Own</namn></HKolumnNamn></preferences><handelse/>")),
        LasResultat::Lagad);
    EXPECT_EQ(dok->Handelserna[0]->Kolumner.keys().first(), QStringLiteral("What happened?"));
    EXPECT_EQ(dok->Handelserna[1]->Kolumner.keys().first(), QStringLiteral("Own"));
}

// Settings read after the parts (which a Save never writes) still decide what every
// part draws, at every depth.
TEST_F(Lasare, PartsDrawTheFieldsOfTheSettingsReadLast)
{
    // The settings come twice, all False before the parts and all True after them. A part that
    // took its flags when it was read would still hold False, and the cause beneath a cause shows
    // that the nested level is reached.
    ASSERT_EQ(Las(Dok(Installningar("False")
                  + "<handelse idnr='H1'/><orsak idnr='H1-O1'><parentID>H1</parentID></orsak>"
                    "<orsak idnr='H1-O1.1'><parentID>H1-O1</parentID></orsak><barriar idnr='H1-B'/>"
                    "<avvikelse idnr='H1-A'/><fritext idnr='H1-T1'/>"
                  + Installningar("True"))),
        LasResultat::Lagad);
    const Handelse& h = *dok->Handelserna.at(0);
    EXPECT_EQ(h.Orsaker.at(0)->dennaKolumnRitas, QList<bool>(5, true));
    EXPECT_EQ(h.Orsaker.at(0)->Orsaker.at(0)->dennaKolumnRitas, QList<bool>(5, true));
    EXPECT_EQ(h.Barriaren->dennaKolumnRitas, QList<bool>(5, true));
    EXPECT_EQ(h.Avvikelsen->dennaKolumnRitas, QList<bool>(7, true));
    EXPECT_EQ(h.Fritexter.at(0)->dennaKolumnRitas, QList<bool>(5, true));

    // A part the text ends in, read by the recovering reading, draws them as well.
    ASSERT_EQ(Las("<root>" + Installningar("True") + "<handelse idnr='H1'/><barriar idnr='H1-B'><namn>x</namn>"),
        LasResultat::Lagad);
    EXPECT_EQ(dok->Handelserna.at(0)->Barriaren->dennaKolumnRitas, QList<bool>(5, true));
}

// A document of the sibling product ends the read where its information stands,
// without the closing steps: what was read before is left as it was built, the
// parts without the settings' drawn-field flags too.
TEST_F(Lasare, ARefusedDocumentLeavesThePartsReadBeforeAsBuilt)
{
    // The settings stand first with all flags True, so the values to hand out are known when the
    // refusal comes. It is the closing step that would hand them out, and that step is not
    // reached.
    ASSERT_EQ(Las(Dok(Installningar("True")
                  + "<handelse idnr='H1'/><orsak idnr='H1-O1'><parentID>H1</parentID></orsak>"
                    "<orsak idnr='H1-O1.1'><parentID>H1-O1</parentID></orsak><barriar idnr='H1-B'/>"
                    "<avvikelse idnr='H1-A'/><fritext idnr='H1-T1'/><dokumentinformation creator='ZUDUR'/>")),
        LasResultat::StangFonster);
    const Handelse& h = *dok->Handelserna.at(0);
    // The expected flags are taken from newly created parts, so the test follows the defaults if
    // they change.
    const auto orsak = Orsak::Create(QString());
    EXPECT_EQ(h.Orsaker.at(0)->dennaKolumnRitas, orsak->dennaKolumnRitas);
    EXPECT_EQ(h.Orsaker.at(0)->Orsaker.at(0)->dennaKolumnRitas, orsak->dennaKolumnRitas);
    EXPECT_EQ(h.Barriaren->dennaKolumnRitas, Barriar::Create(QString())->dennaKolumnRitas);
    EXPECT_EQ(h.Avvikelsen->dennaKolumnRitas, Avvikelse::Create(QString())->dennaKolumnRitas);
    EXPECT_EQ(h.Fritexter.at(0)->dennaKolumnRitas, Fritext::Create(QString())->dennaKolumnRitas);
}

TEST_F(Lasare, PreferencesLists)
{
    // Covers what a settings list can hold: an empty parameter, an unknown parameter, flags under
    // other item names, too many items and too few.
    ASSERT_EQ(Las(Dok("<preferences>"
                      "<DokumentParametrar count='2'><gridSize>30</gridSize><Distans/><nyNyckel>x</nyNyckel>"
                      "</DokumentParametrar>"
                      "<BKolumnRitas count='4'><x>True</x><y>False</y><B>True</B><B>True</B><B>True</B></BKolumnRitas>"
                      "<AKolumnRitas count='6'><A>True</A><A>True</A><A>True</A><A>True</A><A>True</A><A>True</A>"
                      "<A>True</A><A>True</A><A>True</A></AKolumnRitas>"
                      "<HKolumnNamn count='9'><namn>0</namn><namn>1</namn><namn>2</namn><namn>3</namn><namn>4</namn>"
                      "<namn>5</namn><namn>6</namn><namn>7</namn><namn>Added</namn><namn/></HKolumnNamn>"
                      "<HKolumnAktiv count='7'><aktiv>False</aktiv><aktiv>False</aktiv><aktiv>False</aktiv>"
                      "<aktiv>False</aktiv></HKolumnAktiv>"
                      "<unknown/></preferences>")),
        LasResultat::Lagad);
    // Only AKolumnRitas (nine items, count 6) and HKolumnAktiv (four items, count 7) disagree.
    EXPECT_EQ(script.messages(),
        QStringList({ NotAsWritten("Distans", DynStrings::strReadInPreferences()), kIrreg + "preferences",
            kIrreg + "preferences" }));
    const Dictionary& p = dok->DokumentParametrar;
    // A parameter from a document is kept as text even when it looks like a number, so its kind
    // changes when it is read. Distans was empty in the document and keeps its integer default 60.
    EXPECT_EQ(p.value(QStringLiteral("gridSize")).kind(), Value::Kind::Text);
    EXPECT_EQ(p.value(QStringLiteral("gridSize")).toText(), QStringLiteral("30"));
    EXPECT_EQ(p.value(QStringLiteral("Distans")).toInteger(), 60);
    // An unknown parameter is kept and goes to the end, so the order of the known ones does not
    // change.
    EXPECT_EQ(p.key(p.count() - 1), QStringLiteral("nyNyckel"));
    // Flags are taken by position and not by name: x and y fill the first two places like any B
    // item.
    EXPECT_EQ(dok->BKolumnRitas, QList<bool>({ true, false, true, true, true }));
    // Nine items were read, and the list is cut to its own length of seven.
    EXPECT_EQ(dok->AKolumnRitas, QList<bool>(7, true));
    // The event lists grow to the longest; the first three columns stay shown.
    EXPECT_EQ(dok->HKolumnNamn.size(), 10);
    EXPECT_EQ(dok->HKolumnNamn[8], QStringLiteral("Added"));
    EXPECT_EQ(dok->HKolumnNamn[9], QString());
    // Four False values were read. The first three are turned back to true, the fourth stays
    // false, places five to eight keep their earlier true, and the two places grown for the new
    // names are false.
    EXPECT_EQ(dok->HKolumnAktiv, QList<bool>({ true, true, true, false, true, true, true, true, false, false }));
    // This list is not in the document at all, but it still has to follow the ten names: eight
    // earlier values, then false for the two new columns.
    EXPECT_EQ(dok->HKolumnRitas, QList<bool>({ true, true, true, true, true, true, true, true, false, false }));
}

TEST_F(Lasare, EmptyTextFailsTwiceAndLeavesAnEmptyAnalysis)
{
    // An old event and a changed parameter are put in beforehand, to tell what a failed reading
    // clears from what it leaves alone.
    dok->Handelserna.append(Handelse::Create(QStringLiteral("old")));
    dok->DokumentParametrar.setValue(QStringLiteral("gridSize"), qint64(33));
    EXPECT_EQ(Las(QByteArray()), LasResultat::Misslyckades);
    // The first message announces the repair attempt, and the second comes when that attempt fails
    // too and carries the error code.
    ASSERT_EQ(script.messages().size(), 2);
    EXPECT_TRUE(script.messages()[0].endsWith(QStringLiteral("\nI will try to fix this!")));
    EXPECT_TRUE(script.messages()[1].contains(QStringLiteral(". Error Code: ")));
    // The old event is gone although nothing was read in its place, while the parameter set to 33
    // survives. A caller cannot count on the earlier analysis after a failure.
    EXPECT_TRUE(dok->Handelserna.isEmpty());
    EXPECT_EQ(dok->DokumentParametrar.value(QStringLiteral("gridSize")).toInteger(), 33);
}

TEST_F(Lasare, CleaningRetryKeepsLineBreaksAndTabs)
{
    QByteArray text = Dok("<handelse><namn>a\tb\r\nc\x01</namn><beskrivning>x\ry</beskrivning></handelse>");
    // Dok takes a C string, which would end at a zero byte, so the byte is put in after the text
    // is built.
    text.insert(text.indexOf("</namn>"), '\0');
    EXPECT_EQ(Las(text), LasResultat::Lagad);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].endsWith(QStringLiteral("I will try to fix this!")));
    // XML reads a raw CR LF or CR as a line feed.
    EXPECT_EQ(dok->Handelserna[0]->namn, QStringLiteral("a\tb\nc"));
    EXPECT_EQ(dok->Handelserna[0]->beskrivning, QStringLiteral("x\ny"));
}

// A document with a reference to a character that XML forbids, or with an "&"
// that begins no reference, is one libxml2 refuses: the cleaning retry leaves the
// reference out (an "&" that begins none stays as text) with the damaged-document
// notice; the rest of the text stays, and what the program then writes is
// well-formed.
TEST_F(Lasare, ForbiddenCharacterReferencesAreLeftOutAndTheRestKept)
{
    const QString notice = DynStrings::strErrorFix();
    // 55296 is 0xD800 and 65535 is 0xFFFF, so the forbidden values are tried in both notations.
    // 0x110000 is one past the last character. 4294967361 is 2^32 + 65 and would turn into "A" if
    // the number wrapped at 32 bits; it has to be left out, whereas the 41 with its many leading
    // zeros is a real "A".
    const struct {
        const char* namn;
        const char* last;
        // True where the document is refused at first and needs the cleaning retry. That includes
        // the last case, which holds no forbidden character but only an "&" that begins no
        // reference; a capital X does not begin one either.
        bool forbjuden;
    } fall[] = {
        { "Pump &#0; tail", "Pump  tail", true },
        { "a&#xD800;b&#xDFFF;c&#55296;d", "abcd", true },
        { "a&#xFFFE;b&#xFFFF;c&#65535;d", "abcd", true },
        { "a&#1;b&#31;c&#x8;d", "abcd", true },
        { "a&#x110000;b&#4294967361;c&#x0000000000000041;d", "abcAd", true },
        { "<!-- &#0; -->a&#0;b", "ab", true },
        // References are read once: what stands around one left out is text.
        { "a&#0&#0;;b&#x&#1;D800;c", "a&#0;b&#xD800;c", true },
        { "a&amp;#0;b&#38;#1;c", "a&#0;b&#1;c", false },
        { "&#9;&#10;&#13;&#65;&#x1F600;&#xe9;&#xD7FF;&#xE000;", "\t\n\rA\U0001F600\u00E9\uD7FF\uE000", false },
        { "<![CDATA[a&#0;b]]>", "a&#0;b", false },
        { "a&#12b &#;c &#x;d &#X41;e", "a&#12b &#;c &#x;d &#X41;e", true },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        script.clearShown();
        dok = NyttDokument();
        // The reference alone decides the outcome: an allowed one, or text that merely looks like
        // one after decoding or inside CDATA, has to read as Ok.
        ASSERT_EQ(Las(Dok((QByteArray("<handelse><namn>") + f.namn + "</namn></handelse>").constData())),
            f.forbjuden ? LasResultat::Lagad : LasResultat::Ok);
        ASSERT_EQ(dok->Handelserna.size(), 1);
        EXPECT_EQ(dok->Handelserna[0]->namn.toStdString(), f.last);
        EXPECT_EQ(script.messages().isEmpty(), !f.forbjuden);
        // value(0) gives an empty string when there is no message, so a missing notice fails the
        // check instead of indexing past the end.
        EXPECT_TRUE(!f.forbjuden || script.messages().value(0).endsWith(notice));
        // Writes the document that was just read, so a character XML forbids that slipped into the
        // model would show up here. An empty string is the answer for a well-formed text.
        EXPECT_EQ(StriktXmlFel(DokToXMLText(*dok)), QString());
    }
}

// A forbidden reference wherever it stands (after a DOCTYPE, beside attribute
// values holding markup, inside an attribute value) refuses the document, which
// opens without its file with the notice. Where the cleaning retry makes it
// well-formed, the rest of the text stays.
TEST_F(Lasare, ForbiddenReferencesAreFoundWhereverTheyStand)
{
    const QString notice = DynStrings::strErrorFix();
    const struct {
        const char* text;
        QStringList ovriga; // the messages after the notice
        // Cases that leave this out get true. Only the two with "<" in an attribute value set it
        // to false, and for them the name is not checked.
        bool hel = true; // the cleaning retry reads it whole ("<" in an attribute it does not mend)
    } fall[] = {
        { "<!DOCTYPE root SYSTEM \"<!--\"><root><handelse><namn>Pump &#0; tail</namn></handelse></root>",
            { DynStrings::strErrorEntitet() } },
        { "<!DOCTYPE root [<!ENTITY e '<?'>]><root><handelse><namn>Pump &#0; tail</namn></handelse></root>",
            { DynStrings::strErrorEntitet() } },
        { "<root><handelse y=\"<!--\"><namn>Pump &#0; tail</namn></handelse></root>",
            { NotKept("y", DynStrings::strH()) }, false },
        { "<root><handelse y='<![CDATA[' z=\"<?\"><namn>Pump &#0; tail</namn></handelse></root>",
            { NotKept("y", DynStrings::strH()) }, false },
        { "<root><handelse idnr='H&#0;1'><namn>Pump&#32; tail</namn></handelse></root>", {} },
        { "<root><x a='&#xFFFE;'/><handelse><namn>Pump&#32; tail</namn></handelse></root>", { "node x" } },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.text);
        script.clearShown();
        dok = NyttDokument();
        ASSERT_EQ(Las(f.text), LasResultat::Lagad);
        // Stops the case before messages()[0] is used on an empty list.
        ASSERT_FALSE(script.messages().isEmpty());
        EXPECT_TRUE(script.messages()[0].endsWith(notice));
        EXPECT_EQ(script.messages().mid(1), f.ovriga);
        ASSERT_EQ(dok->Handelserna.size(), 1);
        if (f.hel) {
            // There are two spaces in either form: "Pump &#0; tail" keeps the one on each side of
            // the reference left out, and in "Pump&#32; tail" the allowed reference is itself a
            // space.
            EXPECT_EQ(dok->Handelserna[0]->namn.toStdString(), "Pump  tail");
        }
        // Matters for the case with &#0; inside idnr, where the id would otherwise carry a zero
        // character. It is checked in all cases, those not read whole included.
        EXPECT_FALSE(dok->Handelserna[0]->IDNRStr.contains(QChar(0)));
        EXPECT_EQ(StriktXmlFel(DokToXMLText(*dok)), QString());
    }
}

// A value is all its character data and CDATA sections in order; comments and
// processing instructions inside it are no part of it and cut nothing off, but a
// Save would drop them: the document opens without its file, with the notice
// naming the first.
TEST_F(Lasare, MarkupInsideAValueCutsNothingOff)
{
    // The comment inside xpos is in every round. It is what the CDATA case reports, as its name
    // holds no comment. In the last case the parts join to "a&", the literal "&amp;" from the
    // CDATA section, "A" and "z".
    const struct {
        const char* namn;
        const char* last;
        const char* firstNotKept;
    } fall[] = {
        { "Pump<!-- note --> tail", "Pump tail", "#comment" },
        { "A<![CDATA[<B>]]> tail", "A<B> tail", "#comment" },
        { "Pump<?pi x?> tail", "Pump tail", "pi" },
        { "<!--a-->a&amp;<![CDATA[&amp;]]><?p?>&#65;<![CDATA[]]>z<!--b-->", "a&&amp;Az", "#comment" },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        script.clearShown();
        dok = NyttDokument();
        const QByteArray namn = f.namn;
        ASSERT_EQ(Las(Dok(("<handelse><namn>" + namn + "</namn><xpos>1<!--c-->2</xpos></handelse>").constData())),
            LasResultat::Lagad);
        // One notice per document, though most rounds have markup in both the name and the
        // position.
        EXPECT_EQ(script.messages(), QStringList({ NotKept(f.firstNotKept, DynStrings::strH()) }));
        ASSERT_EQ(dok->Handelserna.size(), 1);
        EXPECT_EQ(dok->Handelserna[0]->namn, QString::fromUtf8(f.last));
        // The two pieces are joined before they are read as a number: "1" and "2" give 12, not 1.
        EXPECT_EQ(dok->Handelserna[0]->Xpos, 12);
    }
}

// Each attribute is read as it is written, however many of an element's
// attributes have a prefix or a reference: the reader spells each such name or
// value out in text of its own, and all of an element's are held at once.
TEST_F(Lasare, EveryAttributeOfAnElementIsReadAsWritten)
{
    // The idnr stands after three prefixed attributes in one case and before two with references
    // in another, so a name or value spelled out later must not overwrite one still in use. Of
    // several attributes that are not kept, the first is named.
    const struct {
        const char* text;
        QStringList meddelanden;
        const char* idnr;
    } fall[] = {
        { "<handelse idnr='H&#38;1' x='a&#38;b' y='c&#38;d'><namn>t</namn></handelse>",
            { NotKept("x", DynStrings::strH() + " H&1") }, "H&1" },
        { "<handelse p:a='1' q:b='2' r:c='3' idnr='H1'><namn>t</namn></handelse>",
            { NotKept("p:a", DynStrings::strH() + " H1") }, "H1" },
        { "<handelse idnr='H1'><namn p:a='1' q:b='2' r:c='3'>t</namn></handelse>",
            { NotKept("p:a", DynStrings::strH() + " H1") }, "H1" },
        { "<dokumentinformation creator='A&#38;B' version='1&#38;2' p:a='&#38;' q:b='&#38;'/>"
          "<handelse idnr='H1'><namn>t</namn></handelse>",
            { NotKept("p:a", DynStrings::strReadInDocument()), DynStrings::strErrorVersion() + "1&2)" }, "H1" },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.text);
        script.clearShown();
        dok = NyttDokument();
        EXPECT_EQ(Las(Dok(f.text)), LasResultat::Lagad);
        EXPECT_EQ(script.messages(), f.meddelanden);
        ASSERT_EQ(dok->Handelserna.size(), 1);
        // Shows that the reference in the id is resolved, H&#38;1 becoming H&1, and that the id is
        // intact after the element's other attributes were read.
        EXPECT_EQ(dok->Handelserna[0]->IDNRStr.toStdString(), f.idnr);
        EXPECT_EQ(dok->Handelserna[0]->namn, QStringLiteral("t"));
    }
}

TEST_F(Lasare, DocumentInformation)
{
    struct Fall {
        const char* info;
        LasResultat resultat;
        QStringList meddelanden;
        int handelser;
    };
    const QString version = DynStrings::strErrorVersion();
    // A refusal depends on the creator, whatever its letter case. Another version only brings a
    // message, and the outcome stays Ok; a missing version leaves the message with nothing before
    // its closing bracket. A version in capitals counts as the same one.
    const Fall fall[] = {
        { "<dokumentinformation creator='zudur' version='x'/>", LasResultat::StangFonster,
            { DynStrings::strErrorZUDUR() }, 0 },
        { "<dokumentinformation version='Version 1.0 Build 1' creator='DOVAZ'/>", LasResultat::Ok,
            { version + "Version 1.0 Build 1)" }, 2 },
        { "<dokumentinformation creator='other'/>", LasResultat::Ok, { version + ")" }, 2 },
        { "<dokumentinformation version='VERSION 1.13.0 BUILD 50 FOR WINDOWS 64-BIT'/>", LasResultat::Ok, {}, 2 },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.info);
        script.clearShown();
        EXPECT_EQ(Las(Dok(QByteArray(f.info) + "<handelse/><handelse/>")), f.resultat);
        EXPECT_EQ(script.messages(), f.meddelanden);
        // The two events stand after the information node, so 0 means that the reading ended there
        // and 2 that it went on. The document is kept between rounds, and events left from an
        // earlier one would make the number larger.
        EXPECT_EQ(dok->Handelserna.size(), f.handelser);
    }
}

// The reader shows nothing while it reads: every message comes back with the
// result, in the order the reading met its cause, and the caller shows them.
TEST_F(Lasare, TheReaderShowsNothingAndReturnsItsMessagesInOrder)
{
    dok->Handelserna.append(Handelse::Create(QStringLiteral("old")));
    // Selects an event that the reading is about to remove.
    dok->valtElement = dok->Handelserna[0];
    // Calls the reader directly and not through Las, which would show the messages and make the
    // next check meaningless.
    const ReadReport lasning = DokFromXML(*dok,
        "<!DOCTYPE root [<!ENTITY e 'x'>]><root>"
        "<dokumentinformation creator='DOVAZ' version='old'/>"
        "<preferences><AKolumnRitas count='5'><A>True</A></AKolumnRitas></preferences>"
        "<fritext/><okand/><handelse><namn>first</namn><kolumner count='3'><k>a</k><v>b</v></kolumner></handelse>"
        "<orsak><parentID>none</parentID><kolumn>x</kolumn></orsak><annan/><handelse><namn>&e;</namn></handelse>"
        "</root>");
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_EQ(lasning.outcome, LasResultat::Lagad);
    // The list order follows the document: entity, version, settings, the free text before any
    // event, okand, the columns and the kolumn node. The cause with an unknown owner adds nothing,
    // as the message on misplaced parts is already there, and neither does the second unknown node
    // annan.
    EXPECT_EQ(lasning.messages,
        QStringList({ DynStrings::strErrorEntitet(), DynStrings::strErrorVersion() + "old)", kIrreg + "preferences",
            DynStrings::strReadListLengthened().arg("AKolumnRitas", "1", "7"),
            "Irregular document: parts without an event or owner were attached to the current event or left out.",
            "node okand", kIrreg + "handelse", "kol1 x kol2 x" }));
    // The selection must not keep pointing to an event that no longer belongs to the document.
    EXPECT_EQ(dok->valtElement, nullptr);
    ASSERT_EQ(dok->Handelserna.size(), 2);
    EXPECT_EQ(dok->Handelserna[0]->namn, QStringLiteral("first"));
}

TEST_F(Lasare, OnlyABarrierReadsItsLabelArea)
{
    // Four different numbers, so that a value read into the wrong field shows. The parentID at the
    // end gives the cause its owner and does no harm in the other kinds.
    const QByteArray yta = "<textensYtaX>40</textensYtaX><textensYtaY>90</textensYtaY><textensYtaW>57</textensYtaW>"
                           "<textensYtaH>18</textensYtaH><parentID>H1</parentID>";
    ASSERT_EQ(Las(Dok("<handelse idnr='H1'>" + yta + "</handelse><orsak>" + yta + "</orsak><avvikelse>" + yta
                  + "</avvikelse><fritext>" + yta + "</fritext><barriar>" + yta + "</barriar>")),
        LasResultat::Lagad);
    const Handelse& h = *dok->Handelserna[0];
    // The casts give the list one element type; without them the pointers to the different kinds
    // could not stand in one braced list.
    for (const QORSObjekt* e : { static_cast<const QORSObjekt*>(&h), static_cast<const QORSObjekt*>(h.Orsaker[0].get()),
             static_cast<const QORSObjekt*>(h.Avvikelsen.get()), static_cast<const QORSObjekt*>(h.Fritexter[0].get()) })
        EXPECT_EQ(QList<qint64>({ e->textensYtaX, e->textensYtaY, e->textensYtaW, e->textensYtaH }),
            QList<qint64>({ 0, 0, 0, 0 }));
    const Barriar& b = *h.Barriaren;
    EXPECT_EQ(QList<qint64>({ b.textensYtaX, b.textensYtaY, b.textensYtaW, b.textensYtaH }),
        QList<qint64>({ 40, 90, 57, 18 }));
}

TEST_F(Lasare, AnOlderSnapshotNeverTakesAddedColumnsAway)
{
    // The three event lists run in parallel, so each of them gets an entry for both new columns.
    dok->HKolumnNamn << QStringLiteral("Added A") << QStringLiteral("Added B");
    dok->HKolumnAktiv << true << true;
    dok->HKolumnRitas << true << false;
    // Passes the text's source, which Las does not, and so has to call Shown itself.
    ASSERT_EQ(Shown(DokFromXML(*dok,
                  Dok("<preferences><HKolumnNamn count='7'><namn>0</namn><namn>1</namn><namn>2</namn><namn>3</namn>"
                      "<namn>4</namn><namn>5</namn><namn>6</namn><namn>7</namn></HKolumnNamn></preferences>"),
                  Textkalla::Ogonblicksbild)),
        LasResultat::Ok);
    EXPECT_EQ(script.messages(), QStringList());
    // Eight names were read and ten are kept: the snapshot's names replace the first eight, and
    // the two added columns stay behind them. Unlike in a document from a file, the shorter list
    // brings no notice.
    EXPECT_EQ(dok->HKolumnNamn.size(), 10);
    EXPECT_EQ(dok->HKolumnNamn.mid(7), QStringList({ "7", "Added A", "Added B" }));
    // The differing flags true and false show that the added columns keep their own values and are
    // not filled with a default.
    EXPECT_EQ(dok->HKolumnRitas.mid(8), QList<bool>({ true, false }));
}

// Names are compared a word at a time: every length up to beyond two words, each
// differing in any one byte or in length, against the plain comparison.
TEST(NameComparison, AgreesWithThePlainComparisonAtEveryLengthAndPlace)
{
    // With 21 letters the lengths run from 0 to 21, which passes two words of eight bytes and
    // leaves every possible remainder after the last whole word.
    const std::string alphabet = "abcdefghijklmnopqrstu";
    for (std::size_t length = 0; length <= alphabet.size(); ++length) {
        const std::string name = alphabet.substr(0, length);
        // Compares with a copy, so the contents have to match and not merely the address.
        EXPECT_TRUE(SameName(name, std::string(name))) << name;
        // A name that is a prefix of the other must not be equal, whichever of the two comes
        // first.
        EXPECT_FALSE(SameName(name, name + "x")) << name;
        EXPECT_FALSE(SameName(name + "x", name)) << name;
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = name;
            // Flipping this bit changes the case of the letter, "a" (0x61) to "A" (0x41). It is
            // the smallest difference, a single bit, and shows that SameName itself tells letter
            // case apart.
            other[at] = char(other[at] ^ 0x20);
            EXPECT_FALSE(SameName(name, other)) << name << " / " << other;
        }
    }
}
