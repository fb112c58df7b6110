// The element a creating command makes comes into the picture's view, however
// far from the view it was put.
#include "AnalysisSetup.h"
#include "KommandoFixtur.h"
#include "docwindow/BildYta.h"
#include "render/Bildmalning.h"
#include "render/Markeringsram.h"

#include <QScrollBar>

namespace
{

class NyttIVyTest : public KommandoTest
{
protected:
    // A new part of the last event, its dialog left with OK.
    std::function<std::shared_ptr<QORSObjekt>()> NyDel(void (*kommando)(DocumentView&))
    {
        return [this, kommando] {
            Valj(H(12));
            script.dialogs = { Svar(true) };
            kommando(*fonster);
            return dok().valtElement;
        };
    }

    // The element's frame, drawn at the present scroll values, lies in the picture.
    bool IVy(const QORSObjekt& e) const
    {
        const std::optional<Markeringsram> ram
            = MarkeringsramFor(e, hScroll(*fonster)->value(), vScroll(*fonster)->value(), BildZoom(Analysis(*fonster)));
        return ram && QRectF(huvudbilden(*fonster)->rect()).contains(ram->yta);
    }
};

TEST_F(NyttIVyTest, TheNewElementOfEachCreatingCommandIsInView)
{
    struct Fall {
        const char* namn;
        // Selects, scripts the dialogs, runs the command; returns what it made.
        std::function<std::shared_ptr<QORSObjekt>()> kor;
    };
    const QList<Fall> fall = {
        { "New Event, Last, on the 11th event",
            [this] {
                Valj(H(11));
                script.dialogs = { TryckOK, Placering(1, 4, 3) };
                mNyHandelse(*fonster);
                return std::shared_ptr<QORSObjekt>(dok().Handelserna.last());
            } },
        { "New Text Box on the last event", NyDel(mNyText) },
        { "New Barrier on the last event", NyDel(mNyBarrier) },
        { "New Deviation on the last event", NyDel(mNyAvvikelse) },
        { "a new sub-cause above the top edge",
            [this] {
                // Large enough that the view scrolls down, the owner (a top cause lower
                // than its sibling's tree) just inside the view's top edge.
                dok().DokumentParametrar.setValue(QStringLiteral("bildSkala"), 3.0);
                fonster->document().change(AnalysisDocument::Measure, {});
                const auto agare = H(1)->Orsaker[1];
                hScroll(*fonster)->setValue(int(agare->Xpos - 10));
                vScroll(*fonster)->setValue(int(agare->Ypos - 8));
                EXPECT_TRUE(IVy(*agare));
                Valj(agare);
                script.dialogs = { Svar(true) };
                mNyOrsak(*fonster);
                return dok().valtElement;
            } },
        { "a pasted event, Last",
            [this] {
                Valj(H(1));
                KopieraValtElement(*fonster);
                Valj(H(11));
                script.dialogs = { Placering(1, 4, 3) };
                mEditPaste(*fonster);
                return std::shared_ptr<QORSObjekt>(dok().Handelserna.last());
            } },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        Byt(12);
        ASSERT_EQ(hScroll(*fonster)->value(), 0);
        const std::shared_ptr<QORSObjekt> nytt = f.kor();
        ASSERT_TRUE(nytt);
        EXPECT_TRUE(HittaElement(dok(), *nytt));
        EXPECT_TRUE(IVy(*nytt)) << "scrolled to " << hScroll(*fonster)->value() << "," << vScroll(*fonster)->value();
    }
}

} // namespace
