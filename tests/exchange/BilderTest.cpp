// Picture export whole and in parts, and Copy Window: sizes at each scale, the
// parts' grid, numbers and names, and every failure with its message.
#include "AnalysisSetup.h"
#include "ExchangeFixtur.h"
#include "docwindow/BildYta.h"
#include "exchange/Bildexport.h"
#include "layout/Placering.h"
#include "model/Avvikelse.h"
#include "text/DynStrings.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScrollBar>
#include <QStandardPaths>
#include <limits>

namespace
{
QSize Storlek(const QString& fil, QByteArray* format = nullptr)
{
    QImageReader reader(fil);
    if (format)
        *format = reader.format();
    return reader.size();
}

// A picture of the view without its top row, in one format.
QImage UnderTheTopRow(const QImage& bild)
{
    return bild.convertToFormat(QImage::Format_RGB32).copy(0, 1, bild.width(), bild.height() - 1);
}
} // namespace

TEST(Bildexport, ScaleSearchAndSizes)
{
    struct Fall {
        Point ytterst;
        std::optional<BildMatt> matt;
    };
    const Fall fall[] = {
        { { 1000, 500 }, BildMatt { 3, 3036, 1536 } },
        { { 11988, 500 }, BildMatt { 2, 24000, 1024 } },
        { { 60, 20 }, BildMatt { 3, 216, 96 } },
        { { 32755, 10 }, BildMatt { 1, 32767, 22 } },
        { { 32756, 1224 }, std::nullopt },
        { { 10, 4'000'000'000'000 }, std::nullopt },
        // The far corner of a damaged document: the margin and the scales saturate.
        { { std::numeric_limits<qint64>::max(), 10 }, std::nullopt },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.ytterst.x);
        const std::optional<BildMatt> matt = WholePictureSize(f.ytterst);
        ASSERT_EQ(matt.has_value(), f.matt.has_value());
        if (matt) {
            EXPECT_EQ(matt->skala, f.matt->skala);
            EXPECT_EQ(matt->w, f.matt->w);
            EXPECT_EQ(matt->h, f.matt->h);
        }
    }
    EXPECT_EQ(ScaleOneSize({ std::numeric_limits<qint64>::max(), 5 }).w, std::numeric_limits<qint64>::max());
    EXPECT_EQ(PartGrid({ std::numeric_limits<qint64>::max(), 5 }, 1, 700).kolumner, std::numeric_limits<qint64>::max());
    EXPECT_EQ(BoundsMessage(32768, 1236), DynStrings::strErrorBounds() + "\n\n32768 * 1236");
    EXPECT_EQ(MemoryMessage({ 10000, 5000 }), DynStrings::strErrorMemory() + "\n\n190.735 MB");
}

TEST(Bildexport, PartGridAndNames)
{
    EXPECT_EQ(PartGrid({ 988, 100 }, 500, 700).kolumner, 2);
    EXPECT_EQ(PartGrid({ 989, 100 }, 500, 700).kolumner, 3);
    const Rutnat rutnat = PartGrid({ 1200, 650 }, 500, 700);
    EXPECT_EQ(rutnat.kolumner, 3);
    EXPECT_EQ(rutnat.rader, 1);
    EXPECT_EQ(PartNumber(1), "_001");
    EXPECT_EQ(PartNumber(42), "_042");
    EXPECT_EQ(PartNumber(1000), "_1000");
}

TEST(Bildexport, APictureThatCannotBeMadeIsNone)
{
    EXPECT_FALSE(MakePicture(0, 10, QImage::Format_ARGB32));
    EXPECT_FALSE(MakePicture(10, 32768, QImage::Format_ARGB32));
    SetPictureMaker([](QSize, QImage::Format) -> QImage { throw std::bad_alloc(); });
    EXPECT_FALSE(MakePicture(10, 10, QImage::Format_ARGB32));
    SetPictureMaker({});
    EXPECT_EQ(MakePicture(10, 10, QImage::Format_ARGB32)->size(), QSize(10, 10));
}

TEST_F(ExchangeTest, ExportPictureAtTheLargestScaleThatFits)
{
    Analys();
    script.saveFileNames = { Fil("p.jpg") };
    EXPECT_TRUE(fonster->MenyVal("FileExporteraBild"));
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_TRUE(script.shown[0].detail.endsWith("/Untitled.jpg"));
    const Point ytterst = Analysis(*fonster).ytterstaPunkten;
    QByteArray format;
    EXPECT_EQ(Storlek(Fil("p.jpg"), &format), QSize(3 * (ytterst.x + 12), 3 * (ytterst.y + 12)));
    EXPECT_EQ(format, "jpeg");
    // The first event's box is drawn where it stands, three times as large.
    const Handelse& h = *Analysis(*fonster).Handelserna.first();
    const QImage bild(Fil("p.jpg"));
    EXPECT_EQ(bild.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_NE(bild.pixelColor(3 * h.Xpos + 1, 3 * (h.Ypos + h.h / 2)), QColor(Qt::white));

    // BMP, also when the parameter was read as text.
    SattParameter("sparaSomJPG", "False");
    script.saveFileNames = { Fil("p.bmp") };
    fonster->MenyVal("FileExporteraBild");
    EXPECT_TRUE(script.shown.last().detail.endsWith("/Untitled.bmp"));
    EXPECT_EQ(Storlek(Fil("p.bmp"), &format), QSize(3 * (ytterst.x + 12), 3 * (ytterst.y + 12)));
    EXPECT_EQ(format, "bmp");
    EXPECT_FALSE(Analysis(*fonster).andrad);
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), 1);
}

// A name typed without one of the picture format's suffixes gets the format's
// usual one; an existing file of that final name is replaced only after the
// replace question.
TEST_F(ExchangeTest, ExportedPicturesGetTheirFormatsSuffix)
{
    Analys();
    struct Fall {
        bool jpeg;
        const char* skrivet;
        const char* fil;
    };
    const Fall fall[] = {
        { true, "bigpic", "bigpic.jpg" },
        { false, "bigpic", "bigpic.bmp" },
        { false, "Incident 3.5 pump", "Incident 3.5 pump.bmp" },
        { false, "plan.DIB", "plan.DIB" },
        { false, "photo.jpg", "photo.jpg.bmp" },
        { true, "photo.JPEG", "photo.JPEG" },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.skrivet);
        SattParameter("sparaSomJPG", f.jpeg);
        script.saveFileNames = { Fil(f.skrivet) };
        fonster->MenyVal("FileExporteraBild");
        EXPECT_TRUE(Innehall(f.fil).startsWith(f.jpeg ? "\xFF\xD8\xFF" : "BM"));
    }
    EXPECT_FALSE(QFileInfo::exists(Fil("bigpic")));
    EXPECT_EQ(script.messages(), QStringList());

    SattParameter("sparaSomJPG", false);
    ErsattsEfterFragan("FileExporteraBild", ".bmp", "BM");
    TagetUnderSkrivningen("FileExporteraBild", "taken.bmp", "BM");
}

// The background alone: no grey line of the picture pane's top edge.
TEST_F(ExchangeTest, AnEmptyAnalysisExportsItsBackground)
{
    SattParameter("bakgrundsColor", Colour(0x00C0E0F0));
    SattParameter("sparaSomJPG", false); // lossless: the pixels as drawn
    script.saveFileNames = { Fil("leer.bmp") };
    fonster->MenyVal("FileExporteraBild");
    const QImage bild(Fil("leer.bmp"));
    EXPECT_EQ(bild.size(), QSize(216, 96));
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            ASSERT_EQ(bild.pixelColor(x, y), QColor(0xC0, 0xE0, 0xF0)) << x << ", " << y;
}

TEST_F(ExchangeTest, ExportPictureFailures)
{
    Analys();
    // Cancelled: a beep, nothing written.
    EXPECT_TRUE(_FileExporteraBild_Action(*fonster));
    EXPECT_EQ(script.beeps(), 1);

    // A file that cannot be written is named in a message.
    const QString ingenstans = Fil("no/such/folder/p.jpg");
    script.saveFileNames = { ingenstans };
    _FileExporteraBild_Action(*fonster);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().first().contains(ingenstans));
    EXPECT_FALSE(QFileInfo::exists(ingenstans));

    // No memory for the picture: the memory message and no save dialog.
    script.clearShown();
    SetPictureMaker([](QSize, QImage::Format) { return QImage(); });
    EXPECT_FALSE(_FileExporteraBild_Action(*fonster));
    SetPictureMaker({});
    EXPECT_EQ(script.messages(), QStringList { MemoryMessage(Analysis(*fonster).ytterstaPunkten) });
    EXPECT_EQ(script.shown.size(), 1);

    // Too wide even at scale 1: the bounds message with the sizes at scale 1.
    script.clearShown();
    Handelse& sista = *Analysis(*fonster).Handelserna.last();
    FlyttaMig(sista, 32700, sista.Ypos, true);
    AnpassaPositionSetYtterstaPunkten(Analysis(*fonster));
    const Point ytterst = Analysis(*fonster).ytterstaPunkten;
    ASSERT_GT(ytterst.x + 12, 32767);
    EXPECT_FALSE(_FileExporteraBild_Action(*fonster));
    EXPECT_EQ(script.messages(), QStringList { BoundsMessage(ytterst.x + 12, ytterst.y + 12) });
    EXPECT_EQ(script.shown.size(), 1);
}

TEST_F(ExchangeTest, ExportInPartsCutsThePageGridRowByRow)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(200, 100));
    SattParameter("visaUtskriftsYta", true);
    // BMP parts: JPEG is covered by the whole picture, and a dozen JPEG files
    // written in one test make LeakSanitizer's exit scan crash here (a dynamic
    // TLS block it cannot read), though the parts themselves come out right.
    SattParameter("sparaSomJPG", false);
    AnpassaPositionSetYtterstaPunkten(Analysis(*fonster));
    const Point ytterst = Analysis(*fonster).ytterstaPunkten;
    const Rutnat rutnat = PartGrid(ytterst, 200, 100);
    const qint64 antal = rutnat.kolumner * rutnat.rader;
    ASSERT_GE(rutnat.kolumner, 2);
    ASSERT_GE(rutnat.rader, 2);
    // Part 2 cancelled; from part 3 on the files go into another folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir("mer"));
    const auto delfil
        = [this](qint64 k) { return Fil(QString(k >= 3 ? "mer/" : "") + "del" + PartNumber(k) + ".bmp"); };
    for (qint64 k = 1; k <= antal; ++k)
        script.saveFileNames.append(k == 2 ? QString() : delfil(k));
    const std::shared_ptr<QORSObjekt> vald = Analysis(*fonster).Handelserna.first();
    vald->markeratElement = true;
    Analysis(*fonster).valtElement = vald;

    EXPECT_TRUE(fonster->MenyVal("FileExportBilddelar"));
    ASSERT_EQ(script.shown.size(), antal + 1); // the dialogs and one beep
    EXPECT_EQ(script.beeps(), 1);
    // Each dialog opens in the folder chosen for the part before it.
    const QString dokument = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(script.shown[0].detail, QDir(dokument).filePath("Untitled_001.bmp"));
    EXPECT_EQ(script.shown[1].detail, Fil("Untitled_002.bmp"));
    EXPECT_EQ(script.shown[3].detail, Fil("Untitled_003.bmp"));
    EXPECT_EQ(script.shown[4].detail, Fil("mer/Untitled_004.bmp"));
    EXPECT_EQ(script.shown[antal].detail, Fil("mer/Untitled" + PartNumber(antal) + ".bmp"));
    EXPECT_FALSE(QFileInfo::exists(Fil("del_002.bmp")));
    for (qint64 k : { qint64(1), qint64(3), antal })
        EXPECT_EQ(Storlek(delfil(k)), QSize(1000, 500)) << k;
    // The overlay is on again, the selection frame was never off.
    EXPECT_TRUE(Parameter("visaUtskriftsYta").toBoolean());
    EXPECT_TRUE(vald->markeratElement);
    EXPECT_EQ(Parameter("utskriftsInstallning").toText(), Sida(200, 100));
}

// Cancel on a part's replace question opens that part's dialog again with the
// typed name: no part is passed over unasked. Cancel on that dialog skips the
// part with a beep, and the next part's dialog follows.
TEST_F(ExchangeTest, CancelOnAPartsReplaceQuestionGoesBackToThatPart)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(200, 100));
    SattParameter("sparaSomJPG", false);
    AnpassaPositionSetYtterstaPunkten(Analysis(*fonster));
    const qint64 antal = PageCount(PartGrid(Analysis(*fonster).ytterstaPunkten, 200, 100));
    ASSERT_GE(antal, 3);
    SkrivFil("old.bmp", "precious");
    // Part 1: "old", Cancel, then "first"; part 2: "old", Cancel, the dialog cancelled.
    script.saveFileNames = { Fil("old"), Fil("first"), Fil("old"), QString() };
    script.questionAnswers = { 1, 1 };
    EXPECT_TRUE(fonster->MenyVal("FileExportBilddelar"));
    using Kind = ScriptedUserInteraction::Step::Kind;
    ASSERT_GE(script.shown.size(), 8);
    const Kind vantat[] = { Kind::SaveFile, Kind::Question, Kind::SaveFile, Kind::SaveFile, Kind::Question,
        Kind::SaveFile, Kind::Beep, Kind::SaveFile };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(script.shown[i].kind, vantat[i]) << i;
    EXPECT_EQ(script.shown[2].detail, Fil("old"));
    EXPECT_EQ(script.shown[3].detail, Fil("Untitled_002.bmp"));
    EXPECT_EQ(script.shown[5].detail, Fil("old"));
    EXPECT_EQ(script.shown[7].detail, Fil("Untitled_003.bmp"));
    EXPECT_EQ(Innehall("old.bmp"), "precious");
    EXPECT_EQ(Storlek(Fil("first.bmp")), QSize(1000, 500));
}

// A title of 255 bytes (the longest a file name can give): every proposed name is
// shortened between letters to the 255 bytes a file name may hold, its number
// and suffix kept, and a file of that name can be made.
TEST_F(ExchangeTest, ProposedNamesOfTheLongestTitleFitAFileName)
{
    Analys();
    SattParameter("utskriftsInstallning", Sida(200, 100));
    SattParameter("sparaSomJPG", false);
    const QString zh = QString(QChar(0x0416));
    const QString brandkvinna = QString::fromUtf8("\U0001F469\u200D\U0001F692"); // one letter of 11 bytes
    const struct {
        QString titel;
        QString sistaBokstav;
    } titlar[] = {
        { zh.repeated(127) + "x", zh }, // 255 bytes
        { "x" + brandkvinna.repeated(23), brandkvinna }, // 254 bytes
    };
    for (const auto& t : titlar) {
        ASSERT_GE(t.titel.toUtf8().size(), 254);
        Analysis(*fonster).titel = t.titel;
        const struct {
            const char* menyval;
            QString forst;
            QString slut;
        } fall[] = {
            { "FileExportBilddelar", "", "_001.bmp" },
            { "FileExporteraBild", "", ".bmp" },
            { "FileExporteraTabell", "t_", ".csv" },
        };
        for (const auto& f : fall) {
            SCOPED_TRACE(f.menyval);
            script.clearShown();
            fonster->MenyVal(f.menyval);
            ASSERT_FALSE(script.shown.isEmpty());
            const QString namn = QFileInfo(script.shown[0].detail).fileName();
            EXPECT_LE(namn.toUtf8().size(), 255);
            EXPECT_GT(namn.toUtf8().size(), 255 - 11); // shortened by less than one letter
            ASSERT_TRUE(namn.endsWith(f.slut)) << namn.toStdString();
            const QString stam = namn.chopped(f.slut.size());
            EXPECT_TRUE((f.forst + t.titel).startsWith(stam));
            EXPECT_TRUE(stam.endsWith(t.sistaBokstav)); // no letter split
            QFile fil(Fil(namn));
            EXPECT_TRUE(fil.open(QIODevice::WriteOnly)) << fil.errorString().toStdString();
        }
    }
}

TEST_F(ExchangeTest, ExportInPartsAsksForAPageSetupOnlyWhenNoneIsStored)
{
    Analys();
    SattParameter("visaUtskriftsYta", true);
    EXPECT_TRUE(_FileExportBilddelar_Action(*fonster)); // the page setup cancelled
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::Dialog);
    EXPECT_EQ(Parameter("utskriftsInstallning").toText(), "nil");
    EXPECT_TRUE(Parameter("visaUtskriftsYta").toBoolean());

    // An unreadable setup counts as none and is asked for again.
    SattParameter("utskriftsInstallning", "garbage");
    script.clearShown();
    script.dialogs.append([](QDialog&) { return int(QDialog::Accepted); });
    _FileExportBilddelar_Action(*fonster);
    EXPECT_NE(Parameter("utskriftsInstallning").toText(), "garbage");
    EXPECT_TRUE(PrintableAreaOf(Parameter("utskriftsInstallning").toText()));
    EXPECT_EQ(script.shown[1].kind, ScriptedUserInteraction::Step::Kind::SaveFile);

    // Parts too large are refused before any is made.
    script.clearShown();
    SattParameter("utskriftsInstallning", Sida(7000, 100));
    EXPECT_FALSE(_FileExportBilddelar_Action(*fonster));
    EXPECT_EQ(script.messages(), QStringList { BoundsMessage(35000, 500) });
    EXPECT_EQ(script.shown.size(), 1);
    EXPECT_TRUE(Parameter("visaUtskriftsYta").toBoolean());
}

TEST_F(ExchangeTest, CopyWindowCopiesWhatThePaneShows)
{
    Analys();
    SattParameter("bildSkala", 2.0);
    fonster->document().change(AnalysisDocument::Measure, {});
    hScroll(*fonster)->setValue(100);
    vScroll(*fonster)->setValue(10);
    ASSERT_EQ(hScroll(*fonster)->value(), 100);
    ASSERT_EQ(vScroll(*fonster)->value(), 10);
    EXPECT_TRUE(fonster->MenyVal("EditKopieraFonsterBild"));
    const QImage kopia = QGuiApplication::clipboard()->image();
    EXPECT_EQ(kopia.size(), huvudbilden(*fonster)->size());
    EXPECT_EQ(UnderTheTopRow(kopia), UnderTheTopRow(huvudbilden(*fonster)->grab().toImage()));
    // The pane's grey top edge is the pane's own.
    for (int x = 0; x < kopia.width(); ++x)
        ASSERT_EQ(kopia.pixelColor(x, 0), QColor(Qt::white)) << x;

    // A zoom that is not a number draws as the pane does, at 1.25.
    SattParameter("bildSkala", "abc");
    fonster->MenyVal("EditKopieraFonsterBild");
    EXPECT_EQ(
        UnderTheTopRow(QGuiApplication::clipboard()->image()), UnderTheTopRow(huvudbilden(*fonster)->grab().toImage()));
}

// However thin the lines are set, the arrow between two events keeps at least
// a pixel on screen and in an exported picture, and a head as large as at the
// default line sizes. A barrier stands on the arrow, so none is shown.
TEST_F(ExchangeTest, TheArrowAndItsHeadShowInThePaneAtEveryLineSize)
{
    Analys();
    SattParameter("visaBarriarer", false);
    QList<int> huvuden;
    for (const double storlek : kLinjestorlekar) {
        SCOPED_TRACE(storlek);
        SattLinjestorlek(storlek);
        const QImage bild = huvudbilden(*fonster)->grab().toImage();
        EXPECT_TRUE(PilenSyns(bild, 1.25, hScroll(*fonster)->value(), vScroll(*fonster)->value()));
        huvuden.append(PilhuvudetsTryck(bild, 1.25, hScroll(*fonster)->value(), vScroll(*fonster)->value()));
    }
    ExpectNoHeadSmallerThanTheDefault(huvuden);
}

TEST_F(ExchangeTest, TheArrowAndItsHeadShowInTheExportedPictureAtEveryLineSize)
{
    Analys();
    SattParameter("visaBarriarer", false);
    SattParameter("sparaSomJPG", false); // lossless: the pixels as drawn
    const std::optional<BildMatt> matt = WholePictureSize(Analysis(*fonster).ytterstaPunkten);
    ASSERT_TRUE(matt);
    QList<int> huvuden;
    for (const double storlek : kLinjestorlekar) {
        SCOPED_TRACE(storlek);
        SattLinjestorlek(storlek);
        const QString fil = Fil(QStringLiteral("pil%1.bmp").arg(storlek));
        script.saveFileNames = { fil };
        ASSERT_TRUE(fonster->MenyVal("FileExporteraBild"));
        const QImage bild(fil);
        ASSERT_FALSE(bild.isNull());
        EXPECT_TRUE(PilenSyns(bild, matt->skala));
        huvuden.append(PilhuvudetsTryck(bild, matt->skala));
    }
    ExpectNoHeadSmallerThanTheDefault(huvuden);
}
