#pragma once
// A real window at zoom 1.25 holding a small analysis of boxes sized by hand,
// and the mouse and key events a user sends to its picture.
#include "../docwindow/FonsterFixtur.h"
#include "../layout/Bygg.h"
#include "AnalysisSetup.h"
#include "docwindow/BildYta.h"
#include "render/Omgivning.h"
#include "table/Tabell.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

class BildTest : public FonsterTest
{
protected:
    void SetUp() override
    {
        FonsterTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            auto e = AddEvent(Analysis(*fonster), 100, 60);
            e->fastVidd = false;
            e->autoHojd = false;
        }
        h1 = Analysis(*fonster).Handelserna[0];
        text = AddTextBox(h1, 0, -60, 80, 30);
        text->fastVidd = false;
        fonster->document().change(AnalysisDocument::Renumber, {});
        FyllTabellen(fonster->tablePane());
        fonster->document().change(AnalysisDocument::Place, {});
        fonster->document().change(AnalysisDocument::Measure, {});
        fonster->document().change(AnalysisDocument::Snapshot, {});
        Analysis(*fonster).andrad = false;
        snapshots = Analysis(*fonster).undoStates.size();
    }
    void TearDown() override
    {
        SetShiftKeySource({});
        FonsterTest::TearDown();
    }

    QWidget* bild() const { return huvudbilden(*fonster); }
    // The pixel whose document point is (x, y) at zoom 1.25 and the present scroll position.
    QPoint Pix(qint64 x, qint64 y) const
    {
        return { int(std::ceil(double(x - hScroll(*fonster)->value()) * 1.25)),
            int(std::ceil(double(y - vScroll(*fonster)->value()) * 1.25)) };
    }
    // Press, move in steps, release: a left-button drag by (dx, dy) pixels.
    void Dra(QPoint fran, int dx, int dy)
    {
        QTest::mousePress(bild(), Qt::LeftButton, {}, fran);
        QTest::mouseMove(bild(), fran + QPoint(dx / 2, dy / 2));
        QTest::mouseMove(bild(), fran + QPoint(dx, dy));
        QTest::mouseRelease(bild(), Qt::LeftButton, {}, fran + QPoint(dx, dy));
    }
    qsizetype NyaSnapshots() const { return Analysis(*fonster).undoStates.size() - snapshots; }
    std::shared_ptr<Handelse> H(int i) const { return Analysis(*fonster).Handelserna[i]; }

    std::shared_ptr<Handelse> h1;
    std::shared_ptr<Fritext> text;
    qsizetype snapshots = 0;
};
