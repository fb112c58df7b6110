// The tree the writer produces: node order, children of each kind, text forms.
#include "FileformatHjalp.h"
#include "ReadingShown.h"
#include "fileformat/DokFromXML.h"
#include "fileformat/DokToXML.h"
#include "fileformat/XmlLasning.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "text/Version.h"

namespace
{

std::shared_ptr<Orsak> NyOrsak(const char* namn)
{
    return Orsak::Create(QString::fromUtf8(namn));
}

// H1 with causes A (A1 (A11), A2) and B, a barrier, a deviation and two text
// boxes; then H2 with nothing. Numbered and linked as renumbering leaves them.
std::unique_ptr<Dokument> TvaHandelser()
{
    auto d = NyttDokument();
    auto h1 = Handelse::Create(QStringLiteral("first"));
    auto a = NyOrsak("A");
    auto a1 = NyOrsak("A1");
    // A11 hangs two levels below A, so the tree is deep enough to tell a pre-order walk from one
    // that goes level by level: pre-order gives A, A1, A11, A2, B.
    a1->AddOrsak(NyOrsak("A11"));
    a->AddOrsak(a1);
    a->AddOrsak(NyOrsak("A2"));
    h1->AddOrsak(a);
    h1->AddOrsak(NyOrsak("B"));
    // The deviation gets no name here, yet the node order test expects "Real outcome" for it. That
    // text comes from the program, not from this fixture.
    h1->Avvikelsen = Avvikelse::Create(QString(), h1);
    h1->Barriaren = Barriar::Create(QStringLiteral("bar"), h1);
    h1->AddFritext(Fritext::Create(QStringLiteral("t1")));
    h1->AddFritext(Fritext::Create(QStringLiteral("t2")));
    // Passing h1 is what gives H2 its parent. The link the other way is set by hand on the next
    // line, and both are needed: H1 is expected to have a childID and H2 a parentID.
    auto h2 = Handelse::Create(QStringLiteral("second"), h1);
    h1->child = h2;
    // Ids below an event start with the event's own. With 1 here, A11 becomes H1-O1.1.1 and the
    // barrier H1-B. Everything is attached before the number is set.
    h1->SetIDNR(1);
    h2->SetIDNR(2);
    d->Handelserna = { h1, h2 };
    return d;
}

// Gives one row for each direct child of rot, in document order, so that a single list comparison
// checks both order and identity. Nested nodes are not visited.
QStringList NamnOchId(const pugi::xml_node& rot)
{
    QStringList rader;
    for (const pugi::xml_node n : rot.children()) {
        QString rad = QString::fromUtf8(n.name());
        // Nodes without an idnr, such as preferences, give their bare name. Where namn is empty
        // the row still ends in the separating space, and pugixml reads a missing namn as empty
        // too, so the two look alike here.
        if (n.attribute("idnr"))
            rad += QLatin1Char(' ') + QString::fromUtf8(n.attribute("idnr").value()) + QLatin1Char(' ')
                + QString::fromUtf8(n.child("namn").text().get());
        rader << rad;
    }
    return rader;
}

// The order counts, since the tests compare whole lists. The link nodes are not in it because they
// depend on the element; MedLankar puts them in right after namn.
const QStringList kGemensamma = { "namn", "beskrivning", "typ", "autopos", "autohojd", "fastvidd", "xpos", "ypos",
    "maxvidd", "fontsize", "rutfont", "h", "w", "linesize", "backcolor", "framecolor", "textcolor", "textensYtaH",
    "textensYtaW", "textensYtaX", "textensYtaY" };

QStringList MedLankar(bool parent, bool child)
{
    // Both names are inserted at index 1, so the later one ends up first. With both links the list
    // starts namn, parentID, childID, beskrivning; swapping the two ifs would turn the links
    // round.
    QStringList namn = kGemensamma;
    if (child)
        namn.insert(1, QStringLiteral("childID"));
    if (parent)
        namn.insert(1, QStringLiteral("parentID"));
    return namn;
}

} // namespace

TEST(Skrivare, EmptyAnalysisHasOnlyDocumentInformationAndPreferences)
{
    const auto d = NyttDokument();
    const auto xml = DokToXML(*d);
    const pugi::xml_node rot = xml->document_element();
    EXPECT_STREQ(rot.name(), "root");
    EXPECT_EQ(BarnNamn(rot), QStringList({ "dokumentinformation", "preferences" }));
    // Taking the first child relies on the order checked just above. This node carries its data in
    // attributes and is expected to have no children.
    const pugi::xml_node info = rot.first_child();
    EXPECT_EQ(QString::fromUtf8(info.attribute("version").value()), ProgrammetsVersion());
    EXPECT_STREQ(info.attribute("creator").value(), "DOVAZ");
    EXPECT_STREQ(info.first_attribute().name(), "version");
    EXPECT_FALSE(info.first_child());
}

TEST(Skrivare, NodeOrderIsEventCausesPreOrderBarrierDeviationTextBoxes)
{
    const auto d = TvaHandelser();
    const auto xml = DokToXML(*d);
    // The fritext rows end in a space because a text box has an empty namn: the "t1" and "t2"
    // given to Create are not written there.
    EXPECT_EQ(NamnOchId(xml->document_element()),
        QStringList({ "dokumentinformation", "preferences", "handelse H1 first", "orsak H1-O1 A", "orsak H1-O1.1 A1",
            "orsak H1-O1.1.1 A11", "orsak H1-O1.2 A2", "orsak H1-O2 B", "barriar H1-B bar",
            "avvikelse H1-A Real outcome", "fritext H1-T1 ", "fritext H1-T2 ", "handelse H2 second" }));
    // Each cause names its owner.
    QStringList agare;
    // Causes are written as flat siblings under the root, so parentID alone carries their nesting.
    // In node order A, A1, A11, A2, B the owners are H1, H1-O1, H1-O1.1, H1-O1, H1.
    for (const pugi::xml_node n : xml->document_element().children("orsak"))
        agare << QString::fromUtf8(n.child("parentID").text().get());
    EXPECT_EQ(agare, QStringList({ "H1", "H1-O1", "H1-O1.1", "H1-O1", "H1" }));
}

TEST(Skrivare, ChildrenOfEachKind)
{
    const auto d = TvaHandelser();
    const auto xml = DokToXML(*d);
    const pugi::xml_node rot = xml->document_element();
    const pugi::xml_node h1 = rot.child("handelse");
    EXPECT_EQ(BarnNamn(h1), MedLankar(false, true) + QStringList({ "kolumner", "rad" }));
    // next_sibling with a name skips the causes, barrier, deviation and text boxes between the two
    // events and lands on H2, which has a parent but no child.
    EXPECT_EQ(BarnNamn(h1.next_sibling("handelse")), MedLankar(true, false) + QStringList({ "kolumner", "rad" }));
    EXPECT_EQ(BarnNamn(rot.child("orsak")), MedLankar(true, false) + QStringList({ "faktor", "hornRundning" }));
    EXPECT_EQ(BarnNamn(rot.child("barriar")), MedLankar(true, false));
    EXPECT_EQ(BarnNamn(rot.child("fritext")), MedLankar(true, false));
    // autopos occurs twice in a deviation, once among the common children and once after w2. A
    // lookup by name finds only the first, so code that wants the second must go by position.
    EXPECT_EQ(BarnNamn(rot.child("avvikelse")),
        MedLankar(true, false)
            + QStringList({ "forvantatutfall", "verkligtutfall", "xpos2", "ypos2", "h2", "w2", "autopos", "namn2",
                "beskrivning2", "fontsize2", "rutfont2", "linesize2", "backcolor2", "framecolor2", "textcolor2" }));
    // An element linked both ways: parentID before childID.
    d->Handelserna[0]->parent = d->Handelserna[1];
    // A new tree is needed, as the first was built before H1 got a parent. The first four names
    // are enough to show where both links go.
    const auto xml2 = DokToXML(*d);
    EXPECT_EQ(BarnNamn(xml2->document_element().child("handelse")).mid(0, 4),
        QStringList({ "namn", "parentID", "childID", "beskrivning" }));
}

TEST(Skrivare, TextForms)
{
    auto d = TvaHandelser();
    auto& h = *d->Handelserna[0];
    // Zero and False must be written out as values, not left out as if unset. xpos and autopos are
    // not touched here, so their checks below show what a new event holds.
    h.fontSize = 0;
    h.fastVidd = false;
    h.textColor = Colour(0x01000000);
    h.Kolumner.setValue(QStringLiteral("What happened?"), QStringLiteral("leak"));
    // A column with an empty value must still be written as a full pair. It is also set last
    // although its name sorts before "What happened?", so a writer that sorted the columns would
    // fail below.
    h.Kolumner.setValue(QStringLiteral("Extra"), QString());
    const auto xml = DokToXML(*d);
    const pugi::xml_node nod = xml->document_element().child("handelse");
    EXPECT_STREQ(nod.child("xpos").text().get(), "-1");
    EXPECT_STREQ(nod.child("fontsize").text().get(), "0");
    EXPECT_STREQ(nod.child("fastvidd").text().get(), "False");
    EXPECT_STREQ(nod.child("autopos").text().get(), "True");
    EXPECT_STREQ(nod.child("textcolor").text().get(), "&h01000000");
    // Colours are written in the one text form of the value type.
    for (const std::uint32_t v : { 0x0u, 0xFFFFFFFFu, 0x0A1B2C3Du, 0x00FFFFFFu }) {
        // h refers to the event inside d, so each pass writes the new colour. The expected text
        // comes from toText itself, which ties the writer to that function; the literal check on
        // textcolor above pins down the form, eight digits with leading zeros.
        h.backColor = Colour(v);
        const auto igen = DokToXML(*d);
        EXPECT_EQ(QString::fromUtf8(igen->document_element().child("handelse").child("backcolor").text().get()),
            Colour(v).toText());
    }
    // Empty texts give an empty CDATA section, which reads back as an empty value,
    // not as a child without a value (which keeps a field's default).
    EXPECT_EQ(nod.child("beskrivning").first_child().type(), pugi::node_cdata);
    // pugixml also returns "" for the value of a missing node, so this check alone would pass
    // without any CDATA section. The type check before it makes the difference.
    EXPECT_STREQ(nod.child("beskrivning").first_child().value(), "");
    const pugi::xml_node kolumner = nod.child("kolumner");
    // Here count is the number of child nodes, not of columns: two columns, each a name and a data
    // node, give 4. The preference lists count differently.
    EXPECT_STREQ(kolumner.attribute("count").value(), "4");
    EXPECT_EQ(BarnNamn(kolumner), QStringList({ "kolumnnamn", "kolumndata", "kolumnnamn", "kolumndata" }));
    EXPECT_STREQ(kolumner.last_child().previous_sibling().text().get(), "Extra");
    // The last node under the root is H2, which has no columns. Its kolumner node is written all
    // the same, with count 0.
    const pugi::xml_node tom = xml->document_element().last_child().child("kolumner");
    EXPECT_STREQ(tom.attribute("count").value(), "0");
    EXPECT_FALSE(tom.first_child());
}

TEST(Skrivare, DefaultPreferences)
{
    const auto d = NyttDokument();
    const auto xml = DokToXML(*d);
    const pugi::xml_node pref = xml->document_element().child("preferences");
    EXPECT_EQ(BarnNamn(pref),
        QStringList({ "DokumentParametrar", "AKolumnRitas", "BKolumnRitas", "TKolumnRitas", "OKolumnRitas",
            "HKolumnRitas", "HKolumnAktiv", "HKolumnNamn" }));
    const pugi::xml_node par = pref.child("DokumentParametrar");
    // In the preference lists count is the index of the last entry, one less than their number:
    // the 21 parameters below give 20.
    EXPECT_STREQ(par.attribute("count").value(), "20");
    EXPECT_EQ(BarnNamn(par),
        QStringList({ "gridSize", "Distans", "kolumnVidder", "bakgrundsColor", "tabellRandLight", "tabellRandDark",
            "HandelseColor", "linjeColor", "huvudLinjeStorlek", "annanLinjeStorlek", "extraKolumnerSist", "sparaSomJPG",
            "visaAvvikelser", "visaBarriarer", "visaOrsaker", "visaTextrutor", "toppJusteradeH", "visaUtskriftsYta",
            "utskriftsInstallning", "bildSkala", "visaVarningar" }));
    EXPECT_STREQ(par.child("gridSize").text().get(), "20");
    EXPECT_STREQ(par.child("bakgrundsColor").text().get(), "&h00FFFFFF");
    EXPECT_STREQ(par.child("huvudLinjeStorlek").text().get(), "2");
    EXPECT_STREQ(par.child("bildSkala").text().get(), "1.25");

    // count is kept beside the entries rather than worked out from them, so the table shows the
    // rule in numbers: seven entries in AKolumnRitas go with "6", eight in HKolumnRitas with "7".
    struct Lista {
        const char* namn;
        const char* count;
        QStringList poster;
    };
    const QString t = QStringLiteral("True"), f = QStringLiteral("False");
    const Lista listor[] = {
        { "AKolumnRitas", "6", { f, t, t, t, t, t, t } },
        { "BKolumnRitas", "4", { f, t, t, f, f } },
        { "TKolumnRitas", "4", { f, f, t, f, f } },
        { "OKolumnRitas", "4", { f, t, t, t, f } },
        { "HKolumnRitas", "7", QStringList(8, t) },
        { "HKolumnAktiv", "7", QStringList(8, t) },
        { "HKolumnNamn", "7",
            { "IDNR", "Title", "Description", "What happened?", "Who was involved?", "When did it happen?",
                "Where did it happen?", "Reference" } },
    };
    for (const Lista& lista : listor) {
        SCOPED_TRACE(lista.namn);
        const pugi::xml_node nod = pref.child(lista.namn);
        EXPECT_STREQ(nod.attribute("count").value(), lista.count);
        QStringList poster;
        for (const pugi::xml_node post : nod.children())
            poster << QString::fromUtf8(post.text().get());
        EXPECT_EQ(poster, lista.poster);
    }
    // The loop compares only the entries' texts. Their element names differ from list to list, so
    // two of them are checked here.
    EXPECT_STREQ(pref.child("HKolumnAktiv").first_child().name(), "aktiv");
    EXPECT_STREQ(pref.child("HKolumnNamn").first_child().name(), "namn");
}

TEST(Skrivare, EqualDocumentsGiveEqualBytesAndWritingChangesNothing)
{
    const auto d = TvaHandelser();
    const QByteArray forsta = DokToXMLText(*d);
    EXPECT_EQ(DokToXMLText(*d), forsta);
    EXPECT_EQ(d->Handelserna[0]->IDNRStr, QStringLiteral("H1"));
    // The writer does not renumber: ids are written as the elements hold them.
    d->Handelserna[0]->IDNRStr = QStringLiteral("H9");
    EXPECT_TRUE(DokToXMLText(*d).contains("idnr=\"H9\""));
}

TEST(Skrivare, TextsAreEscapedAndSurviveParsing)
{
    auto d = TvaHandelser();
    auto& h = *d->Handelserna[0];
    // Holds what markup gives a meaning to. "]]>" would close a CDATA section early, and an XML
    // parser turns a bare CR LF into LF, so neither can be written just as it stands.
    const QString svart = QStringLiteral("a<b>&\"c'\r\n\tend ]]> Chr(29) \u00e5\U0001F600 &h00FF x");
    h.namn = svart;
    // A raw line break in an attribute value is read back as a space, and a raw quote or < would
    // break the tag, so the id needs other escapes than the element texts.
    h.IDNRStr = QStringLiteral("H\"1\n<");
    h.beskrivning = QStringLiteral("before") + QChar(0) + QChar(1) + QChar(0x1F) + QChar(0xFFFE) + QChar(0xFFFF)
        + QStringLiteral("after");
    // Neither surrogate has its other half: a space follows the high one, and the low one ends the
    // text. Dropping them leaves the spaces on both sides of the first, hence the two spaces
    // expected below.
    h.rutFont = QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" surrogate") + QChar(0xDC00);
    const auto xml = DokToXML(*d);
    const pugi::xml_node nod = xml->document_element().child("handelse");
    EXPECT_EQ(QString::fromUtf8(nod.child("namn").text().get()), svart);
    EXPECT_EQ(QString::fromUtf8(nod.attribute("idnr").value()), QStringLiteral("H\"1\n<"));
    // Characters that XML cannot carry are dropped, never written as references.
    EXPECT_STREQ(nod.child("beskrivning").text().get(), "beforeafter");
    EXPECT_EQ(QString::fromUtf8(nod.child("rutfont").text().get()), QStringLiteral("lone  surrogate"));
    EXPECT_FALSE(DokToXMLText(*d).contains("&#1;"));
}

TEST(Skrivare, ParameterKeysThatNoXmlNameCarriesAreLeftOut)
{
    auto d = NyttDokument();
    // Taken before any key is added, so the sums below show that none of the refused keys got a
    // node. They start with a digit or hyphen, or hold a space, a < or a colon, which XML
    // namespaces reserve.
    const int antal = d->DokumentParametrar.count();
    for (const char* nyckel : { "9lives", "a b", "x<y", "ns:key", ":key", "-a", "" })
        d->DokumentParametrar.setValue(QString::fromUtf8(nyckel), QStringLiteral("v"));
    // Every name XML allows is written, so that what was read is saved.
    const char* const namn[]
        = { "_egen-nyckel.2", "Gr\xc3\xb6\xc3\x9f\x65", "\xef\xbb\xbfgridSize", "\xe6\x97\xa5\xc2\xb7" };
    // QString::fromUtf8 drops a leading U+FEFF. With it the third name would become plain gridSize
    // and overwrite that parameter, leaving one entry too few.
    for (const char* nyckel : namn)
        d->DokumentParametrar.setValue(TextAvUtf8(nyckel), QStringLiteral("kept"));
    const auto xml = DokToXML(*d);
    const pugi::xml_node lista = xml->document_element().child("preferences").child("DokumentParametrar");
    EXPECT_EQ(BarnNamn(lista).size(), antal + qsizetype(std::size(namn)));
    for (const char* nyckel : namn)
        EXPECT_STREQ(lista.child(nyckel).text().get(), "kept") << nyckel;
    // The index rule again: 21 default parameters and 4 added ones make 25 nodes and a count of
    // 24.
    EXPECT_EQ(lista.attribute("count").as_int(), antal + int(std::size(namn)) - 1);
    // libxml2 reads every name back as written (Qt's reader knows only the names of
    // XML's fourth edition, which a leading U+FEFF is not).
    auto igen = NyttDokument();
    ASSERT_EQ(Shown(DokFromXML(*igen, DokToXMLText(*d))), LasResultat::Ok);
    for (const char* nyckel : namn)
        EXPECT_EQ(igen->DokumentParametrar.value(TextAvUtf8(nyckel)).toText(), QStringLiteral("kept")) << nyckel;
    // gridSize must keep its own value beside the key that differs from it only by a leading
    // U+FEFF.
    EXPECT_EQ(igen->DokumentParametrar.value(QStringLiteral("gridSize")).toText(),
        d->DokumentParametrar.value(QStringLiteral("gridSize")).toText());
}
