// The colour swatch: what it shows, and the colour picker answered through the seam.
#include "dialogs/FargValjarRuta.h"

#include "ScriptedUserInteraction.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Every test gets a new swatch and a new script, since gtest builds a fixture object per test.
// Colours, queued answers and recorded calls therefore do not carry over from one test to the
// next.
class Ruta : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The seam is given the address of a member, so TearDown has to clear it before the
        // fixture is destroyed.
        SetUserInteraction(&script);
        // The pixel positions in the tests hold for this size only: with 5 pixels of outline and
        // band on each side, 60 x 25 leaves a colour field of x 5 to 54 and y 5 to 19.
        ruta.resize(60, 25);
    }
    void TearDown() override { SetUserInteraction(nullptr); }

    // Paints the widget into an image without its having been shown, so no window or screen is
    // involved.
    QImage Bild() { return ruta.grab().toImage(); }

    ScriptedUserInteraction script;
    FargValjarRuta ruta;
};

} // namespace

TEST_F(Ruta, StartsBlackAndDrawsItsColourInsideAWhiteBandAndABlackOutline)
{
    EXPECT_EQ(ruta.GetFarg(), Colour(0));
    EXPECT_EQ(ruta.PromptText, QStringLiteral("Välj färg!"));
    EXPECT_EQ(ruta.focusPolicy(), Qt::NoFocus);
    QImage bild = Bild();
    EXPECT_EQ(bild.pixelColor(30, 12), QColor(Qt::black));

    ruta.SetFarg(Colour(0x00FF0000));
    bild = Bild();
    EXPECT_EQ(bild.pixelColor(0, 0), QColor(Qt::black)); // outline
    EXPECT_EQ(bild.pixelColor(59, 24), QColor(Qt::black)); // outline, far corner
    EXPECT_EQ(bild.pixelColor(2, 2), QColor(Qt::white)); // band
    EXPECT_EQ(bild.pixelColor(57, 12), QColor(Qt::white)); // band, right
    EXPECT_EQ(bild.pixelColor(5, 5), QColor(Qt::red)); // colour field 50 x 15
    EXPECT_EQ(bild.pixelColor(54, 19), QColor(Qt::red));
    EXPECT_EQ(bild.pixelColor(55, 20), QColor(Qt::white));
}

TEST_F(Ruta, KeepsEveryByteOfTheColourItIsGiven)
{
    // Only the top byte is set: code that kept just the 24 colour bits would give back 0, which is
    // also the starting colour.
    ruta.SetFarg(Colour(0x01000000));
    EXPECT_EQ(ruta.GetFarg(), Colour(0x01000000));
    ruta.SetFarg(Colour(0xFF123456));
    EXPECT_EQ(ruta.GetFarg(), Colour(0xFF123456));
}

TEST_F(Ruta, APressAnywhereAsksThePickerAndKeepsItsAnswer)
{
    ruta.SetFarg(Colour(0x01ABCDEF));
    struct Case {
        QPoint where;
        std::optional<Colour> answer;
        Colour after;
    };
    // The order matters, as the cases share one swatch: the cancelled press expects the 0x00112233
    // stored by the first case, and the last case answers with the colour the third one left.
    const QList<Case> cases = {
        { { 30, 12 }, Colour(0x00112233), Colour(0x00112233) }, // confirmed: taken whole
        { { 1, 1 }, std::nullopt, Colour(0x00112233) }, // cancelled: unchanged
        { { 58, 23 }, Colour(0x7F445566), Colour(0x7F445566) }, // transparency byte too
        { { 5, 20 }, Colour(0x7F445566), Colour(0x7F445566) }, // confirmed without a change
    };
    for (const Case& c : cases) {
        // The script's record grows with each call, so it is emptied to let the size check below
        // count this press alone.
        script.clearShown();
        script.colours = { c.answer };
        QSignalSpy vald(&ruta, &FargValjarRuta::FargVald);
        QTest::mouseClick(&ruta, Qt::LeftButton, {}, c.where);
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::Colour);
        EXPECT_EQ(script.shown[0].text, QStringLiteral("Välj färg!"));
        EXPECT_EQ(ruta.GetFarg(), c.after);
        // Only a confirmed pick is reported, once the colour is stored.
        EXPECT_EQ(vald.count(), c.answer ? 1 : 0);
    }
}
