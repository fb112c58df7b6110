// The running text: the worked example line by line with its bold runs, the
// column order, the odd parts, a deep cause chain; its RTF form as LibreOffice
// reads it; the text-document window.
#include "exchange/LopText.h"

#include "AnalysGenerator.h"
#include "AnalysisSetup.h"
#include "ExchangeFixtur.h"
#include "LitenStack.h"
#include "Verktyg.h"
#include "editing/Handelselista.h"
#include "exchange/Bildexport.h"
#include "exchange/RtfSkrivare.h"
#include "exchange/widgets/LopTextFonster.h"
#include "files/SafeFile.h"
#include "menubar/HMenuBar.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Orsak.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace
{

std::shared_ptr<Orsak> NyOrsak(
    QORSObjekt& agare, const QString& titel, const QString& beskrivning, const QString& faktor)
{
    auto orsak = Orsak::Create(titel);
    orsak->beskrivning = beskrivning;
    orsak->faktor = faktor;
    agare.AddOrsak(orsak);
    return orsak;
}

// The analysis of the worked example: one event with every kind of part.
void Exempel(Dokument& dok)
{
    auto h = Handelse::Create("Pump stopped");
    h->DefineKolumner(dok.HKolumnNamn);
    h->beskrivning = "Pump P1 stopped at night";
    h->Kolumner.setValue("What happened?", "The motor overheated");
    h->Kolumner.setValue("When did it happen?", "02:10");
    h->Barriaren = Barriar::Create("Temperature alarm", h);
    h->Avvikelsen = Avvikelse::Create(QString(), h);
    h->Avvikelsen->beskrivning = "Flow lost";
    h->Avvikelsen->forvantatUtfall = "Pump running";
    h->Avvikelsen->verkligtUtfall = "Pump stopped";
    auto filter = NyOrsak(*h, "Filter clogged", "Filter not changed", "Technical");
    NyOrsak(*filter, "No maintenance plan", QString(), "Organisation");
    NyOrsak(*h, "Sensor fault", QString(), QString());
    AddHandelse(dok, h, -1);
    RenumberAll(dok);
}

const char* const kExempel[] = {
    "*Event1: Pump stopped",
    "Pump P1 stopped at night",
    "*What happened?",
    "The motor overheated",
    "*When did it happen?",
    "02:10",
    "",
    "*H1-Barrier: Temperature alarm",
    "Broken",
    "",
    "*H1-Deviation: Real outcome",
    "Flow lost",
    "Expected outcome: Pump running",
    "Real outcome: Pump stopped",
    "",
    "*H1-Cause1: Filter clogged",
    "Filter not changed",
    "Technical",
    "",
    "*H1-Cause1.1: No maintenance plan",
    "Organisation",
    "",
    "*H1-Cause2: Sensor fault",
    "",
    "---",
    "",
};

// The lines of the text, a bold line marked "*": every character of it bold,
// the line end after it and every other line plain. A line mixing both is marked "?".
// The program's own text is all in 12 pt Calibri and ends in a line end. A text
// `lasen` from another program's HTML has a paragraph a line, an empty line being
// a paragraph that holds a line break alone.
QStringList Rader(const QTextDocument& text, bool lasen = false)
{
    QStringList rader;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        bool fet = false;
        bool vanlig = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            (format.fontWeight() >= QFont::Bold ? fet : vanlig) = true;
            if (lasen)
                continue;
            EXPECT_EQ(format.fontFamilies().toStringList(), QStringList { "Calibri" });
            EXPECT_EQ(format.fontPointSize(), 12.0);
        }
        QString rad = block.text();
        if (lasen)
            rad.remove(QChar::LineSeparator);
        rader.append((fet && vanlig ? "?" : fet ? "*" : "") + rad);
    }
    if (lasen)
        return rader;
    EXPECT_EQ(rader.last(), ""); // the line end after the last line
    rader.removeLast();
    return rader;
}

QStringList Lista(std::initializer_list<const char*> rader)
{
    QStringList lista;
    for (const char* rad : rader)
        lista.append(QString::fromUtf8(rad));
    return lista;
}

} // namespace

TEST(LopText, TheWorkedExampleLineByLine)
{
    Dokument dok;
    FillDocumentDefaults(dok);
    Exempel(dok);
    QTextDocument text;
    BuildRunningText(dok, text);
    QStringList vantat;
    for (const char* rad : kExempel)
        vantat.append(rad);
    EXPECT_EQ(Rader(text), vantat);
    ASSERT_EQ(dok.startPos.size(), 8);
    EXPECT_EQ(dok.startPos[0], 0);
    EXPECT_EQ(dok.langd[0], 20);
    EXPECT_EQ(dok.startPos[1], 21 + 25);

    // Building again gives the same text and runs; after a longer title the runs
    // cover exactly the new headings.
    const QString forra = text.toPlainText();
    BuildRunningText(dok, text);
    EXPECT_EQ(text.toPlainText(), forra);
    EXPECT_EQ(dok.startPos.size(), 8);
    dok.Handelserna[0]->namn = "Pump stopped twice over";
    BuildRunningText(dok, text);
    EXPECT_EQ(Rader(text).first(), "*Event1: Pump stopped twice over");
    EXPECT_EQ(dok.langd[0], 31);
    EXPECT_EQ(Rader(text)[2], "*What happened?");
}

TEST(LopText, ColumnsPartsAndOddValues)
{
    Dokument dok;
    FillDocumentDefaults(dok);
    dok.HKolumnNamn.append("Added");
    dok.HKolumnAktiv.append(false); // not shown in the table: written all the same
    auto h = Handelse::Create(QString());
    h->DefineKolumner(dok.HKolumnNamn);
    h->Kolumner.setValue("Added", "x");
    h->Kolumner.setValue("Reference", "r");
    h->Barriaren = Barriar::Create("b", h);
    h->Barriaren->typ = 7;
    h->Avvikelsen = Avvikelse::Create(QString(), h);
    AddHandelse(dok, h, -1);
    auto bara = Handelse::Create("Only a title");
    AddHandelse(dok, bara, -1);
    // An event made before a column was added holds no value under it.
    dok.HKolumnNamn.append("Later");
    dok.HKolumnAktiv.append(true);
    // A column name without an active flag is not visited.
    dok.HKolumnNamn.append("Unpaired");
    bara->Kolumner.setValue("Unpaired", "never");
    RenumberAll(dok);

    QTextDocument text;
    BuildRunningText(dok, text);
    EXPECT_EQ(Rader(text),
        Lista({ "*Event1: ", "*Reference", "r", "*Added", "x", "", "*H1-Barrier: b", "Error: Barrier Type", "",
            "*H1-Deviation: Real outcome", "", "---", "", "*Event2: Only a title", "", "---", "" }));
    dok.DokumentParametrar.setValue("extraKolumnerSist", "False");
    BuildRunningText(dok, text);
    EXPECT_EQ(Rader(text).mid(0, 5), Lista({ "*Event1: ", "*Added", "x", "*Reference", "r" }));
}

TEST(LopText, ADeepCauseChainIsWrittenDepthFirstWithoutRecursion)
{
    KorMedLitenStack([] {
        const auto dok = GenerateCauseChain(kKedjaForLitenStack);
        QTextDocument text;
        BuildRunningText(*dok, text);
        EXPECT_EQ(dok->startPos.size(), 1 + kKedjaForLitenStack);
        const QStringList rader = text.toPlainText().split('\n');
        EXPECT_EQ(rader[2], "H1-Cause1: Level 1");
        EXPECT_TRUE(rader[4].startsWith("H1-Cause1.1: Level 2"));
    });
}

TEST(RtfSkrivare, EscapesAndUnicode)
{
    QTextDocument text;
    text.setPlainText(QString::fromUtf8("a\\b{c}\u00E9\U0001F600\tz"));
    const QByteArray rtf = RtfText(text);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil Calibri;}"));
    EXPECT_TRUE(rtf.contains("a\\\\b\\{c\\}\\u233?\\u-10179?\\u-8704?\\tab z"));
    for (const char c : rtf)
        EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80);
}

// The font table names the fonts in the order the text first uses them, however
// long it grows, and the text follows it whole.
TEST(RtfSkrivare, FontTableOfAFewFontsAndOfMany)
{
    for (const int fonter : { 2, 60 }) {
        QTextDocument text;
        text.setDefaultFont(QFont(QStringLiteral("Calibri"), 12));
        QStringList rader;
        for (int i = 0; i < fonter; ++i)
            rader.append(QStringLiteral("Line %1").arg(i));
        text.setPlainText(rader.join('\n'));
        QByteArray huvud = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil Calibri;}";
        QByteArray kropp;
        for (int i = 0; i < fonter; ++i) {
            const QString namn = QStringLiteral("Family number %1 of a long list").arg(fonter - i);
            QTextCursor cursor(text.findBlockByNumber(i));
            cursor.select(QTextCursor::BlockUnderCursor);
            QTextCharFormat format;
            format.setFontFamilies({ namn });
            cursor.setCharFormat(format);
            huvud += "{\\f" + QByteArray::number(i + 1) + "\\fnil " + namn.toLatin1() + ";}";
            kropp += "\\f" + QByteArray::number(i + 1) + (i == 0 ? "\\fs24 " : " ") + rader[i].toLatin1()
                + (i + 1 < fonter ? "\\par\n" : "");
        }
        EXPECT_EQ(RtfText(text), huvud + "}\n\\pard\\plain " + kropp + "}\n") << fonter << " fonts";
    }
}

// The RTF of the worked example, converted by LibreOffice: every line of the text
// and exactly the bold runs.
TEST(RtfSkrivare, LibreOfficeReadsTheTextAndItsBoldRuns)
{
    Dokument dok;
    FillDocumentDefaults(dok);
    Exempel(dok);
    dok.Handelserna[0]->namn = QString::fromUtf8("Pump {st\u00F6pped} \\ \u20AC");
    QTextDocument text;
    BuildRunningText(dok, text);
    QTemporaryDir dir;
    const QString rtf = dir.filePath("lop.rtf");
    ASSERT_TRUE(WriteFileSafely(rtf, RtfText(text), nullptr, Flush::Now, Replacing::Confirmed));

    // One conversion to HTML holds both the lines and the bold runs.
    const Utfall utfall = KorVerktyg("soffice",
        { "--headless", "-env:UserInstallation=file://" + dir.filePath("profil"), "--convert-to", "html", "--outdir",
            dir.path(), rtf },
        180);
    ASSERT_EQ(utfall.kod, 0) << utfall.fel.toStdString();
    QFile html(dir.filePath("lop.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    QTextDocument last;
    last.setHtml(QString::fromUtf8(html.readAll()));
    QStringList vantat;
    for (const char* rad : kExempel)
        vantat.append(QString::fromUtf8(rad));
    vantat[0] = QString::fromUtf8("*Event1: Pump {st\u00F6pped} \\ \u20AC");
    EXPECT_EQ(Rader(last, true), vantat) << last.toHtml().toStdString();
}

class LopTextFonsterTest : public ExchangeTest
{
protected:
    static QList<LopTextFonster*> TextFonster()
    {
        QList<LopTextFonster*> fonster;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<LopTextFonster*>(w); t && t->isVisible())
                fonster.append(t);
        return fonster;
    }
    void TearDown() override
    {
        for (LopTextFonster* t : TextFonster())
            t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ExchangeTest::TearDown();
    }
};

TEST_F(LopTextFonsterTest, EachCommandOpensAWindowWithItsOwnCopy)
{
    Exempel(Analysis(*fonster));
    EXPECT_TRUE(fonster->MenyVal("FileExporteraText"));
    EXPECT_TRUE(fonster->MenyVal("FileExporteraText"));
    const QList<LopTextFonster*> alla = TextFonster();
    ASSERT_EQ(alla.size(), 2);
    LopTextFonster& forsta = *alla[0];
    EXPECT_EQ(forsta.objectName(), "LopTextFonster");
    EXPECT_EQ(forsta.TextYta()->objectName(), "TextYta");
    EXPECT_EQ(forsta.windowTitle(), "Untitled[*]");
    EXPECT_EQ(forsta.TextYta()->toPlainText(), fonster->runningText().toPlainText());
    EXPECT_FALSE(Analysis(*fonster).andrad);
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), 1);

    // An edit in one window reaches neither the other nor the next build.
    forsta.TextYta()->setPlainText("edited");
    EXPECT_NE(alla[1]->TextYta()->toPlainText(), "edited");
    fonster->MenyVal("FileExporteraText");
    EXPECT_NE(fonster->runningText().toPlainText(), "edited");

    // The area fills the window at its smallest size; closing the document window keeps it.
    forsta.resize(64, 64);
    QCoreApplication::processEvents();
    EXPECT_EQ(forsta.TextYta()->geometry(), forsta.centralWidget()->geometry());
    EXPECT_EQ(forsta.minimumSize(), QSize(64, 64));
}

TEST_F(LopTextFonsterTest, SaveWritesTheEditedTextAsRtf)
{
    fonster->MenyVal("FileExporteraText"); // an analysis without events: an empty text
    LopTextFonster& lopText = *TextFonster().first();
    EXPECT_EQ(lopText.TextYta()->toPlainText(), "");

    lopText.TextYta()->setPlainText("typed by hand");
    const QString fil = Fil("doc.rtf");
    script.saveFileNames = { fil };
    FindMenuEntry(*lopText.menuBar(), "FileSave")->trigger();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_TRUE(script.shown[0].detail.endsWith("/TestSaveRTF"));
    QFile rtf(fil);
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rtf.readAll().contains("typed by hand"));

    // Cancelled: nothing written; the next save proposes the same name.
    script.clearShown();
    EXPECT_TRUE(lopText._FileSave_Action());
    EXPECT_TRUE(script.shown[0].detail.endsWith("/TestSaveRTF"));
    EXPECT_EQ(script.messages(), QStringList());

    // A name without a suffix gets ".rtf"; an existing file that the suffix makes
    // it hit is replaced only when the user says so: Cancel opens the dialog again
    // with the name as typed, cancelled there nothing is written.
    const auto innehall = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    script.clearShown();
    script.saveFileNames = { Fil("plain"), Fil("plain") };
    script.questionAnswers = { 1 };
    lopText._FileSave_Action();
    EXPECT_TRUE(innehall(Fil("plain.rtf")).contains("typed by hand"));
    EXPECT_FALSE(QFileInfo::exists(Fil("plain")));
    lopText.TextYta()->setPlainText("second");
    lopText._FileSave_Action();
    EXPECT_TRUE(innehall(Fil("plain.rtf")).contains("typed by hand"));
    ASSERT_EQ(script.shown.size(), 4);
    EXPECT_TRUE(script.shown[2].asksToReplace());
    EXPECT_EQ(script.shown[2].text,
        "\"" + QFileInfo(Fil("plain.rtf")).canonicalFilePath() + "\" already exists. Do you want to replace it?");
    EXPECT_EQ(script.shown[3].kind, ScriptedUserInteraction::Step::Kind::SaveFile);
    EXPECT_EQ(script.shown[3].detail, Fil("plain"));
    script.saveFileNames = { Fil("plain"), Fil("plain") };
    script.questionAnswers = { 1, 0 };
    lopText._FileSave_Action();
    EXPECT_TRUE(innehall(Fil("plain.rtf")).contains("second"));
    ASSERT_EQ(script.shown.size(), 8);
    EXPECT_TRUE(script.shown[7].asksToReplace());

    const QString ingenstans = Fil("no/folder/doc.rtf");
    script.saveFileNames = { ingenstans };
    lopText._FileSave_Action();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().first().contains(ingenstans));

    // Close asks nothing once the text is saved.
    script.clearShown();
    FindMenuEntry(*lopText.menuBar(), "FileClose")->trigger();
    EXPECT_TRUE(TextFonster().isEmpty());
    EXPECT_TRUE(script.shown.isEmpty());
}

// The title the platform shows carries the change mark from the first typed
// change until the text is saved.
TEST_F(LopTextFonsterTest, TheTitleMarksTypedChangesUntilTheTextIsSaved)
{
    Exempel(Analysis(*fonster));
    fonster->MenyVal("FileExporteraText");
    LopTextFonster& lopText = *TextFonster().first();
    const auto visad = [&lopText] { return lopText.windowHandle()->title(); };
    EXPECT_EQ(visad(), "Untitled");
    QTest::keyClicks(lopText.TextYta(), "typed");
    EXPECT_EQ(visad(), "Untitled*");
    script.saveFileNames.append(Fil("saved"));
    lopText._FileSave_Action();
    ASSERT_TRUE(QFileInfo::exists(Fil("saved.rtf")));
    EXPECT_EQ(visad(), "Untitled");
}

// Typed changes are not lost unasked: closing asks as a document window does.
// Yes saves as RTF (a cancelled dialog keeps the window), No drops the text,
// Cancel and Escape keep the window. A window without typed changes closes at once.
TEST_F(LopTextFonsterTest, ClosingAfterTypingAsksWhetherToSave)
{
    Exempel(Analysis(*fonster));
    fonster->MenyVal("FileExporteraText");
    script.clearShown();
    TextFonster().first()->close();
    EXPECT_TRUE(TextFonster().isEmpty());
    EXPECT_TRUE(script.shown.isEmpty());

    struct Fall {
        const char* namn;
        QList<int> svar;
        QStringList filer;
        bool stangs;
        bool skrivet;
    };
    const QList<Fall> fall = {
        { "Yes", { 0 }, { "saved" }, true, true },
        { "Yes, dialog cancelled", { 0 }, {}, false, false },
        { "No", { 2 }, {}, true, false },
        { "Cancel", { 1 }, {}, false, false },
        { "Escape", {}, {}, false, false },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        QFile::remove(Fil("saved.rtf"));
        fonster->MenyVal("FileExporteraText");
        LopTextFonster* lopText = TextFonster().last();
        QTest::keyClicks(lopText->TextYta(), "typed by hand");
        script.clearShown();
        script.questionAnswers = f.svar;
        for (const QString& fil : f.filer)
            script.saveFileNames.append(Fil(fil));
        lopText->close();
        ASSERT_GE(script.shown.size(), 1);
        const auto& fraga = script.shown[0];
        EXPECT_EQ(fraga.kind, ScriptedUserInteraction::Step::Kind::Question);
        EXPECT_EQ(fraga.text, "Do you want to save changes before closing?");
        EXPECT_EQ(fraga.buttons, QStringList({ "Yes", "Cancel", "No" }));
        EXPECT_EQ(fraga.parent, lopText);
        EXPECT_EQ(TextFonster().contains(lopText), !f.stangs);
        EXPECT_EQ(QFileInfo::exists(Fil("saved.rtf")), f.skrivet);
        if (!f.stangs) {
            EXPECT_TRUE(lopText->TextYta()->toPlainText().contains("typed by hand"));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (LopTextFonster* t : TextFonster())
        t->TextYta()->document()->setModified(false);
}

// Commands that act on a document window are off while a text-document window
// is in front; the application's commands and the window's own (Save, Close and
// the Edit commands on its text) work. Undo follows the text's history.
TEST_F(LopTextFonsterTest, TheTextWindowEnablesOnlyTheCommandsThatActOnIt)
{
    SetApplicationMenuHandler("FileNew", [] { return true; });
    Exempel(Analysis(*fonster));
    fonster->MenyVal("FileExporteraText");
    LopTextFonster& lopText = *TextFonster().first();
    const QMenuBar& bar = *lopText.menuBar();
    for (const char* namn : { "ElementNyHandelse", "ElementRedigeraElement", "AnalysdelGles", "FileSaveAs",
             "FileExporteraBild", "FileExporteraTabell", "FileExporteraText", "FilePrint", "ViewZoomain", "ViewShowA",
             "EditPasteUtseende", "EditKopieraFonsterBild", "Preferences", "EditUndo", "EditRedo" })
        EXPECT_FALSE(FindMenuEntry(bar, namn)->isEnabled()) << namn;
    for (const char* namn : { "FileNew", "FileSave", "FileClose", "EditCut", "EditCopy", "EditPaste" })
        EXPECT_TRUE(FindMenuEntry(bar, namn)->isEnabled()) << namn;
    // Opening a menu keeps its state.
    QMetaObject::invokeMethod(FindMenuEntry(bar, "HandelseMenu")->menu(), "aboutToShow");
    EXPECT_FALSE(FindMenuEntry(bar, "ElementNyHandelse")->isEnabled());

    // Select all and Copy take the window's text.
    QTextEdit& yta = *lopText.TextYta();
    QTest::keyClick(&yta, Qt::Key_A, Qt::ControlModifier);
    FindMenuEntry(bar, "EditCopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), yta.toPlainText());
    EXPECT_TRUE(yta.toPlainText().startsWith("Event1: Pump stopped"));

    QTest::keyClicks(&yta, "x");
    EXPECT_TRUE(FindMenuEntry(bar, "EditUndo")->isEnabled());
    FindMenuEntry(bar, "EditUndo")->trigger();
    EXPECT_TRUE(yta.toPlainText().startsWith("Event1: Pump stopped"));
    EXPECT_TRUE(FindMenuEntry(bar, "EditRedo")->isEnabled());
    yta.document()->setModified(false);
    SetApplicationMenuHandler("FileNew", nullptr);
}

// Every save dialog of a window starts in the folder of its last export, else
// its document's folder, else the Documents folder; the proposed names stay.
TEST_F(LopTextFonsterTest, SaveDialogsStartWhereTheLastExportWent)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(2000, 1000));
    SattParameter("sparaSomJPG", false);
    // Only the dialogs count here: the pictures are drawn on a single pixel.
    SetPictureMaker([](QSize, QImage::Format format) { return QImage(1, 1, format); });
    const auto vanligaBilder = qScopeGuard([] { SetPictureMaker({}); });
    const auto forstaDialogen = [this](const std::function<void()>& kommando) {
        script.clearShown();
        kommando();
        EXPECT_FALSE(script.shown.isEmpty());
        return script.shown.isEmpty() ? QString() : script.shown[0].detail;
    };
    // The text window made by the command, and its Save.
    LopTextFonster* senaste = nullptr;
    const auto rtf = [&] {
        const QList<LopTextFonster*> fore = TextFonster();
        fonster->MenyVal("FileExporteraText");
        for (LopTextFonster* t : TextFonster())
            if (!fore.contains(t))
                senaste = t;
        ASSERT_TRUE(senaste);
        senaste->_FileSave_Action();
    };
    const auto alla = [&] {
        QStringList start;
        for (const char* menyval : { "FileExporteraTabell", "FileExporteraBild", "FileExportBilddelar" })
            start.append(forstaDialogen([&] { fonster->MenyVal(menyval); }));
        start.append(forstaDialogen(rtf));
        return start;
    };
    const auto i = [](const QString& mapp, const QString& titel) {
        return QStringList { mapp + "/t_" + titel + ".csv", mapp + "/" + titel + ".bmp",
            mapp + "/" + titel + "_001.bmp", mapp + "/TestSaveRTF" };
    };
    const QString dokument = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(alla(), i(dokument, "Untitled"));

    ASSERT_TRUE(QDir(dir.path()).mkpath("doc"));
    ASSERT_TRUE(fonster->WriteToFile(Fil("doc/plan.qorh")));
    EXPECT_EQ(alla(), i(Fil("doc"), "plan"));

    ASSERT_TRUE(QDir(dir.path()).mkpath("ut"));
    script.saveFileNames = { Fil("ut/table") };
    fonster->MenyVal("FileExporteraTabell");
    EXPECT_EQ(alla(), i(Fil("ut"), "plan"));
    // Save As stays with the document.
    EXPECT_EQ(forstaDialogen([this] { fonster->MenyVal("FileSaveAs"); }), Fil("doc/plan.qorh"));

    // A text window's own save moves its next dialog, not the document window's.
    ASSERT_TRUE(QDir(dir.path()).mkpath("rtf"));
    LopTextFonster& lopText = *senaste;
    script.saveFileNames = { Fil("rtf/text") };
    lopText._FileSave_Action();
    EXPECT_EQ(forstaDialogen([&] { lopText._FileSave_Action(); }), Fil("rtf/TestSaveRTF"));
    EXPECT_EQ(alla(), i(Fil("ut"), "plan"));
}
