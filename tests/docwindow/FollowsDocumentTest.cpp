// The window only shows its document: after every menu command the table, the
// picture, the title and the menus show the analysis as it stands, brought up to
// date by the document's announcements alone; and the document places its
// analysis the same whether a window listens or not.
#include "AnalysisSetup.h"
#include "FonsterFixtur.h"
#include "docwindow/BildYta.h"
#include "editing/widgets/Kommandon.h"
#include "fileformat/DokToXML.h"
#include "layout/MinStorlek.h"
#include "layout/Placering.h"
#include "layout/Skrollomfang.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "render/Bildmalning.h"
#include "table/Rader.h"
#include "table/TabellModell.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTemporaryDir>

namespace
{
// Counts the picture's paints.
class Malningar : public QObject
{
public:
    int antal = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++antal;
        return false;
    }
};

// What the picture draws of an analysis: its text, selection, view settings and scale.
QByteArray Ritat(const Dokument& dok)
{
    QByteArray ritat = DokToXMLText(dok);
    ritat += QByteArray::number(qintptr(dok.valtElement.get()));
    for (const char* nyckel : { "visaAvvikelser", "visaBarriarer", "visaOrsaker", "visaTextrutor", "visaUtskriftsYta",
             "bildSkala", "utskriftsInstallning" })
        ritat += dok.DokumentParametrar.value(QLatin1String(nyckel)).toText().toUtf8();
    return ritat;
}

void ExpectShowsItsDocument(const HandelseFonster& f)
{
    const Dokument& dok = f.document().analysis();
    // The title names the document, with its changed mark.
    EXPECT_TRUE(f.windowTitle().contains(dok.titel)) << f.windowTitle().toStdString();
    EXPECT_EQ(f.isWindowModified(), dok.andrad);
    // Undo and Redo follow the history, the check marks the view settings.
    EXPECT_EQ(f.MenyPost("EditUndo")->isEnabled(), dok.undoPoint > 0);
    EXPECT_EQ(f.MenyPost("EditRedo")->isEnabled(), dok.undoPoint < dok.undoStates.size() - 1);
    for (const auto& [post, nyckel] :
        { std::pair { "ViewShowA", "visaAvvikelser" }, { "ViewShowB", "visaBarriarer" }, { "ViewShowO", "visaOrsaker" },
            { "ViewShowT", "visaTextrutor" }, { "ViewVisautskriftsyta", "visaUtskriftsYta" } })
        EXPECT_EQ(f.MenyPost(post)->isChecked(), dok.DokumentParametrar.value(QLatin1String(nyckel)).toBoolean())
            << post;
    // The table holds a row for every element, in order, with its texts, and
    // the selected element's row is selected.
    const QList<TabellRad> rader = TabellRaderna(dok);
    const TabellModell& modell = huvudtabellen(f)->Modell();
    ASSERT_EQ(modell.rowCount(), rader.size());
    for (int r = 0; r < rader.size(); ++r) {
        EXPECT_EQ(modell.Element(r), rader[r].element.lock()) << "row " << r;
        for (int c = 0; c < std::min<qsizetype>(modell.columnCount(), rader[r].celler.size()); ++c)
            EXPECT_EQ(modell.index(r, c).data().toString(), rader[r].celler[c]) << "row " << r << " column " << c;
    }
    if (dok.valtElement && modell.Rad(*dok.valtElement) >= 0)
        EXPECT_EQ(GetDetta(*huvudtabellen(f), huvudtabellen(f)->ListIndex()), dok.valtElement);
    // The scroll ranges follow the drawing's measured extent at its scale.
    const Skrollomfang omfang = BeraknaSkrollomfang(
        dok.ytterstaPunkten, BildSkala(dok.DokumentParametrar), huvudbilden(f)->width(), huvudbilden(f)->height());
    EXPECT_EQ(hScroll(f)->maximum(), omfang.hMaximum);
    EXPECT_EQ(vScroll(f)->maximum(), omfang.vMaximum);
    EXPECT_EQ(hScroll(f)->pageStep(), omfang.hSidsteg);
    EXPECT_EQ(vScroll(f)->pageStep(), omfang.vSidsteg);
}

// Three events, one with a cause and a text box, the way a file or an earlier
// session may have left them: not yet placed.
void TreHandelser(Dokument& dok)
{
    for (const char* titel : { "Alarm", "Pump stops", "Tank overflows" }) {
        auto handelse = Handelse::Create(QString::fromLatin1(titel));
        handelse->DefineKolumner(dok.HKolumnNamn);
        dok.Handelserna.append(handelse);
    }
    dok.Handelserna[1]->AddOrsak(Orsak::Create(QStringLiteral("Worn seal"), dok.Handelserna[1]));
    dok.Handelserna[1]->AddFritext(Fritext::Create(QStringLiteral("Night shift"), dok.Handelserna[1]));
}
} // namespace

TEST_F(FonsterTest, EveryMenuCommandLeavesThePanesShowingTheDocument)
{
    QTemporaryDir mapp;
    fonster->document().begin(
        AnalysisDocument::Rows | AnalysisDocument::Renumber | AnalysisDocument::Place, [](Dokument& dok) {
            TreHandelser(dok);
            JusteraAllasStorlek(dok);
        });
    kopieratElement.reset();
    Malningar malningar;
    huvudbilden(*fonster)->installEventFilter(&malningar);
    for (const QString& namn : fonster->MenyHanterarNamn()) {
        // Close would end the window.
        if (namn == QLatin1String("FileClose"))
            continue;
        SCOPED_TRACE(namn.toStdString());
        // Every command starts from a selected event, with a copy to paste, and
        // finds the user answering OK: a saved file where it asks for one, every
        // dialog accepted, every question's first button.
        fonster->document().select(Analysis(*fonster).Handelserna.value(1));
        KopieraValtElement(*fonster);
        QCoreApplication::processEvents();
        script.clearShown();
        script.saveFileNames = { mapp.filePath(namn + QStringLiteral(".qorh")) };
        script.dialogs = QList<std::function<int(QDialog&)>>(4, [](QDialog&) { return int(QDialog::Accepted); });
        script.questionAnswers = { 0, 0, 0 };
        const QByteArray fore = Ritat(fonster->document().analysis());
        malningar.antal = 0;

        fonster->MenyVal(namn);

        ExpectShowsItsDocument(*fonster);
        // What the picture draws changed: it has painted anew once the events ran.
        QCoreApplication::processEvents();
        if (huvudbilden(*fonster)->isVisible() && Ritat(fonster->document().analysis()) != fore)
            EXPECT_GT(malningar.antal, 0);
    }
    huvudbilden(*fonster)->removeEventFilter(&malningar);
    QGuiApplication::clipboard()->clear();
    kopieratElement.reset();
}

TEST_F(FonsterTest, UndoRedoAndOpenLeaveThePanesShowingTheDocument)
{
    QTemporaryDir mapp;
    const QString fil = mapp.filePath("three.qorh");
    script.saveFileNames = { fil };
    fonster->document().begin(AnalysisDocument::Renumber | AnalysisDocument::Place, TreHandelser);
    fonster->MenyVal("FileSaveAs");
    fonster->document().select(Analysis(*fonster).Handelserna.value(0));
    script.questionAnswers = { 0 };
    fonster->MenyVal("EditClear");
    ASSERT_EQ(fonster->document().analysis().Handelserna.size(), 2);
    for (const char* steg : { "EditUndo", "EditRedo", "EditUndo" }) {
        SCOPED_TRACE(steg);
        fonster->MenyVal(steg);
        ExpectShowsItsDocument(*fonster);
    }
    EXPECT_EQ(fonster->document().analysis().Handelserna.size(), 3);

    HandelseFonster oppnad;
    oppnad.show();
    ASSERT_TRUE(oppnad.ReadFile(fil));
    ExpectShowsItsDocument(oppnad);
    EXPECT_EQ(huvudtabellen(oppnad)->Modell().rowCount(), 5);
    Analysis(oppnad).andrad = false;
    oppnad.close();
}

TEST(AnalysisDocument, PlacesTheSameWithAndWithoutAWindow)
{
    ScriptedUserInteraction script;
    SetUserInteraction(&script);
    // The same steps on a document no window shows and on a window's.
    AnalysisDocument ensam;
    HandelseFonster fonster;
    fonster.show();
    for (AnalysisDocument* dokument : { &ensam, &fonster.document() }) {
        dokument->begin(AnalysisDocument::Rows, [](Dokument& dok) {
            if (dok.DokumentParametrar.isEmpty())
                FillDocumentDefaults(dok);
            dok.Handelserna.clear();
        });
        dokument->change(AnalysisDocument::kEdit, [](Dokument& dok) {
            TreHandelser(dok);
            JusteraAllasStorlek(dok);
        });
        dokument->change(AnalysisDocument::kEdit, [](Dokument& dok) { dok.Handelserna.move(2, 0); });
    }
    const Dokument& utan = ensam.analysis();
    const Dokument& med = fonster.document().analysis();
    ASSERT_EQ(utan.Handelserna.size(), 3);
    ASSERT_EQ(med.Handelserna.size(), 3);
    const auto plats = [](const QORSObjekt& e) { return QPoint(int(e.Xpos), int(e.Ypos)); };
    for (qsizetype i = 0; i < 3; ++i) {
        const Handelse& u = *utan.Handelserna[i];
        const Handelse& m = *med.Handelserna[i];
        EXPECT_EQ(plats(u), plats(m)) << i;
        ASSERT_EQ(u.Orsaker.size(), m.Orsaker.size());
        for (qsizetype k = 0; k < u.Orsaker.size(); ++k)
            EXPECT_EQ(plats(*u.Orsaker[k]), plats(*m.Orsaker[k])) << i;
        ASSERT_EQ(u.Fritexter.size(), m.Fritexter.size());
        for (qsizetype k = 0; k < u.Fritexter.size(); ++k)
            EXPECT_EQ(plats(*u.Fritexter[k]), plats(*m.Fritexter[k])) << i;
    }
    EXPECT_EQ(utan.ytterstaPunkten.x, med.ytterstaPunkten.x);
    EXPECT_EQ(utan.ytterstaPunkten.y, med.ytterstaPunkten.y);
    // Measured by the document itself: the drawing starts at the margins, and the
    // snapshot, so the autosave file, records it so.
    EXPECT_EQ(utan.Handelserna[0]->Xpos, Distans(utan));
    EXPECT_EQ(utan.Handelserna[0]->namn, "Tank overflows");
    EXPECT_EQ(utan.Handelserna[0]->IDNRStr, "H1");
    EXPECT_EQ(utan.undoStates.at(utan.undoPoint), DokToXMLText(utan));
    EXPECT_EQ(med.undoStates.at(med.undoPoint), DokToXMLText(med));
    for (AnalysisDocument* dokument : { &ensam, &fonster.document() })
        dokument->close();
    Analysis(fonster).andrad = false;
    fonster.close();
    SetUserInteraction(nullptr);
}
