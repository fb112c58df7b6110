// Zoom In, Zoom Out and Actual Size, and the scroll ranges they leave.
#include "docwindow/Zoom.h"

#include "AnalysGenerator.h"
#include "AnalysisSetup.h"
#include "FonsterFixtur.h"
#include "docwindow/BildYta.h"
#include "platform/Numbers.h"

#include <QScrollBar>

namespace
{
// A zoom step: the factor it leaves, whether it beeps, and what the 784 x 584
// picture pane of the 800 x 600 window then shows in document units, worked out
// by hand (784 / 1.5625 = 501.76 shows 502; 584 / 0.6400000000000001 =
// 912.4999999999999 shows 912, where 0.64 would show 913).
struct Steg {
    double skala;
    bool pip;
    qint64 vw;
    qint64 vh;
};

// A bar's maximum leaves the far corner and the margin of 12 at the view's far
// edge; it is 0 where they fit.
int Maximum(qint64 ytterst, qint64 synligt)
{
    return int(std::max<qint64>(0, ytterst + 12 - synligt));
}
} // namespace

class ZoomTest : public FonsterTest
{
protected:
    // An analysis wider and taller than the view at the standard zoom.
    void FyllAnalys()
    {
        auto analys = GenerateAnalys(6);
        analys->Handelserna[3]->rad = 1; // a second row makes the drawing taller than the view
        Analysis(*fonster).Handelserna = analys->Handelserna;
        fonster->document().change(AnalysisDocument::Renumber, {});
        fonster->document().change(AnalysisDocument::Place, {});
        fonster->document().change(AnalysisDocument::Measure, {});
        ASSERT_GT(Analysis(*fonster).ytterstaPunkten.x, 1000);
        ASSERT_GT(vScroll(*fonster)->maximum(), 10);
    }

    void ForvantaSteg(const QList<Steg>& steg, const QString& post)
    {
        for (int i = 0; i < steg.size(); ++i) {
            SCOPED_TRACE(i + 1);
            script.clearShown();
            ASSERT_TRUE(fonster->MenyVal(post));
            EXPECT_EQ(Analysis(*fonster).DokumentParametrar.value("bildSkala"), Value(steg[i].skala));
            EXPECT_EQ(script.beeps(), steg[i].pip ? 1 : 0);
            const Point ytterst = Analysis(*fonster).ytterstaPunkten;
            EXPECT_EQ(hScroll(*fonster)->maximum(), Maximum(ytterst.x, steg[i].vw));
            EXPECT_EQ(vScroll(*fonster)->maximum(), Maximum(ytterst.y, steg[i].vh));
            EXPECT_EQ(hScroll(*fonster)->pageStep(), steg[i].vw);
            EXPECT_EQ(vScroll(*fonster)->pageStep(), steg[i].vh);
        }
    }
};

TEST_F(ZoomTest, ZoomInClimbsToItsClampAndBeepsFromTheSeventhStep)
{
    FyllAnalys();
    ForvantaSteg({ { 1.5625, false, 502, 374 }, { 1.953125, false, 401, 299 }, { 2.44140625, false, 321, 239 },
                     { 3.0517578125, false, 257, 191 }, { 3.814697265625, false, 206, 153 },
                     { 4.76837158203125, false, 164, 122 }, { 5.96046447753906, true, 132, 98 },
                     { 5.96046447753906, true, 132, 98 } },
        "ViewZoomain");
}

TEST_F(ZoomTest, ZoomOutReaches0512WithoutBeepThenStopsThere)
{
    FyllAnalys();
    ForvantaSteg(
        { { 1.0, false, 784, 584 }, { 0.8, false, 980, 730 }, { 0.6400000000000001, false, 1225, 912 },
            { 0.5120000000000001, false, 1531, 1141 }, { 0.512, true, 1531, 1141 }, { 0.512, true, 1531, 1141 } },
        "ViewZoomut");
    // Actual Size goes back to the zoom of a new document without a beep.
    script.clearShown();
    fonster->MenyVal("ViewVerkligStorlek");
    EXPECT_EQ(Analysis(*fonster).DokumentParametrar.value("bildSkala"), Value(1.25));
    EXPECT_EQ(script.beeps(), 0);
}

TEST_F(ZoomTest, ZoomKeepsTheScrollPositionsAndIsNoChange)
{
    FyllAnalys();
    hScroll(*fonster)->setValue(200);
    vScroll(*fonster)->setValue(10);
    const qsizetype snapshots = Analysis(*fonster).undoStates.size();
    fonster->MenyVal("ViewZoomain");
    fonster->MenyVal("ViewZoomut");
    EXPECT_EQ(hScroll(*fonster)->value(), 200);
    EXPECT_EQ(vScroll(*fonster)->value(), 10);
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), snapshots);
    EXPECT_FALSE(Analysis(*fonster).andrad);
}

TEST_F(ZoomTest, AnEmptyAnalysisFitsTheView)
{
    EXPECT_EQ(hScroll(*fonster)->maximum(), 0);
    EXPECT_EQ(vScroll(*fonster)->maximum(), 0);
    EXPECT_EQ(hScroll(*fonster)->pageStep(), 627); // Round(784 / 1.25)
    EXPECT_EQ(vScroll(*fonster)->pageStep(), 467); // Round(584 / 1.25)
}

TEST_F(ZoomTest, ADamagedZoomReadsAsTheStandardUntilAZoomStoresANumber)
{
    const QList<std::pair<QString, double>> fall
        = { { "abc", 1.5625 }, { "0", 1.5625 }, { "-2", 1.5625 }, { "4.8", 5.96046447753906 } };
    for (const auto& [text, efterZoomIn] : fall) {
        SCOPED_TRACE(text.toStdString());
        Analysis(*fonster).DokumentParametrar.setValue("bildSkala", text);
        fonster->document().change(AnalysisDocument::Measure, {});
        EXPECT_EQ(Analysis(*fonster).DokumentParametrar.value("bildSkala"), Value(text));
        EXPECT_EQ(hScroll(*fonster)->pageStep(), TextToDouble(text) > 0 ? 163 : 627); // 784 / 4.8, 784 / 1.25
        fonster->MenyVal("ViewZoomain");
        EXPECT_EQ(Analysis(*fonster).DokumentParametrar.value("bildSkala"), Value(efterZoomIn));
    }
    // 0.6 from a document: Zoom Out gives 0.48, which beeps and stops at 0.512.
    Analysis(*fonster).DokumentParametrar.setValue("bildSkala", "0.6");
    script.clearShown();
    fonster->MenyVal("ViewZoomut");
    EXPECT_EQ(Analysis(*fonster).DokumentParametrar.value("bildSkala"), Value(0.512));
    EXPECT_EQ(script.beeps(), 1);
}

TEST_F(ZoomTest, ScrollValuesWaitForTheParameters)
{
    FyllAnalys();
    const Point ytterst = Analysis(*fonster).ytterstaPunkten;
    const int maximum = hScroll(*fonster)->maximum();
    Analysis(*fonster).DokumentParametrar.clear();
    Analysis(*fonster).Handelserna.first()->Xpos = -5000;
    fonster->document().change(AnalysisDocument::Measure, {});
    EXPECT_EQ(Analysis(*fonster).ytterstaPunkten, ytterst);
    EXPECT_EQ(hScroll(*fonster)->maximum(), maximum);
    EXPECT_EQ(Analysis(*fonster).Handelserna.first()->Xpos, -5000);
}

TEST_F(ZoomTest, MovingAScrollBarIsNoChange)
{
    FyllAnalys();
    const qsizetype snapshots = Analysis(*fonster).undoStates.size();
    hScroll(*fonster)->setValue(hScroll(*fonster)->maximum());
    vScroll(*fonster)->setValue(3);
    EXPECT_EQ(Analysis(*fonster).undoStates.size(), snapshots);
    EXPECT_FALSE(Analysis(*fonster).andrad);
}
