// Printing to a PDF file: the dialogs in their order, the page grid and copies
// (pdfinfo, pdftotext), what a page shows (pdftoppm), and the failures.
#include "exchange/Utskrift.h"

#include "AnalysisSetup.h"
#include "ExchangeFixtur.h"
#include "SkalaBlack.h"
#include "Verktyg.h"
#include "exchange/Bildexport.h"
#include "exchange/PdfKomplett.h"
#include "files/SafeFile.h"
#include "files/SystemCalls.h"
#include "layout/Placering.h"
#include "platform/UserInteraction.h"
#include "text/DynStrings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Kind = ScriptedUserInteraction::Step::Kind;

int Sidor(const QString& pdf)
{
    const Utfall utfall = KorVerktyg("pdfinfo", { pdf });
    const QRegularExpressionMatch traff = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(utfall.ut));
    return traff.hasMatch() ? traff.captured(1).toInt() : -1;
}

QString Sidtext(const QString& pdf, int sida)
{
    const QString n = QString::number(sida);
    return QString::fromUtf8(KorVerktyg("pdftotext", { "-f", n, "-l", n, "-layout", pdf, "-" }).ut);
}

// A page at 96 dpi, one pixel to one page unit, as poppler draws it.
QImage Sidbild(const QString& pdf, int sida, const QString& stam)
{
    const QString n = QString::number(sida);
    KorVerktyg("pdftoppm", { "-f", n, "-l", n, "-r", "96", "-png", "-singlefile", pdf, stam });
    return QImage(stam + ".png");
}

mode_t Rattigheter(const QString& fil)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(fil).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

bool HarBlatt(const QImage& bild)
{
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (c.blue() > c.red() + 60 && c.blue() > c.green() + 30)
                return true;
        }
    return false;
}

// For as long as it lives, passes every step on to the script, and lists the
// folder at each message.
class FolderAtMessages final : public UserInteraction
{
public:
    FolderAtMessages(UserInteraction& script, const QString& folder)
        : script_(script)
        , folder_(folder)
    {
        SetUserInteraction(this);
    }
    ~FolderAtMessages() override { SetUserInteraction(&script_); }
    FolderAtMessages(const FolderAtMessages&) = delete;
    FolderAtMessages& operator=(const FolderAtMessages&) = delete;
    void showMessage(const QString& text) override
    {
        listings.append(QDir(folder_).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot));
        script_.showMessage(text);
    }
    int ask(const Question& question) override { return script_.ask(question); }
    QString getOpenFileName(const QString& title, const QString& filter) override
    {
        return script_.getOpenFileName(title, filter);
    }
    QString getSaveFileName(const QString& title, const QString& proposedPath, const QString& filter) override
    {
        return script_.getSaveFileName(title, proposedPath, filter);
    }
    std::optional<Colour> pickColour(const QString& prompt, Colour initial) override
    {
        return script_.pickColour(prompt, initial);
    }
    int execDialog(QDialog& dialog) override { return script_.execDialog(dialog); }
    int popupMenu(const QStringList& entries, QPoint at) override { return script_.popupMenu(entries, at); }
    int chooseReading(const QString& text, const QList<ReadingChoice>& readings) override
    {
        return script_.chooseReading(text, readings);
    }
    void beep() override { script_.beep(); }
    bool runWithProgress(const QString& label, const std::function<void(const Progress&)>& work) override
    {
        return script_.runWithProgress(label, work);
    }

    QList<QStringList> listings;

private:
    UserInteraction& script_;
    QString folder_;
};
} // namespace

class UtskriftTest : public ExchangeTest
{
protected:
    // The print dialog, confirmed for a PDF file with the copies.
    void Skriv(const QString& pdf, int kopior = 1)
    {
        script.dialogs.append([pdf, kopior](QDialog& dialog) {
            QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setCopyCount(kopior);
            return int(QDialog::Accepted);
        });
    }
    // The page-setup dialog filled in as a user does it: the unit box first, then
    // the four margins in that unit; then OK.
    void Sidinstallning(const QString& enhet, double marginal)
    {
        script.dialogs.append([enhet, marginal](QDialog& dialog) {
            QTimer::singleShot(0, &dialog, [&dialog, enhet, marginal] {
                auto* enheter = dialog.findChild<QComboBox*>("unitCombo");
                const int val = enheter ? enheter->findText(enhet) : -1;
                if (val < 0) {
                    ADD_FAILURE() << "no unit " << enhet.toStdString() << " in the page-setup dialog";
                    return dialog.reject();
                }
                enheter->setCurrentIndex(val);
                emit enheter->activated(val); // as a choice by mouse or keyboard
                for (const char* namn : { "topMargin", "leftMargin", "rightMargin", "bottomMargin" }) {
                    auto* ruta = dialog.findChild<QDoubleSpinBox*>(namn);
                    if (!ruta) {
                        ADD_FAILURE() << "no " << namn << " in the page-setup dialog";
                        return dialog.reject();
                    }
                    ruta->setValue(marginal);
                }
                dialog.accept();
            });
            return dialog.exec();
        });
    }
    QStringList Dialoger() const
    {
        QStringList klasser;
        for (const auto& steg : script.shown)
            if (steg.kind == Kind::Dialog)
                klasser.append(steg.detail);
        return klasser;
    }
};

TEST(Utskrift, PageGridRoundsUpWithoutMargin)
{
    Dokument dok;
    dok.ytterstaPunkten = { 1000, 300 };
    EXPECT_EQ(PageGrid(dok, { 500, 300 }).kolumner, 2);
    EXPECT_EQ(PageGrid(dok, { 500, 300 }).rader, 1);
    dok.ytterstaPunkten = { 1001, 301 };
    EXPECT_EQ(PageGrid(dok, { 500, 300 }).kolumner, 3);
    EXPECT_EQ(PageGrid(dok, { 500, 300 }).rader, 2);
}

TEST_F(UtskriftTest, PagesRowByRowEachCopyInARow)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(300, 200));
    SattParameter("visaUtskriftsYta", true);
    Dokument& dok = Analysis(*fonster);
    const std::shared_ptr<QORSObjekt> vald = dok.Handelserna.first();
    vald->markeratElement = true;
    dok.valtElement = vald;
    AnpassaPositionSetYtterstaPunkten(dok);
    const Rutnat rutnat = PageGrid(dok, { 300, 200 });
    ASSERT_GE(rutnat.kolumner, 2);
    ASSERT_GE(rutnat.rader, 2);
    const Handelse& forsta = *dok.Handelserna.first();
    ASSERT_LT(forsta.Xpos + forsta.w, 300);
    ASSERT_LT(forsta.Ypos + forsta.h, 200);

    const QString pdf = Fil("utskrift.pdf");
    Skriv(pdf, 2);
    EXPECT_TRUE(fonster->MenyVal("FilePrint"));
    EXPECT_EQ(Dialoger(), QStringList { "QPrintDialog" }); // a setup is stored: no page-setup dialog
    EXPECT_EQ(script.messages(), QStringList());
    ASSERT_EQ(Sidor(pdf), 2 * rutnat.kolumner * rutnat.rader);
    // Page (0, 0) twice, then page (1, 0) twice: the first event is on the first two sheets only.
    EXPECT_TRUE(Sidtext(pdf, 1).contains("E1: Pump stopped"));
    EXPECT_EQ(Sidtext(pdf, 2), Sidtext(pdf, 1));
    EXPECT_FALSE(Sidtext(pdf, 3).contains("E1: Pump stopped"));
    EXPECT_EQ(Sidtext(pdf, 4), Sidtext(pdf, 3));

    // No selection frame and no page lines on paper; both are back afterwards.
    const QImage sida = Sidbild(pdf, 1, Fil("sida1"));
    ASSERT_FALSE(sida.isNull());
    EXPECT_FALSE(HarBlatt(sida));
    EXPECT_TRUE(vald->markeratElement);
    EXPECT_TRUE(Parameter("visaUtskriftsYta").toBoolean());
    EXPECT_FALSE(dok.andrad);
    EXPECT_EQ(dok.undoStates.size(), 1);
}

// A4 with margins of one inch, given in millimetres, points or inches: the same
// pages, each showing its own rectangle of the drawing in its printable area and
// nothing in its margins, so that a box across a seam prints once, part of it on
// either side.
// A page drawn at a device-pixel ratio of 1.5 or 2 holds what it holds at 1,
// text down to its bottom.
TEST(Utskrift, APageHoldsTheSameInkAtEveryDevicePixelRatio)
{
    const QSize yta(320, 480);
    const auto dok = TextrutorNedat(yta.height(), 40);
    ExpectSameInkAtEveryRatio(yta, 8, [&](QImage& image) {
        QPainter painter(&image);
        PrintSheets(*dok, painter, 1.0, yta, Sidval {}, [] { return false; });
    });
}

TEST_F(UtskriftTest, EachPageShowsItsOwnRectangleWhateverUnitTheMarginsWereGivenIn)
{
    QByteArray tabell;
    for (int i = 1; i <= 12; ++i)
        tabell += "Step " + QByteArray::number(i) + " of the chain;\n";
    Analys(tabell);
    const QSize yta(601, 931); // A4 less an inch on every side, at 96 units per inch
    const Rutnat rutnat = PageGrid(Analysis(*fonster), yta);
    ASSERT_EQ(rutnat.rader, 1);
    ASSERT_GE(rutnat.kolumner, 3);
    const auto& handelser = Analysis(*fonster).Handelserna;
    ASSERT_TRUE(std::any_of(handelser.begin(), handelser.end(),
        [&](const auto& e) { return e->Xpos < yta.width() && e->Xpos + e->w > yta.width(); }));

    const QRect tryckyta(96, 96, yta.width(), yta.height()); // on the sheet, one pixel to a unit
    const QRect medKant = tryckyta.adjusted(-1, -1, 1, 1); // and the edge's antialiasing
    QStringList forstaTexter;
    const std::pair<QString, double> enheter[]
        = { { "Millimeters (mm)", 25.4 }, { "Points (pt)", 72 }, { "Inches (in)", 1 } };
    for (const auto& [enhet, marginal] : enheter) {
        SCOPED_TRACE(enhet.toStdString());
        script.clearShown();
        SattParameter("utskriftsInstallning", "nil");
        Sidinstallning(enhet, marginal);
        const QString pdf = Fil(enhet.left(2) + ".pdf");
        Skriv(pdf);
        fonster->MenyVal("FilePrint");
        ASSERT_EQ(Dialoger(), QStringList({ "QPageSetupDialog", "QPrintDialog" }));
        EXPECT_EQ(PrintableAreaOf(Parameter("utskriftsInstallning").toText()), yta);
        ASSERT_EQ(Sidor(pdf), rutnat.kolumner);
        QStringList texter;
        for (int sida = 1; sida <= rutnat.kolumner; ++sida) {
            const QImage bild = Sidbild(pdf, sida, Fil(QStringLiteral("sida%1").arg(sida)));
            ASSERT_FALSE(bild.isNull());
            EXPECT_FALSE(HarTryck(bild, QRect(0, 0, bild.width(), medKant.top()))) << "top margin, page " << sida;
            EXPECT_FALSE(HarTryck(bild, QRect(0, medKant.bottom() + 1, bild.width(), bild.height())))
                << "bottom margin, page " << sida;
            EXPECT_FALSE(HarTryck(bild, QRect(0, 0, medKant.left(), bild.height()))) << "left margin, page " << sida;
            EXPECT_FALSE(HarTryck(bild, QRect(medKant.right() + 1, 0, bild.width(), bild.height())))
                << "right margin, page " << sida;
            // The drawing runs on past every page but the last: ink up to the
            // printable area's right edge (below the grey top line).
            if (sida < rutnat.kolumner) {
                EXPECT_TRUE(HarTryck(bild, QRect(tryckyta.right() - 2, tryckyta.top() + 2, 3, tryckyta.height() - 2)))
                    << "page " << sida;
            }
            texter.append(Sidtext(pdf, sida));
        }
        if (forstaTexter.isEmpty())
            forstaTexter = texter;
        EXPECT_EQ(texter, forstaTexter);
    }
}

// The dialog offers a range of pages, numbered in the job's order, and copies; a
// range prints those pages alone, each with its copies, in the order asked for.
TEST_F(UtskriftTest, APageRangePrintsThosePagesAloneWithTheirCopies)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(300, 200));
    AnpassaPositionSetYtterstaPunkten(Analysis(*fonster));
    const Rutnat rutnat = PageGrid(Analysis(*fonster), { 300, 200 });
    ASSERT_GE(rutnat.kolumner, 2);
    ASSERT_GE(rutnat.rader, 2);
    const int antal = int(rutnat.kolumner * rutnat.rader);
    const QString alla = Fil("alla.pdf");
    Skriv(alla);
    fonster->MenyVal("FilePrint");
    ASSERT_EQ(Sidor(alla), antal);
    QStringList sidor;
    for (int sida = 1; sida <= antal; ++sida)
        sidor.append(Sidtext(alla, sida));
    ASSERT_NE(sidor[1], sidor[0]);

    const int andraRaden = int(rutnat.kolumner) + 1; // the first page of the second row
    const struct {
        int fran;
        int till;
        int kopior;
        bool sistForst;
        QList<int> vantat; // the pages of the sheets, by number
    } fall[] = {
        { 2, 2, 1, false, { 2 } },
        { 2, 2, 2, false, { 2, 2 } },
        { 1, andraRaden, 2, false, {} },
        { 2, andraRaden, 1, true, {} },
    };
    for (const auto& f : fall) {
        QList<int> vantat = f.vantat;
        if (vantat.isEmpty()) {
            for (int sida = f.fran; sida <= f.till; ++sida)
                vantat.append(QList<int>(f.kopior, sida));
            if (f.sistForst)
                std::reverse(vantat.begin(), vantat.end());
        }
        SCOPED_TRACE(QStringLiteral("pages %1 to %2, %3 copies%4")
                         .arg(f.fran)
                         .arg(f.till)
                         .arg(f.kopior)
                         .arg(f.sistForst ? ", last first" : "")
                         .toStdString());
        script.clearShown();
        const QString pdf
            = Fil(QStringLiteral("del%1-%2-%3-%4.pdf").arg(f.fran).arg(f.till).arg(f.kopior).arg(f.sistForst));
        script.dialogs.append([&](QDialog& dialog) {
            auto& utskrift = static_cast<QPrintDialog&>(dialog);
            EXPECT_TRUE(utskrift.testOption(QAbstractPrintDialog::PrintPageRange));
            EXPECT_TRUE(utskrift.testOption(QAbstractPrintDialog::PrintToFile));
            for (const auto inte : { QAbstractPrintDialog::PrintSelection, QAbstractPrintDialog::PrintCurrentPage,
                     QAbstractPrintDialog::PrintCollateCopies })
                EXPECT_FALSE(utskrift.testOption(inte)) << inte;
            EXPECT_EQ(utskrift.minPage(), 1);
            EXPECT_EQ(utskrift.maxPage(), antal);
            QPrinter* printer = utskrift.printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setCopyCount(f.kopior);
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(f.fran, f.till);
            printer->setPageOrder(f.sistForst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
            return int(QDialog::Accepted);
        });
        fonster->MenyVal("FilePrint");
        EXPECT_EQ(script.messages(), QStringList());
        ASSERT_EQ(Sidor(pdf), vantat.size());
        for (int ark = 0; ark < vantat.size(); ++ark)
            EXPECT_EQ(Sidtext(pdf, ark + 1), sidor[vantat[ark] - 1]) << "sheet " << ark + 1;
    }

    // A range past the picture's last page (a larger sheet chosen in the dialog)
    // prints nothing and says so; no file is written.
    script.clearShown();
    const QString inget = Fil("inget.pdf");
    script.dialogs.append([&](QDialog& dialog) {
        QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(inget);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(antal + 1, antal + 2);
        return int(QDialog::Accepted);
    });
    fonster->MenyVal("FilePrint");
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(inget));
    EXPECT_EQ(QDir(QFileInfo(inget).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter(".elvor-tmp-"),
        QStringList());
}

// A text that runs below its box onto the pages under it is printed there too:
// the pages below draw the event whose box lies on a page above them.
TEST_F(UtskriftTest, TextRunningBelowItsBoxGoesOnToThePagesBelow)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(300, 200));
    // Only the events and their causes: nothing of the first event but its text reaches the second row.
    for (const char* flagga : { "visaAvvikelser", "visaBarriarer", "visaTextrutor" })
        SattParameter(flagga, false);
    Dokument& dok = Analysis(*fonster);
    Handelse& forsta = *dok.Handelserna.first();
    QStringList rader;
    for (int i = 1; i <= 12; ++i)
        rader.append(QStringLiteral("Row%1 of the text").arg(i));
    forsta.beskrivning = rader.join('\n'); // the box keeps its height
    forsta.SetFlag(2, true);
    AnpassaPositionSetYtterstaPunkten(dok);
    const Rutnat rutnat = PageGrid(dok, { 300, 200 });
    ASSERT_LT(forsta.Ypos + forsta.h, 200);
    ASSERT_GE(rutnat.rader, 2);

    const QString pdf = Fil("lang.pdf");
    Skriv(pdf);
    fonster->MenyVal("FilePrint");
    ASSERT_EQ(Sidor(pdf), rutnat.kolumner * rutnat.rader);
    // Column 0: each row of the text on the first page or on the one below it.
    const QString overst = Sidtext(pdf, 1);
    const QString under = Sidtext(pdf, 1 + int(rutnat.kolumner));
    for (int i = 1; i <= 12; ++i) {
        const QString rad = QStringLiteral("Row%1 ").arg(i);
        EXPECT_TRUE(overst.contains(rad) || under.contains(rad)) << rad.toStdString();
    }
    EXPECT_TRUE(under.contains("Row12 of the text"));
    EXPECT_FALSE(overst.contains("Row12 of the text"));
}

// However thin the lines are set, the arrow between two events prints, with a
// head as large as at the default line sizes: pages are drawn at zoom 1, one
// page unit to a pixel at 96 dpi. A barrier stands on the arrow, so none is shown.
TEST_F(UtskriftTest, TheArrowAndItsHeadPrintAtEveryLineSize)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(800, 600));
    SattParameter("visaBarriarer", false);
    QList<int> huvuden;
    for (const double storlek : kLinjestorlekar) {
        SCOPED_TRACE(storlek);
        SattLinjestorlek(storlek);
        const QString stam = Fil(QStringLiteral("pil%1").arg(storlek));
        Skriv(stam + ".pdf");
        ASSERT_TRUE(fonster->MenyVal("FilePrint"));
        const QImage sida = Sidbild(stam + ".pdf", 1, stam);
        ASSERT_FALSE(sida.isNull());
        EXPECT_TRUE(PilenSyns(sida, 1.0));
        huvuden.append(PilhuvudetsTryck(sida, 1.0));
    }
    ExpectNoHeadSmallerThanTheDefault(huvuden);
}

// A drawing near the integers' limit would print for ever, or ask where to save
// part after part: over the limit nothing is printed or exported, with a
// message that names the count; a range of its pages still prints.
TEST_F(UtskriftTest, MorePagesThanTheLimitPrintNothingButARangeOfThemPrints)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(300, 200));
    SattParameter("sparaSomJPG", false);
    Handelse& sista = *Analysis(*fonster).Handelserna.last();
    FlyttaMig(sista, qint64(1) << 50, sista.Ypos, true);
    AnpassaPositionSetYtterstaPunkten(Analysis(*fonster));
    const qint64 antal = PageCount(PageGrid(Analysis(*fonster), { 300, 200 }));
    ASSERT_GT(antal, kFlestSidor);

    const QString alla = Fil("alla.pdf");
    Skriv(alla);
    fonster->MenyVal("FilePrint");
    EXPECT_EQ(script.messages(),
        QStringList { QStringLiteral("The picture would print on %1 pages, more than 10000: nothing was printed. "
                                     "Print a range of pages instead.")
                          .arg(antal) });
    EXPECT_FALSE(QFileInfo::exists(alla));

    script.clearShown();
    const QString tva = Fil("tva.pdf");
    script.dialogs.append([&tva](QDialog& dialog) {
        QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(tva);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(1, 2);
        return int(QDialog::Accepted);
    });
    fonster->MenyVal("FilePrint");
    EXPECT_EQ(script.messages(), QStringList());
    EXPECT_EQ(Sidor(tva), 2);

    script.clearShown();
    script.saveFileNames = { Fil("del.bmp") };
    EXPECT_FALSE(_FileExportBilddelar_Action(*fonster));
    EXPECT_EQ(script.messages(),
        QStringList { QStringLiteral("The picture would be cut into %1 parts, more than 10000: no part was exported.")
                          .arg(PageCount(PartGrid(Analysis(*fonster).ytterstaPunkten, 300, 200))) });
    EXPECT_EQ(script.shown.size(), 1); // the message alone: no save dialog
}

// A page holds the analysis alone: no grey line of the picture pane's top edge.
TEST_F(UtskriftTest, AnEmptyAnalysisPrintsOneBlankPagePerCopy)
{
    SattParameter("utskriftsInstallning", Sida(300, 200));
    const QString pdf = Fil("leer.pdf");
    Skriv(pdf, 3);
    fonster->MenyVal("FilePrint");
    EXPECT_EQ(Sidor(pdf), 3);
    const QImage sida = Sidbild(pdf, 1, Fil("sida"));
    ASSERT_FALSE(sida.isNull());
    EXPECT_FALSE(HarTryck(sida, sida.rect()));
}

TEST_F(UtskriftTest, WithoutAStoredSetupThePageSetupDialogComesFirst)
{
    Analys();
    // Cancelled page setup: nothing printed, nothing stored ("nil" in any letter case is none).
    SattParameter("utskriftsInstallning", "NIL");
    fonster->MenyVal("FilePrint");
    EXPECT_EQ(Dialoger(), QStringList { "QPageSetupDialog" });
    EXPECT_EQ(Parameter("utskriftsInstallning").toText(), "NIL");

    // Confirmed page setup, cancelled print dialog: the setup stays stored.
    script.clearShown();
    script.dialogs.append([](QDialog&) { return int(QDialog::Accepted); });
    fonster->MenyVal("FilePrint");
    EXPECT_EQ(Dialoger(), QStringList({ "QPageSetupDialog", "QPrintDialog" }));
    EXPECT_TRUE(PrintableAreaOf(Parameter("utskriftsInstallning").toText()));

    // The next print goes straight to the print dialog.
    script.clearShown();
    const QString pdf = Fil("andra.pdf");
    Skriv(pdf);
    fonster->MenyVal("FilePrint");
    EXPECT_EQ(Dialoger(), QStringList { "QPrintDialog" });
    EXPECT_GE(Sidor(pdf), 1);
}

// Carlito draws "ti", "ft", "fi", "fl" and "ffl" as ligatures. On paper every
// letter is found by a search and copied as written, and each word lies within
// its box as measured: poppler's word boxes, in points, are turned into page
// units (96 per inch) on a page without margins.
TEST_F(UtskriftTest, EveryPrintedLetterIsFoundAsWrittenWithinItsBox)
{
    Analys("Arbetstillst\xc3\xa5nd vid Skiftbyte;\nfl\xc3\xb6"
           "det fick fixas offline;\n");
    Dokument& dok = Analysis(*fonster);
    ASSERT_EQ(dok.Handelserna.size(), 2);
    SattParameter("utskriftsInstallning", Sida(2000, 1000));
    ASSERT_EQ(PageCount(PageGrid(dok, { 2000, 1000 })), 1);
    const QString pdf = Fil("ligaturer.pdf");
    Skriv(pdf);
    ASSERT_TRUE(fonster->MenyVal("FilePrint"));
    ASSERT_EQ(Sidor(pdf), 1);

    const QString ord = QString::fromUtf8(KorVerktyg("pdftotext", { "-bbox", pdf, "-" }).ut);
    const QRegularExpression ettOrd(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    QMap<QString, std::pair<double, double>> funna;
    for (const QRegularExpressionMatch& m : ettOrd.globalMatch(ord))
        funna.insert(m.captured(3), { m.captured(1).toDouble() * 96 / 72, m.captured(2).toDouble() * 96 / 72 });
    const std::pair<int, QStringList> titlar[] = {
        { 0, { "Arbetstillst\u00e5nd", "vid", "Skiftbyte" } },
        { 1, { "fl\u00f6det", "fick", "fixas", "offline" } },
    };
    for (const auto& [index, ordet] : titlar) {
        const Handelse& e = *dok.Handelserna[index];
        for (const QString& o : ordet) {
            SCOPED_TRACE(o.toStdString());
            ASSERT_TRUE(funna.contains(o)) << ord.toStdString();
            EXPECT_GE(funna[o].first, e.Xpos);
            EXPECT_LE(funna[o].second, e.Xpos + e.w);
        }
    }
}

// Printed over an existing file, the job writes beside it and replaces it only
// when complete; nothing of the job is left beside it. The finished file keeps
// the old one's permissions; a new file gets those of the other exports.
TEST_F(UtskriftTest, APrintToAnExistingFileReplacesItWhole)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(300, 200));
    const QString pdf = Fil("finns.pdf");
    {
        QFile gammal(pdf);
        ASSERT_TRUE(gammal.open(QIODevice::WriteOnly));
        gammal.write("the user's old file");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(pdf).constData(), 0640), 0);
    script.questionAnswers = { 0 }; // replace it
    Skriv(pdf);
    fonster->MenyVal("FilePrint");
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(" | ").toStdString();
    EXPECT_GE(Sidor(pdf), 1);
    EXPECT_EQ(QDir(QFileInfo(pdf).path()).entryList({ "finns.pdf*" }, QDir::Files | QDir::Hidden),
        QStringList { "finns.pdf" });
    EXPECT_EQ(Rattigheter(pdf), 0640u);

    const QString ny = Fil("ny.pdf");
    const QString export_ = Fil("t_export.csv");
    ASSERT_TRUE(WriteFileSafely(export_, "x", nullptr, Flush::Now, Replacing::Confirmed));
    Skriv(ny);
    fonster->MenyVal("FilePrint");
    EXPECT_GE(Sidor(ny), 1);
    EXPECT_EQ(Rattigheter(ny), Rattigheter(export_));
}

// A file that takes the free name while the job prints is replaced only after
// the replace question: Cancel keeps it and leaves nothing of the job beside it.
TEST_F(UtskriftTest, AFileThatTakesTheNameDuringTheJobIsReplacedOnlyAfterTheQuestion)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(300, 200));
    const QString pdf = Fil("ny.pdf");
    for (const int svar : { 1, 0 }) {
        SCOPED_TRACE(svar);
        QFile::remove(pdf);
        SetWriteStepHookForTests([&](WriteStep steg, const QString&) {
            QFile annan(pdf);
            if (steg == WriteStep::Created && annan.open(QIODevice::WriteOnly))
                annan.write("another program's file");
        });
        script.clearShown();
        script.questionAnswers = { svar };
        Skriv(pdf);
        fonster->MenyVal("FilePrint");
        SetWriteStepHookForTests({});
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(" | ").toStdString();
        const auto fragor = std::count_if(script.shown.begin(), script.shown.end(), [](const auto& steg) {
            return steg.kind == ScriptedUserInteraction::Step::Kind::Question && steg.text.contains("ny.pdf");
        });
        EXPECT_EQ(fragor, 1);
        EXPECT_EQ(
            QDir(QFileInfo(pdf).path()).entryList({ "ny.pdf*" }, QDir::Files | QDir::Hidden), QStringList { "ny.pdf" });
        if (svar == 1) {
            QFile kvar(pdf);
            ASSERT_TRUE(kvar.open(QIODevice::ReadOnly));
            EXPECT_EQ(kvar.readAll(), "another program's file");
        } else {
            EXPECT_GE(Sidor(pdf), 1);
        }
    }
}

ino_t Inod(const QString& fil)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(fil).constData(), &st) == 0 ? st.st_ino : 0;
}

// One question before a job replaces what stands at the name (the print dialog
// asks nothing of its own): the whole path of the file replaced, and where the
// name is a link, the link and the file it leads to. Cancel leaves every file as
// it was; OK writes through a link into the file it leads to, in place (the same
// file), as a shell's ">" does, and makes it where it is not there yet.
TEST_F(UtskriftTest, APrintAsksOnceAboutTheFileItReplaces)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(300, 200));
    const struct {
        const char* what;
        bool link;
        bool targetThere;
        int answer; // -1: no question
    } cases[] = {
        { "link kept", true, true, 1 },
        { "link replaced", true, true, 0 },
        { "link to nothing kept", true, false, 1 },
        { "link to nothing written", true, false, 0 },
        { "plain file kept", false, true, 1 },
        { "plain file replaced", false, true, 0 },
        { "free name", false, false, -1 },
    };
    const QString rot = QDir(dir.path()).canonicalPath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString namn = Fil("utskrift.pdf");
        const QString mal = Fil("mal.pdf");
        QFile::remove(namn);
        QFile::remove(mal);
        if (c.targetThere)
            SkrivFil(c.link ? "mal.pdf" : "utskrift.pdf", "the user's file");
        if (c.link) {
            ASSERT_TRUE(QFile::link(mal, namn));
        }
        const QString skrivet = c.link ? "mal.pdf" : "utskrift.pdf";
        const ino_t fore = Inod(Fil(skrivet));
        const QStringList listaFore
            = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        script.clearShown();
        script.questionAnswers = { c.answer };
        Skriv(namn);
        fonster->MenyVal("FilePrint");

        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(" | ").toStdString();
        QStringList fragor;
        for (const auto& steg : script.shown)
            if (steg.asksToReplace())
                fragor.append(steg.text);
        ASSERT_EQ(fragor.size(), c.answer < 0 ? 0 : 1) << fragor.join(" | ").toStdString();
        if (c.link) {
            EXPECT_TRUE(fragor[0].startsWith("\"" + namn + "\" is a link to \"" + rot + "/mal.pdf\""))
                << fragor[0].toStdString();
        } else if (c.answer >= 0) {
            EXPECT_TRUE(fragor[0].startsWith("\"" + rot + "/utskrift.pdf\" already exists."))
                << fragor[0].toStdString();
        }
        if (c.answer == 1) {
            EXPECT_EQ(Innehall(skrivet), c.targetThere ? QByteArray("the user's file") : QByteArray());
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), listaFore);
        } else {
            EXPECT_GE(Sidor(Fil(skrivet)), 1);
        }
        if (c.link && c.targetThere) {
            EXPECT_EQ(Inod(mal), fore);
        }
        EXPECT_EQ(QFileInfo(namn).isSymLink(), c.link);
    }
}

// Qt's own print dialog, confirmed with its OK button for a file at a link that
// leads nowhere, a link to a file and a plain file: it asks nothing and touches
// no file (Qt's own check would make a file where the link leads and remove the
// link); the program's question comes after it, once.
TEST_F(UtskriftTest, QtsPrintDialogAsksNothingAndTouchesNoFile)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(300, 200));
    SkrivFil("mal.pdf", "the user's file");
    SkrivFil("vanlig.pdf", "the user's file");
    ASSERT_TRUE(QFile::link(Fil("mal.pdf"), Fil("lank.pdf")));
    ASSERT_TRUE(QFile::link(Fil("ingenstans.pdf"), Fil("dang.pdf")));
    const QStringList fore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const char* namn : { "dang.pdf", "lank.pdf", "vanlig.pdf" }) {
        SCOPED_TRACE(namn);
        QStringList qtsFragor;
        script.clearShown();
        script.questionAnswers = { 1 };
        script.dialogs.append([&](QDialog& dialog) {
            // Once it is up: "Print to File", the name typed, then OK.
            QTimer::singleShot(0, &dialog, [&dialog, &qtsFragor, namn, this] {
                auto* skrivare = dialog.findChild<QComboBox*>("printers");
                auto* filnamn = dialog.findChild<QLineEdit*>("filename");
                auto* knappar = dialog.findChild<QDialogButtonBox*>();
                if (skrivare)
                    skrivare->setCurrentIndex(skrivare->count() - 1);
                if (!filnamn || !knappar || !filnamn->isEnabled()) {
                    ADD_FAILURE() << "the print dialog has no file name to print to";
                    return dialog.reject();
                }
                filnamn->setText(Fil(namn));
                // A question of Qt's own comes up within the click: noted and answered No.
                QTimer::singleShot(0, [&qtsFragor] {
                    for (QWidget* ruta : QApplication::topLevelWidgets())
                        if (auto* box = qobject_cast<QMessageBox*>(ruta); box && box->isVisible()) {
                            qtsFragor.append(box->text());
                            box->reject();
                        }
                });
                knappar->button(QDialogButtonBox::Ok)->click();
                if (dialog.isVisible())
                    dialog.reject();
            });
            return dialog.exec();
        });
        fonster->MenyVal("FilePrint");
        EXPECT_TRUE(qtsFragor.isEmpty()) << qtsFragor.join(" | ").toStdString();
        ASSERT_EQ(script.shown.size(), 2); // the print dialog, then the program's question
        EXPECT_TRUE(script.shown[1].asksToReplace());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), fore);
        EXPECT_TRUE(QFileInfo(Fil("dang.pdf")).isSymLink());
    }
}

// A ".." after a linked folder is resolved as the system resolves it: the link
// the question is about is the one the print would write through.
TEST_F(UtskriftTest, APrintThroughDotDotAfterALinkedFolderAsksAboutTheFileItLeadsTo)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(300, 200));
    ASSERT_TRUE(QDir(dir.path()).mkpath("real/sub"));
    ASSERT_TRUE(QFile::link(Fil("real/sub"), Fil("folder")));
    SkrivFil("mal.pdf", "the user's file");
    ASSERT_TRUE(QFile::link(Fil("mal.pdf"), Fil("real/utskrift.pdf")));
    script.questionAnswers = { 1 };
    Skriv(Fil("folder/../utskrift.pdf"));
    fonster->MenyVal("FilePrint");

    QStringList fragor;
    for (const auto& steg : script.shown)
        if (steg.asksToReplace())
            fragor.append(steg.text);
    ASSERT_EQ(fragor.size(), 1) << script.messages().join(" | ").toStdString();
    EXPECT_TRUE(fragor[0].contains(Fil("mal.pdf"))) << fragor[0].toStdString();
    EXPECT_EQ(Innehall("mal.pdf"), QByteArray("the user's file"));
    EXPECT_FALSE(QFileInfo::exists(Fil("utskrift.pdf")));
}

// What a failing disk leaves of a job's PDF is told from the whole file: cut
// short anywhere, or missing a piece anywhere (a failed write between good ones).
TEST_F(UtskriftTest, OnlyAWholePdfCountsAsComplete)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(300, 200));
    const QString pdf = Fil("hel.pdf");
    Skriv(pdf);
    fonster->MenyVal("FilePrint");
    const QByteArray hel = Innehall("hel.pdf");
    ASSERT_GT(hel.size(), 2000);
    EXPECT_TRUE(PdfComplete(hel));
    EXPECT_TRUE(PdfFileComplete(pdf));
    EXPECT_FALSE(PdfFileComplete(Fil("none.pdf")));
    for (qsizetype langd = 0; langd < hel.size(); langd += langd < hel.size() - 64 ? 61 : 1)
        EXPECT_FALSE(PdfComplete(hel.first(langd))) << "cut at " << langd;
    for (const qsizetype bit : { 512, 4096 })
        for (qsizetype fran = 0; fran + bit < hel.size(); fran += 173) {
            QByteArray halig = hel;
            EXPECT_FALSE(PdfComplete(halig.remove(fran, bit))) << bit << " bytes missing at " << fran;
        }
    EXPECT_FALSE(PdfComplete(hel + "%%EOF\n")); // a second end, not the last table's
}

// A file system of 64 KB of its own for as long as the object lives: a disk that
// fills during a job. Mounting needs root; elsewhere `monterad` stays false.
class LitetFilsystem
{
public:
    LitetFilsystem()
    {
        monterad = ::mount("tmpfs", QFile::encodeName(mapp.path()).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~LitetFilsystem()
    {
        if (monterad)
            ::umount2(QFile::encodeName(mapp.path()).constData(), MNT_DETACH);
    }
    LitetFilsystem(const LitetFilsystem&) = delete;
    LitetFilsystem& operator=(const LitetFilsystem&) = delete;

    // Takes all the room but `ledigt` bytes.
    void Fyll(qint64 ledigt) const
    {
        QFile fyllnad(mapp.filePath("fyllnad"));
        ASSERT_TRUE(fyllnad.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (fyllnad.write(block) == block.size()) { }
        ASSERT_TRUE(fyllnad.resize(std::max<qint64>(0, fyllnad.size() - ledigt)));
    }

    QTemporaryDir mapp;
    bool monterad = false;
};

// A disk that fills while the job writes: the old file stays as it was, the user
// is told, and nothing of the job is left beside it, already while the message
// is up (the user may leave it there for long). With room, the same print on the
// same file system puts a whole PDF in place.
TEST_F(UtskriftTest, AJobThatDoesNotFitKeepsTheOldFileAndSaysSo)
{
    const LitetFilsystem fs;
    if (!fs.monterad)
        GTEST_SKIP() << "a file system cannot be mounted here";
    Analys();
    SattParameter("utskriftsInstallning", Sida(300, 200));
    const QString pdf = fs.mapp.filePath("report.pdf");
    ASSERT_TRUE(WriteFileSafely(pdf, "the user's old PDF", nullptr, Flush::Now, Replacing::Confirmed));
    for (const qint64 ledigt : { 0, 2000, 8000 }) {
        SCOPED_TRACE(ledigt);
        fs.Fyll(ledigt);
        script.clearShown();
        const FolderAtMessages watching(script, fs.mapp.path());
        script.questionAnswers = { 0 }; // replace the old PDF
        Skriv(pdf);
        fonster->MenyVal("FilePrint");
        QFile fil(pdf);
        ASSERT_TRUE(fil.open(QIODevice::ReadOnly));
        EXPECT_EQ(fil.readAll(), "the user's old PDF");
        EXPECT_EQ(
            script.messages(), QStringList { "The print job did not complete: " + pdf + "\n" + std::strerror(ENOSPC) });
        EXPECT_EQ(QDir(fs.mapp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({ "fyllnad", "report.pdf" }));
        EXPECT_EQ(watching.listings, QList<QStringList> { QStringList({ "fyllnad", "report.pdf" }) });
    }
    ASSERT_TRUE(QFile::remove(fs.mapp.filePath("fyllnad")));
    script.clearShown();
    script.questionAnswers = { 0 };
    Skriv(pdf);
    fonster->MenyVal("FilePrint");
    EXPECT_EQ(script.messages(), QStringList());
    EXPECT_GE(Sidor(pdf), 1);
}

TEST_F(UtskriftTest, AJobThatCannotStartIsReportedAndTheViewIsAsBefore)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(300, 200));
    SattParameter("visaUtskriftsYta", true);
    const std::shared_ptr<QORSObjekt> vald = Analysis(*fonster).Handelserna.first();
    vald->markeratElement = true;
    Analysis(*fonster).valtElement = vald;
    const QString ingenstans = Fil("no/folder/x.pdf");
    Skriv(ingenstans);
    fonster->MenyVal("FilePrint");
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().first().contains(ingenstans));
    EXPECT_TRUE(vald->markeratElement);
    EXPECT_TRUE(Parameter("visaUtskriftsYta").toBoolean());
}

// A job's file that cannot be made, or a job refused its place at the end, is
// reported with the system's reason below the message: a missing folder; a pipe
// at the name; a pipe, or a link that another user planted in a shared sticky
// folder, put at the free name while the job prints; a disk that refuses the
// job's writes, or its flush when it is put in place. Nothing is written there.
TEST_F(UtskriftTest, AFailedPrintToAFileSaysWhy)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(300, 200));
    QTemporaryDir delad;
    ASSERT_EQ(::chmod(QFile::encodeName(delad.path()).constData(), 01777), 0);
    const QString offer = Fil("victim.txt");
    const QString pipe = DynStrings::strNotARegularFile();
    const auto gorRor = [](const QString& namn) { ::mkfifo(QFile::encodeName(namn).constData(), 0666); };
    const auto planteraLank = [&offer](const QString& namn) {
        const QByteArray lank = QFile::encodeName(namn);
        if (::symlink(QFile::encodeName(offer).constData(), lank.constData()) == 0)
            ::lchown(lank.constData(), 1001, 1001);
    };
    struct Fall {
        QString pdf;
        std::function<void(const QString&)> fore; // before the print dialog
        std::function<void(const QString&)> under; // once the job's file is made
        QString meddelande;
    };
    const Fall fallen[] = {
        { Fil("no/folder/x.pdf"), {}, {},
            "The print job could not be started: " + Fil("no/folder/x.pdf") + "\n" + std::strerror(ENOENT) },
        { Fil("pipe.pdf"), gorRor, {}, "The print job could not be started: " + Fil("pipe.pdf") + "\n" + pipe },
        { Fil("late pipe.pdf"), {}, gorRor, "The print job did not complete: " + Fil("late pipe.pdf") + "\n" + pipe },
        { delad.filePath("link.pdf"), {}, planteraLank,
            "The print job did not complete: " + delad.filePath("link.pdf") + "\n" + std::strerror(EACCES) },
    };
    const auto fullDisk = [](SystemCall failing) {
        return [failing](const QString&) {
            SetSystemCallHookForTests([failing](SystemCall call) { return call == failing ? ENOSPC : 0; });
        };
    };
    const QString full = std::strerror(ENOSPC);
    const Fall fullt[] = {
        { Fil("full.pdf"), {}, fullDisk(SystemCall::Write),
            "The print job did not complete: " + Fil("full.pdf") + "\n" + full },
        { Fil("flush.pdf"), {}, fullDisk(SystemCall::Flush),
            "The print job did not complete: " + Fil("flush.pdf") + "\n" + full },
    };
    for (const Fall& fall : { fallen[0], fallen[1], fallen[2], fallen[3], fullt[0], fullt[1] }) {
        SCOPED_TRACE(fall.pdf.toStdString());
        ASSERT_TRUE(WriteFileSafely(offer, "the user's own file", nullptr, Flush::Now, Replacing::Confirmed));
        if (fall.fore)
            fall.fore(fall.pdf);
        SetWriteStepHookForTests([&fall](WriteStep steg, const QString&) {
            if (steg == WriteStep::Created && fall.under)
                fall.under(fall.pdf);
        });
        script.clearShown();
        script.questionAnswers = { 0, 0 };
        Skriv(fall.pdf);
        fonster->MenyVal("FilePrint");
        SetWriteStepHookForTests({});
        SetSystemCallHookForTests({});
        EXPECT_EQ(script.messages(), QStringList { fall.meddelande });
        EXPECT_EQ(Innehall("victim.txt"), "the user's own file");
        QFile::remove(fall.pdf);
    }
}

// The listing of the page setup: the stored one in page units, or the printer's
// defaults when none is stored or the stored text cannot be read; nothing is stored.
TEST_F(UtskriftTest, VisaPrintSettingsListsTheStoredSetupInOneMessage)
{
    QPrinter printer(QPrinter::HighResolution);
    int storsta = printer.resolution();
    for (const int upplosning : printer.supportedResolutions())
        storsta = std::max(storsta, upplosning);
    const QString upplosningar = QStringLiteral("\nHorizontalResolution=96\nVerticalResolution=96"
                                                "\nMaxHorizontalResolution=%1\nMaxVerticalResolution=%1")
                                     .arg(storsta);
    // A sheet of 480 x 720 units (5 x 7.5 inches) with margins of 24, 48, 36 and 12 units.
    const auto sida = [](QPageLayout::Orientation riktning) {
        return PageSetupText(
            QPageLayout(QPageSize(QSizeF(360, 540), QPageSize::Point, QString(), QPageSize::ExactMatch), riktning,
                QMarginsF(18, 36, 27, 9), QPageLayout::Point));
    };
    const QRect standard = printer.pageLayout().paintRectPixels(96);
    const QRect standardArk = printer.pageLayout().fullRectPixels(96);
    const struct {
        QString lagrad;
        QString vantat;
    } fall[] = {
        { sida(QPageLayout::Portrait),
            "\nLeft=24\nTop=48\nPageLeft=-24\nPageTop=-48\nPageHeight=720\nPageWidth=480"
            "\nHeight=660\nWidth=420\nComputed height=756\nComputed width=468" },
        { sida(QPageLayout::Landscape),
            "\nLeft=24\nTop=48\nPageLeft=-24\nPageTop=-48\nPageHeight=480\nPageWidth=720"
            "\nHeight=420\nWidth=660\nComputed height=516\nComputed width=708" },
        { "nil",
            QStringLiteral("\nLeft=%1\nTop=%2\nPageLeft=%3\nPageTop=%4\nPageHeight=%5\nPageWidth=%6"
                           "\nHeight=%7\nWidth=%8\nComputed height=%9\nComputed width=%10")
                .arg(standard.x())
                .arg(standard.y())
                .arg(-standard.x())
                .arg(-standard.y())
                .arg(standardArk.height())
                .arg(standardArk.width())
                .arg(standard.height())
                .arg(standard.width())
                .arg(standard.height() + 2 * standard.y())
                .arg(standard.width() + 2 * standard.x()) },
    };
    for (const auto& f : fall)
        for (const QString& lagrad : { f.lagrad, f.lagrad == "nil" ? QStringLiteral("page=oops") : f.lagrad }) {
            script.clearShown();
            SattParameter("utskriftsInstallning", lagrad);
            VisaPrintSettings(*fonster);
            EXPECT_EQ(script.messages(), QStringList { f.vantat + upplosningar }) << lagrad.toStdString();
            EXPECT_EQ(Dialoger(), QStringList());
            EXPECT_EQ(Parameter("utskriftsInstallning").toText(), lagrad);
        }
    EXPECT_FALSE(Analysis(*fonster).andrad);
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), 1);
}
