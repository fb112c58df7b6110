// Characters that a document cannot hold never leave the analysis without a word:
// the change that brought them in is recorded without them, and the user is told
// which texts lost what.

#include "ScriptedUserInteraction.h"
#include "StriktXml.h"
#include "TestDokument.h"
#include "editing/Handelselista.h"
#include "editing/Undo.h"
#include "fileformat/DokFromXML.h"
#include "fileformat/DokToXML.h"

#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// Installs the scripted user interaction for the length of a test, so that messages the code under
// test shows are collected in script instead of reaching a real user. The temporary folder gives
// each test a place for its autosave file and removes it again with the fixture.
class UnwritableCharacters : public ::testing::Test
{
protected:
    ScriptedUserInteraction script;
    QTemporaryDir documentFolder;

    void SetUp() override
    {
        // The registered pointer refers to a member of the fixture, so TearDown has to take it
        // back before that member is destroyed.
        SetUserInteraction(&script);
        ASSERT_TRUE(documentFolder.isValid());
    }
    void TearDown() override { SetUserInteraction(nullptr); }

    std::unique_ptr<Dokument> Numbered()
    {
        // Renumbering comes before a test dirties any text, because the expected messages name
        // parts by number: "E1", "E1-C1.1", "E1-T2".
        auto dok = NyttDokument(2);
        RenumberAll(*dok);
        return dok;
    }
};

// Where a text sits in the analysis, and the words the message uses for it.
struct Field {
    const char* namn;
    // Returns a reference into whichever document it is given, so one entry serves to plant the
    // dirty text, to read it after the snapshot and to find the same text in a reloaded document.
    // The lambdas spell out QString& because a deduced return type would be a copy.
    std::function<QString&(Dokument&)> text;
    QString inMessage;
};

// Indexes count from zero and the names in messages from one: Fritexter[1] is "E1-T2",
// Orsaker[0]->Orsaker[0] is "E1-C1.1". The entries are matched with contains, so "E1-D Title
// (Expected" may stop in the middle of the parenthesis.
const Field kFields[] = {
    { "event title", [](Dokument& d) -> QString& { return d.Handelserna[1]->namn; }, QStringLiteral("E2 Title") },
    { "event description", [](Dokument& d) -> QString& { return d.Handelserna[0]->beskrivning; },
        QStringLiteral("E1 Description") },
    { "sub-cause factor", [](Dokument& d) -> QString& { return d.Handelserna[0]->Orsaker[0]->Orsaker[0]->faktor; },
        QStringLiteral("E1-C1.1 Factor") },
    { "text box", [](Dokument& d) -> QString& { return d.Handelserna[0]->Fritexter[1]->beskrivning; },
        QStringLiteral("E1-T2 Description") },
    { "barrier title", [](Dokument& d) -> QString& { return d.Handelserna[0]->Barriaren->namn; },
        QStringLiteral("E1-B Title") },
    { "expected outcome", [](Dokument& d) -> QString& { return d.Handelserna[0]->Avvikelsen->forvantatUtfall; },
        QStringLiteral("E1-D Expected outcome") },
    { "real outcome title", [](Dokument& d) -> QString& { return d.Handelserna[0]->Avvikelsen->namn2; },
        QStringLiteral("E1-D Title (Expected") },
};

// Control characters, the two noncharacters at the end of the plane, and surrogates without a
// partner: XML 1.0 allows none of them. In the reversed pair neither half has its partner, so both
// must go, while the message is checked just for the first, U+DC00.
const struct {
    const char* namn;
    QString tecken;
    const char* inMessage;
} kCharacters[] = {
    { "U+0000", QString(QChar(0)), "U+0000" },
    { "U+0001", QString(QChar(1)), "U+0001" },
    { "U+001F", QString(QChar(0x1F)), "U+001F" },
    { "U+FFFE", QString(QChar(0xFFFE)), "U+FFFE" },
    { "U+FFFF", QString(QChar(0xFFFF)), "U+FFFF" },
    { "lone high surrogate", QString(QChar(0xD800)), "U+D800" },
    { "lone low surrogate", QString(QChar(0xDFFF)), "U+DFFF" },
    { "pair in the wrong order", QString(QChar(0xDC00)) + QChar(0xD800), "U+DC00" },
};

// Runs the 7 texts against the 8 characters, 56 rounds, each on a new document so that one round's
// cleaning can't hide a failure in the next.
TEST_F(UnwritableCharacters, AreLeftOutOfTheAnalysisWithAMessageNamingTheText)
{
    for (const Field& falt : kFields) {
        for (const auto& t : kCharacters) {
            SCOPED_TRACE(std::string(falt.namn) + ", " + t.namn);
            auto dok = Numbered();
            dok->autosparfil = documentFolder.filePath(QStringLiteral("a.xml"));
            falt.text(*dok) = QStringLiteral("a") + t.tecken + QStringLiteral("b");
            // The script goes on collecting through the rounds, so the new message is counted from
            // here and not from zero.
            const qsizetype fore = script.messages().size();
            UndoSaveState(*dok);
            // Reads the live document, not the snapshot: recording must clean the analysis itself.
            EXPECT_EQ(falt.text(*dok), QStringLiteral("ab"));
            // Has to stop the test on failure, since back() on the next line needs a list that
            // isn't empty.
            ASSERT_EQ(script.messages().size(), fore + 1);
            const QString message = script.messages().back();
            EXPECT_TRUE(message.contains(falt.inMessage)) << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromLatin1(t.inMessage))) << message.toStdString();
            // What the analysis holds is what a file holds.
            const QByteArray text = DokToXMLText(*dok);
            EXPECT_TRUE(StriktXmlFel(text).isEmpty());
            // Starts without the numbered events of the other document, so the text found below
            // has come through the XML.
            auto last = NyttDokument();
            DokFromXML(*last, text);
            EXPECT_EQ(falt.text(*last), QStringLiteral("ab"));
        }
    }
}

TEST_F(UnwritableCharacters, ColumnNamesLoseThemInTheListAndInEveryEvent)
{
    auto dok = Numbered();
    dok->autosparfil = documentFolder.filePath(QStringLiteral("a.xml"));
    const QString namn = QStringLiteral("Own") + QChar(0xFFFF);
    dok->HKolumnNamn.append(namn);
    for (const auto& h : dok->Handelserna)
        h->DefineKolumner(dok->HKolumnNamn);
    // The value is stored under the name that still holds U+FFFF. It must be found under the
    // cleaned name afterwards, so the key has to change without losing what it points to.
    dok->Handelserna[0]->Kolumner.setValue(namn, QStringLiteral("value"));
    UndoSaveState(*dok);
    EXPECT_EQ(dok->HKolumnNamn.last(), QStringLiteral("Own"));
    for (const auto& h : dok->Handelserna) {
        // An event's keys match the column names from the fourth on; the first three names in the
        // list have no entry in Kolumner.
        ASSERT_EQ(h->Kolumner.keys(), dok->HKolumnNamn.mid(3));
    }
    EXPECT_EQ(dok->Handelserna[0]->Kolumner.value(QStringLiteral("Own")).toText(), QStringLiteral("value"));
    // The name stood in the document's list and in the keys of both events, yet the user gets one
    // message.
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().front().contains(QStringLiteral("U+FFFF")));
}

// Two columns whose names differ only by such a character stay two columns: an
// event keys its values by name, and merged keys would drop a value and shift
// every box field after it.
TEST_F(UnwritableCharacters, ColumnNamesThatWouldBecomeEqualStayApart)
{
    auto dok = Numbered();
    dok->autosparfil = documentFolder.filePath(QStringLiteral("a.xml"));
    const QString dirty = QStringLiteral("Own") + QChar(1);
    // Plain removal would turn these four names into "Own", "Own", "" and "": two collisions, one
    // of them on the empty name.
    dok->HKolumnNamn << QStringLiteral("Own") << dirty << QString(QChar(2)) << QString();
    for (const auto& h : dok->Handelserna)
        h->DefineKolumner(dok->HKolumnNamn);
    // A reference, so the reads after the snapshot see the event's own values as the cleaning left
    // them.
    Dictionary& values = dok->Handelserna[0]->Kolumner;
    values.setValue(QStringLiteral("Own"), QStringLiteral("first"));
    values.setValue(dirty, QStringLiteral("second"));
    values.setValue(QString(QChar(2)), QStringLiteral("third"));
    values.setValue(QString(), QStringLiteral("fourth"));
    UndoSaveState(*dok);
    const QStringList names = dok->HKolumnNamn.mid(3);
    // A set drops duplicates, so equal sizes mean that no two names are the same.
    EXPECT_EQ(QSet<QString>(names.cbegin(), names.cend()).size(), names.size()) << names.join('|').toStdString();
    // The names that were clean from the start keep their spelling and their position, "Own"
    // fourth from the end and the empty one last. What the two cleaned names become is left open,
    // as long as they are distinct.
    EXPECT_EQ(names.at(names.size() - 4), QStringLiteral("Own"));
    EXPECT_EQ(names.last(), QString());
    for (const auto& h : dok->Handelserna)
        ASSERT_EQ(h->Kolumner.keys().join('|'), names.join('|'));
    // The values are looked up by position in the name list: "first" to "fourth" must still belong
    // to the same columns, whatever the middle two are now called.
    EXPECT_EQ(values.value(names.at(names.size() - 4)).toText(), QStringLiteral("first"));
    EXPECT_EQ(values.value(names.at(names.size() - 3)).toText(), QStringLiteral("second"));
    EXPECT_EQ(values.value(names.at(names.size() - 2)).toText(), QStringLiteral("third"));
    EXPECT_EQ(values.value(names.last()).toText(), QStringLiteral("fourth"));
    // And so does the file.
    auto last = NyttDokument();
    DokFromXML(*last, DokToXMLText(*dok));
    EXPECT_EQ(last->Handelserna[0]->Kolumner, values);
}

TEST_F(UnwritableCharacters, TextsADocumentHoldsAreLeftAsTheyAreAndNothingIsSaid)
{
    auto dok = Numbered();
    dok->autosparfil = documentFolder.filePath(QStringLiteral("a.xml"));
    // Holds the neighbours of what is removed: a proper surrogate pair (U+1F600), U+FFFD just
    // below U+FFFE, and U+E000 just after the last surrogate. Tab, line feed and a lone carriage
    // return are control characters that XML allows, and "Chr(29)" is seven ordinary characters.
    const QString text = QStringLiteral("tab\tlf\ncr\rcrlf\r\n\U0001F600 \uFFFD \uE000 \u00e5 Chr(29)");
    for (const Field& falt : kFields)
        falt.text(*dok) = text;
    UndoSaveState(*dok);
    for (const Field& falt : kFields)
        EXPECT_EQ(falt.text(*dok), text) << falt.namn;
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(UnwritableCharacters, OneMessageListsEveryTextOnce)
{
    auto dok = Numbered();
    dok->autosparfil = documentFolder.filePath(QStringLiteral("a.xml"));
    // Three characters go from one title, one of them twice, and still "E1 Title" may occur just
    // once in the message.
    dok->Handelserna[0]->namn = QString(QChar(1)) + QChar(2) + QStringLiteral("x") + QChar(1);
    dok->Handelserna[1]->beskrivning = QStringLiteral("y") + QChar(0xFFFE);
    UndoSaveState(*dok);
    ASSERT_EQ(script.messages().size(), 1);
    const QString message = script.messages().front();
    EXPECT_EQ(message.count(QStringLiteral("E1 Title")), 1) << message.toStdString();
    EXPECT_EQ(message.count(QStringLiteral("E2 Description")), 1) << message.toStdString();
    EXPECT_EQ(dok->Handelserna[0]->namn, QStringLiteral("x"));
    // The next change has nothing more to tell.
    UndoSaveState(*dok);
    // The first call cleaned the document in place, so the second finds nothing to remove and the
    // count stays at one.
    EXPECT_EQ(script.messages().size(), 1);
}

} // namespace
