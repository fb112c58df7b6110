// The scroll ranges of the picture: page steps from the view and the zoom,
// maximums from the far corner, and what a document with 64-bit extremes makes
// of them after the placement and margin passes.
#include "layout/Skrollomfang.h"

#include "Bygg.h"
#include "layout/MinStorlek.h"
#include "layout/Placering.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{

constexpr qint64 kMax64 = std::numeric_limits<qint64>::max();
constexpr qint64 kMin64 = std::numeric_limits<qint64>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();

TEST(Skrollomfang, FollowTheFarCornerTheZoomAndTheView)
{
    struct Fall {
        Point ytterst;
        double skala;
        int bredd;
        int hojd;
        Skrollomfang forvantat;
    };
    const Fall fall[] = {
        // An empty analysis fits the view.
        { { 60, 20 }, 1.25, 780, 580, { 0, 0, 624, 464 } },
        { { 1000, 500 }, 1.25, 780, 580, { 388, 48, 624, 464 } },
        { { 1000, 500 }, 0.8, 780, 580, { 37, 0, 975, 725 } },
        // A document may put the far corner anywhere a 64-bit number reaches.
        { { kMax64, kMax64 }, 1.25, 780, 580, { kMaxInt, kMaxInt, 624, 464 } },
        { { kMin64, kMin64 }, 1.25, 780, 580, { 0, 0, 624, 464 } },
        { { kMax64, kMin64 }, 5.96046447753906, 780, 580, { kMaxInt, 0, 131, 97 } },
        // The tiniest zoom: the view covers more than an int can count.
        { { kMax64, 5 }, 4.9e-324, 780, 580, { kMaxInt, 0, kMaxInt, kMaxInt } },
        { { kMin64, kMax64 }, 1e308, 780, 580, { 0, kMaxInt, 0, 0 } },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(testing::Message() << f.ytterst.x << ", " << f.ytterst.y << " at " << f.skala);
        const Skrollomfang o = BeraknaSkrollomfang(f.ytterst, f.skala, f.bredd, f.hojd);
        EXPECT_EQ(o.hMaximum, f.forvantat.hMaximum);
        EXPECT_EQ(o.vMaximum, f.forvantat.vMaximum);
        EXPECT_EQ(o.hSidsteg, f.forvantat.hSidsteg);
        EXPECT_EQ(o.vSidsteg, f.forvantat.vSidsteg);
    }
}

// The largest and smallest 64-bit sizes and positions on every kind of part go
// through sizing (fixed sizes are kept), placement, the margin pass and the
// ranges without an overflow (the sanitizer build stops at one).
TEST(Skrollomfang, ExtremeSizesSaturateThroughLayoutIntoTheRanges)
{
    // Sizing leaves a box whose width and height are not automatic as it is.
    const auto fast = [](QORSObjekt& del) {
        del.fastVidd = false;
        del.autoHojd = false;
    };
    for (const qint64 extrem : { kMax64, kMin64 }) {
        SCOPED_TRACE(extrem);
        auto dok = NewDokument();
        auto e = AddEvent(*dok, extrem, extrem);
        auto o = AddCause(e, extrem, extrem);
        AddCause(o, 100, 30)->Xpos = extrem;
        auto a = AddDeviation(e);
        a->w2 = extrem;
        a->h2 = extrem;
        AddBarrier(e)->textensYtaW = extrem;
        fast(*AddTextBox(e, extrem, extrem, extrem, extrem));
        AddEvent(*dok, 120, 50, 1)->Ypos = extrem;
        for (QORSObjekt* del :
            { static_cast<QORSObjekt*>(e.get()), static_cast<QORSObjekt*>(o.get()), static_cast<QORSObjekt*>(a.get()) })
            fast(*del);
        JusteraAllasStorlek(*dok);
        JusteraAllasPositioner(*dok);
        AnpassaPositionSetYtterstaPunkten(*dok);
        const Skrollomfang omfang = BeraknaSkrollomfang(dok->ytterstaPunkten, 1.25, 784, 584);
        EXPECT_EQ(omfang.hMaximum, kMaxInt);
        EXPECT_EQ(omfang.vMaximum, kMaxInt);
    }
}

} // namespace
